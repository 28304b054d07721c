/*
 * Swaps an instruction button for its bar and back again: a press shows the bar and schedules
 * BarDeactivate(), which restores the button. Button sounds are passed on to the gameplay
 * controller.
 */
#include "gameplay/InstructionBarHandling.h"

#include "gameplay/ServiceLinks.h"
#include "gameplay/gameManager.h"
#include "platform/core/Log.h"

using gameplay::setShown;

void InstructionBarHandling::onCreate() { instance = this; }

void InstructionBarHandling::i_Button_Pressed() {
  engine::logInfo("Entered function");
  setShown(iButton, false, "InstructionBarHandling.i_Button_Pressed", "iButton");
  setShown(InstructionBar, true, "InstructionBarHandling.i_Button_Pressed", "InstructionBar");
  // The callback is given by name, the same "BarDeactivate" that describe() lists, so a rename has
  // to reach both strings and the method.
  invoke("BarDeactivate", 3.0);
}

// Also listed as an op of its own, so the bar can be closed without waiting for the timer.
void InstructionBarHandling::BarDeactivate() {
  engine::logInfo("BarDeactivate called");
  engine::logInfo("Instruction bar closed");
  setShown(iButton, true, "InstructionBarHandling.BarDeactivate", "iButton");
  setShown(InstructionBar, false, "InstructionBarHandling.BarDeactivate", "InstructionBar");
}

void InstructionBarHandling::EnableButton() {}

void InstructionBarHandling::PlayButtonSound() {
  // Without a controller there is no click sound, and nothing else is affected.
  if (auto* g = gameplay::controllerFor("InstructionBarHandling.PlayButtonSound")) g->buttonClick();
}

void InstructionBarHandling::describe(engine::TypeInfo<InstructionBarHandling>& t) {
  using I = InstructionBarHandling;
  t.field("animator", &I::animator)
      .field("iButton", &I::iButton)
      .field("InstructionBar", &I::InstructionBar)
      .op("i_Button_Pressed", &I::i_Button_Pressed)
      .op("BarDeactivate", &I::BarDeactivate)
      .op("EnableButton", &I::EnableButton)
      .op("PlayButtonSound", &I::PlayButtonSound);
}
