// The sound controller against a small asset folder of its own (tests/data/controllers): a
// boot scene, a main menu and a gameplay scene, each with a copy of the controller's prefab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/SoundsManager.h"
#include "base/PrefKeys.h"
#include "platform/audio/AudioServices.h"
#include "platform/audio/TestClips.h"
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestEngine.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

// Starts the scene's music with its cue, as the main menu and the gameplay controller do, and
// notes which source the controller had chosen by then.
class MusicCueProbe : public engine::Behaviour {
 public:
  static void describe(engine::TypeInfo<MusicCueProbe>&) {}
  // The source's name is noted before the cue is given, so it shows what the controller had chosen
  // before this scene's own start and not an effect of the cue.
  void onStart() override {
    auto* sm = SoundsManager::instance.get();
    if (!sm) return;
    seen = sm->MusicSource ? sm->MusicSource->object().name : "none";
    sm->Play_Sound(engine().activeSceneName() == "06_GamePlay" ? SoundsLocation::GamePlayMusic : SoundsLocation::MainMenu);
  }
  // Empty when no controller existed at the start; "none" when there was one but it had no music
  // source yet.
  std::string seen;
};

// The members are destroyed in reverse order, so the engine goes before the folder it takes its
// clips from.
struct SoundsFixture : ::testing::Test {
  engine::test::TempFolder generated{"sounds-manager"};
  std::unique_ptr<engine::Engine> e;

  // May be called again inside a test to get a new engine. The assignment to e builds the new
  // engine before it destroys the old one, so the two are alive together for a moment. A failed
  // ASSERT here leaves only this method, not a test that calls it directly.
  void SetUp() override {
    std::filesystem::create_directories(generated.path() / "clips");
    engine::test::writeToneWav(generated.path() / "clips" / "tone.wav", 8000, 8000);  // 1 s
    engine::EngineOptions o;
    o.assetDir = testing_support::testDataDir() + "/controllers";
    o.generatedDir = generated.path();
    o.assetDisplayName = "controllers";
    e = std::make_unique<engine::Engine>(o);
    registerEngineTypes(e->types());
    registerAudioTypes(e->types());
    e->types().add<MusicCueProbe>("MusicCueProbe");
    std::string error;
    ASSERT_TRUE(e->loadBuildOrder(error)) << error;
  }
  // The frame after the load lets the scene's start code run, so a test can look at its effects as
  // soon as this returns.
  void load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(e->loadSceneNow(scene, error)) << error;
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e->frame(1.0 / 60.0);
  }
  engine::AudioSystem& audio() { return engine::AudioServices::of(*e).system(); }
  // Does not test for null: a scene that holds the controller has to be loaded first.
  SoundsManager& sm() { return *SoundsManager::instance.get(); }
  // Hands over a copy of the log and empties it, so each call gives what happened since the one
  // before. Tests also call it just to throw away the events of their set-up.
  std::vector<AudioEvent> eventsSince() {
    auto ev = audio().events();
    audio().clearEvents();
    return ev;
  }
};

// Events name a source by its full path, while MusicCueProbe::seen holds the bare object name,
// here "MainMenuMusic".
const std::string kMenuMusic = "/Sounds/MainMenuMusic";

