#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

// The accessibility panel beside the settings panel, and the saved comfort settings it keeps:
// text size, subtitles, hazard shapes and reduced motion, and what the engine applies of them. Persistent with the sound controller.
class AccessibilitySettings : public engine::Behaviour {
 public:
  static inline engine::Ref<AccessibilitySettings> instance;

  engine::Ref<engine::SceneObject> Panel;
  engine::Ref<engine::Text> TextSizeLabel;  // on the text size button: "TEXT SIZE 125 %"
  engine::Ref<engine::Toggle> SubtitlesToggle;
  engine::Ref<engine::Toggle> ReducedMotionToggle;
  engine::Ref<engine::Toggle> HazardShapesToggle;

  // The sizes offered, in percent, in the order the button steps through them.
  static constexpr int kTextSizes[] = {100, 125, 150};
  // A saved text size as offered: anything else reads as 100.
  static int textSizePercent(int saved);

  void Open();
  void Close();
  void NextTextSize();
  void SubtitlesController();
  void ReducedMotionController();
  void HazardShapesController();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<AccessibilitySettings>& t);

 private:
  // The saved values into the engine and onto the panel's controls.
  void apply();
  bool duplicate_ = false;
};
