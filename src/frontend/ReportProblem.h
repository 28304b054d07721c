#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

// The settings panel's "Report a problem": writes the session's problem report into the data
// folder and says on the panel where it went, or why it could not be written.
class ReportProblem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Answer;

  void Report();
  // Opening the panel again clears the last answer.
  void onEnable() override;
  static void describe(engine::TypeInfo<ReportProblem>& t);
};
