#include "characters/RatDetection.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/world/Collider.h"

void RatDetection::onTriggerEnter(engine::Collider& other) {
  if (other.tag() != kRatTag) return;
  Rat_In_Range = true;
  base::on(AlarmLight, "RatDetection", "AlarmLight");
}

void RatDetection::onTriggerExit(engine::Collider& other) {
  if (other.tag() == kRatTag) ratLeft();
}

void RatDetection::ratLeft() {
  Rat_In_Range = false;
  base::off(AlarmLight, "RatDetection", "AlarmLight");
  time = kAllowedContact;
}

// The cat hidden by a cutscene hears no leave from the rats it touched (its own behaviours are
// on the inactive object); without this it would come back still "touched" and count down
// wherever it stands.
void RatDetection::onDisable() {
  if (!object().activeInHierarchy() && Rat_In_Range) ratLeft();
}

void RatDetection::onFrame() {
  if (Rat_In_Range && !GameOver) time -= engine().time().deltaTime();
  if (time <= 0.01f && !GameOver) {
    engine::logInfo("Game Over");
    gameplay::levelFail("RatDetection", "Caught by the rats!");
    GameOver = true;
    // The cat cowers where the rats caught it.
    if (auto* a = object().getComponent<engine::Animator>()) a->play("Caught");
    base::off(AlarmLight, "RatDetection", "AlarmLight");
  }
}
