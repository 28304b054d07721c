/*
 * Turns SDL events into engine input: held keys, the pointer, the stick, camera orbit and menu
 * focus. The window layout has to be set first, because pointer positions are converted through
 * it. handle then takes the events one by one, acting at once or storing state such as stick tilt
 * and orbit drag, and finishRound combines that state after the round's last event. Along the way
 * record hands replayable actions to onInput and remembers which device those actions imply.
 */
#include "platform/desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/desktop/KeyNames.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/world/CharacterBody.h"

namespace engine {

namespace {

// Degrees of orbit per second of full right-stick tilt.
constexpr float kOrbitPerSecond = 150.0f;

std::string keyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_AC_BACK:
      return "Escape";  // the phone's back key
    case SDLK_SPACE:
      return "Space";
    default:
      break;
  }
  // A key SDL has no name for gives an empty string, which press ignores and release finds no
  // count for.
  const char* n = SDL_GetKeyName(k);
  return n ? n : "";
}

}  // namespace

DesktopInput::DesktopInput() = default;

DesktopInput::~DesktopInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

// Counts the holders of a key, since Space can come from the keyboard, the gamepad's A and the
// jump button at once. Only the step from 0 to 1 reaches the engine; with two holders the first
// release leaves 1 and the key stays down.
void DesktopInput::press(Engine& engine, const std::string& key) {
  if (key.empty()) return;
  if (held_[key]++ == 0) {
    record("key-down", {key});
    engine.input().pressKey(key);
  }
}

void DesktopInput::release(Engine& engine, const std::string& key) {
  auto it = held_.find(key);
  // A release without a counted press is ignored. This happens when releaseAll cleared the counts
  // while the key was still physically down, or when the press was used up by a menu.
  if (it == held_.end() || it->second == 0) return;
  if (--it->second == 0) {
    record("key-up", {key});
    engine.input().releaseKey(key);
  }
}

// Besides passing the action on, keeps track of the device a replay would infer from it, so that
// finishRound writes a device action only where the two differ. Without a listener this method
// tracks nothing.
void DesktopInput::record(const std::string& action, std::vector<std::string> args) {
  if (!onInput) return;
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  if (action.rfind("key-", 0) == 0) recordedDevice_ = InputDevice::Keyboard;
  if (action == "click") recordedDevice_ = InputDevice::Touch;
  onInput(action, args);
}

void DesktopInput::releaseAll(Engine& engine) {
  for (auto& [key, count] : held_)
    if (count > 0) {
      record("key-up", {key});
      engine.input().releaseKey(key);
    }
  // Cleared before the router lets go: if it releases its key through the handler, release finds
  // no count and the key-up is not written twice.
  held_.clear();
  std::fill(std::begin(dirs_), std::end(dirs_), false);
  padStick_ = padLook_ = Vec2(0);
  // Matches the zero stick sent below, so the next finishRound compares with what the engine was
  // last given.
  lastStick_ = Vec2(0);
  router(engine).releaseAll();
  record("stick", {"0", "0"});
  engine.input().setStick(Vec2(0));
}

// Sets the key handler each time the router is fetched, so that its keys go through the same
// counts as the keyboard's. The handler holds this object and the engine by reference, so both
// must be alive whenever the router calls it.
PointerRouter& DesktopInput::router(Engine& engine) {
  PointerRouter& r = PointerRouter::of(engine);
  // The jump button and the keyboard's Space are one key, held while either holds it.
  r.setKeyHandler([this, &engine](const std::string& key, bool down) { down ? press(engine, key) : release(engine, key); });
  return r;
}

const Widget* DesktopInput::pressedWidget(Engine& engine) const { return PointerRouter::of(engine).pressedWidget(); }
const TouchJoystick& DesktopInput::joystick(Engine& engine) const { return PointerRouter::of(engine).joystick(); }

