#pragma once
// Volumes that end a level at once, without a closing cutscene.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"

namespace engine {
class Collider;
}

// Level 1's destination: completes the level and switches itself off.
class Level1Ends : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleEffect> Marker;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<Level1Ends>& t) { t.field("Marker", &Level1Ends::Marker); }
};

// A generic destination: swaps the listed objects, hides the HUD and controls, completes.
class ReachingPoint : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleEffect> Marker, WanderingSpirits;
  std::vector<engine::Ref<engine::SceneObject>> ObjectsToDeactivate, ObjectsToActivate;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<ReachingPoint>& t) {
    t.field("Marker", &ReachingPoint::Marker)
        .field("WanderingSpirits", &ReachingPoint::WanderingSpirits)
        .field("ObjectsToDeactivate", &ReachingPoint::ObjectsToDeactivate)
        .field("ObjectsToActivate", &ReachingPoint::ObjectsToActivate);
  }
};

// On the playable cat: reacts to the tags of the volumes it meets. A "LevelComplete" volume
// completes any level but the first (index 0), where it is only removed; "LevelFail" fails.
class CheckTriggers : public engine::Behaviour {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<CheckTriggers>&) {}
};
