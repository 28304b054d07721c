#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/TestClips.h"

namespace engine {
namespace {

using Kind = AudioEvent::Kind;

// A silent system with one clip of 0.5 s: 4000 frames at 8000 Hz.
class SilentAudio : public ::testing::Test {
 protected:
  void SetUp() override { makeSystem({}); }

  void makeSystem(MixerSettings settings) {
    audio = AudioSystem::createSilent([this](const std::string& line) { logLines.push_back(line); },
                                      settings);
    std::string error;
    clip = audio->loadClip(clipFile, error);
    ASSERT_NE(clip, kInvalidClip) << error;
  }

  SourceId source(const std::string& name, MixerGroup group = MixerGroup::Effects) {
    const SourceId id = audio->createSource(name);
    audio->setClip(id, clip);
    audio->setGroup(id, group);
    return id;
  }

  static std::filesystem::path makeClip(const test::TempFolder& folder) {
    const auto file = folder.path() / "half_second.wav";
    test::writeToneWav(file, 8000, 4000);
    return file;
  }

  test::TempFolder folder{"silent"};
  std::filesystem::path clipFile = makeClip(folder);
  std::unique_ptr<AudioSystem> audio;
  ClipId clip = kInvalidClip;
  std::vector<std::string> logLines;
};

struct GainCase {
  const char* what;
  MixerSettings settings;
  const char* parameter;  // mixer parameter to set, or nullptr
  float parameterValue;
  MixerGroup group;
  float volume;
  float listenerVolume;
  bool ignoreListenerVolume;
  float expected;
};

TEST_F(SilentAudio, EffectiveGainFollowsVolumeGroupAndListener) {
  const MixerSettings db{};
  const MixerSettings linear{.decibels = false};
  const GainCase cases[] = {
      // gain = volume x group gain x (ignore ? 1 : listener)
      {"listener 0 silences an effect", db, nullptr, 0, MixerGroup::Effects, 1, 0, false, 0},
      {"listener 0 leaves a source that ignores it", db, nullptr, 0, MixerGroup::Music, 1, 0, true, 1},
      {"listener 0.5 ignored: volume alone", db, nullptr, 0, MixerGroup::Effects, 0.75f, 0.5f, true, 0.75f},
      // 10^(-20/20) = 0.1
      {"Music at -20 dB", db, "Music", -20, MixerGroup::Music, 1, 1, false, 0.1f},
      // 10^(-6.0206/20) = 0.5; 0.5 x 0.5 x 0.5 = 0.125
      {"BG_Sound at -6 dB, volume and listener 0.5", db, "BG_Sound", -6.0206f, MixerGroup::Effects, 0.5f, 0.5f, false, 0.125f},
      {"BG_Sound at minDb is silent", db, "BG_Sound", -80, MixerGroup::Effects, 1, 1, false, 0},
      {"BG_Sound below minDb is silent", db, "BG_Sound", -200, MixerGroup::Effects, 1, 1, false, 0},
      // 10^(-79/20) = 1.122e-4: just above minDb still sounds
      {"BG_Sound just above minDb", db, "BG_Sound", -79, MixerGroup::Effects, 1, 1, false, 1.12202e-4f},
      // a custom floor: -40 dB is the silence line
      {"custom minDb", MixerSettings{.decibels = true, .minDb = -40}, "Music", -40, MixerGroup::Music, 1, 1, false, 0},
      {"the other group's gain does not apply", db, "Music", -80, MixerGroup::Effects, 0.6f, 1, false, 0.6f},
      // linear: 0.8 x 0.25 x 0.5 = 0.1
      {"linear BG_Sound 0.25", linear, "BG_Sound", 0.25f, MixerGroup::Effects, 0.8f, 0.5f, false, 0.1f},
      {"linear negative is silent", linear, "Music", -1, MixerGroup::Music, 1, 1, false, 0},
      {"linear default is full gain", linear, nullptr, 0, MixerGroup::Music, 0.3f, 1, false, 0.3f},
      {"volume above 1 is clamped", db, nullptr, 0, MixerGroup::Effects, 2, 1, false, 1},
  };
  for (const GainCase& c : cases) {
    SCOPED_TRACE(c.what);
    makeSystem(c.settings);
    const SourceId s = source("Source", c.group);
    audio->play(s);
    // the output must follow every change made while the source plays, not only the last one
    const auto outputFollows = [&](const char* step) {
      ASSERT_TRUE(audio->outputGain(s).has_value()) << step;
      EXPECT_EQ(*audio->outputGain(s), audio->effectiveGain(s)) << step;
    };
    if (c.parameter) audio->setMixerFloat(c.parameter, c.parameterValue);
    outputFollows("mixer");
    audio->setVolume(s, c.volume);
    outputFollows("volume");
    audio->setIgnoreListenerVolume(s, c.ignoreListenerVolume);
    outputFollows("ignore listener");
    audio->setListenerVolume(c.listenerVolume);
    outputFollows("listener");
    EXPECT_NEAR(audio->effectiveGain(s), c.expected, 1e-6f);
    // a source started after the changes gets the same gain
    const SourceId late = source("Late", c.group);
    audio->setVolume(late, c.volume);
    audio->setIgnoreListenerVolume(late, c.ignoreListenerVolume);
    audio->play(late);
    ASSERT_TRUE(audio->outputGain(late).has_value());
    EXPECT_NEAR(*audio->outputGain(late), c.expected, 1e-6f);
  }
}

TEST_F(SilentAudio, MixerParametersReadBack) {
  EXPECT_EQ(audio->mixerFloat("BG_Sound"), 0.0f);  // 0 dB by default
  EXPECT_TRUE(audio->hasMixerFloat("Music"));
  EXPECT_FALSE(audio->hasMixerFloat("Reverb"));
  audio->setMixerFloat("Reverb", -12.5f);
  EXPECT_EQ(audio->mixerFloat("Reverb"), -12.5f);
  EXPECT_EQ(mixerGroupFromName("Music"), MixerGroup::Music);
  EXPECT_EQ(mixerGroupFromName("music"), std::nullopt);  // names are exact
}

TEST_F(SilentAudio, ListenerPauseHoldsAllButTheSourceThatIgnoresIt) {
  const SourceId effect = source("Meow");
  const SourceId music = source("Theme", MixerGroup::Music);
  const SourceId menu = source("Click");
  audio->setLoop(music, true);
  audio->setIgnoreListenerPause(menu, true);
  for (SourceId s : {effect, music, menu}) audio->play(s);
  audio->update(0.125f);

  audio->setListenerPause(true);
  audio->update(0.125f);
  audio->update(0.125f);
  // held sources keep their place (0.125); the one that ignores the pause went on to 0.375
  EXPECT_FLOAT_EQ(audio->time(effect), 0.125f);
  EXPECT_FLOAT_EQ(audio->time(music), 0.125f);
  EXPECT_FLOAT_EQ(audio->time(menu), 0.375f);
  EXPECT_TRUE(audio->isPaused(effect));
  EXPECT_TRUE(audio->outputPaused(effect));
  EXPECT_TRUE(audio->outputPaused(music));
  EXPECT_FALSE(audio->isPaused(menu));
  EXPECT_FALSE(audio->outputPaused(menu));
  EXPECT_TRUE(audio->isPlaying(effect));  // held, not stopped: it resumes by itself

  // started during the pause: it waits for the listener too
  const SourceId late = source("Purr");
  audio->play(late);
  EXPECT_TRUE(audio->outputPaused(late));

  audio->setListenerPause(false);
  audio->update(0.125f);
  EXPECT_FLOAT_EQ(audio->time(effect), 0.25f);
  EXPECT_FLOAT_EQ(audio->time(late), 0.125f);
  for (SourceId s : {effect, music, late}) EXPECT_FALSE(audio->outputPaused(s));

  // a source paused by hand stays paused when the listener resumes
  audio->pause(effect);
  audio->setListenerPause(true);
  audio->setListenerPause(false);
  EXPECT_TRUE(audio->outputPaused(effect));
  EXPECT_FALSE(audio->isPlaying(effect));
  audio->unPause(effect);
  EXPECT_FALSE(audio->outputPaused(effect));
  EXPECT_TRUE(audio->isPlaying(effect));
}

TEST_F(SilentAudio, PlayRestartsFromTheStart) {
  const SourceId s = source("Bark");
  audio->play(s);
  audio->update(0.25f);
  EXPECT_FLOAT_EQ(audio->time(s), 0.25f);
  audio->pause(s);
  audio->play(s);  // also from a pause
  EXPECT_EQ(audio->time(s), 0.0f);
  EXPECT_TRUE(audio->isPlaying(s));
  EXPECT_FALSE(audio->outputPaused(s));
  audio->update(0.125f);
  EXPECT_FLOAT_EQ(audio->time(s), 0.125f);
}

// The trace hears what a player hears: each play with its clip's name, and a stop only when a
// sound was actually cut (a call, a clip change or the source's removal while it plays).
TEST_F(SilentAudio, CuesEachPlayAndEachStopOfAPlayingSource) {
  std::vector<std::string> cues;
  audio->setCueObserver([&](Kind kind, const std::string& source, const std::string& clipName) {
    cues.push_back(std::string(audioEventKindName(kind)) + " " + source + " clip=" + clipName);
  });
  const SourceId a = source("Bark");
  const SourceId bare = audio->createSource("NoClip");
  audio->stop(a);  // not playing: nothing is cut
  audio->play(a);
  audio->play(a);  // a restart is a second play
  audio->stop(a);
  audio->play(bare);
  audio->play(a);
  audio->setClip(a, clip);  // cuts the playing sound
  audio->play(a);
  for (int i = 0; i < 4; ++i) audio->update(0.125f);  // the 0.5 s clip ends by itself
  audio->stop(a);
  audio->play(a);
  audio->destroySource(a);
  audio->destroySource(bare);  // never sounded
  const std::vector<std::string> expected = {
      "play Bark clip=half_second", "play Bark clip=half_second", "stop Bark clip=half_second",
      "play NoClip clip=",          "play Bark clip=half_second", "stop Bark clip=half_second",
      "play Bark clip=half_second", "play Bark clip=half_second", "stop Bark clip=half_second",
  };
  EXPECT_EQ(cues, expected);
}

TEST_F(SilentAudio, ClipEndsAfterItsLengthUnlessItLoops) {
  struct Case {
    bool loop;
    int updates;  // of 0.125 s against a 0.5 s clip
    bool playing;
    float time;
  };
  const Case cases[] = {
      {false, 3, true, 0.375f},  // 3 x 0.125 = 0.375 < 0.5
      {false, 4, false, 0.0f},   // 4 x 0.125 = 0.5: ended, back at 0
      {false, 9, false, 0.0f},
      {true, 4, true, 0.0f},     // wraps at 0.5
      {true, 5, true, 0.125f},   // 0.625 - 0.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", " << c.updates << " updates");
    const SourceId s = source("Step");
    audio->setLoop(s, c.loop);
    audio->play(s);
    for (int i = 0; i < c.updates; ++i) audio->update(0.125f);
    EXPECT_EQ(audio->isPlaying(s), c.playing);
    EXPECT_EQ(audio->outputGain(s).has_value(), c.playing);  // the voice is gone too
    EXPECT_FLOAT_EQ(audio->time(s), c.time);
    audio->destroySource(s);
  }
  EXPECT_FLOAT_EQ(audio->clipLength(clip), 0.5f);
}

TEST_F(SilentAudio, RecordsEveryPlayStopAndPause) {
  const SourceId a = source("Door");
  const SourceId b = source("Theme", MixerGroup::Music);
  audio->setIgnoreListenerPause(b, true);
  audio->play(a);
  audio->play(b);
  audio->pause(a);
  audio->unPause(a);
  audio->setListenerPause(true);   // holds a, not b
  audio->setListenerPause(true);   // no change, nothing recorded
  audio->setListenerPause(false);
  audio->stop(b);
  audio->stop(b);                  // a call on a stopped source is still a call
  const std::vector<AudioEvent> expected = {
      {Kind::Play, "Door"},  {Kind::Play, "Theme"},   {Kind::Pause, "Door"},
      {Kind::UnPause, "Door"}, {Kind::Pause, "Door"}, {Kind::UnPause, "Door"},
      {Kind::Stop, "Theme"}, {Kind::Stop, "Theme"},
  };
  EXPECT_EQ(audio->events(), expected);
  EXPECT_FALSE(audio->isPlaying(b));
  EXPECT_TRUE(audio->isPlaying(a));
}

// A long session (thousands of level retries) keeps only the latest calls, newest last.
TEST_F(SilentAudio, EventLogStaysBoundedAndKeepsTheLatest) {
  const SourceId s = source("Door");
  const std::size_t calls = 20 * AudioSystem::kEventLogLimit + 3;
  for (std::size_t i = 0; i < calls; ++i) i % 2 ? audio->stop(s) : audio->play(s);
  EXPECT_GE(audio->events().size(), AudioSystem::kEventLogLimit);
  EXPECT_LE(audio->events().size(), 2 * AudioSystem::kEventLogLimit);
  // The last call (index calls - 1, even) was a play.
  EXPECT_EQ(audio->events().back(), (AudioEvent{Kind::Play, "Door"}));
}

TEST_F(SilentAudio, BadCallsAreSkippedAndLogged) {
  const SourceId s = source("Gone");
  audio->destroySource(s);
  audio->play(s);
  EXPECT_FALSE(audio->isPlaying(s));
  EXPECT_TRUE(audio->events().empty());
  ASSERT_FALSE(logLines.empty());
  EXPECT_NE(logLines.back().find("no source #" + std::to_string(s)), std::string::npos) << logLines.back();

  const SourceId silent = audio->createSource("NoClip");
  audio->play(silent);
  EXPECT_FALSE(audio->isPlaying(silent));
  EXPECT_NE(logLines.back().find("\"NoClip\""), std::string::npos) << logLines.back();
}

}  // namespace
}  // namespace engine