TEST_F(SoundsFixture, EachCuePlaysItsSourceAndMovesTheMusicAsTheTableSays) {
  load("02_MainMenu");  // first run: Music = 1
  struct Case {
    SoundsLocation cue;
    std::vector<AudioEvent> expected;
  };
  // The rows run in order on one loaded scene, so each begins in the state the last one left.
  // Requests are logged even when they change nothing: after the Pause row the music is already
  // paused, yet LevelComplete still expects a Pause. Order counts too, with the level's own sound
  // before the music's pause.
  const std::vector<Case> cases = {
      {SoundsLocation::MainMenu, {{Kind::Play, kMenuMusic}}},
      {SoundsLocation::GamePlayMusic, {{Kind::Play, kMenuMusic}}},  // the scene decides the track
      {SoundsLocation::Resume, {{Kind::Play, kMenuMusic}}},
      {SoundsLocation::Pause, {{Kind::Pause, kMenuMusic}}},
      {SoundsLocation::LevelComplete, {{Kind::Play, "/Sounds/LevelComplete_DS"}, {Kind::Pause, kMenuMusic}}},
      {SoundsLocation::LevelFail, {{Kind::Play, "/Sounds/LevelFail_DS"}, {Kind::Pause, kMenuMusic}}},
      {SoundsLocation::pickup, {{Kind::Play, "/Sounds/PickupSound"}}},
      {SoundsLocation::ButtonSound, {{Kind::Play, "/Sounds/ButtonSound"}}},
      {SoundsLocation::PlayBtnSoun, {{Kind::Play, "/Sounds/PlayButtonSound"}}},
      {SoundsLocation::N_P_BtnSoun, {{Kind::Play, "/Sounds/N_P_ButtonSound"}}},
      {static_cast<SoundsLocation>(10), {}},  // not a cue: nothing
  };
  for (const auto& c : cases) {
    eventsSince();
    sm().Play_Sound(c.cue);
    EXPECT_EQ(eventsSince(), c.expected) << "cue " << static_cast<int>(c.cue);
  }
}

TEST_F(SoundsFixture, MusicRequestsFollowTheSavedMusicValue) {
  struct Case {
    int saved;
    bool isPlay;
    std::vector<Kind> expected;
    bool playingAfter;
  };
  // The music is playing when each case begins. A start plays only with 1; a stop always
  // pauses; a saved 0 pauses once more; 2 (never written by the game) leaves a start unheard.
  const std::vector<Case> cases = {
      {1, true, {Kind::Play}, true},   {1, false, {Kind::Pause}, false},
      {0, true, {Kind::Pause}, false}, {0, false, {Kind::Pause, Kind::Pause}, false},
      {2, true, {}, true},             {2, false, {Kind::Pause}, false},
  };
  load("02_MainMenu");
  for (const auto& c : cases) {
    // The music is started with 1 saved, and the row's value is written only afterwards. The log
    // is then emptied, so that what is compared comes from OnMusicSource alone.
    e->prefs().setInt(keys::Music, 1);
    sm().MusicSource->Play();
    e->prefs().setInt(keys::Music, c.saved);
    eventsSince();
    sm().OnMusicSource(c.isPlay);
    std::vector<Kind> kinds;
    for (auto& ev : eventsSince()) {
      EXPECT_EQ(ev.sourceName, kMenuMusic);
      kinds.push_back(ev.kind);
    }
    EXPECT_EQ(kinds, c.expected) << "Music=" << c.saved << " IsPlay=" << c.isPlay;
    // The log alone would not settle the row {2, true}: it expects no event, and the music still
    // plays because the set-up started it.
    EXPECT_EQ(sm().MusicSource->isPlaying(), c.playingAfter) << "Music=" << c.saved << " IsPlay=" << c.isPlay;
  }
}

