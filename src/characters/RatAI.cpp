#include "characters/RatAI.h"

#include <glm/geometric.hpp>

#include "levels/SceneSwitches.h"
#include "platform/core/Engine.h"

void RatAI::onStart() {
  agent = object().getComponent<engine::NavAgent>();
  animator = object().getComponent<engine::Animator>();
  setRunning(false);
  levels::setObjective("Catch The Rat", "RatAI");
  levels::showInstructionBar("RatAI");
}

void RatAI::setRunning(bool running) {
  if (auto* a = animator.get()) a->setBool("Running", running);
}

void RatAI::onFrame() {
  if (auto* cat = Player.get()) {
    const engine::Vec3 self = object().position();
    if (glm::distance(self, cat->position()) < DistanceToRun) {
      // As far beyond the rat as the cat is behind it.
      if (auto* a = agent.get())
        a->setDestination(self + (self - cat->position()));
      else
        levels::logMissingOnce(loggedNoAgent_, "RatAI", "agent (a NavAgent on its object)", "fleeing");
      setRunning(true);
    } else {
      setRunning(false);
    }
  } else {
    levels::logMissingOnce(loggedNoPlayer_, "RatAI", "Player", "fleeing");
  }
  if (PlayerInRange && !IsCatched) time -= engine().time().deltaTime();
  if (time <= 0.01f && !IsCatched) {
    IsCatched = true;
    for (auto& o : objectstoActivate) levels::on(o, "RatAI", "objectstoActivate entry");
    for (auto& o : objectstoDeactivate) levels::off(o, "RatAI", "objectstoDeactivate entry");
    levels::play(TimelineToPlay, "RatAI", "TimelineToPlay");
  }
}

void RatAI::onTriggerEnter(engine::Collider& other) {
  if (levels::isCat(other)) PlayerInRange = true;
}

void RatAI::onTriggerExit(engine::Collider& other) {
  if (levels::isCat(other)) catLeft();
}

void RatAI::catLeft() {
  PlayerInRange = false;
  time = kRetryContact;
}

// Hidden with the cat touching it, the rat hears no leave: count it as one.
void RatAI::onDisable() {
  if (!object().activeInHierarchy() && PlayerInRange) catLeft();
}
