#include <SDL.h>

#include <algorithm>
#include <gtest/gtest.h>

#include "app/Replay.h"
#include "platform/EngineTypes.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec2;

// A canvas with two toggles side by side; the right one sits under a plain image that takes
// rays (a panel), and a third toggle is not interactable. The window is 960x540, half the
// reference canvas, so reference point (x, y) is window point (x / 2, 540 - y / 2).
struct PointerFixture : testing::Test {
  testing_support::TestEngine t;
  engine::DesktopInput input;
  engine::Toggle* left = nullptr;
  engine::Toggle* covered = nullptr;
  engine::Toggle* locked = nullptr;
  engine::Slider* slider = nullptr;
  engine::SceneObject* loading = nullptr;  // a full-screen cover, made by a test

  void SetUp() override {
    registerEngineTypes(t.engine.types());
    auto* canvas = t.engine.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    left = place<engine::Toggle>(canvas, "Left", {400, 540});
    covered = place<engine::Toggle>(canvas, "Covered", {1000, 540});
    locked = place<engine::Toggle>(canvas, "Locked", {1500, 540});
    locked->interactable = false;
    auto* cover = place<engine::Image>(canvas, "Panel", {1000, 540});
    cover->size = {300, 300};
    slider = place<engine::Slider>(canvas, "Volume", {960, 200});
    slider->size = {400, 40};  // 760..1160 in x
    input.setWindow(engine::CanvasMapping(960, 540), 1.0f);
  }
  template <class W>
  W* place(engine::SceneObject* parent, const char* name, Vec2 at) {
    auto* o = t.engine.createObject(name, parent);
    auto* w = o->addComponent<W>();
    w->anchoredPosition = at - Vec2(960, 540);  // anchors at the canvas centre
    w->size = {200, 100};
    return w;
  }
  static Vec2 window(Vec2 reference) { return {reference.x / 2, 540 - reference.y / 2}; }
  void tap(Vec2 reference, Vec2 releaseAt) {
    input.pointerDown(t.engine, engine::DesktopInput::kMouse, window(reference));
    input.pointerUp(t.engine, engine::DesktopInput::kMouse, window(releaseAt));
  }
};

TEST_F(PointerFixture, TapsGoToTheTopmostInteractableControlOnly) {
  struct Case {
    const char* what;
    Vec2 down, up;
    bool left, covered, locked;
  };
  const Case cases[] = {
      {"a tap on the left toggle switches it", {400, 540}, {400, 540}, true, false, false},
      {"a press that slides off does not tap", {400, 540}, {700, 900}, true, false, false},
      {"the panel on top shields the covered toggle", {1000, 540}, {1000, 540}, true, false, false},
      {"a toggle that takes no taps stays", {1500, 540}, {1500, 540}, true, false, false},
      {"the left toggle again switches it back", {450, 560}, {380, 520}, false, false, false},
  };
  for (const auto& c : cases) {
    tap(c.down, c.up);
    EXPECT_EQ(left->isOn, c.left) << c.what;
    EXPECT_EQ(covered->isOn, c.covered) << c.what;
    EXPECT_EQ(locked->isOn, c.locked) << c.what;
    EXPECT_FALSE(t.engine.input().pointerButton(0)) << c.what;
  }
}

TEST_F(PointerFixture, PointerPositionIsInReferencePixels) {
  input.pointerDown(t.engine, engine::DesktopInput::kMouse, {100, 500});
  // Window (100, 500) of 960x540: reference (200, (540 - 500) * 2) = (200, 80).
  EXPECT_EQ(t.engine.input().pointerPosition(), Vec2(200, 80));
  EXPECT_TRUE(t.engine.input().pointerButton(0));
  input.pointerUp(t.engine, engine::DesktopInput::kMouse, {100, 500});
}