TEST_F(SoundsFixture, StartAppliesTheSavedSettingsOrTheFirstRunDefaults) {
  struct Case {
    const char* what;
    int firstTime, music, sound, vibration;
    std::vector<Kind> musicEvents;
    bool musicToggle, soundToggle, vibrationToggle;
    float listener;
  };
  // The scene's toggles start off; 2 is a value the game never writes, so nothing changes.
  const std::vector<Case> cases = {
      {"fresh install", 0, 0, 0, 0, {Kind::Play}, true, true, true, 1.0f},
      {"music 2", 1, 2, 1, 0, {}, false, true, false, 1.0f},
      {"all off", 1, 0, 0, 1, {Kind::Pause}, false, false, true, 0.0f},
      {"sound off, music on", 1, 1, 0, 1, {Kind::Play}, true, false, true, 0.0f},
  };
  for (const auto& c : cases) {
    // The saved values are applied when the controller starts, so each row needs an engine that
    // has not loaded a scene. The one the framework prepared is replaced before it is used.
    SetUp();
    auto& p = e->prefs();
    // With firstTime 0 nothing is saved, so the zeros in the "fresh install" row never reach the
    // settings. The start itself must write 1 to all four keys, which is checked below.
    if (c.firstTime) {
      p.setInt(keys::FirstTime, c.firstTime);
      p.setInt(keys::Music, c.music);
      p.setInt(keys::Sound, c.sound);
      p.setInt(keys::Vibration, c.vibration);
    }
    load("01_Boot");
    std::vector<Kind> kinds;
    for (auto& ev : eventsSince())
      if (ev.sourceName == kMenuMusic) kinds.push_back(ev.kind);
    EXPECT_EQ(kinds, c.musicEvents) << c.what;
    EXPECT_EQ(sm().MusicToggle->isOn, c.musicToggle) << c.what;
    EXPECT_EQ(sm().SoundToggle->isOn, c.soundToggle) << c.what;
    EXPECT_EQ(sm().VibrationToggle->isOn, c.vibrationToggle) << c.what;
    EXPECT_FLOAT_EQ(audio().listenerVolume(), c.listener) << c.what;
    EXPECT_EQ(e->device().vibrations(), 0) << c.what << ": switching a toggle from code must not buzz";
    if (!c.firstTime) {
      for (const char* k : {keys::Music, keys::Sound, keys::Vibration, keys::FirstTime}) EXPECT_EQ(p.getInt(k), 1) << k;
    }
    // The music ignores the listener: with sound off a click is silent, the music is not.
    sm().ButtonSound->Play();
    EXPECT_EQ(audio().effectiveGain(sm().ButtonSound->sourceId()) > 0, c.listener > 0) << c.what;
    // Gain is the volume a source would have, not whether it is playing: in "all off" the music is
    // paused and its gain must still be above 0.
    EXPECT_GT(audio().effectiveGain(sm().MusicSource->sourceId()), 0.0f) << c.what;
  }
}

TEST_F(SoundsFixture, EachModePlaysItsOwnGameplayTrack) {
  engine::test::writeToneWav(generated.path() / "clips" / "desert.wav", 8000, 4000);
  struct Case {
    int mode;
    const char* track;  // what GamePlayMusic holds when the level plays
  } cases[] = {{0, "clips/tone.wav"}, {1, "clips/desert.wav"}, {0, "clips/tone.wav"}, {2, "clips/tone.wav"}};
  // The controller exists only once a scene is loaded, so its track list can be set only after
  // this. The list lasts through the loads below because the first controller outlives them.
  load("02_MainMenu");
  sm().GamePlayMusicByMode = {{"clips/tone.wav"}, {"clips/desert.wav"}};
  // Mode 0 comes again after mode 1 to show that the track changes back. Mode 2 lies past the end
  // of the two-entry list and must give clips/tone.wav.
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    // Saved before the load is requested, because the track is chosen while the gameplay scene
    // comes in.
    e->prefs().setInt(keys::SceneNumber, c.mode);
    e->requestLoad("06_GamePlay");
    frames(2);
    EXPECT_EQ(sm().GamePlayMusic->clip.path, c.track);
    EXPECT_TRUE(sm().GamePlayMusic->isPlaying()) << "the new track did not start with the level";
    // Going back to the menu makes the next row enter gameplay through a new load.
    e->requestLoad("02_MainMenu");
    frames(2);
  }
}

