/*
 * Routes the game's music, sound cues and vibration through one object that outlives its scene.
 * Each load of the menu or gameplay scene points MusicSource at that scene's source, and the music
 * cues and the music switch then act on MusicSource without knowing which scene is running. The
 * saved preferences hold the switches: the Controller methods write them from the toggles, and the
 * Behaviour methods carry them back to the sources, the listener and the toggles at start. Music
 * is switched by playing and pausing its source, sound effects by the listener's volume.
 */
#include "audio/SoundsManager.h"
#include "platform/core/SingleInstance.h"

#include "base/PrefKeys.h"
#include "platform/audio/AudioServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {
constexpr const char* kMainMenu = "02_MainMenu";
constexpr const char* kGamePlay = "06_GamePlay";

// Plays a source the scene may have left empty.
void playIfSet(const engine::Ref<engine::AudioSource>& source, const char* field) {
  if (auto* s = source.get())
    s->Play();
  else
    engine::logInfo(std::string("SoundsManager: no ") + field + " source to play");
}
}  // namespace

void SoundsManager::onCreate() {
  // A duplicate stays unsubscribed and flagged, so its start leaves the saved settings and the
  // music alone.
  if (!engine::keepSingleInstance(*this, instance)) {
    duplicate_ = true;
    return;
  }
  engine().subscribeSceneLoaded(this);
}

void SoundsManager::onStart() {
  if (duplicate_) return;
  const std::string scene = engine().activeSceneName();
  engine::logInfo("Start Function   " + scene);
  if (scene == kMainMenu)
    MusicSource = MainMenuMusic;
  else if (scene == kGamePlay) {
    MusicSource = GamePlayMusic;
    chooseGamePlayTrack();
  }
  if (auto* m = MusicSource.get()) {
    // Music ignores the listener because SoundBehaviour mutes the sound effects by setting the
    // listener's volume to 0; without this, switching sound off would silence the music too.
    m->setIgnoreListenerPause(true);
    m->setIgnoreListenerVolume(true);
  }
  auto& prefs = engine().prefs();
  // The defaults must be saved before the three calls below: a missing key reads 0, so a first run
  // would otherwise start with music, sound and vibration off. FirstTime is then 1, and later runs
  // keep the player's choices.
  if (prefs.getInt(keys::FirstTime) == 0) {
    prefs.setInt(keys::Music, 1);
    prefs.setInt(keys::Sound, 1);
    prefs.setInt(keys::Vibration, 1);
    prefs.setInt(keys::FirstTime, 1);
  }
  MusicBehaviour();
  SoundBehaviour();
  VibrationBehaviour();
}

// Runs after the new scene's objects exist and before any of them starts, so the scene's own
// music cue finds the right source.
void SoundsManager::onSceneLoaded(const std::string& sceneName) {
  if (duplicate_) return;
  engine::logInfo("Start Function   " + sceneName);
  // A scene other than these two leaves MusicSource and whatever is playing as they were.
  if (sceneName == kMainMenu) {
    MusicSource = MainMenuMusic;
    if (auto* g = GamePlayMusic.get()) g->Stop();
  } else if (sceneName == kGamePlay) {
    MusicSource = GamePlayMusic;
    if (auto* m = MainMenuMusic.get()) m->Stop();
    chooseGamePlayTrack();
  }
  if (auto* m = MusicSource.get()) {
    m->setIgnoreListenerPause(true);
    m->setIgnoreListenerVolume(true);
  }
}

// One gameplay source for every mode, so the cues and settings need not know which track it holds.
void SoundsManager::chooseGamePlayTrack() {
  auto* music = GamePlayMusic.get();
  const int mode = engine().prefs().getInt(keys::SceneNumber);
  // With three tracks listed, modes 0 to 2 pick one, while 3 or -1 leaves the source as it is. A
  // mode never saved reads 0 and takes the first track.
  if (!music || mode < 0 || mode >= int(GamePlayMusicByMode.size())) return;
  const engine::AudioClipAsset& track = GamePlayMusicByMode[std::size_t(mode)];
  // When the wanted track is already loaded, the method returns before Stop, so loading the
  // gameplay scene again in the same mode does not cut the music here.
  if (!track.valid() || music->clip.path == track.path) return;
  music->Stop();
  music->setClip(track);
}

