/*
 * Counts ReviveTime down in physics steps, shows it rounded, and reports the failure once through
 * the controller. The count stands still while the controller's Revived is set, and onEnable
 * starts everything afresh.
 */
#include "gameplay/ReviveTimer.h"

#include <cmath>

#include "gameplay/ServiceLinks.h"
#include "gameplay/gameManager.h"
#include "platform/core/Engine.h"

namespace {
// Nearest integer, ties to even (so 0.5 reads 0 and 1.5 reads 2).
int nearest(float x) { return int(std::nearbyint(x)); }
}  // namespace

void ReviveTimer::onEnable() {
  ReviveTime = 10;
  LevelFail = false;
  LevelFailed = false;
}

void ReviveTimer::onPhysicsStep() {
  const gameManager* gm = gameManager::instance.get();
  const bool revived = gm && gm->Revived;
  if (nearest(ReviveTime) >= 0 && !revived) ReviveTime -= engine().time().physicsStepTime();
  // The rounded value decides: 0.5 already reads 0, so the failure comes about 9.5 seconds after
  // the start.
  if (nearest(ReviveTime) == 0 && !LevelFail) LevelFail = true;
  if (auto* t = ReviveTimeTxt.get()) t->setText(std::to_string(nearest(ReviveTime)));
  if (LevelFail && !LevelFailed) {
    if (auto* g = gameplay::controllerFor("ReviveTimer")) g->OnLevelFail();
    object().setActive(false);
    LevelFailed = true;
  }
}

void ReviveTimer::describe(engine::TypeInfo<ReviveTimer>& t) {
  t.field("ReviveTime", &ReviveTimer::ReviveTime)
      .field("ReviveTimeTxt", &ReviveTimer::ReviveTimeTxt)
      .field("LevelFail", &ReviveTimer::LevelFail)
      .field("LevelFailed", &ReviveTimer::LevelFailed);
}