TEST_F(SoundsFixture, MusicSourceSwitchesOnLoadBeforeTheNewSceneStarts) {
  load("02_MainMenu");
  // Kept to prove identity: after the next load the instance must be this same object, not an
  // equal copy.
  auto* first = &sm();
  EXPECT_EQ(e->findComponent<MusicCueProbe>()->seen, "MainMenuMusic");
  EXPECT_TRUE(sm().MainMenuMusic->isPlaying());
  sm().SettingsPanel();  // state the copy in the next scene must not disturb

  e->requestLoad("06_GamePlay");
  frames(2);
  ASSERT_EQ(SoundsManager::instance.get(), first) << "the copy arriving with the scene replaced the first";
  EXPECT_EQ(e->findComponent<MusicCueProbe>()->seen, "GamePlayMusic") << "the switch came after the scene's start";
  EXPECT_FALSE(sm().MainMenuMusic->isPlaying());
  EXPECT_TRUE(sm().GamePlayMusic->isPlaying());
  EXPECT_TRUE(sm().Settings->activeSelf());
  // The instance pointer would not reveal a second controller left alive in the scene, so the
  // object trees are searched and must hold the first one only.
  std::vector<SoundsManager*> live;
  for (auto& r : e->roots()) {
    std::vector<SoundsManager*> found;
    r->getComponentsInChildren(found, true);
    live.insert(live.end(), found.begin(), found.end());
  }
  EXPECT_EQ(live, std::vector<SoundsManager*>{first});

  // And back: the menu keeps the gameplay music stopped until its cue.
  e->requestLoad("02_MainMenu");
  frames(2);
  EXPECT_EQ(e->findComponent<MusicCueProbe>()->seen, "MainMenuMusic");
  EXPECT_FALSE(sm().GamePlayMusic->isPlaying());
  EXPECT_TRUE(sm().MainMenuMusic->isPlaying());
}

TEST_F(SoundsFixture, SettingsControlsWriteTheirKeysThroughTheWidgets) {
  // Nothing is saved yet, so this is a first run and the three toggles come up on. Each
  // setIsOn(false) below is therefore a real change.
  load("01_Boot");
  auto& p = e->prefs();
  sm().SettingsPanel();
  EXPECT_TRUE(sm().Settings->activeSelf());

  // Toggle changes go through the panel's bindings.
  sm().VibrationToggle->setIsOn(false);
  EXPECT_EQ(p.getInt(keys::Vibration), 0);
  EXPECT_EQ(e->device().vibrations(), 0);
  sm().VibrationToggle->setIsOn(true);
  EXPECT_EQ(p.getInt(keys::Vibration), 1);
  EXPECT_EQ(e->device().vibrations(), 1) << "switching vibration on buzzes once";
  sm().SoundToggle->setIsOn(false);
  EXPECT_EQ(p.getInt(keys::Sound), 0);
  EXPECT_FLOAT_EQ(audio().listenerVolume(), 0.0f);
  sm().MusicToggle->setIsOn(false);
  EXPECT_EQ(p.getInt(keys::Music), 0);
  EXPECT_FALSE(sm().MusicSource->isPlaying());

  // Sliders set the mixer parameter and save their position.
  sm().SoundsSlider->setValue(-20.0f);
  // The slider's position is used unconverted: -6 here is -6 both in the mixer and in the saved
  // value.
  sm().MusicSlider->setValue(-6.0f);
  EXPECT_FLOAT_EQ(audio().mixerFloat("BG_Sound"), -20.0f);
  EXPECT_FLOAT_EQ(p.getFloat(keys::G_Sound), -20.0f);
  EXPECT_FLOAT_EQ(audio().mixerFloat("Music"), -6.0f);
  EXPECT_FLOAT_EQ(p.getFloat(keys::G_Music), -6.0f);

  // Drops the events of the toggles and sliders, so the list below proves that OK plays one click
  // and does not touch the music.
  eventsSince();
  sm().SettingsPanelOk();
  EXPECT_EQ(eventsSince(), (std::vector<AudioEvent>{{Kind::Play, "/Sounds/ButtonSound"}}));
  EXPECT_FALSE(sm().Settings->activeSelf());

  // Vibration on request honours the saved value only when it is exactly 1.
  for (auto [saved, buzzes] : {std::pair{1, 1}, {0, 0}, {2, 0}}) {
    // Written straight to the settings, past the toggle, whose own buzz would be counted. The
    // device's counter is already at 1 from the toggle above, so only the difference is compared.
    p.setInt(keys::Vibration, saved);
    const int before = e->device().vibrations();
    sm().PlayVibration();
    EXPECT_EQ(e->device().vibrations() - before, buzzes) << "Vibration=" << saved;
  }
}

}  // namespace