void SoundsManager::OnMusicSource(bool IsPlay) {
  auto* music = MusicSource.get();
  if (!music) {
    engine::logInfo("SoundsManager.OnMusicSource: no MusicSource");
    return;
  }
  const int saved = engine().prefs().getInt(keys::Music);
  // Pausing works whatever is saved, but playing needs a saved 1. With 0 saved, a play request
  // passes both branches and ends in the pause below.
  if (saved == 1 && IsPlay)
    music->Play();
  else if (!IsPlay)
    music->Pause();
  if (saved == 0) music->Pause();
}

void SoundsManager::Play_Sound(SoundsLocation Soundss) {
  const auto names = enumNamesOf(static_cast<SoundsLocation*>(nullptr));
  const auto index = static_cast<std::size_t>(Soundss);
  // The cue's name goes to the trace even when its source is empty or the music is off; the bounds
  // check keeps a value outside the enum from reading past the names.
  if (index < names.size()) engine().trace().emit("sound", names[index]);
  switch (Soundss) {
    // These cues do not choose a track: all three play the current MusicSource, so GamePlayMusic
    // sent while the menu's source is current plays the menu music.
    case SoundsLocation::MainMenu:
    case SoundsLocation::GamePlayMusic:
    case SoundsLocation::Resume: OnMusicSource(true); break;
    case SoundsLocation::Pause: OnMusicSource(false); break;
    case SoundsLocation::LevelComplete:
      // The jingle plays on its own source, and the call after it pauses only MusicSource.
      playIfSet(LevelComplete_DS, "LevelComplete_DS");
      OnMusicSource(false);
      break;
    case SoundsLocation::LevelFail:
      playIfSet(LevelFail_DS, "LevelFail_DS");
      OnMusicSource(false);
      break;
    case SoundsLocation::pickup: playIfSet(PickupSound, "PickupSound"); break;
    case SoundsLocation::ButtonSound: playIfSet(ButtonSound, "ButtonSound"); break;
    case SoundsLocation::PlayBtnSoun: playIfSet(PlayButtonSound, "PlayButtonSound"); break;
    case SoundsLocation::N_P_BtnSoun: playIfSet(N_P_ButtonSound, "N_P_ButtonSound"); break;
  }
}

void SoundsManager::PlayVibration() {
  // A saved value other than 1, including a switch never written, means no buzz.
  if (engine().prefs().getInt(keys::Vibration) == 1) engine().device().vibrate();
}

void SoundsManager::setListenerVolume(float v) { engine::AudioServices::of(engine()).system().setListenerVolume(v); }

// Toggles are switched from code without firing their change bindings: the saved value is the
// same either way, and a fired vibration toggle would buzz at every start.
void SoundsManager::MusicBehaviour() {
  const int saved = engine().prefs().getInt(keys::Music);
  // A saved value other than 0 and 1 leaves both the source and the toggle untouched.
  if (saved != 0 && saved != 1) return;
  if (auto* m = MusicSource.get()) saved == 1 ? m->Play() : m->Pause();
  if (auto* t = MusicToggle.get()) t->setIsOn(saved == 1, false);
}

void SoundsManager::SoundBehaviour() {
  const int saved = engine().prefs().getInt(keys::Sound);
  if (saved != 0 && saved != 1) return;
  setListenerVolume(saved == 1 ? 1.0f : 0.0f);
  if (auto* t = SoundToggle.get()) t->setIsOn(saved == 1, false);
}

void SoundsManager::VibrationBehaviour() {
  const int saved = engine().prefs().getInt(keys::Vibration);
  if (saved != 0 && saved != 1) return;
  if (auto* t = VibrationToggle.get()) t->setIsOn(saved == 1, false);
}

void SoundsManager::MusicController() {
  auto* t = MusicToggle.get();
  if (!t) return engine::logInfo("SoundsManager.MusicController: no MusicToggle");
  engine().prefs().setInt(keys::Music, t->isOn ? 1 : 0);
  if (auto* m = MusicSource.get()) t->isOn ? m->Play() : m->Pause();
}

