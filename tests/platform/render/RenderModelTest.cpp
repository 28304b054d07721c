// Render models: shared materials and per-renderer instances; camera projection.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

TEST(MeshRenderer, MaterialGivesAnInstanceOfItsOwn) {
  testing_support::TestEngine t;
  engine::Material shared;
  shared.color = engine::Color(1, 0, 0, 1);
  auto* r1 = t.engine.createObject("A")->addComponent<engine::MeshRenderer>();
  auto* r2 = t.engine.createObject("B")->addComponent<engine::MeshRenderer>();
  r1->materials = {&shared};
  r2->materials = {&shared};

  EXPECT_EQ(r1->sharedMaterial(0), &shared);
  engine::Material* own = r1->material(0);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &shared);
  EXPECT_EQ(own->color, shared.color);  // a copy
  own->color = engine::Color(0, 0, 1, 1);
  EXPECT_EQ(shared.color, engine::Color(1, 0, 0, 1));  // the asset is untouched
  EXPECT_EQ(r2->sharedMaterial(0), &shared);           // and so is the other renderer
  EXPECT_EQ(r1->sharedMaterial(0), own);               // r1 draws its instance from now on
  EXPECT_EQ(r1->material(0), own);                     // made once
  EXPECT_EQ(r1->materialCount(), 1u);
  EXPECT_EQ(r1->material(3), nullptr);
  r1->setSharedMaterial(0, &shared);  // back to the asset; the next material() copies again
  EXPECT_NE(r1->material(0), &shared);
}

TEST(Camera, WorldToScreenPoint) {
  testing_support::TestEngine t;
  t.engine.device().setScreenSize(engine::Vec2(1280, 720));
  auto* o = t.engine.createObject("Cam");
  auto* cam = o->addComponent<engine::Camera>();
  cam->fieldOfView = 60;
  const float h = 10 * std::tan(glm::radians(30.0f));  // half the view's height 10 m away: 5.774
  const float w = h * 1280.0f / 720.0f;                // half its width
  struct Case {
    engine::Vec3 yawPitchRoll;  // camera rotation, Euler degrees
    engine::Vec3 world;
    engine::Vec3 expected;  // pixels from bottom left, depth in metres
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}, {640, 360, 10}},   // on the axis: the centre
      {{0, 0, 0}, {0, h, 10}, {640, 720, 10}},   // top edge
      {{0, 0, 0}, {w, 0, 10}, {1280, 360, 10}},  // right edge
      {{0, 0, 0}, {-w / 2, -h / 2, 10}, {320, 180, 10}},
      {{0, 90, 0}, {10, 0, 0}, {640, 360, 10}},  // turned to look along +x
  };
  for (const auto& c : cases) {
    o->setLocalEulerAngles(c.yawPitchRoll);
    const engine::Vec3 p = cam->worldToScreenPoint(c.world);
    EXPECT_NEAR(p.x, c.expected.x, 1e-2) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(p.y, c.expected.y, 1e-2) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4);
  }
  o->setLocalEulerAngles(engine::Vec3(0));
  EXPECT_NEAR(cam->worldToScreenPoint(engine::Vec3(0, 0, -5)).z, -5, 1e-4);  // behind: negative depth
  // The ray through the centre runs along the camera's forward.
  const auto ray = cam->screenPointToRay(engine::Vec2(640, 360));
  EXPECT_NEAR(glm::dot(ray.direction, engine::Vec3(0, 0, 1)), 1, 1e-5);
}

TEST(Camera, MainIsTheTaggedOneElseTheFirst) {
  testing_support::TestEngine t;
  auto* first = t.engine.createObject("First")->addComponent<engine::Camera>();
  auto* tagged = t.engine.createObject("Tagged")->addComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(t.engine), first);
  tagged->object().tag = "MainCamera";
  EXPECT_EQ(engine::Camera::main(t.engine), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(engine::Camera::main(t.engine), first);
  first->object().setActive(false);
  EXPECT_EQ(engine::Camera::main(t.engine), nullptr);
}

// A line's drawn stretches: solid is one span; dashes of 0.3 on a 1 m segment are 0-0.3 and
// 0.6-0.9; a last dash is cut at the segment's end (1.5 m: 1.2-1.5).
TEST(LineDashes, SpansAlongASegment) {
  using engine::LineRenderer;
  using engine::Vec2;
  struct Case {
    float length, dash;
    std::vector<Vec2> spans;
  };
  for (const Case& c : {Case{1, 0, {Vec2(0, 1)}}, Case{1, 0.3f, {Vec2(0, 0.3f), Vec2(0.6f, 0.9f)}},
                        Case{1.5f, 0.3f, {Vec2(0, 0.3f), Vec2(0.6f, 0.9f), Vec2(1.2f, 1.5f)}}, Case{0, 0.3f, {}}}) {
    const auto got = LineRenderer::drawnSpans(c.length, c.dash);
    ASSERT_EQ(got.size(), c.spans.size()) << c.length << " " << c.dash;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.spans[i].x, 1e-5f);
      EXPECT_NEAR(got[i].y, c.spans[i].y, 1e-5f);
    }
  }
}
