#pragma once
// Where the pointer goes, whatever moves it (a mouse, a finger, a replay): one per engine, so
// the window and a headless run route a press the same way.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/TouchJoystick.h"

namespace engine {

class Widget;

// A finger that lands on the on-screen joystick or jump button is held by it (only while those
// controls are up: a scene with a body to steer and no modal panel on top). Any other press
// goes to the topmost widget that takes rays (a control there is pressed, and tapped when the
// pointer comes up on it), else to the collider under it when a behaviour there has pointer
// hooks, else it drags the follow rigs round. Points are in reference-canvas pixels (origin bottom left);
// a press also names its screen pixel (origin bottom left), for the ray into the world.
class PointerRouter : public EngineSystem {
 public:
  static constexpr std::int64_t kMouse = -1;
  // Degrees of orbit per reference pixel dragged.
  static constexpr float kOrbitPerPixel = 0.25f;

  static PointerRouter& of(Engine& engine);
  explicit PointerRouter(Engine& engine) : engine_(engine) {}

  void down(std::int64_t finger, const Vec2& reference, const Vec2& screenPixel);
  void move(std::int64_t finger, const Vec2& reference);
  void up(std::int64_t finger, const Vec2& reference);
  // Once a round of input, before the frame: a press held on a collider drags it.
  void endRound();
  // Lets go of every finger and the pointer (the window lost focus).
  void releaseAll();

  // How the jump button presses and releases its key; by default straight into the input.
  void setKeyHandler(std::function<void(const std::string& key, bool down)> k) { key_ = std::move(k); }

  // The on-screen controls can take fingers: a body to steer and no modal panel on top.
  bool touchControlsUp() const;
  const TouchJoystick& joystick() const { return joystick_; }
  const Widget* pressedWidget() const { return pressedWidget_.get(); }
  bool pointerHeld() const { return pointerDown_; }

  // Turns every active follow rig by these degrees (yaw, and pitch up the screen lowering it).
  static void orbitRigs(Engine& engine, const Vec2& degrees);
  // The control (button, toggle, slider, scroll bar) a hit widget belongs to: on its object or
  // the nearest ancestor, as a tap on a button's label presses the button.
  static Widget* owningControl(Widget* hit);
  static bool interactable(Widget* w);
  static Widget* controlAt(Engine& engine, const Vec2& reference);

 private:
  void key(const std::string& k, bool down);
  void dragControl(Widget& w, const Vec2& reference);
  void notifyPointer(int which);
  void completeTypingAt(const Vec2& reference);
  void writeStick();

  Engine& engine_;
  std::function<void(const std::string&, bool)> key_;
  TouchJoystick joystick_;
  std::int64_t pointerFinger_ = 0;  // the finger that acts as the pointer (kMouse: the mouse)
  bool pointerDown_ = false;
  enum class Target { None, Widget, World, Orbit } target_ = Target::None;
  Ref<SceneObject> pressedObject_;  // the collider's object under a world press
  Ref<Widget> pressedWidget_;        // the control under a widget press
};

}  // namespace engine
