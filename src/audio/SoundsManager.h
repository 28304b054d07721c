#pragma once
#include <string>
#include <vector>

#include "audio/SoundsLocation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

// The persistent sound controller: music per scene, the sound cues, vibration and the
// settings panel. One live instance; a copy arriving with a later scene destroys itself.
class SoundsManager : public engine::Behaviour {
 public:
  static inline engine::Ref<SoundsManager> instance;

  engine::Ref<engine::SceneObject> Settings;  // the panel; a child, so it persists with us
  engine::Ref<engine::Slider> SoundsSlider, MusicSlider;
  engine::Ref<engine::AudioSource> MainMenuMusic, GamePlayMusic, MusicSource;
  // GamePlayMusic's track in each mode ("SceneNumber"); a mode without one keeps the source's clip.
  std::vector<engine::AudioClipAsset> GamePlayMusicByMode;
  engine::Ref<engine::AudioSource> ButtonSound, PlayButtonSound, N_P_ButtonSound;
  engine::Ref<engine::AudioSource> LevelComplete_DS, LevelFail_DS;
  engine::Ref<engine::AudioSource> PickupSound;
  engine::Ref<engine::Toggle> MusicToggle, SoundToggle, VibrationToggle;

  void Play_Sound(SoundsLocation Soundss);
  void PlayVibration();
  void OnMusicSource(bool IsPlay);
  void SettingsPanel();
  void SettingsPanelOk();

  // Bound to the settings panel's widgets.
  void MusicController();
  void SoundController();
  void VibrationController();
  void SetSoundsLevel(float SoundsLevel);
  void SetMusicLevel(float MusicLevel);

  // Apply the saved settings to the sources, the listener and the toggles.
  void MusicBehaviour();
  void SoundBehaviour();
  void VibrationBehaviour();

  void onCreate() override;
  void onStart() override;
  void onSceneLoaded(const std::string& sceneName) override;

  static void describe(engine::TypeInfo<SoundsManager>& t);

 private:
  void chooseMusicFor(const std::string& sceneName, bool stopOther);
  void setListenerVolume(float v);
  void chooseGamePlayTrack();
  bool duplicate_ = false;
};
