#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"

// A simpler persistent background-music player: the menu clip in the main menu, the gameplay
// clip in the gameplay scene, on the audio source of its own object.
class DontDestroy : public engine::Behaviour {
 public:
  static inline engine::Ref<DontDestroy> instance;

  engine::AudioClipAsset MainMenuClip, GamePlayClip;
  engine::Ref<engine::AudioSource> audioSource;

  void onStart() override;
  void onSceneLoaded(const std::string& sceneName) override;

  static void describe(engine::TypeInfo<DontDestroy>& t);
};
