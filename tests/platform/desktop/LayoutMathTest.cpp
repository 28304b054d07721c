#include <gtest/gtest.h>

#include "platform/desktop/CanvasMapping.h"
#include "platform/desktop/FillShape.h"
#include "platform/desktop/KeyNames.h"

namespace {

using engine::Vec2;

struct MappingCase {
  float w, h;
  Vec2 reference, window;
  float fontScale;
};

class DesktopCanvasMapping : public testing::TestWithParam<MappingCase> {};

// The reference canvas stretches over the window on each axis; y flips (reference up, window
// down). 1280x720 is 2/3 of 1920x1080; 2560x1080 stretches x by 4/3 and keeps fonts at 1.
INSTANTIATE_TEST_SUITE_P(Desktop, DesktopCanvasMapping,
                         testing::Values(MappingCase{1280, 720, {960, 540}, {640, 360}, 2.0f / 3.0f},
                                         MappingCase{1280, 720, {0, 0}, {0, 720}, 2.0f / 3.0f},
                                         MappingCase{1280, 720, {1920, 1080}, {1280, 0}, 2.0f / 3.0f},
                                         MappingCase{2560, 1080, {300, 1080}, {400, 0}, 1.0f},
                                         MappingCase{960, 1080, {1920, 270}, {960, 810}, 0.5f}),
                         [](const auto& info) {
                           const auto& c = info.param;
                           return std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)) + "_at_" + std::to_string(int(c.reference.x)) + "_" +
                                  std::to_string(int(c.reference.y));
                         });

TEST_P(DesktopCanvasMapping, MapsBothWays) {
  const auto& c = GetParam();
  const engine::CanvasMapping m(c.w, c.h);
  const Vec2 w = m.toWindow(c.reference);
  EXPECT_NEAR(w.x, c.window.x, 1e-3f);
  EXPECT_NEAR(w.y, c.window.y, 1e-3f);
  const Vec2 back = m.toReference(c.window);
  EXPECT_NEAR(back.x, c.reference.x, 1e-3f);
  EXPECT_NEAR(back.y, c.reference.y, 1e-3f);
  EXPECT_NEAR(m.toWindowLength(36), 36 * c.fontScale, 1e-3f);
}

TEST(DesktopCanvasMapping, SafeAreaInsetsKeepTheCanvasClearOfThem) {
  // A 1280x720 window with a 40 px notch on the left and a 20 px bar at the bottom: the canvas
  // spans 1240 x 700 pixels, from x = 40 and up from y = 700 (the window's y runs down).
  const engine::CanvasMapping m(1280, 720, engine::Vec4(40, 0, 0, 20));
  const Vec2 origin = m.toWindow({0, 0});
  EXPECT_NEAR(origin.x, 40, 1e-3f);
  EXPECT_NEAR(origin.y, 700, 1e-3f);
  const Vec2 corner = m.toWindow({1920, 1080});
  EXPECT_NEAR(corner.x, 1280, 1e-3f);
  EXPECT_NEAR(corner.y, 0, 1e-3f);
  const Vec2 back = m.toReference({660, 350});  // the canvas centre
  EXPECT_NEAR(back.x, 960, 1e-2f);
  EXPECT_NEAR(back.y, 540, 1e-2f);
}

TEST(DesktopWindowFit, OpensAtMostAtTheUsableSizeKeepingItsShape) {
  struct Case {
    Vec2 wanted, usable, opened;
  } cases[] = {
      {{1280, 720}, {1920, 1050}, {1280, 720}},  // room to spare: as asked, never enlarged
      {{1280, 720}, {800, 480}, {800, 450}},     // narrower than asked: width decides
      {{1280, 720}, {1366, 600}, {1066, 600}},   // shorter than asked: height decides
      {{1280, 720}, {0, 0}, {1280, 720}},        // no display known: as asked
  };
  for (const auto& c : cases) {
    const Vec2 got = engine::fitWindow(c.wanted, c.usable);
    EXPECT_EQ(got, c.opened) << c.usable.x << "x" << c.usable.y;
  }
}

TEST(DesktopCanvasMapping, TextStaysReadableInASmallWindow) {
  const engine::CanvasMapping big(1280, 720), small(800, 450);
  EXPECT_NEAR(big.textSize(36), 24, 1e-3f) << "scaled as the canvas where that is readable";
  EXPECT_NEAR(small.textSize(60), 25, 1e-3f);
  EXPECT_NEAR(small.textSize(24), 14, 1e-3f) << "24 * 800/1920 = 10 px: raised to 14";
  EXPECT_NEAR(small.textSize(12), 12, 1e-3f) << "never past its own size";
}

float area(const std::vector<engine::FillPoint>& tris) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2 u = tris[i + 1].position - tris[i].position, v = tris[i + 2].position - tris[i].position;
    a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

struct FillCase {
  engine::FillMethod method;
  float amount;
  float expectedShare;  // of the rectangle's area
};

