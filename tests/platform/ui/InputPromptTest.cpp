/*
 * Checks which wording is picked for the input device in hand: first on plain DevicePrompt values
 * through a table, then on an InputPrompt that rewrites the Text on its own object as the device
 * changes between frames.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputPrompt.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace {

using engine::DevicePrompt;
using engine::InputDevice;

TEST(DevicePrompt, EmptyWordsFallBackToTheNearestDevice) {
  const DevicePrompt all{"tap", "click", "press Enter", "press A"};
  const DevicePrompt touchOnly{"tap", "", "", ""};
  // Tells the two fallbacks apart: the gamepad borrows the keyboard's words, while the mouse skips
  // them and goes straight to touch.
  const DevicePrompt keys{"tap", "", "press Enter", ""};
  struct Case {
    const DevicePrompt* words;
    InputDevice device;
    const char* expected;
  } cases[] = {
      {&all, InputDevice::Touch, "tap"},         {&all, InputDevice::Mouse, "click"},
      {&all, InputDevice::Keyboard, "press Enter"}, {&all, InputDevice::Gamepad, "press A"},
      {&touchOnly, InputDevice::Mouse, "tap"},   {&touchOnly, InputDevice::Gamepad, "tap"},
      {&keys, InputDevice::Mouse, "tap"},        {&keys, InputDevice::Gamepad, "press Enter"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.words->forDevice(c.device), c.expected) << int(c.device);
}

TEST(InputPrompt, TheTextFollowsTheLastDeviceAndGoesBackOnTouch) {
  testing_support::TestEngine t;
  auto* o = t.engine.createObject("Hint");
  auto* text = o->addComponent<engine::Text>();
  // Differs from every prompt below, so the first check passes only if the prompt has overwritten
  // it.
  text->text = "authored";
  auto* p = o->addComponent<engine::InputPrompt>();
  p->Touch = "Tap a mode";
  p->Mouse = "Click a mode";
  p->Keyboard = "Press Enter on a mode";
  t.engine.input().setLastDevice(InputDevice::Keyboard);
  t.frames(1);
  EXPECT_EQ(text->text, "Press Enter on a mode") << "at start, in the words of the device in hand";
  t.engine.input().setLastDevice(InputDevice::Gamepad);
  t.frames(1);
  EXPECT_EQ(text->text, "Press Enter on a mode") << "no gamepad words: the keyboard's";
  t.engine.input().setLastDevice(InputDevice::Touch);
  t.frames(1);
  EXPECT_EQ(text->text, "Tap a mode");
  t.engine.input().setLastDevice(InputDevice::Mouse);
  t.frames(1);
  EXPECT_EQ(text->text, "Click a mode");
  // Words set from code take over at once.
  p->set({"Tap it", "", "", ""});
  // No frame runs after set(), so the call itself must refresh the text; the device is still the
  // mouse, whose empty words give way to touch.
  EXPECT_EQ(text->text, "Tap it");
}

}  // namespace
