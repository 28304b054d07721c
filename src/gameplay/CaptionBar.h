#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

// The captions area of the gameplay scene: short lines naming the sounds the player should
// hear ("[Drone alarm]"), while subtitles are on. The newest lines are shown, each for a few
// seconds of real time; a line heard again stays longer instead of showing twice.
class CaptionBar : public engine::Behaviour {
 public:
  static inline engine::Ref<CaptionBar> instance;

  engine::Ref<engine::Text> Line;              // the captions, one a line
  engine::Ref<engine::SceneObject> Backdrop;  // shown behind them while there are any

  static constexpr double kSeconds = 3.0;
  static constexpr std::size_t kMaxLines = 2;

  // A caption for a sound that just became audible; nothing while subtitles are off.
  void Show(const std::string& caption);

  void onCreate() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<CaptionBar>& t);

 private:
  struct Shown {
    std::string text;
    double until = 0;
  };
  void refresh();
  std::vector<Shown> shown_;
};
