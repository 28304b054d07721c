#include "levels/CatMeowSound.h"

#include "levels/SceneSwitches.h"

engine::Sequence CatMeowSound::PlayMeowSound() {
  co_await engine::wait(3.0);
  levels::playSound(CatMeow, "CatMeowSound", "CatMeow");
}
