#pragma once
#include "platform/core/Reflection.h"

// Registers the sound controller's behaviours.
void registerAudioTypes(engine::TypeRegistry& registry);
