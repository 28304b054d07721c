#pragma once
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/world/NavAgent.h"

// One rat of level 5's chasing pack: waits at its starting spot, runs at the cat once the
// chase trigger is entered, and runs to its end spot once the cat has reached the finish.
class RatAIController : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> InitialPos, CatPos, OnCatReachedPos;
  engine::Ref<engine::NavAgent> RatAgent;
  engine::Ref<engine::Animator> animator;
  bool CatReached = false;  // not read: the chase trigger's flag decides
  static inline engine::Ref<RatAIController> instance;

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<RatAIController>& t) {
    t.field("InitialPos", &RatAIController::InitialPos)
        .field("CatPos", &RatAIController::CatPos)
        .field("OnCatReachedPos", &RatAIController::OnCatReachedPos)
        .field("CatReached", &RatAIController::CatReached);
  }

 private:
  bool loggedNoGoal_ = false;
  bool loggedNoAgent_ = false;
};

// An idle rat that walks back to its starting spot.
class MMRatAI : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> InitialPos;
  engine::Ref<engine::NavAgent> RatAgent;
  engine::Ref<engine::Animator> animator;
  static inline engine::Ref<MMRatAI> instance;

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<MMRatAI>& t) { t.field("InitialPos", &MMRatAI::InitialPos); }

 private:
  bool loggedNoGoal_ = false;
  bool loggedNoAgent_ = false;
};