class DesktopFill : public testing::TestWithParam<FillCase> {};

std::string fillName(const FillCase& c) {
  static const char* const names[] = {"None", "Horizontal", "Vertical", "Radial"};
  return std::string(names[int(c.method)]) + "_" + std::to_string(int(c.amount * 1000));
}

// A radial fill starts at 12 o'clock: an eighth of the turn covers the triangle from the
// centre to the top middle and the top-right corner, 1/2 * 1/2 * 1/2 = 1/8 of a unit square;
// three eighths add the right half's upper and lower triangles (1/8 each): 3/8.
INSTANTIATE_TEST_SUITE_P(Desktop, DesktopFill,
                         testing::Values(FillCase{engine::FillMethod::None, 0.3f, 1.0f}, FillCase{engine::FillMethod::Horizontal, 0.25f, 0.25f},
                                         FillCase{engine::FillMethod::Vertical, 0.6f, 0.6f}, FillCase{engine::FillMethod::Radial, 0.125f, 0.125f},
                                         FillCase{engine::FillMethod::Radial, 0.375f, 0.375f}, FillCase{engine::FillMethod::Radial, 0.5f, 0.5f},
                                         FillCase{engine::FillMethod::Radial, 1.0f, 1.0f}, FillCase{engine::FillMethod::Horizontal, 0.0f, 0.0f},
                                         FillCase{engine::FillMethod::Vertical, 1.7f, 1.0f}),
                         [](const auto& info) { return fillName(info.param); });

TEST_P(DesktopFill, CoversItsShareOfTheRectangle) {
  engine::Widget::Rect r;
  r.min = {100, 200};
  r.max = {300, 400};  // 200 x 200
  const auto tris = engine::fillTriangles(r, GetParam().method, GetParam().amount);
  EXPECT_NEAR(area(tris), 40000.0f * GetParam().expectedShare, 1.0f);
  for (auto& p : tris) {
    EXPECT_TRUE(r.contains(p.position)) << p.position.x << "," << p.position.y;
    // The texture is cut where the shape is, not squeezed.
    EXPECT_NEAR(p.uv.x, (p.position.x - 100) / 200, 1e-4f);
    EXPECT_NEAR(p.uv.y, (p.position.y - 200) / 200, 1e-4f);
  }
}

TEST(DesktopFill, HorizontalGrowsFromTheLeftAndVerticalFromTheBottom) {
  engine::Widget::Rect r;
  r.max = {100, 100};
  float maxX = 0, maxY = 0;
  for (auto& p : engine::fillTriangles(r, engine::FillMethod::Horizontal, 0.3f)) maxX = std::max(maxX, p.position.x);
  for (auto& p : engine::fillTriangles(r, engine::FillMethod::Vertical, 0.3f)) maxY = std::max(maxY, p.position.y);
  EXPECT_NEAR(maxX, 30, 1e-4f);
  EXPECT_NEAR(maxY, 30, 1e-4f);
}

struct StickCase {
  bool up, down, left, right;
  Vec2 expected;
};

class DesktopKeyStick : public testing::TestWithParam<StickCase> {};

// Diagonals have length 1: (1, 1) / sqrt(2).
INSTANTIATE_TEST_SUITE_P(Desktop, DesktopKeyStick,
                         testing::Values(StickCase{false, false, false, false, {0, 0}}, StickCase{true, false, false, false, {0, 1}},
                                         StickCase{false, true, true, false, {-0.70710678f, -0.70710678f}},
                                         StickCase{true, true, false, true, {1, 0}}, StickCase{true, false, true, true, {0, 1}}),
                         [](const auto& info) {
                           const auto& c = info.param;
                           std::string n = std::string(c.up ? "U" : "") + (c.down ? "D" : "") + (c.left ? "L" : "") + (c.right ? "R" : "");
                           return n.empty() ? std::string("none") : n;
                         });

TEST_P(DesktopKeyStick, Combines) {
  const auto& c = GetParam();
  const Vec2 s = engine::stickFromKeys(c.up, c.down, c.left, c.right);
  EXPECT_NEAR(s.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(s.y, c.expected.y, 1e-5f);
}

TEST(DesktopGamepad, DeadZoneAndRescale) {
  EXPECT_EQ(engine::gamepadAxis(0), 0.0f);
  EXPECT_EQ(engine::gamepadAxis(6000), 0.0f);  // 6000 / 32767 = 0.18, inside the 0.2 zone
  EXPECT_NEAR(engine::gamepadAxis(32767), 1.0f, 1e-6f);
  EXPECT_NEAR(engine::gamepadAxis(-32768), -1.0f, 1e-6f);
  // Half way from the zone's edge to full tilt: 0.6 of the way, (0.6 - 0.2) / 0.8 = 0.5.
  EXPECT_NEAR(engine::gamepadAxis(int(0.6f * 32767)), 0.5f, 1e-3f);
}

}  // namespace
