/*
 * Checks clip loading through AudioSystem, running each test once on the silent system and once on
 * the one that opens an audio device. Before each test body a new system is made and a folder is
 * filled with one short tone and several files whose content does not match their extension. The
 * tests hand these paths to loadClip and look at the id, the error text and the length that come
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/TestClips.h"

namespace engine {
namespace {

// Both back ends refuse bad clip files the same way: an invalid id and an error that names
// the file and what was wrong.
class ClipLoading : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Must come before createDevice, because SDL picks its driver from the environment when audio
    // starts. The final 1 replaces a value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = GetParam() ? AudioSystem::createDevice({}) : AudioSystem::createSilent();
    test::writeToneWav(folder.path() / "good.wav", 8000, 2000);
    test::writeText(folder.path() / "garbage.wav", "this is not a wave file at all");
    test::writeText(folder.path() / "garbage.ogg", "OggS but not really vorbis data");
    test::writeText(folder.path() / "garbage.oga", "OggS but not really vorbis data");
    test::writeText(folder.path() / "tune.mp3", "ID3");
  }

  test::TempFolder folder{"clips"};
  std::unique_ptr<AudioSystem> audio;
};

TEST_P(ClipLoading, BadFilesGiveAClearError) {
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"missing.wav", "no such file"},
      {"garbage.wav", "WAV"},
      {"garbage.ogg", "Ogg Vorbis"},
      {"garbage.oga", "Ogg Vorbis"},  // Ogg audio's other name reaches the Ogg decoder
      {"tune.mp3", "expected a .wav, .ogg or .oga file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto file = folder.path() / c.file;
    // Declared inside the loop, so a message left by an earlier file cannot satisfy the checks.
    std::string error;
    EXPECT_EQ(audio->loadClip(file, error), kInvalidClip);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_P(ClipLoading, AGoodFileLoadsOnceWithItsLength) {
  std::string error;
  const ClipId clip = audio->loadClip(folder.path() / "good.wav", error);
  ASSERT_NE(clip, kInvalidClip) << error;
  EXPECT_NEAR(audio->clipLength(clip), 0.25f, 1e-4f);  // 2000 frames / 8000 Hz
  // The extra "." spells the same file differently, so getting the same id back shows that clips
  // are not matched by raw path text.
  EXPECT_EQ(audio->loadClip(folder.path() / "." / "good.wav", error), clip);
  EXPECT_EQ(audio->clipLength(kInvalidClip), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ClipLoading, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sdl" : "Silent"; });

}  // namespace
}  // namespace engine
