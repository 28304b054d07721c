#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"

// Holder of effect templates, reached through `instance` (the container that started last).
class EffectsContainer : public engine::Behaviour {
 public:
  engine::PrefabAsset DropedEffect;
  engine::PrefabAsset ConfettiEffect;  // not used by code
  static inline engine::Ref<EffectsContainer> instance;

  void onStart() override { instance = this; }
  // A copy of DropedEffect at `pos` turned by `rot`.
  void DroppedFx(const engine::Vec3& pos, const engine::Quat& rot);

  static void describe(engine::TypeInfo<EffectsContainer>& t) {
    t.field("DropedEffect", &EffectsContainer::DropedEffect).field("ConfettiEffect", &EffectsContainer::ConfettiEffect);
  }
};
