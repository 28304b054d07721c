#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"

namespace engine {
class Collider;
}

// A laser beam's volume: the cat's touch kills it (the dying cat replaces it, the controls and
// HUD vanish) and the level fails 2 s of game time later. Once per beam.
class LaserDetection : public engine::Behaviour {
 public:
  static constexpr double kDyingSeconds = 2.0;

  engine::Ref<engine::SceneObject> CatControls;
  engine::Ref<engine::AudioSource> SoundToPlay;
  engine::Ref<engine::AudioSource> CatDyingSound;
  bool isdead = false;

  void onTriggerEnter(engine::Collider& other) override;
  void PlaySound();
  engine::Sequence Wait_for_Dying();

  static void describe(engine::TypeInfo<LaserDetection>& t) {
    t.field("CatControls", &LaserDetection::CatControls)
        .field("SoundToPlay", &LaserDetection::SoundToPlay)
        .field("CatDyingSound", &LaserDetection::CatDyingSound)
        .op("PlaySound", &LaserDetection::PlaySound);
  }
};

// Draws the beam from its emitter to whatever the emitter points at.
class LaserEmission : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> LR;

  void onStart() override;
  void onFrame() override;
  static void describe(engine::TypeInfo<LaserEmission>&) {}

 private:
  bool loggedNoLine_ = false;
};

// A beam's sound, played by name from the scene (an animation event of the beam).
class LaserSoundPlay : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> SoundToPlay;
  void PlaySound();
  static void describe(engine::TypeInfo<LaserSoundPlay>& t) {
    t.field("SoundToPlay", &LaserSoundPlay::SoundToPlay).op("PlaySound", &LaserSoundPlay::PlaySound);
  }
};