TEST_F(PointerFixture, SliderFollowsTheDrag) {
  // The slider spans x 760..1160: x 860 is a quarter, 1160 the end, past it stays at the end.
  input.pointerDown(t.engine, engine::DesktopInput::kMouse, window({860, 200}));
  EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
  input.pointerMove(t.engine, engine::DesktopInput::kMouse, window({1300, 150}));
  EXPECT_NEAR(slider->value, 1.0f, 1e-4f);
  input.pointerUp(t.engine, engine::DesktopInput::kMouse, window({1300, 150}));
  input.pointerMove(t.engine, engine::DesktopInput::kMouse, window({760, 200}));
  EXPECT_NEAR(slider->value, 1.0f, 1e-4f) << "moving after the release changes nothing";
}

TEST_F(PointerFixture, TouchControlsTakeTheirFingersOnlyWhenShown) {
  // No character body in the scene: the on-screen joystick is hidden and a finger on its spot
  // is an ordinary pointer.
  const Vec2 stickSpot = window(engine::TouchJoystick::kStickCentre);
  input.pointerDown(t.engine, 3, stickSpot);
  EXPECT_FALSE(input.showTouchControls(t.engine));
  EXPECT_TRUE(t.engine.input().pointerButton(0));
  input.pointerUp(t.engine, 3, stickSpot);
  input.finishRound(t.engine, 1.0f / 60);
  EXPECT_EQ(t.engine.input().stick(), Vec2(0));
}

}  // namespace