// A window point (top-left origin) as a pixel of the drawn image (bottom-left origin).
Vec2 DesktopInput::screenPixel(const Vec2& window) const {
  // In a window 720 points high with 2 pixels per point, (10, 20) becomes (20, (720 - 20) * 2) =
  // (20, 1400).
  return Vec2(window.x * pixelsPerPoint_, (canvas_.windowSize().y - window.y) * pixelsPerPoint_);
}

namespace {

bool focusable(Widget* w) {
  return dynamic_cast<Button*>(w) || dynamic_cast<Toggle*>(w) || dynamic_cast<Slider*>(w) || dynamic_cast<Scrollbar*>(w);
}

}  // namespace

// The controls a finger could use now, in draw order: shown, interactable and on top at their
// centre.
std::vector<Widget*> DesktopInput::focusCandidates(Engine& engine) const {
  std::vector<Widget*> out;
  for (Widget* w : UiHits::drawOrder(engine))
    if (focusable(w) && PointerRouter::interactable(w) && PointerRouter::controlAt(engine, w->rect().center()) == w)
      out.push_back(w);
  return out;
}

void DesktopInput::cycleFocus(Engine& engine, int step) {
  const std::vector<Widget*> candidates = focusCandidates(engine);
  if (candidates.empty()) {
    focus_.reset();
    return;
  }
  const auto it = std::find(candidates.begin(), candidates.end(), focus_.get());
  // Without a usable focus, stepping forward starts at the first control and stepping back at the
  // last.
  if (it == candidates.end()) {
    focus_ = step >= 0 ? candidates.front() : candidates.back();
    return;
  }
  const auto n = std::ptrdiff_t(candidates.size());
  // A negative number has a negative remainder in C++, so n is added before the second remainder.
  // From index 0 of 4 with step -1, (-1 % 4 + 4) % 4 = 3, the last control.
  focus_ = candidates[std::size_t(((it - candidates.begin() + step) % n + n) % n)];
}

void DesktopInput::moveFocus(Engine& engine, const Vec2& dir) {
  // A zero direction cannot be normalized below, so it stands for the next control in draw order.
  if (dir == Vec2(0)) return cycleFocus(engine, 1);
  const std::vector<Widget*> candidates = focusCandidates(engine);
  Widget* current = focus_.get();
  if (std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
    if (candidates.empty()) {
      focus_.reset();
    } else {
      focus_ = candidates.front();
    }
    return;
  }
  // The nearest control within 60 degrees of the direction, nearer to the line counting more.
  const Vec2 from = current->rect().center();
  Widget* best = nullptr;
  float bestScore = 0;
  for (Widget* w : candidates) {
    const Vec2 d = w->rect().center() - from;
    const float len = glm::length(d);
    // The length check also keeps d / len from dividing by zero for a control with the same
    // centre.
    if (w == current || len < 1e-3f) continue;
    const float cosine = glm::dot(d / len, glm::normalize(dir));
    if (cosine < 0.5f) continue;
    // The lowest score wins. A control 100 away straight ahead scores 100 * (2 - 1) = 100, while
    // one 80 away at 60 degrees scores 80 * 1.5 = 120 and loses.
    const float score = len * (2.0f - cosine);
    if (!best || score < bestScore) {
      best = w;
      bestScore = score;
    }
  }
  // With nothing in that direction the focus stays where it is; unlike cycleFocus, this does not
  // wrap round.
  if (best) focus_ = best;
}

// Returns whether the focus is on a slider or scroll bar, not whether the value changed. At the
// end of its range the result is still true, so a further sideways press does not carry the focus
// away.
bool DesktopInput::stepFocus(Engine& engine, int step) {
  Widget* w = const_cast<Widget*>(validFocus(engine));
  if (auto* s = dynamic_cast<Slider*>(w)) {
    // std::clamp needs ordered bounds, but minValue may be the larger one. The step keeps its sign
    // and so runs towards maxValue: from 10 to 0, one step right at 5 adds -1 and gives 4.
    const float lo = std::min(s->minValue, s->maxValue), hi = std::max(s->minValue, s->maxValue);
    s->setValue(std::clamp(s->value + float(step) * (s->maxValue - s->minValue) / 10, lo, hi));
    return true;
  }
  if (auto* bar = dynamic_cast<Scrollbar*>(w)) {
    bar->setValue(std::clamp(bar->value + float(step) * 0.1f, 0.0f, 1.0f));
    return true;
  }
  return false;
}

