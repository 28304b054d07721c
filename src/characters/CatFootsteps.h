#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/locomotion/CatLocomotion.h"

// On the cat beside its locomotion: a paw sound every `stepLength` metres walked on the
// ground and a swish when it leaves the ground going up, so moving and jumping are heard.
class CatFootsteps : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> Footstep;
  engine::Ref<engine::AudioSource> JumpSound;
  float stepLength = 0.45f;  // m between paw sounds
  float minSpeed = 0.3f;     // m/s below which the cat is standing

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<CatFootsteps>& t) {
    t.field("Footstep", &CatFootsteps::Footstep)
        .field("JumpSound", &CatFootsteps::JumpSound)
        .field("stepLength", &CatFootsteps::stepLength)
        .field("minSpeed", &CatFootsteps::minSpeed);
  }

 private:
  engine::Ref<engine::CatLocomotion> locomotion_;
  float walked_ = 0;
  bool wasGrounded_ = true;
};
