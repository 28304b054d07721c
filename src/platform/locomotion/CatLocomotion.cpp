#include "platform/locomotion/CatLocomotion.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/locomotion/GroundAxes.h"
#include "platform/ui/Widgets.h"
#include "platform/world/CharacterBody.h"

namespace engine {

namespace {
// Pressed against the ground while standing, so walking down a slope or a step keeps contact.
constexpr float kGroundPush = 2.0f;  // m/s
}  // namespace

void CatLocomotion::Jump() {
  if (hasControls()) jumpWanted_ = jumpBuffer;
}

bool CatLocomotion::hasControls() const {
  if (!joystick) return true;
  if (const auto* w = joystick->getComponent<Widget>()) return w->groupInteractable();
  return joystick->activeInHierarchy();
}

void CatLocomotion::onEnable() {
  // Shown again after a cutscene: start from rest.
  velocity_ = Vec3(0.0f);
  speed_ = 0;
  jumpWanted_ = 0;
}

void CatLocomotion::onFrame() {
  // Keys are edges of a frame and a frame may hold no physics step: keep the press until one runs.
  if (engine().input().keyPressed(jumpKey)) Jump();
}

void CatLocomotion::onPhysicsStep() {
  auto* body = object().getComponent<CharacterBody>();
  if (!body || !body->enabled() || body->body() == kNoBody) {
    if (!warnedNoBody_) logWarning("CatLocomotion on " + object().path() + ": no enabled CharacterBody; the cat cannot move");
    warnedNoBody_ = true;
    return;
  }
  const float dt = engine().time().deltaTime();
  if (dt <= 0) return;

  // Without its controls the player's stick counts as let go, and a jump asked for just before
  // they went away is dropped; gravity still acts.
  const bool held = hasControls();
  if (!held) jumpWanted_ = 0;
  const Vec2 stick = held ? engine().input().stick() : Vec2(0.0f);
  const float push = std::min(1.0f, glm::length(stick));
  Vec3 flat(0.0f);
  bool running = false;
  if (push > deadZone) {
    const Vec3 dir = cameraGroundAxes(engine()).toWorld(stick / glm::length(stick));
    running = push >= runThreshold;
    const float s = running ? runSpeed : walkSpeed * (push - deadZone) / std::max(1e-3f, runThreshold - deadZone);
    flat = glm::normalize(dir) * s;
    turnTowards(dir, dt);
  }
  velocity_.x = flat.x;
  velocity_.z = flat.z;

  if (grounded_ && jumpWanted_ > 0) {
    velocity_.y = std::sqrt(2.0f * gravity * jumpHeight);
    jumpWanted_ = 0;
    grounded_ = false;
  } else if (grounded_) {
    velocity_.y = -kGroundPush;
  } else {
    velocity_.y -= gravity * dt;
  }
  jumpWanted_ = std::max(0.0f, jumpWanted_ - dt);

  const CharacterMove m = body->move(velocity_ * dt);
  if ((m.flags & CollisionAbove) && velocity_.y > 0) velocity_.y = 0;
  grounded_ = m.grounded && velocity_.y <= 0;
  speed_ = glm::length(Vec2(flat.x, flat.z));
  if (m.flags & CollisionSides) speed_ = 0;  // walking into a wall looks like standing
  animate(running && speed_ > 0);
}

void CatLocomotion::turnTowards(const Vec3& direction, float dt) {
  const float want = glm::degrees(std::atan2(direction.x, direction.z));
  // Read from the forward vector: Euler angles flip past ±90° of yaw.
  const Vec3 f = object().forward();
  const float have = glm::degrees(std::atan2(f.x, f.z));
  float diff = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
  const float maxStep = turnSpeed * dt;
  if (diff > maxStep) diff = maxStep;
  if (diff < -maxStep) diff = -maxStep;
  object().setEulerAngles(Vec3(0, have + diff, 0));
}

void CatLocomotion::animate(bool running) {
  Animator* a = object().getComponent<Animator>();
  if (!a) a = object().getComponentInChildren<Animator>();
  if (!a) return;
  a->setFloat("Speed", speed_);
  a->setBool("Running", running);
  a->setBool("Grounded", grounded_);
}

}  // namespace engine
