#pragma once
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace engine {

// Words for each input device. An empty one falls back: the mouse and the keyboard to the
// touch words, the gamepad to the keyboard's.
struct DevicePrompt {
  std::string Touch, Mouse, Keyboard, Gamepad;
  const std::string& forDevice(InputDevice d) const;
};

// Keeps a text in the words of the device the player used last, so that a prompt names the
// keys or buttons in hand, and goes back to taps on touch.
class InputPrompt : public Behaviour {
 public:
  Ref<Text> Target;  // empty: the text on this object
  std::string Touch, Mouse, Keyboard, Gamepad;

  void set(const DevicePrompt& words);
  void onStart() override;
  void onFrame() override;

  static void describe(TypeInfo<InputPrompt>& t);

 private:
  void apply();
  std::optional<InputDevice> shown_;
};

}  // namespace engine
