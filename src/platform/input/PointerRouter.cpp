/*
 * Sends each press, from the mouse or a numbered finger, to the on-screen joystick, a widget, a
 * world object or the camera rigs. down chooses the target, move and endRound feed it, and up
 * finishes it and clears the state, so the choice holds for the whole press wherever the pointer
 * goes. One finger at a time acts as the pointer, while the joystick can hold others beside it.
 */
#include "platform/input/PointerRouter.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/rig/FreeLookRig.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/Physics.h"

namespace engine {

// Made on first request and handed to the engine, so later callers get the same router with the
// press in progress.
PointerRouter& PointerRouter::of(Engine& engine) {
  if (auto* r = engine.system<PointerRouter>()) return *r;
  return *engine.addSystem(std::make_unique<PointerRouter>(engine));
}

Widget* PointerRouter::owningControl(Widget* hit) {
  // Climbs from the hit object to the root and stops at the first control. A null hit skips the
  // loop and gives null.
  for (SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent()) {
    if (auto* b = o->getComponent<Button>()) return b;
    if (auto* t = o->getComponent<Toggle>()) return t;
    if (auto* s = o->getComponent<Slider>()) return s;
    if (auto* s = o->getComponent<Scrollbar>()) return s;
  }
  return nullptr;
}

// A null widget or one that is no control fails every cast and gives false.
bool PointerRouter::interactable(Widget* w) {
  if (auto* b = dynamic_cast<Button*>(w)) return b->acceptsTaps();
  if (auto* t = dynamic_cast<Toggle*>(w)) return t->interactable && t->groupInteractable();
  if (auto* s = dynamic_cast<Slider*>(w)) return s->interactable && s->groupInteractable();
  if (auto* s = dynamic_cast<Scrollbar*>(w)) return s->interactable && s->groupInteractable();
  return false;
}

Widget* PointerRouter::controlAt(Engine& engine, const Vec2& reference) {
  return owningControl(UiHits::topmostAt(engine, reference));
}

void PointerRouter::orbitRigs(Engine& engine, const Vec2& degrees) {
  if (degrees.x == 0 && degrees.y == 0) return;
  for (auto& root : engine.roots()) {
    std::vector<FreeLookRig*> rigs;
    root->getComponentsInChildren<FreeLookRig>(rigs, false);
    // Dragging right swings the camera round to the right; dragging up lowers it to look up.
    for (FreeLookRig* r : rigs) r->orbit(degrees.x, -degrees.y);
  }
}

bool PointerRouter::touchControlsUp() const {
  return engine_.findComponent<CharacterBody>() != nullptr && !UiHits::topmostModal(engine_);
}

void PointerRouter::key(const std::string& k, bool down) {
  // A handler replaces the default entirely: the input then sees the key only if the handler
  // passes it on.
  if (key_) return key_(k, down);
  down ? engine_.input().pressKey(k) : engine_.input().releaseKey(k);
}

void PointerRouter::writeStick() { engine_.input().setStick(joystick_.stick()); }

// Sets the value from the pointer's place, not from how far it moved, so a press on the track
// jumps there. Other controls are left alone.
void PointerRouter::dragControl(Widget& w, const Vec2& p) {
  const Widget::Rect r = w.rect();
  // The floor avoids a division by zero on a widget without width or height.
  const Vec2 e = glm::max(r.extent(), Vec2(1e-3f));
  if (auto* s = dynamic_cast<Slider*>(&w)) {
    // With a track from x = 100 to 300 and values 0 to 10, a pointer at 150 gives t = 0.25 and the
    // value 2.5.
    const float t = std::clamp((p.x - r.min.x) / e.x, 0.0f, 1.0f);
    s->setValue(s->minValue + t * (s->maxValue - s->minValue));
  } else if (auto* bar = dynamic_cast<Scrollbar*>(&w)) {
    const bool vertical = e.y > e.x;
    bar->setValue(std::clamp(vertical ? (p.y - r.min.y) / e.y : (p.x - r.min.x) / e.x, 0.0f, 1.0f));
  }
}

namespace {
// The behaviours that have the pointer hook and are active and enabled. The list is built anew for
// each event, so one disabled during a press hears no more of it.
std::vector<Behaviour*> pointerListeners(SceneObject& o) {
  std::vector<Behaviour*> behaviours;
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && (b->hooks() & HookPointer) && b->isActiveAndEnabled()) behaviours.push_back(b);
  return behaviours;
}
}  // namespace

// The code is 0 for down, 1 for drag and 2 for up. Nothing happens once the pressed object is
// gone.
void PointerRouter::notifyPointer(int which) {
  SceneObject* o = pressedObject_.get();
  if (!o) return;
  for (Behaviour* b : pointerListeners(*o)) {
    if (which == 0) b->onPointerDown();
    if (which == 1) b->onPointerDrag();
    if (which == 2) b->onPointerUp();
  }
}

