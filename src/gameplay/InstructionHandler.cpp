/*
 * Writes a fixed line into the controller's cutscene text when its scene event is called.
 */
#include "gameplay/InstructionHandler.h"

#include "gameplay/ServiceLinks.h"
#include "gameplay/gameManager.h"
#include "platform/core/Log.h"

void InstructionHandler::ReachingDestinationL5() {
  auto* g = gameplay::controllerFor("InstructionHandler.ReachingDestinationL5");
  if (!g) return;
  // The text reference can be unset even when the controller exists, so it gets its own check and
  // warning.
  if (auto* t = g->CutScene_Instruction_Text.get())
    t->setText("Pass the rats and reach the ruins safely");
  else
    engine::logWarning("InstructionHandler: the controller's CutScene_Instruction_Text is not set");
}

void InstructionHandler::describe(engine::TypeInfo<InstructionHandler>& t) {
  t.op("ReachingDestinationL5", &InstructionHandler::ReachingDestinationL5);
}
