/*
 * Plays one of two background clips by scene name, from a single object kept across scene loads.
 * The first instance to start subscribes to scene loads, and each load then sets the volume from
 * the saved music switch and picks the clip.
 */
#include "audio/DontDestroy.h"

#include "base/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

void DontDestroy::onStart() {
  audioSource = object().getComponent<engine::AudioSource>();
  object().markPersistent();
  // A later copy leaves here before subscribing, so scene loads reach one player.
  if (auto* other = instance.get(); other && other != this) {
    object().destroy();
    return;
  }
  instance = this;
  engine().subscribeSceneLoaded(this);
  if (engine().activeSceneName() == "02_MainMenu") {
    if (auto* s = audioSource.get()) s->setClip(MainMenuClip);
  }
}

void DontDestroy::onSceneLoaded(const std::string& sceneName) {
  audioSource = object().getComponent<engine::AudioSource>();
  auto* s = audioSource.get();
  if (!s) return engine::logInfo("DontDestroy: no audio source on " + object().path());
  const int music = engine().prefs().getInt(keys::Music);
  if (music == 1) {
    s->setVolume(1.0f);
    s->Play();
  } else if (music == 0) {
    // With music off the clip chosen below still starts, but at volume 0.
    s->setVolume(0.0f);
  }
  if (sceneName == "02_MainMenu") {
    s->setClip(MainMenuClip);
    s->Play();
  } else if (sceneName == "06_GamePlay") {
    s->setClip(GamePlayClip);
    s->Play();
  }
}

void DontDestroy::describe(engine::TypeInfo<DontDestroy>& t) {
  t.field("MainMenuClip", &DontDestroy::MainMenuClip)
      .field("GamePlayClip", &DontDestroy::GamePlayClip)
      .field("audioSource", &DontDestroy::audioSource);
}
