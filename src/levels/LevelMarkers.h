#pragma once
// Small switches of the level's volumes and markers.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"

namespace engine {
class Collider;
}

// A checkpoint marker that disappears once the cat has passed it.
class CheckpointDetection : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleEffect> particle;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<CheckpointDetection>& t) { t.field("particle", &CheckpointDetection::particle); }
};

// Switches the fall-detection volume off once the cat has come this far.
class FallDetectionHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> FallDetectionTrigger;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FallDetectionHandler>& t) {
    t.field("FallDetectionTrigger", &FallDetectionHandler::FallDetectionTrigger);
  }
};
