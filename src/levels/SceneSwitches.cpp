/*
 * Small helpers for level scripts; the caller's name is passed on to each lookup and call, and a
 * missing CatMeowSound instance only skips the meow.
 */
#include "levels/SceneSwitches.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/CatMeowSound.h"

namespace levels {

void startMeow(const char* caller) {
  if (auto* meow = base::instanceOf<CatMeowSound>(caller, "CatMeowSound")) meow->startSequence(meow->PlayMeowSound());
}

void barAndMeow(const char* caller) {
  gameplay::showInstructionBar(caller);
  startMeow(caller);
}

}  // namespace levels