void PointerRouter::down(std::int64_t finger, const Vec2& ref, const Vec2& screenPixel) {
  // The mouse skips the joystick, so a click there goes on to the widgets and the world.
  if (finger != kMouse && touchControlsUp() && joystick_.press(finger, ref)) {
    if (joystick_.jumpHeld()) key("Space", true);
    writeStick();
    return;
  }
  if (pointerDown_) return;  // a second finger is not a second pointer
  pointerDown_ = true;
  pointerFinger_ = finger;
  // Moved before the button goes down, so the press is recorded at its own place; the first drag
  // is also measured from here.
  engine_.input().movePointer(ref);
  engine_.input().setPointerButton(0, true);
  // The default, kept unless a widget or a listening object is found below.
  target_ = Target::Orbit;
  if (Widget* hit = UiHits::topmostAt(engine_, ref)) {
    // Any widget that takes rays shields the world behind it.
    target_ = Target::Widget;
    Widget* control = owningControl(hit);
    // For a plain or locked widget pressedWidget_ stays empty: the press is still swallowed, but
    // moves nothing and clicks nothing.
    if (control && interactable(control)) {
      pressedWidget_ = control;
      dragControl(*control, ref);
    }
    return;
  }
  if (Camera* cam = Camera::main(engine_)) {
    const CameraRay ray = cam->screenPointToRay(screenPixel);
    // Only an object that listens takes the press: a drag over the ground or a wall turns the
    // camera, as a finger on a phone expects.
    if (auto hit = Physics::raycast(engine_, ray.origin, ray.direction, cam->farClip, Physics::kAllLayers, true);
        hit && hit->object && !pointerListeners(*hit->object).empty()) {
      target_ = Target::World;
      // Has to be set before the notification, which reads its listeners from it.
      pressedObject_ = hit->object;
      notifyPointer(0);
    }
  }
}

void PointerRouter::move(std::int64_t finger, const Vec2& ref) {
  if (finger != kMouse && joystick_.holds(finger)) {
    joystick_.move(finger, ref);
    writeStick();
    return;
  }
  // While a press is held only its own finger moves the pointer; with none held, any move counts,
  // as hovering does.
  if (pointerDown_ && finger != pointerFinger_) return;
  // Read before movePointer overwrites it, as the orbit needs the difference.
  const Vec2 before = engine_.input().pointerPosition();
  engine_.input().movePointer(ref);
  if (!pointerDown_) return;
  if (target_ == Target::Widget) {
    if (Widget* w = pressedWidget_.get()) dragControl(*w, ref);
  } else if (target_ == Target::Orbit) {
    // A drag of 40 pixels right and 10 up makes 10 and 2.5 degrees.
    orbitRigs(engine_, (ref - before) * kOrbitPerPixel);
  }
}

void PointerRouter::up(std::int64_t finger, const Vec2& ref) {
  if (finger != kMouse) {
    // Read before release, which may clear it: the key goes up only when this finger was the one
    // holding the jump button.
    const bool jump = joystick_.jumpHeld();
    if (joystick_.release(finger)) {
      if (jump && !joystick_.jumpHeld()) key("Space", false);
      writeStick();
      return;
    }
  }
  if (!pointerDown_ || finger != pointerFinger_) return;
  // Cleared before any click runs, so a handler that calls releaseAll does not end the same press
  // twice.
  pointerDown_ = false;
  engine_.input().movePointer(ref);
  engine_.input().setPointerButton(0, false);
  if (target_ == Target::Widget) {
    // A tap counts when it ends on the control it began on, as with a finger on a phone.
    Widget* w = pressedWidget_.get();
    if (w && controlAt(engine_, ref) == w) {
      if (auto* b = dynamic_cast<Button*>(w)) b->click();
      if (auto* t = dynamic_cast<Toggle*>(w)) t->click();
    }
  } else if (target_ == Target::World) {
    notifyPointer(2);
  }
  // Also reached by a tap on empty ground or on a plain widget, but not by one that a world object
  // took.
  if (target_ != Target::World && !pressedWidget_) completeTypingAt(ref);
  pressedWidget_.reset();
  pressedObject_.reset();
  target_ = Target::None;
}

void PointerRouter::endRound() {
  // Gives one drag call per round, however often the pointer moved and even if it stood still.
  if (pointerDown_ && target_ == Target::World) notifyPointer(1);
}

void PointerRouter::releaseAll() {
  // The key and the stick's state are read before the reset wipes them; otherwise the jump key
  // would stay down.
  if (joystick_.jumpHeld()) key("Space", false);
  const bool steering = glm::length(joystick_.stick()) > 0;
  joystick_.reset();
  // Written only if the stick was pushed, so a stick value set from elsewhere is not overwritten
  // with zero.
  if (steering) writeStick();
  // Ends the press through up at the last known position, so listeners get their pointer-up as
  // usual.
  if (pointerDown_) up(pointerFinger_, engine_.input().pointerPosition());
}

void PointerRouter::completeTypingAt(const Vec2& ref) {
  // A tap on text that is being typed out shows all of it: any behaviour on the text's object
  // that offers a "Complete" operation is asked to finish.
  for (Widget* w : UiHits::drawOrder(engine_)) {
    if (!dynamic_cast<Text*>(w) || !w->rect().contains(ref)) continue;
    for (auto& c : w->object().components()) {
      const TypeInfoBase* info = c->typeInfo();
      // Behaviours without type information or without this operation are passed over.
      if (!info || !info->findOp("Complete")) continue;
      std::string err;
      info->call(*c, "Complete", {}, err);
    }
  }
}

}  // namespace engine
