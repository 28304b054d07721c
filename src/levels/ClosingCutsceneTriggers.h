#pragma once
// The volumes at each level's water, food or destination. On the cat's entry each one stops the
// place's marker effects, hides the HUD and the playable cat (or only its controls' opacity),
// shows the dummy cat with the cutscene's cameras and plays the closing cutscene; the cutscene's
// end (EndingCutScenesScript) completes the level. Those that leave the cat active switch
// themselves off so they cannot fire twice.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"

namespace engine {
class Collider;
}

using EffectRef = engine::Ref<engine::ParticleEffect>;

// Level 2: the water; plays the drinking cutscene.
class WaterTRigger : public engine::Behaviour {
 public:
  EffectRef Marker, WanderingSpirits;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<WaterTRigger>& t) {
    t.field("Marker", &WaterTRigger::Marker).field("WanderingSpirits", &WaterTRigger::WanderingSpirits);
  }
};

// Level 3: the food; plays the eating cutscene.
class FoodTrigger : public engine::Behaviour {
 public:
  EffectRef Marker, WanderingSpirits;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FoodTrigger>& t) {
    t.field("Marker", &FoodTrigger::Marker).field("WanderingSpirits", &FoodTrigger::WanderingSpirits);
  }
};

// Level 4: the shelter.
class FinishPointL4 : public engine::Behaviour {
 public:
  EffectRef Marker, WanderingSpirits;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FinishPointL4>& t) {
    t.field("Marker", &FinishPointL4::Marker).field("WanderingSpirits", &FinishPointL4::WanderingSpirits);
  }
};

// Level 5: the ruins past the rats; also sends the chasing rats to their end spots.
class FinishPointL5 : public engine::Behaviour {
 public:
  EffectRef Marker, WanderingSpirits;
  engine::Ref<engine::SceneObject> ConcretePipe;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FinishPointL5>& t) {
    t.field("Marker", &FinishPointL5::Marker)
        .field("WanderingSpirits", &FinishPointL5::WanderingSpirits)
        .field("ConcretePipe", &FinishPointL5::ConcretePipe);
  }
};

// Level 6: where the guide robot leads; hides the HUD after starting the cutscene.
class FinishPointL6 : public engine::Behaviour {
 public:
  EffectRef Marker;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FinishPointL6>& t) { t.field("Marker", &FinishPointL6::Marker); }
};

// Level 7: the destination reached without touching the ground.
class FinishPointL7 : public engine::Behaviour {
 public:
  EffectRef Marker;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FinishPointL7>& t) { t.field("Marker", &FinishPointL7::Marker); }
};

// Level 8: beyond the lasers; switches the laser lines off.
class FinishPointL8 : public engine::Behaviour {
 public:
  EffectRef Marker;
  engine::Ref<engine::SceneObject> CrossingLines;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FinishPointL8>& t) {
    t.field("Marker", &FinishPointL8::Marker).field("CrossingLines", &FinishPointL8::CrossingLines);
  }
};

// Level 9, first goal: the water; the level goes on, so the controls only fade out.
class WaterTriggerL9 : public engine::Behaviour {
 public:
  EffectRef Marker;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<WaterTriggerL9>& t) { t.field("Marker", &WaterTriggerL9::Marker); }
};

// Level 9, second goal: the food, opened by the end of the drinking cutscene.
class FoodTriggerL9 : public engine::Behaviour {
 public:
  EffectRef Marker;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FoodTriggerL9>& t) { t.field("Marker", &FoodTriggerL9::Marker); }
};

// Level 10: the destination past the drones.
class FinishPointL10 : public engine::Behaviour {
 public:
  EffectRef Marker;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<FinishPointL10>& t) { t.field("Marker", &FinishPointL10::Marker); }
};
