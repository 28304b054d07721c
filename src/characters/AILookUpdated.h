#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

// Turns its object smoothly towards the nearest object carrying one of the target tags, within
// `Distance`; a match under a later tag wins over a nearer one under an earlier tag.
class AILookUpdated : public engine::Behaviour {
 public:
  std::vector<std::string> TargetTag{"Face"};
  float Distance = 1000;
  engine::Ref<engine::SceneObject> target;

  void onFrame() override;
  void FindNewTarget();

  static void describe(engine::TypeInfo<AILookUpdated>& t) {
    t.field("TargetTag", &AILookUpdated::TargetTag).field("Distance", &AILookUpdated::Distance).field("target", &AILookUpdated::target);
  }
};

// The same, every physics step, slower, with no search radius.
class AILook : public engine::Behaviour {
 public:
  std::vector<std::string> TargetTag{"Face"};
  engine::Ref<engine::SceneObject> target;
  float timeAIattack = 0;  // game time of the last pick

  void onPhysicsStep() override;
  void FindNewTarget();

  static void describe(engine::TypeInfo<AILook>& t) {
    t.field("TargetTag", &AILook::TargetTag).field("target", &AILook::target);
  }
};
