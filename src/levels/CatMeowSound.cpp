/*
 * A meow sequence: three seconds of wait, then one sound.
 */
#include "levels/CatMeowSound.h"

#include "base/SceneGuards.h"

engine::Sequence CatMeowSound::PlayMeowSound() {
  co_await engine::wait(3.0);
  base::playSound(CatMeow, "CatMeowSound", "CatMeow");
}
