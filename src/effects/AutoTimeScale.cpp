/*
 * Copies TimeScale to the engine clock once, at start.
 */
#include "effects/AutoTimeScale.h"

#include "platform/core/Engine.h"

void AutoTimeScale::onStart() { engine().time().setTimeScale(TimeScale); }
