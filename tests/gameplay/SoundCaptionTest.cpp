// Captions for sounds: what the captions area shows, for how long, and only with subtitles on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/PrefKeys.h"
#include "gameplay/CaptionBar.h"
#include "gameplay/SoundCaption.h"
#include "platform/EngineTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TestClips.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Widgets.h"

namespace {

// Gives each test a fresh engine with a caption bar and one object that can sound. The subtitles
// setting is left unset, so a test that expects text must switch it on itself.
class Captions : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(generated.path() / "clips");
    // 4000 samples at 8000 per second. The file lies under the folder handed to the engine as
    // generatedDir, where the clip path set below is looked up.
    engine::test::writeToneWav(generated.path() / "clips" / "tone.wav", 8000, 4000);  // 0.5 s
    engine::EngineOptions o;
    o.generatedDir = generated.path();
    o.assetDisplayName = "captions";
    e = std::make_unique<engine::Engine>(o);
    registerEngineTypes(e->types());
    auto* area = e->createObject("SoundCaptions");
    area->addComponent<engine::Canvas>();
    line = e->createObject("Line", area)->addComponent<engine::Text>();
    backdrop = e->createObject("Backdrop", area);
    backdrop->setActive(false);  // as the scene has it
    bar = area->addComponent<CaptionBar>();
    bar->Line = engine::Ref<engine::Text>(line);
    bar->Backdrop = engine::Ref<engine::SceneObject>(backdrop);
    auto* cue = e->createObject("Alarm");
    source = cue->addComponent<engine::AudioSource>();
    source->setClip(engine::AudioClipAsset{"clips/tone.wav"});
    caption = cue->addComponent<SoundCaption>();
    caption->caption = "[Drone alarm]";
    // Lets the new components start before a test plays anything.
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e->frame(1.0 / 60.0);
  }
  // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole number does
  // not lose one.
  void seconds(double s) { frames(int(s * 60 + 0.5)); }

  // Declared before the engine and so destroyed after it: the clip's folder outlasts its user.
  engine::test::TempFolder generated{"captions"};
  std::unique_ptr<engine::Engine> e;
  engine::Text* line = nullptr;
  engine::SceneObject* backdrop = nullptr;
  CaptionBar* bar = nullptr;
  engine::AudioSource* source = nullptr;
  SoundCaption* caption = nullptr;
};

// Tries both ways in, a playing source and a direct Show; neither may touch the line or the
// backdrop.
TEST_F(Captions, NothingIsShownWhileSubtitlesAreOff) {
  source->Play();
  frames(2);
  bar->Show("[Meow]");
  EXPECT_EQ(line->text, "");
  EXPECT_FALSE(backdrop->activeSelf());
}

TEST_F(Captions, ASoundIsNamedWhenItStartsAndTheLineGoesAfterThreeSeconds) {
  e->prefs().setInt(keys::Subtitles, 1);
  source->Play();
  frames(1);
  EXPECT_EQ(line->text, "[Drone alarm]");
  EXPECT_TRUE(backdrop->activeSelf());
  // The two checks fall about 0.1 s either side of the expiry, which leaves room for frame
  // rounding.
  seconds(CaptionBar::kSeconds - 0.1);
  EXPECT_EQ(line->text, "[Drone alarm]");
  seconds(0.2);
  EXPECT_EQ(line->text, "");
  EXPECT_FALSE(backdrop->activeSelf());
}

TEST_F(Captions, TheSameSoundStartingAgainSoonIsNotNamedAgain) {
  e->prefs().setInt(keys::Subtitles, 1);
  source->Play();
  frames(1);
  seconds(4);  // the clip ended and its caption went
  ASSERT_EQ(line->text, "");
  source->Play();  // 4 s after the first: too soon
  frames(1);
  EXPECT_EQ(line->text, "");
  // The waits add up to kAgainAfter from the first start, and the single frames carry it just
  // past. The caption returning here also shows that the silent start at 4 s did not begin the
  // wait anew.
  seconds(SoundCaption::kAgainAfter - 4);
  source->Play();
  frames(1);
  EXPECT_EQ(line->text, "[Drone alarm]");
}

TEST_F(Captions, TheNewestTwoLinesShowAndARepeatMovesToTheBottom) {
  e->prefs().setInt(keys::Subtitles, 1);
  bar->Show("[Meow]");
  bar->Show("[Rats squeaking]");
  EXPECT_EQ(line->text, "[Meow]\n[Rats squeaking]");
  bar->Show("[Meow]");
  EXPECT_EQ(line->text, "[Rats squeaking]\n[Meow]");
  // The repeat made "[Meow]" the newer of the two, so the third caption pushes out "[Rats
  // squeaking]".
  bar->Show("[Laser humming]");
  EXPECT_EQ(line->text, "[Meow]\n[Laser humming]");
  // Switched off: the captions go at once.
  e->prefs().setInt(keys::Subtitles, 0);
  // The bar notices the setting on its next frame, without another Show.
  frames(1);
  EXPECT_EQ(line->text, "");
}

}  // namespace
