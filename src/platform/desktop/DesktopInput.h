#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/desktop/CanvasMapping.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/Widget.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Engine;
class Widget;

// What the window and the app's life cycle asked for during one round of events.
struct WindowRequests {
  bool quit = false;
  bool focusLost = false;
  bool background = false;   // the app went to the background (phones) in this round
  std::optional<bool> front; // where the round's last life-cycle event left the app
  bool terminating = false;  // the system is ending the app: save now
  bool lowMemory = false;
  bool toggleFullscreen = false;
};

// The input devices of the desktop and the phone, into the engine's input: the keyboard
// (WASD/arrows to the stick, keys by name, Space to jump, Escape), the mouse and touch as the
// pointer (in reference-canvas pixels), gamepads (left stick, A = Space, B = Escape, d-pad as
// arrow keys, right stick orbits), an on-screen joystick and jump button for touch play.
// The pointer is routed by the engine's PointerRouter (widgets, then colliders, then the
// follow rigs' orbit), as a replay's pointer is headless.
class DesktopInput {
 public:
  DesktopInput();
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // The window's layout for this round: points, and pixels per point.
  void setWindow(const CanvasMapping& canvas, float pixelsPerPoint) {
    canvas_ = canvas;
    pixelsPerPoint_ = pixelsPerPoint;
  }
  void handle(const SDL_Event& e, Engine& engine, WindowRequests& requests);
  // After the round of events: the stick, drags on colliders and the rigs' orbit.
  void finishRound(Engine& engine, float realDelta);
  // Lets go of everything held (the window lost focus: no key stays down).
  void releaseAll(Engine& engine);

  // Told of what the devices did to the game, each as the replay action that does the same
  // headless (`key-down K`, `pointer X Y down F`, `stick X Y`, `click PATH`, `orbit X Y`,
  // `device NAME`), so a session in the window can be played again (the session journal).
  std::function<void(const std::string& action, const std::vector<std::string>& args)> onInput;

  // The pointer, whatever device moves it: a finger (any id >= 0) or the mouse (kMouse), at a
  // window point (top-left origin, window points).
  static constexpr std::int64_t kMouse = PointerRouter::kMouse;
  void pointerDown(Engine& engine, std::int64_t finger, const Vec2& windowPoint);
  void pointerMove(Engine& engine, std::int64_t finger, const Vec2& windowPoint);
  void pointerUp(Engine& engine, std::int64_t finger, const Vec2& windowPoint);

  const Widget* pressedWidget(Engine& engine) const;
  // Keyboard and gamepad menus: Tab and Shift+Tab (or a direction with arrows / d-pad, in
  // scenes without a body to steer or under a dialog) move the focus over the controls on top;
  // Enter, Space (or A) taps the focused button or toggle, Left and Right move a focused slider
  // or scroll bar by a tenth.
  void moveFocus(Engine& engine, const Vec2& direction);
  void cycleFocus(Engine& engine, int step);
  bool activateFocus(Engine& engine);
  bool stepFocus(Engine& engine, int step);
  const Widget* focusedWidget() const { return focus_.get(); }
  // The focused control to ring this frame: only while it is shown, takes taps and is on top
  // at its centre (a loading screen or a panel over it, or its own hiding, drops the focus).
  const Widget* validFocus(Engine& engine);
  // The on-screen controls show while touch is the last device used and the scene has a body
  // to steer.
  bool showTouchControls(Engine& engine) const;
  const TouchJoystick& joystick(Engine& engine) const;
  // The control under the mouse that a click would press, for the hover highlight: only while
  // the mouse is the last device and no button is held.
  const Widget* hoveredWidget(Engine& engine) const;

 private:
  void press(Engine& engine, const std::string& key);
  void release(Engine& engine, const std::string& key);
  PointerRouter& router(Engine& engine);
  Vec2 screenPixel(const Vec2& windowPoint) const;
  std::vector<Widget*> focusCandidates(Engine& engine) const;
  void used(Engine& engine, InputDevice d);
  void record(const std::string& action, std::vector<std::string> args);
  // Arrows and the d-pad work the widgets: no body to steer, or a dialog over it.
  bool menuKeys(Engine& engine) const;

  CanvasMapping canvas_;
  float pixelsPerPoint_ = 1;
  InputDevice last_ = InputDevice::Keyboard;
  std::map<std::string, int> held_;  // a key held by several sources counts once
  bool dirs_[4] = {false, false, false, false};  // up, down, left, right
  Vec2 padStick_{0}, padLook_{0};
  Vec2 lastStick_{0};  // the devices' stick written last round
  _SDL_GameController* pad_ = nullptr;
  Ref<Widget> focus_;  // the keyboard's control
  Vec2 orbit_{0};      // reference pixels dragged with the right button this round
  // The device as the recorded actions leave it (keys set the keyboard, a click a tap).
  InputDevice recordedDevice_ = InputDevice::Keyboard;
};

}  // namespace engine