const Widget* DesktopInput::hoveredWidget(Engine& engine) const {
  if (last_ != InputDevice::Mouse || PointerRouter::of(engine).pointerHeld()) return nullptr;
  Widget* w = PointerRouter::controlAt(engine, engine.input().pointerPosition());
  return w && PointerRouter::interactable(w) ? w : nullptr;
}

// The engine's copy is for the game, while last_ decides the hover highlight and the touch
// controls here.
void DesktopInput::used(Engine& engine, InputDevice d) {
  last_ = d;
  engine.input().setLastDevice(d);
}

bool DesktopInput::menuKeys(Engine& engine) const {
  return engine.findComponent<CharacterBody>() == nullptr || UiHits::topmostModal(engine) != nullptr;
}

// A failed check clears the stored focus, so a control found hidden or covered does not get it
// back by itself when it is usable again.
const Widget* DesktopInput::validFocus(Engine& engine) {
  Widget* w = focus_.get();
  if (!w) return nullptr;
  if (!w->visible() || !PointerRouter::interactable(w) || PointerRouter::controlAt(engine, w->rect().center()) != w) {
    focus_.reset();
    return nullptr;
  }
  return w;
}

// Without a usable focus the call only picks a control and taps nothing, so a first Enter shows
// where the focus is and a second one taps. A focused slider or scroll bar gives false, as there
// is nothing to tap.
bool DesktopInput::activateFocus(Engine& engine) {
  Widget* w = focus_.get();
  if (!w || !w->visible() || !PointerRouter::interactable(w)) {
    moveFocus(engine, Vec2(0));
    return false;
  }
  // Written before the click runs, so that anything the click causes is recorded after it. It also
  // leaves touch as the implied device, which finishRound compares with the real one.
  if (dynamic_cast<Button*>(w) || dynamic_cast<Toggle*>(w)) record("click", {w->object().path()});
  if (auto* b = dynamic_cast<Button*>(w)) return b->click();
  if (auto* t = dynamic_cast<Toggle*>(w)) return t->click();
  return false;
}

