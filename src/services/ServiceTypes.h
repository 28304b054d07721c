#pragma once
#include "platform/core/Reflection.h"

// Registers the ad, analytics and remote-configuration behaviours.
void registerServiceTypes(engine::TypeRegistry& registry);
