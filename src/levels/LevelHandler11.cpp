/*
 * Turns the fog on, shows the instruction bar, writes the objective and starts the meow as the
 * level begins.
 */
#include "levels/LevelHandler11.h"

#include "gameplay/ControllerCalls.h"
#include "levels/LevelTexts.h"
#include "levels/SceneSwitches.h"
#include "platform/render/RenderSettings.h"

void LevelHandler11::onStart() {
  engine::RenderSettings::of(engine()).fog = true;
  gameplay::showInstructionBar("LevelHandler11");
  levels::writeObjective(*this, "LevelHandler11");
  levels::startMeow("LevelHandler11");
}
