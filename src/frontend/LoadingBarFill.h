#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// Scene animation for a loading screen: fills its bar images from 0 to 1 over Duration
// seconds of scaled time, and calls its bindings when it starts (for the typed text and the
// marker move a splash scene triggers) and when the bar is full.
class LoadingBarFill : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> Bars;
  float Duration = 3;  // seconds from empty to full
  std::vector<engine::Binding> OnBegin;
  std::vector<engine::Binding> OnFull;

  void onStart() override;
  void onFrame() override;

  float progress() const { return progress_; }
  static void describe(engine::TypeInfo<LoadingBarFill>& t);

 private:
  float progress_ = 0;
  bool full_ = false;
};
