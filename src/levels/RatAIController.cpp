#include "levels/RatAIController.h"

#include <utility>

#include "base/SceneGuards.h"
#include "levels/RatsStartChasingTRigger.h"
#include "platform/core/Log.h"

namespace {

// Heads for the goal's current position (tracked every frame) and tells the animator when it
// has stopped.
void walkTo(engine::SceneObject* goal, engine::NavAgent* agent, engine::Animator* animator, const char* who,
            bool& loggedNoGoal, bool& loggedNoAgent) {
  if (!agent) return base::logMissingOnce(loggedNoAgent, who, "RatAgent (a NavAgent on its object)", "walking");
  if (goal)
    agent->setDestination(goal->position());
  else
    base::logMissingOnce(loggedNoGoal, who, "the goal placement", "walking");
  if (animator) animator->setBool("Reached", agent->speed() < 0.01f);
}

}  // namespace

void RatAIController::onStart() {
  instance = this;
  animator = object().getComponent<engine::Animator>();
  RatAgent = object().getComponent<engine::NavAgent>();
}

void RatAIController::onFrame() {
  // Until a chase trigger has started there is no instance: the rat waits at its spot.
  auto* chase = RatsStartChasingTRigger::instance.get();
  engine::SceneObject* goal = InitialPos.get();
  if (chase && chase->CatInRange) goal = chase->CatReached ? OnCatReachedPos.get() : CatPos.get();
  if (chase && chase->CatInRange && chase->CatReached && !std::exchange(CatReached, true))
    engine::logInfo("RatAIController: " + object().name + " runs to its end spot");
  walkTo(goal, RatAgent.get(), animator.get(), "RatAIController", loggedNoGoal_, loggedNoAgent_);
}

void MMRatAI::onStart() {
  instance = this;
  animator = object().getComponent<engine::Animator>();
  RatAgent = object().getComponent<engine::NavAgent>();
}

void MMRatAI::onFrame() { walkTo(InitialPos.get(), RatAgent.get(), animator.get(), "MMRatAI", loggedNoGoal_, loggedNoAgent_); }