namespace {

TEST_F(PointerFixture, KeyboardFocusVisitsOnlyTappableControlsAndTapsThem) {
  // Usable now: Left and the Volume slider (Covered is under the panel, Locked takes no taps).
  // Tab goes round them; Enter switches the toggle.
  input.moveFocus(t.engine, Vec2(0));
  EXPECT_EQ(input.focusedWidget(), left);
  input.moveFocus(t.engine, Vec2(0));
  EXPECT_EQ(input.focusedWidget(), slider);
  input.moveFocus(t.engine, Vec2(0));
  EXPECT_EQ(input.focusedWidget(), left);
  // The slider lies 31 degrees below the line to the right of Left.
  input.moveFocus(t.engine, Vec2(1, 0));
  EXPECT_EQ(input.focusedWidget(), slider);
  input.moveFocus(t.engine, Vec2(0, -1));
  EXPECT_EQ(input.focusedWidget(), slider) << "nothing below it";
  input.moveFocus(t.engine, Vec2(-1, 0));
  EXPECT_EQ(input.focusedWidget(), left);
  EXPECT_TRUE(input.activateFocus(t.engine));
  EXPECT_TRUE(left->isOn);
  // Unlock the right-hand toggle: to the right of the slider lies Locked (Covered stays covered).
  locked->interactable = true;
  input.moveFocus(t.engine, Vec2(1, 0));
  input.moveFocus(t.engine, Vec2(1, 0));
  EXPECT_EQ(input.focusedWidget(), locked);
}

TEST_F(PointerFixture, TheFocusRingGoesWithAControlThatIsCoveredHiddenOrLocked) {
  struct Case {
    const char* what;
    void (*spoil)(PointerFixture&);
  };
  const Case cases[] = {
      {"a loading screen drawn over the whole canvas",
       [](PointerFixture& f) {
         auto* canvas = f.left->object().parent();
         f.loading = f.t.engine.createObject("Loading", canvas);
         auto* screen = f.loading->addComponent<engine::Image>();
         screen->size = {1920, 1080};
         screen->anchoredPosition = Vec2(0);
       }},
      {"the control's object hidden", [](PointerFixture& f) { f.left->object().setActive(false); }},
      {"the control no longer taking taps", [](PointerFixture& f) { f.left->interactable = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::DesktopInput fresh;
    fresh.setWindow(engine::CanvasMapping(960, 540), 1.0f);
    fresh.moveFocus(t.engine, Vec2(0));
    ASSERT_EQ(fresh.validFocus(t.engine), left);
    c.spoil(*this);
    EXPECT_EQ(fresh.validFocus(t.engine), nullptr);
    EXPECT_EQ(fresh.focusedWidget(), nullptr) << "the focus is dropped, not just left undrawn";
    // Put the canvas back for the next case.
    left->object().setActive(true);
    left->interactable = true;
    if (loading) loading->setActive(false);
  }
}

}  // namespace

namespace {

// Stands for a typewriter text: its Complete operation shows the whole message at once.
class Typewriter : public engine::Behaviour {
 public:
  int completed = 0;
  void Complete() { ++completed; }
  static void describe(engine::TypeInfo<Typewriter>& t) { t.op("Complete", &Typewriter::Complete); }
};

TEST_F(PointerFixture, ATapOnTypedTextCompletesIt) {
  t.engine.types().add<Typewriter>("Typewriter");
  auto* text = place<engine::Text>(t.engine.findObject("/Canvas"), "Story", {960, 900});
  text->text = "Once upon a time";
  auto* typer = text->object().addComponent<Typewriter>();
  tap({960, 900}, {960, 900});
  EXPECT_EQ(typer->completed, 1);
  tap({100, 900}, {100, 900});  // beside the text: nothing
  EXPECT_EQ(typer->completed, 1);
}

}  // namespace

namespace {

SDL_Event keyEvent(SDL_Keycode k, bool down, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
  return e;
}

struct KeyboardFixture : PointerFixture {
  engine::WindowRequests requests;
  void key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    input.handle(keyEvent(k, true, mod), t.engine, requests);
    t.engine.input().endFrame();
    input.handle(keyEvent(k, false, mod), t.engine, requests);
  }
  void keyDown(SDL_Keycode k) { input.handle(keyEvent(k, true), t.engine, requests); }
  void mouseTo(Vec2 reference) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(window(reference).x);
    e.motion.y = int(window(reference).y);
    input.handle(e, t.engine, requests);
  }
};

TEST_F(KeyboardFixture, ShiftTabGoesBackTheWayTabCame) {
  locked->interactable = true;  // Left, Locked, Volume in draw order
  key(SDLK_TAB);
  EXPECT_EQ(input.focusedWidget(), left);
  key(SDLK_TAB);
  EXPECT_EQ(input.focusedWidget(), locked);
  key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(input.focusedWidget(), left);
  key(SDLK_TAB, KMOD_RSHIFT);
  EXPECT_EQ(input.focusedWidget(), slider) << "back from the first wraps to the last";
  engine::DesktopInput fresh;
  fresh.setWindow(engine::CanvasMapping(960, 540), 1.0f);
  fresh.handle(keyEvent(SDLK_TAB, true, KMOD_LSHIFT), t.engine, requests);
  EXPECT_EQ(fresh.focusedWidget(), slider) << "Shift+Tab with no focus starts from the last";
}

TEST_F(KeyboardFixture, SpaceWorksTheFocusedToggleAndOnlyReachesTheGameWithNoFocus) {
  keyDown(SDLK_SPACE);
  EXPECT_TRUE(t.engine.input().key("Space")) << "nothing focused: the game hears Space";
  EXPECT_FALSE(left->isOn);
  input.handle(keyEvent(SDLK_SPACE, false), t.engine, requests);
  key(SDLK_TAB);
  ASSERT_EQ(input.focusedWidget(), left);
  keyDown(SDLK_SPACE);
  EXPECT_TRUE(left->isOn);
  EXPECT_FALSE(t.engine.input().key("Space")) << "a Space that pressed a control is not also a jump";
  input.handle(keyEvent(SDLK_SPACE, false), t.engine, requests);
  key(SDLK_SPACE);
  EXPECT_FALSE(left->isOn) << "Space toggles back";
}

TEST_F(KeyboardFixture, LeftAndRightMoveAFocusedSliderByATenthWithinItsRange) {
  slider->minValue = 0;
  slider->maxValue = 50;
  slider->value = 45;
  key(SDLK_TAB);
  key(SDLK_TAB);
  ASSERT_EQ(input.focusedWidget(), slider);
  key(SDLK_RIGHT);
  EXPECT_FLOAT_EQ(slider->value, 50) << "45 + 5, at the top";
  key(SDLK_RIGHT);
  EXPECT_FLOAT_EQ(slider->value, 50);
  key(SDLK_LEFT);
  key(SDLK_LEFT);
  EXPECT_FLOAT_EQ(slider->value, 40);
  EXPECT_EQ(input.focusedWidget(), slider) << "sideways keys work the slider, not the focus";
  key(SDLK_UP);
  EXPECT_NE(input.focusedWidget(), slider) << "up leaves it";
}

TEST_F(KeyboardFixture, TheMouseLightsTheControlUnderItAndTheLastDeviceIsKnown) {
  mouseTo({400, 540});
  EXPECT_EQ(input.hoveredWidget(t.engine), left);
  input.finishRound(t.engine, 1.0f / 60);
  EXPECT_EQ(t.engine.input().lastDevice(), engine::InputDevice::Mouse);
  mouseTo({1000, 540});
  EXPECT_EQ(input.hoveredWidget(t.engine), nullptr) << "under the panel";
  mouseTo({1500, 540});
  EXPECT_EQ(input.hoveredWidget(t.engine), nullptr) << "takes no taps";
  mouseTo({400, 540});
  input.pointerDown(t.engine, engine::DesktopInput::kMouse, window({400, 540}));
  EXPECT_EQ(input.hoveredWidget(t.engine), nullptr) << "pressed, not hovered";
  input.pointerUp(t.engine, engine::DesktopInput::kMouse, window({400, 540}));
  key(SDLK_TAB);
  EXPECT_EQ(input.hoveredWidget(t.engine), nullptr) << "the keyboard took over";
  input.finishRound(t.engine, 1.0f / 60);
  EXPECT_EQ(t.engine.input().lastDevice(), engine::InputDevice::Keyboard);
}

// What the devices do is told as replay lines (the session journal keeps them), and those lines
// played on a second copy of the screen leave it as the devices left the first: the toggles,
// the keys held, the stick and the device the prompts speak of.
TEST_F(KeyboardFixture, TheDevicesInputPlaysAgainAsReplayLines) {
  std::string lines;
  input.onInput = [&](const std::string& action, const std::vector<std::string>& args) {
    lines += "0 " + action;
    for (const auto& a : args) lines += " " + a;
    lines += "\n";
  };
  keyDown(SDLK_w);
  tap({400, 540}, {400, 540});
  key(SDLK_TAB);
  key(SDLK_RETURN);
  keyDown(SDLK_SPACE);  // the focused toggle, not a jump
  key(SDLK_RETURN);
  input.finishRound(t.engine, 1.0f / 60);
  ASSERT_FALSE(left->isOn) << "on by the tap, off, on and off again by the keys";
  ASSERT_TRUE(t.engine.input().key("W"));

  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.parse(lines, "window.journal", error)) << error << "\n" << lines;
  struct Copy : KeyboardFixture {
    void TestBody() override {}
  } again;
  again.SetUp();
  ReplayHandlers handlers;
  installReplayHandlers(handlers);
  EXPECT_EQ(replay.applyDue(again.t.engine, 0, handlers), std::count(lines.begin(), lines.end(), '\n')) << lines;
  EXPECT_FALSE(again.left->isOn) << lines;
  for (const char* k : {"W", "Space", "Return"}) EXPECT_EQ(again.t.engine.input().key(k), t.engine.input().key(k)) << k << "\n" << lines;
  EXPECT_EQ(again.t.engine.input().stick(), t.engine.input().stick()) << lines;
  EXPECT_EQ(again.t.engine.input().lastDevice(), engine::InputDevice::Keyboard) << lines;
}

}  // namespace