namespace {

// Exact: the number reads back as the same float.
std::string exact(float v) {
  char buf[32];
  // Nine significant digits are enough to tell any two 32-bit floats apart.
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

}  // namespace

void DesktopInput::pointerDown(Engine& engine, std::int64_t finger, const Vec2& window) {
  // Set before the router acts, so that code reacting to the press already sees the right device.
  used(engine, finger == kMouse ? InputDevice::Mouse : InputDevice::Touch);
  const Vec2 ref = canvas_.toReference(window);
  record("pointer", {exact(ref.x), exact(ref.y), "down", std::to_string(finger)});
  router(engine).down(finger, ref, screenPixel(window));
}

void DesktopInput::pointerMove(Engine& engine, std::int64_t finger, const Vec2& window) {
  const Vec2 ref = canvas_.toReference(window);
  // The mouse moving with no button held changes nothing but the hover light.
  if (finger != kMouse || router(engine).pointerHeld()) record("pointer", {exact(ref.x), exact(ref.y), "move", std::to_string(finger)});
  router(engine).move(finger, ref);
}

void DesktopInput::pointerUp(Engine& engine, std::int64_t finger, const Vec2& window) {
  const Vec2 ref = canvas_.toReference(window);
  record("pointer", {exact(ref.x), exact(ref.y), "up", std::to_string(finger)});
  router(engine).up(finger, ref);
}

void DesktopInput::handle(const SDL_Event& e, Engine& engine, WindowRequests& req) {
  const float winH = canvas_.windowSize().y, winW = canvas_.windowSize().x;
  switch (e.type) {
    case SDL_QUIT:
      req.quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      req.background = true;
      // front follows the latest event while background stays true, so leaving and returning
      // within one round shows in both.
      req.front = false;
      releaseAll(engine);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      req.front = true;
      break;
    case SDL_APP_TERMINATING:
      req.terminating = true;
      break;
    case SDL_APP_LOWMEMORY:
      req.lowMemory = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        req.focusLost = true;
        releaseAll(engine);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A repeat would raise the key's count again, with a single key-up to bring it down.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode k = e.key.keysym.sym;
      // Taken before the key is counted, so the game does not hear the shortcut. Its key-up goes
      // on to release, which finds no count.
      if (down && (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
        req.toggleFullscreen = true;
        break;
      }
      used(engine, InputDevice::Keyboard);
      if (down) {
        const bool menus = menuKeys(engine);
        const bool sideways = k == SDLK_LEFT || k == SDLK_RIGHT;
        // Tab and Enter do not end here: after their menu action they are also pressed below as
        // named keys.
        if (k == SDLK_TAB) cycleFocus(engine, (e.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) activateFocus(engine);
        // Space presses the focused control in menus; it only jumps when nothing is focused.
        if (k == SDLK_SPACE && menus && validFocus(engine)) {
          activateFocus(engine);
          // Leaving here keeps the same press from also counting as a held Space.
          break;
        }
        // In menus, left and right are offered to a focused slider or scroll bar first and move
        // the focus only when stepFocus declines; up and down go straight to moveFocus.
        if (menus && (k == SDLK_UP || k == SDLK_DOWN || sideways) && !(sideways && stepFocus(engine, k == SDLK_LEFT ? -1 : 1)))
          moveFocus(engine, k == SDLK_UP ? Vec2(0, 1) : k == SDLK_DOWN ? Vec2(0, -1) : k == SDLK_LEFT ? Vec2(-1, 0) : Vec2(1, 0));
      }
      // Direction keys only set flags here. finishRound reads them once, so several changes within
      // a round give a single stick value.
      switch (k) {
        case SDLK_w: case SDLK_UP: dirs_[0] = down; break;
        case SDLK_s: case SDLK_DOWN: dirs_[1] = down; break;
        case SDLK_a: case SDLK_LEFT: dirs_[2] = down; break;
        case SDLK_d: case SDLK_RIGHT: dirs_[3] = down; break;
        default: break;
      }
      // The back key closes the panel on top first; only with none does the game hear it.
      if (down && keyName(k) == "Escape" && UiHits::back(engine)) {
        record("key-tap", {"Escape"});  // played again, it closes the same panel
        break;
      }
      down ? press(engine, keyName(k)) : release(engine, keyName(k));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
      used(engine, InputDevice::Mouse);
      const Vec2 p(float(e.button.x), float(e.button.y));
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        down ? pointerDown(engine, kMouse, p) : pointerUp(engine, kMouse, p);
      } else {
        // Right and middle buttons are only reported; they never tap.
        engine.input().setPointerButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      used(engine, InputDevice::Mouse);
      pointerMove(engine, kMouse, Vec2(float(e.motion.x), float(e.motion.y)));
      // Right-button drags orbit the camera wherever they start.
      if ((e.motion.state & SDL_BUTTON_RMASK) && !router(engine).pointerHeld()) orbit_ += Vec2(float(e.motion.xrel), -float(e.motion.yrel)) / canvas_.scale();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window, so 0.5 across a window 1280 wide is
      // 640.
      const Vec2 p(e.tfinger.x * winW, e.tfinger.y * winH);
      const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) pointerDown(engine, id, p);
      if (e.type == SDL_FINGERMOTION) pointerMove(engine, id, p);
      if (e.type == SDL_FINGERUP) pointerUp(engine, id, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // One gamepad is used at a time; another one added while it is open is ignored.
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal SDL passes the joystick's instance id, not the device index it passes on
      // adding, so the open pad's own id is looked up for the comparison.
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // No more axis events will come from this pad, so a tilt left here would go on steering
        // and turning the camera.
        padStick_ = padLook_ = Vec2(0);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = gamepadAxis(e.caxis.value);
      // An axis reading zero does not claim the device, so a stick at rest cannot take over from
      // the mouse or keyboard.
      if (v != 0) used(engine, InputDevice::Gamepad);
      // Screen y grows downwards; the stick's forward is up.
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: padStick_.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: padStick_.y = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: padLook_.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: padLook_.y = -v; break;
        default: break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      used(engine, InputDevice::Gamepad);
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (down && menuKeys(engine)) {
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_A:
            // A presses the focused control in menus; it only jumps when nothing is focused.
            if (validFocus(engine)) {
              activateFocus(engine);
              // A break would leave only the inner switch, and the same press would go on to hold
              // Space.
              return;
            }
            break;
          // After the menu action the d-pad is still pressed below as an arrow key. It leaves the
          // direction flags alone, so it does not move the stick.
          case SDL_CONTROLLER_BUTTON_DPAD_UP: moveFocus(engine, {0, 1}); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: moveFocus(engine, {0, -1}); break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: if (!stepFocus(engine, -1)) moveFocus(engine, {-1, 0}); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: if (!stepFocus(engine, 1)) moveFocus(engine, {1, 0}); break;
          case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: cycleFocus(engine, -1); break;
          case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: cycleFocus(engine, 1); break;
          default: break;
        }
      }
      std::string key;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: key = "Space"; break;
        case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_BACK: key = "Escape"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = "Up"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = "Down"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = "Left"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = "Right"; break;
        // Other buttons, the shoulders among them, leave the name empty, and press and release
        // then do nothing.
        default: break;
      }
      // As with the keyboard's Escape, a panel that closes uses up the press, and the game does
      // not see the key go down.
      if (down && key == "Escape" && UiHits::back(engine)) {
        record("key-tap", {"Escape"});
        break;
      }
      down ? press(engine, key) : release(engine, key);
      break;
    }
    default:
      break;
  }
}

