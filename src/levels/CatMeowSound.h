#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

// The cat's meow, asked for by the level handlers and cutscene endings when play begins. Each
// request runs its own sequence, so two requests close together give two meows.
class CatMeowSound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> CatMeow;
  static inline engine::Ref<CatMeowSound> instance;

  // Registered at creation as well, so handlers that start in the same frame find it.
  void onCreate() override { instance = this; }
  void onStart() override { instance = this; }
  void PlaySound() { startSequence(PlayMeowSound()); }
  engine::Sequence PlayMeowSound();

  static void describe(engine::TypeInfo<CatMeowSound>& t) {
    t.field("CatMeow", &CatMeowSound::CatMeow).op("PlaySound", &CatMeowSound::PlaySound);
  }
};
