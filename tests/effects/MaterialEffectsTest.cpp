// Material and fog effects: the blinker's first frame, the fade's overshoot, the level's fog
// and music set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PrefKeys.h"
#include "effects/ColorBlinker.h"
#include "effects/FogController.h"
#include "effects/SetAlpha.h"
#include "platform/audio/AudioServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/TestEngine.h"

namespace {

void expectColor(const engine::Color& a, const engine::Color& b) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "component " << i;
}

}  // namespace

TEST(ColorBlinker, StartedLongAfterTheGameItShowsColor2AtOnceThenFadesBack) {
  testing_support::TestEngine t;
  t.frames(600);  // 10 s of game time before the blinker exists
  engine::Material shared;
  auto* o = t.engine.createObject("Lamp");
  auto* r = o->addComponent<engine::MeshRenderer>();
  r->materials = {&shared};
  auto* b = o->addComponent<ColorBlinker>();
  t.frames(1);
  // (10.017 - 0) / 1 is past 1: t = 1, so Color2 now, and the next fade runs back to Color1.
  expectColor(r->material(0)->color, b->Color2);
  t.frames(30);  // half of FadeDuration later: half way from Color2 to Color1
  expectColor(r->material(0)->color, glm::mix(b->Color2, b->Color1, 0.5f));
  expectColor(shared.color, engine::Color(1, 1, 1, 1));  // the shared asset is untouched
}

TEST(SetAlpha, FadesChildrenAndOvershootsByOneStep) {
  struct Case {
    const char* name;
    FadeType type;
    float start;
    float expectedEnd;
  };
  // Frames of 0.02 s: 0.2 * 0.02 = 0.004 a frame. Out from 0.01: 0.006, 0.002, -0.002, then it
  // has passed 0 and stops. In from 0.99: 0.994, 0.998, 1.002. In from above 1: never moves.
  const Case cases[] = {
      {"fade out", FadeType::FadeOut, 0.01f, -0.002f},
      {"fade in", FadeType::FadeIn, 0.99f, 1.002f},
      {"fade in from above 1", FadeType::FadeIn, 1.3f, 1.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine t;
    engine::Material shared;
    auto* model = t.engine.createObject("Model");
    std::vector<engine::MeshRenderer*> parts;
    for (int i = 0; i < 2; ++i) {
      auto* r = t.engine.createObject("Part" + std::to_string(i), model)->addComponent<engine::MeshRenderer>();
      r->materials = {&shared};
      parts.push_back(r);
    }
    auto* fade = model->addComponent<SetAlpha>();
    fade->fadeType = c.type;
    fade->skinType = SkinType::Mesh;
    fade->Offset = c.start;
    fade->Color_RunTime = {0.2f, 0.4f, 0.6f, 1};
    t.frames(10, 0.02);
    EXPECT_NEAR(fade->Offset, c.expectedEnd, 1e-5f);
    ASSERT_EQ(fade->MeshRendererColor.size(), 2u);
    for (auto* r : parts) expectColor(r->material(0)->color, {0.2f, 0.4f, 0.6f, c.expectedEnd});
  }
}

TEST(FogController, SetsTheFogAndTheSceneryAndFollowsTheMusicSetting) {
  struct Case {
    const char* name;
    int music;  // -1: never saved
    std::vector<engine::AudioEvent::Kind> expected;
  };
  using K = engine::AudioEvent::Kind;
  const Case cases[] = {
      {"never saved", -1, {K::Stop}},  // reads 0: the music stops
      {"off", 0, {K::Stop}},
      {"on", 1, {K::Play}},
      {"other value", 2, {}},  // left as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine t;
    if (c.music >= 0) t.engine.prefs().setInt(keys::Music, c.music);
    auto& audio = engine::AudioServices::of(t.engine).system();
    auto* music = t.engine.createObject("Music")->addComponent<engine::AudioSource>();
    std::vector<engine::SceneObject*> roots;
    for (const char* n : {"City", "Desert", "Subway", "Beach"}) {
      roots.push_back(t.engine.createObject(n));
      roots.back()->setActive(false);
    }
    auto* fog = t.engine.createObject("Fog")->addComponent<FogController>();
    fog->BGM = music;
    fog->fogStartDistance = 10;
    fog->fogEndDistance = 80;
    fog->fogColor = {0.3f, 0.2f, 0.1f, 1};
    fog->environment = EnvironmentType::Subway;
    for (auto* r : roots) fog->Env_.emplace_back(r);
    audio.clearEvents();
    t.frames(1);

    const auto& rs = engine::RenderSettings::of(t.engine);
    EXPECT_TRUE(rs.fog);
    EXPECT_EQ(rs.fogMode, engine::FogMode::Linear);
    EXPECT_EQ(rs.fogStart, 10);
    EXPECT_EQ(rs.fogEnd, 80);
    expectColor(rs.fogColor, {0.3f, 0.2f, 0.1f, 1});
    std::vector<bool> shown;
    for (auto* r : roots) shown.push_back(r->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));  // Subway is index 2

    std::vector<K> kinds;
    for (const auto& e : audio.events())
      if (e.sourceName == "/Music") kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.expected);
  }
}
