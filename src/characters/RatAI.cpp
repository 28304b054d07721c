/*
 * Runs two independent things each frame: fleeing, by distance to Player, and being caught, by a
 * countdown that runs only while the cat is in the trigger. Both leaving the trigger and being
 * hidden end the contact through catLeft.
 */
#include "characters/RatAI.h"

#include <glm/geometric.hpp>

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "platform/core/Engine.h"

void RatAI::onStart() {
  agent = object().getComponent<engine::NavAgent>();
  animator = object().getComponent<engine::Animator>();
  setRunning(false);
  gameplay::setObjective("Catch The Rat", "RatAI");
  gameplay::showInstructionBar("RatAI");
}

void RatAI::setRunning(bool running) {
  if (auto* a = animator.get()) a->setBool("Running", running);
}

void RatAI::onFrame() {
  if (auto* cat = Player.get()) {
    const engine::Vec3 self = object().position();
    // With the rat at x 10 and the cat at x 7 the distance is 3, under the default 4, so the rat
    // heads for x 13.
    if (glm::distance(self, cat->position()) < DistanceToRun) {
      // As far beyond the rat as the cat is behind it.
      if (auto* a = agent.get())
        a->setDestination(self + (self - cat->position()));
      else
        base::logMissingOnce(loggedNoAgent_, "RatAI", "agent (a NavAgent on its object)", "fleeing");
      setRunning(true);
    } else {
      setRunning(false);
    }
  } else {
    base::logMissingOnce(loggedNoPlayer_, "RatAI", "Player", "fleeing");
  }
  // Contact counts even when Player is not set, since it comes from the trigger alone.
  if (PlayerInRange && !IsCatched) time -= engine().time().deltaTime();
  if (time <= 0.01f && !IsCatched) {
    // Closes both conditions, so the swap and the timeline happen once and later contact changes
    // nothing.
    IsCatched = true;
    for (auto& o : objectstoActivate) base::on(o, "RatAI", "objectstoActivate entry");
    for (auto& o : objectstoDeactivate) base::off(o, "RatAI", "objectstoDeactivate entry");
    base::play(TimelineToPlay, "RatAI", "TimelineToPlay");
  }
}

void RatAI::onTriggerEnter(engine::Collider& other) {
  if (base::isCat(other)) PlayerInRange = true;
}

void RatAI::onTriggerExit(engine::Collider& other) {
  if (base::isCat(other)) catLeft();
}

void RatAI::catLeft() {
  PlayerInRange = false;
  // Time already spent is lost: leaving after 2 of the first 3 seconds means the next try needs a
  // full 5.
  time = kRetryContact;
}

// Hidden with the cat touching it, the rat hears no leave: count it as one.
void RatAI::onDisable() {
  if (!object().activeInHierarchy() && PlayerInRange) catLeft();
}
