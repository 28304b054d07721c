/*
 * Switches fog on in the engine's render settings, then calls barAndMeow.
 */
#include "levels/ObjectHandlingL1.h"

#include "levels/SceneSwitches.h"
#include "platform/render/RenderSettings.h"

void ObjectHandlingL1::onStart() {
  engine::RenderSettings::of(engine()).fog = true;
  levels::barAndMeow("ObjectHandlingL1");
}