bool DesktopInput::showTouchControls(Engine& engine) const {
  return last_ == InputDevice::Touch && PointerRouter::of(engine).touchControlsUp();
}

void DesktopInput::finishRound(Engine& engine, float realDelta) {
  // The stick: the touch joystick while a finger holds it, else the gamepad, else the keys.
  Vec2 stick = stickFromKeys(dirs_[0], dirs_[1], dirs_[2], dirs_[3]);
  if (glm::length(padStick_) > 0) stick = padStick_;
  PointerRouter& pointer = router(engine);
  if (glm::length(pointer.joystick().stick()) > 0) stick = pointer.joystick().stick();
  // Only a change of the devices' stick is written: a replay's or the bot's stick holds until
  // a device moves, as it does headless.
  if (stick != lastStick_) {
    record("stick", {exact(stick.x), exact(stick.y)});
    engine.input().setStick(stick);
  }
  lastStick_ = stick;

  pointer.endRound();

  // Right-button drags and the right stick turn the rigs as a drag on the world does.
  const Vec2 orbit = orbit_ * PointerRouter::kOrbitPerPixel + padLook_ * (kOrbitPerSecond * realDelta);
  // The drag is spent once, while a held right stick adds its share each round: full tilt over
  // 0.02 seconds gives 150 * 0.02 = 3 degrees.
  orbit_ = Vec2(0);
  if (orbit != Vec2(0)) record("orbit", {exact(orbit.x), exact(orbit.y)});
  PointerRouter::orbitRigs(engine, orbit);
  // Last, so the frame sees the device the window saw, whatever the actions above implied.
  if (engine.input().lastDevice() != recordedDevice_) {
    // Indexed by the enum's value, so the order of the names must match InputDevice.
    static constexpr const char* kNames[] = {"touch", "mouse", "keyboard", "gamepad"};
    record("device", {kNames[int(engine.input().lastDevice())]});
    recordedDevice_ = engine.input().lastDevice();
  }
}

}  // namespace engine