void SoundsManager::SoundController() {
  auto* t = SoundToggle.get();
  if (!t) return engine::logInfo("SoundsManager.SoundController: no SoundToggle");
  setListenerVolume(t->isOn ? 1.0f : 0.0f);
  engine().prefs().setInt(keys::Sound, t->isOn ? 1 : 0);
}

void SoundsManager::VibrationController() {
  auto* t = VibrationToggle.get();
  if (!t) return engine::logInfo("SoundsManager.VibrationController: no VibrationToggle");
  // Switching on gives a buzz at once. It calls the device directly because PlayVibration would
  // still read the old saved value at this point.
  if (t->isOn) engine().device().vibrate();
  engine().prefs().setInt(keys::Vibration, t->isOn ? 1 : 0);
}

void SoundsManager::SetSoundsLevel(float SoundsLevel) {
  // The mixer takes the level passed in, while the preference takes the slider's own position;
  // without a slider the mixer still changes but nothing is saved.
  engine::AudioServices::of(engine()).system().setMixerFloat("BG_Sound", SoundsLevel);
  if (auto* s = SoundsSlider.get())
    engine().prefs().setFloat(keys::G_Sound, s->value);
  else
    engine::logInfo("SoundsManager.SetSoundsLevel: no SoundsSlider");
}

void SoundsManager::SetMusicLevel(float MusicLevel) {
  engine::AudioServices::of(engine()).system().setMixerFloat("Music", MusicLevel);
  if (auto* s = MusicSlider.get())
    engine().prefs().setFloat(keys::G_Music, s->value);
  else
    engine::logInfo("SoundsManager.SetMusicLevel: no MusicSlider");
}

void SoundsManager::SettingsPanel() {
  if (auto* s = Settings.get())
    s->setActive(true);
  else
    engine::logInfo("SoundsManager.SettingsPanel: no Settings panel");
}

void SoundsManager::SettingsPanelOk() {
  // The click comes from the live instance, which may not be this object, while the panel hidden
  // is this object's own.
  if (auto* self = instance.get()) playIfSet(self->ButtonSound, "ButtonSound");
  if (auto* s = Settings.get()) s->setActive(false);
}

void SoundsManager::describe(engine::TypeInfo<SoundsManager>& t) {
  t.field("Settings", &SoundsManager::Settings)
      .field("SoundsSlider", &SoundsManager::SoundsSlider)
      .field("MusicSlider", &SoundsManager::MusicSlider)
      .field("MainMenuMusic", &SoundsManager::MainMenuMusic)
      .field("GamePlayMusic", &SoundsManager::GamePlayMusic)
      .field("GamePlayMusicByMode", &SoundsManager::GamePlayMusicByMode)
      .field("MusicSource", &SoundsManager::MusicSource)
      .field("ButtonSound", &SoundsManager::ButtonSound)
      .field("PlayButtonSound", &SoundsManager::PlayButtonSound)
      .field("N_P_ButtonSound", &SoundsManager::N_P_ButtonSound)
      .field("LevelComplete_DS", &SoundsManager::LevelComplete_DS)
      .field("LevelFail_DS", &SoundsManager::LevelFail_DS)
      .field("PickupSound", &SoundsManager::PickupSound)
      .field("MusicToggle", &SoundsManager::MusicToggle)
      .field("SoundToggle", &SoundsManager::SoundToggle)
      .field("VibrationToggle", &SoundsManager::VibrationToggle)
      .op("Play_Sound", &SoundsManager::Play_Sound)
      .op("PlayVibration", &SoundsManager::PlayVibration)
      .op("OnMusicSource", &SoundsManager::OnMusicSource)
      .op("SettingsPanel", &SoundsManager::SettingsPanel)
      .op("SettingsPanelOk", &SoundsManager::SettingsPanelOk)
      .op("MusicController", &SoundsManager::MusicController)
      .op("SoundController", &SoundsManager::SoundController)
      .op("VibrationController", &SoundsManager::VibrationController)
      .op("SetSoundsLevel", &SoundsManager::SetSoundsLevel)
      .op("SetMusicLevel", &SoundsManager::SetMusicLevel)
      .op("MusicBehaviour", &SoundsManager::MusicBehaviour)
      .op("SoundBehaviour", &SoundsManager::SoundBehaviour)
      .op("VibrationBehaviour", &SoundsManager::VibrationBehaviour);
}
