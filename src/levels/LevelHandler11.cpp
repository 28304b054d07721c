#include "levels/LevelHandler11.h"

#include "gameplay/ControllerCalls.h"
#include "levels/SceneSwitches.h"
#include "platform/render/RenderSettings.h"

void LevelHandler11::onStart() {
  engine::RenderSettings::of(engine()).fog = true;
  gameplay::showInstructionBar("LevelHandler11");
  gameplay::setObjective("Follow Sign Boards To Reach To The Marker", "LevelHandler11");
  levels::startMeow("LevelHandler11");
}
