// A positional source is heard by the drawing camera by its distance; others the same everywhere.
#include <gtest/gtest.h>

#include "platform/audio/AudioServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace {

struct Case {
  const char* what;
  float maxDistance;
  float distance;
  float expected;  // distance gain: ((max - d) / (max - min))^2, min = 1.5
};

TEST(PositionalSource, LoudnessFollowsTheCamerasDistance) {
  // The ratio has to be limited to 0..1 before it is squared. At 30 it is (11.5 - 30) / 10 =
  // -1.85, whose square 3.42 would be loud instead of silent; at 1 it is 1.05, which would exceed
  // full gain. A maxDistance of 0 turns the falloff off.
  const Case cases[] = {
      {"flat source far away", 0.0f, 50.0f, 1.0f},
      {"inside the full-loudness radius", 11.5f, 1.0f, 1.0f},
      {"half way: (11.5-6.5)/10 = 0.5, squared", 11.5f, 6.5f, 0.25f},
      {"at the edge", 11.5f, 11.5f, 0.0f},
      {"beyond the edge", 11.5f, 30.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TestEngine t;
    auto& audio = engine::AudioServices::of(t.engine).system();
    auto* cam = t.engine.createObject("Cam");
    cam->addComponent<engine::Camera>();
    cam->tag = "MainCamera";
    auto* obj = t.engine.createObject("Buzz");
    // The camera is never moved, so the source's z serves as its distance.
    obj->setPosition({0, 0, c.distance});
    auto* src = obj->addComponent<engine::AudioSource>();
    src->maxDistance = c.maxDistance;
    src->volume = 0.8f;
    src->Play();
    t.frames(1);
    // Distance gain multiplies the source's own volume: half way out, 0.8 x 0.25 = 0.2.
    EXPECT_NEAR(audio.effectiveGain(src->sourceId()), 0.8f * c.expected, 1e-4f);
  }
}

TEST(PositionalSource, FollowsAMovingSourceAndForgetsADestroyedOne) {
  testing_support::TestEngine t;
  auto& audio = engine::AudioServices::of(t.engine).system();
  auto* cam = t.engine.createObject("Cam");
  cam->addComponent<engine::Camera>();
  auto* obj = t.engine.createObject("Buzz");
  obj->setPosition({0, 0, 20});
  auto* src = obj->addComponent<engine::AudioSource>();
  src->maxDistance = 11.5f;
  src->loop = true;
  src->Play();
  t.frames(1);
  // Copied while the component is alive. After the destroy below src must not be touched, but the
  // audio system can still be asked about the id.
  const auto id = src->sourceId();
  EXPECT_NEAR(audio.effectiveGain(id), 0.0f, 1e-4f);
  obj->setPosition({0, 0, 6.5f});
  t.frames(1);
  EXPECT_NEAR(audio.effectiveGain(id), 0.25f, 1e-4f);
  obj->destroy();
  t.frames(2);  // a destroyed source must not be visited again
  EXPECT_FALSE(audio.hasSource(id));
}

}  // namespace
