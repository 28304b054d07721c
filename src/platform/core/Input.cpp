/*
 * Turns key, button and pointer events into held states plus per-frame edges. Setters gather the
 * edges as events arrive, and endFrame wipes them while held states, pointer position and stick
 * carry over.
 */
#include "platform/core/Input.h"

namespace engine {

void Input::pressKey(const std::string& name) {
  // A key already held is not inserted again, so a repeated press makes no new edge.
  if (held_.insert(name).second) pressed_.insert(name);
}

void Input::releaseKey(const std::string& name) {
  if (held_.erase(name)) released_.insert(name);
}

void Input::setPointerButton(int button, bool down) {
  const int b = clampButton(button);
  if (down && !pointerHeld_[b]) pointerPressed_[b] = true;
  if (!down && pointerHeld_[b]) pointerReleased_[b] = true;
  // Updated last, because both edge tests compare with the previous state.
  pointerHeld_[b] = down;
}

void Input::movePointer(const Vec2& p) {
  pointerDelta_ += p - pointer_;
  pointer_ = p;
}

float Input::axis(const std::string& name) const {
  // The pointer's motion in tenths of a pixel per frame, the scale the drag handlers expect.
  if (name == "Mouse X") return pointerDelta_.x * 0.1f;
  if (name == "Mouse Y") return pointerDelta_.y * 0.1f;
  if (name == "Horizontal") return stick_.x;
  if (name == "Vertical") return stick_.y;
  return 0.0f;
}

void Input::setStick(const Vec2& s) { stick_ = glm::clamp(s, Vec2(-1), Vec2(1)); }

void Input::endFrame() {
  pressed_.clear();
  released_.clear();
  for (int i = 0; i < 3; ++i) pointerPressed_[i] = pointerReleased_[i] = false;
  pointerDelta_ = Vec2(0);
}

}  // namespace engine
