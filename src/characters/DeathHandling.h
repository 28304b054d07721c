#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

// Holds the two cats a laser hit swaps: the playable one and the one that plays dying.
class DeathHandling : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PlayerCat, DyingCat;
  static inline engine::Ref<DeathHandling> instance;

  void onStart() override { instance = this; }
  static void describe(engine::TypeInfo<DeathHandling>& t) {
    t.field("PlayerCat", &DeathHandling::PlayerCat).field("DyingCat", &DeathHandling::DyingCat);
  }
};
