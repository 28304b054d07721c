#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Collider;
}

// Level 5's chase trigger: the cat's entry sets the pack running and arms the cat's rat
// detector; the finish point sets `CatReached`, which sends the rats to their end spots.
class RatsStartChasingTRigger : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> CatPos;  // not read
  bool CatInRange = false;
  bool CatReached = false;
  static inline engine::Ref<RatsStartChasingTRigger> instance;

  void onStart() override { instance = this; }
  void onTriggerEnter(engine::Collider& other) override;

  static void describe(engine::TypeInfo<RatsStartChasingTRigger>& t) {
    t.field("CatPos", &RatsStartChasingTRigger::CatPos)
        .field("CatInRange", &RatsStartChasingTRigger::CatInRange)
        .field("CatReached", &RatsStartChasingTRigger::CatReached);
  }
};

// Level 5's warning: the first entry shows the pack in a short cutscene.
class FocusOnRatsTrigger : public engine::Behaviour {
 public:
  int TriggerCounter = 0;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FocusOnRatsTrigger>&) {}
};
