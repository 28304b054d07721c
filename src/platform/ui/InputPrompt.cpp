/*
 * Picks the words for the input device used last and puts them in a Text. The device is compared
 * each frame and the text looked at again only when it differs from the one last shown; set()
 * replaces the words and applies them at once.
 */
#include "platform/ui/InputPrompt.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

const std::string& DevicePrompt::forDevice(InputDevice d) const {
  switch (d) {
    case InputDevice::Gamepad:
      if (!Gamepad.empty()) return Gamepad;
      // The gamepad tries the keyboard's words next and then the touch words, never the mouse's.
      [[fallthrough]];
    case InputDevice::Keyboard:
      if (!Keyboard.empty()) return Keyboard;
      break;
    case InputDevice::Mouse:
      if (!Mouse.empty()) return Mouse;
      break;
    case InputDevice::Touch:
      break;
  }
  return Touch;
}

void InputPrompt::describe(TypeInfo<InputPrompt>& t) {
  t.field("Target", &InputPrompt::Target)
      .field("Touch", &InputPrompt::Touch)
      .field("Mouse", &InputPrompt::Mouse)
      .field("Keyboard", &InputPrompt::Keyboard)
      .field("Gamepad", &InputPrompt::Gamepad);
}

void InputPrompt::set(const DevicePrompt& words) {
  Touch = words.Touch;
  Mouse = words.Mouse;
  Keyboard = words.Keyboard;
  Gamepad = words.Gamepad;
  // If no Text is found, this stays empty and differs from every device, so onFrame keeps trying.
  shown_.reset();
  apply();
}

void InputPrompt::onStart() {
  if (!Target.get()) Target = Ref<Text>(object().getComponent<Text>());
  if (!Target.get()) logWarning("InputPrompt on \"" + object().path() + "\": no Text to keep in the player's words");
  apply();
}

void InputPrompt::onFrame() {
  if (shown_ != engine().input().lastDevice()) apply();
}

void InputPrompt::apply() {
  Text* t = Target.get();
  if (!t) t = object().getComponent<Text>();
  if (!t) return;
  const InputDevice d = engine().input().lastDevice();
  shown_ = d;
  // Must be a copy: forDevice returns a reference into the temporary, which is gone after this
  // statement.
  const std::string words = DevicePrompt{Touch, Mouse, Keyboard, Gamepad}.forDevice(d);
  if (t->text != words) t->setText(words);
}

}  // namespace engine
