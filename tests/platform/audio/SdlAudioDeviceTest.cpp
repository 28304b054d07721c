/*
 * Drives the device-backed AudioSystem and checks what reaches its output: how many voices are
 * open, whether they are paused and at what gain they sound. Each test gets a new system and a
 * tone file, loads the clip, then plays looping sources, so that counts and gains are read from
 * voices still running.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/TestClips.h"

namespace engine {
namespace {

// The real mixer on SDL's dummy driver: these machines have no sound card.
class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = AudioSystem::createDevice([this](const std::string& line) { logLines.push_back(line); });
    // 2 s of tone, resampled by the mixer from 22050 Hz to its own rate
    test::writeToneWav(clipFile, 22050, 44100);
  }

  // Joins the logged lines for failure messages, so a device that did not open shows what the
  // system reported.
  std::string log() const {
    std::string all;
    for (const auto& line : logLines) all += line + "\n";
    return all;
  }

  // Declared before clipFile, whose initializer reads this folder's path.
  test::TempFolder folder{"sdl"};
  std::filesystem::path clipFile = folder.path() / "tone.wav";
  std::vector<std::string> logLines;
  // Declared last so that it is destroyed first: its log callback writes to logLines, which must
  // outlive it.
  std::unique_ptr<AudioSystem> audio;
};

TEST_F(SdlAudio, OpensOnTheDummyDriverAndPlaysAWav) {
  ASSERT_EQ(audio->backendName(), "sdl2_mixer (dummy)") << log();
  std::string error;
  const ClipId clip = audio->loadClip(clipFile, error);
  ASSERT_NE(clip, kInvalidClip) << error;
  EXPECT_NEAR(audio->clipLength(clip), 2.0f, 1e-3f);  // 44100 frames / 22050 Hz

  const SourceId s = audio->createSource("Tone");
  audio->setClip(s, clip);
  audio->setLoop(s, true);  // keeps the channel busy however slow the test machine is
  audio->play(s);
  EXPECT_TRUE(audio->isPlaying(s));
  EXPECT_EQ(audio->outputVoices(), 1);

  audio->setListenerPause(true);
  EXPECT_TRUE(audio->outputPaused(s));
  audio->setListenerPause(false);
  EXPECT_FALSE(audio->outputPaused(s));

  audio->stop(s);
  // Stopping gives the voice back, so the source has no output gain at all rather than a gain of
  // 0.
  EXPECT_EQ(audio->outputVoices(), 0);
  EXPECT_FALSE(audio->outputGain(s).has_value());
}

TEST_F(SdlAudio, ChannelVolumesCarryTheWholeGain) {
  std::string error;
  const ClipId clip = audio->loadClip(clipFile, error);
  ASSERT_NE(clip, kInvalidClip) << error;
  struct Case {
    const char* name;
    MixerGroup group;
    bool ignoreListener;
    float volume;
    float expected;
  };
  // listener 0.5, BG_Sound at -6.0206 dB (gain 0.5), Music at 0 dB
  const Case cases[] = {
      {"Effect", MixerGroup::Effects, false, 1.0f, 0.25f},  // 1 x 0.5 x 0.5
      {"Theme", MixerGroup::Music, false, 0.5f, 0.25f},     // 0.5 x 1 x 0.5
      {"MenuTheme", MixerGroup::Music, true, 1.0f, 1.0f},   // music that ignores the listener
      {"Ui", MixerGroup::Effects, true, 0.8f, 0.4f},        // 0.8 x 0.5
  };
  // Listener and mixer levels are set before any source exists, so each voice has to pick them up
  // when it starts.
  audio->setListenerVolume(0.5f);
  audio->setMixerFloat("BG_Sound", -6.0206f);
  for (const Case& c : cases) {
    const SourceId s = audio->createSource(c.name);
    audio->setClip(s, clip);
    audio->setLoop(s, true);
    audio->setGroup(s, c.group);
    audio->setIgnoreListenerVolume(s, c.ignoreListener);
    audio->setVolume(s, c.volume);
    audio->play(s);
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(audio->effectiveGain(s), c.expected, 1e-6f);
    ASSERT_TRUE(audio->outputGain(s).has_value());
    // The channel holds a whole number, so the gain is only near the computed one. For "Ui", 0.4 x
    // 128 = 51.2; either neighbouring step, 51 or 52, is within 1/128 of 0.4.
    EXPECT_NEAR(*audio->outputGain(s), c.expected, 1.0f / 128);  // channel volume is 0..128
  }
  EXPECT_EQ(audio->outputVoices(), 4);
}

TEST_F(SdlAudio, EnoughChannelsForDozensOfSources) {
  std::string error;
  const ClipId clip = audio->loadClip(clipFile, error);
  ASSERT_NE(clip, kInvalidClip) << error;
  // SDL_mixer starts with 8 channels, so 40 voices at once need more to have been allocated.
  // Looping keeps the first sources sounding until the count is taken.
  for (int i = 0; i < 40; ++i) {
    const SourceId s = audio->createSource("Crowd" + std::to_string(i));
    audio->setClip(s, clip);
    audio->setLoop(s, true);
    audio->play(s);
  }
  EXPECT_EQ(audio->outputVoices(), 40) << log();
}

}  // namespace
}  // namespace engine
