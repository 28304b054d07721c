/*
 * Keeps the comfort settings in step between three places: the saved preferences, the engine's
 * access options and the panel's widgets. The preferences are the master copy. A button or toggle
 * handler writes its new value there, and apply() copies the saved values out to the options and
 * the widgets, at start and then on every frame. A second instance is marked at creation and skips
 * the start and per-frame copying.
 */
#include "audio/AccessibilitySettings.h"

#include "audio/SoundsManager.h"
#include "base/PrefKeys.h"
#include "platform/core/AccessOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/prefs/PrefsStore.h"

namespace {
// A toggle shows its saved switch; set from code, it does not fire its change bindings.
void showSaved(const engine::Ref<engine::Toggle>& toggle, const char* key) {
  auto* t = toggle.get();
  if (!t) return;
  // A switch never saved reads 0, so its toggle shows off; the toggle is touched only when it
  // differs, as this runs every frame.
  const bool on = t->engine().prefs().getInt(key) == 1;
  if (t->isOn != on) t->setIsOn(on, false);
}

// The toggle's switch saved as 1 or 0.
void saveToggle(const engine::Ref<engine::Toggle>& toggle, const char* key, const char* caller) {
  if (auto* t = toggle.get())
    t->engine().prefs().setInt(key, t->isOn ? 1 : 0);
  else
    engine::logInfo(std::string("AccessibilitySettings.") + caller + ": no toggle");
}
}  // namespace

int AccessibilitySettings::textSizePercent(int saved) {
  // A size never saved reads 0 and so gives 100, as 110 would; 125 comes back as 125.
  for (int s : kTextSizes)
    if (s == saved) return s;
  return kTextSizes[0];
}

void AccessibilitySettings::onCreate() {
  if (!engine::keepSingleInstance(*this, instance)) duplicate_ = true;
}

void AccessibilitySettings::onStart() {
  if (!duplicate_) apply();
}

// Every frame, so a value set from outside the panel (a replay, the prefs command before a
// start) is what the player sees.
void AccessibilitySettings::onFrame() {
  if (!duplicate_) apply();
}

void AccessibilitySettings::apply() {
  auto& prefs = engine().prefs();
  auto& options = engine::AccessOptions::of(engine());
  const int percent = textSizePercent(prefs.getInt(keys::TextSize));
  // 125 percent becomes a scale of 1.25.
  options.textScale = float(percent) / 100.0f;
  options.reducedMotion = prefs.getInt(keys::ReducedMotion) == 1;
  if (auto* t = TextSizeLabel.get()) {
    const std::string label = "TEXT SIZE " + std::to_string(percent) + " %";
    // Compared first, so the text is set again only when the size has changed.
    if (t->text != label) t->setText(label);
  }
  showSaved(SubtitlesToggle, keys::Subtitles);
  showSaved(ReducedMotionToggle, keys::ReducedMotion);
  showSaved(HazardShapesToggle, keys::HazardShapes);
}

void AccessibilitySettings::Open() {
  if (auto* p = Panel.get())
    p->setActive(true);
  else
    engine::logInfo("AccessibilitySettings.Open: no Panel");
}

void AccessibilitySettings::Close() {
  if (auto* sm = SoundsManager::instance.get())
    if (auto* click = sm->ButtonSound.get()) click->Play();
  if (auto* p = Panel.get()) p->setActive(false);
}

void AccessibilitySettings::NextTextSize() {
  const int now = textSizePercent(engine().prefs().getInt(keys::TextSize));
  int next = kTextSizes[0];
  // The last size is left out of the loop, so i + 1 stays in range and 150 keeps the default set
  // above: 100 goes to 125, 125 to 150, and 150 back to 100.
  for (std::size_t i = 0; i + 1 < std::size(kTextSizes); ++i)
    if (kTextSizes[i] == now) next = kTextSizes[i + 1];
  engine().prefs().setInt(keys::TextSize, next);
  apply();
}

void AccessibilitySettings::SubtitlesController() { saveToggle(SubtitlesToggle, keys::Subtitles, "SubtitlesController"); }

void AccessibilitySettings::ReducedMotionController() {
  // Saving comes first: apply() sets the toggle from the saved value, so the other order would
  // flip the player's switch back before it was saved.
  saveToggle(ReducedMotionToggle, keys::ReducedMotion, "ReducedMotionController");
  apply();
}

void AccessibilitySettings::HazardShapesController() {
  saveToggle(HazardShapesToggle, keys::HazardShapes, "HazardShapesController");
}

void AccessibilitySettings::describe(engine::TypeInfo<AccessibilitySettings>& t) {
  t.field("Panel", &AccessibilitySettings::Panel)
      .field("TextSizeLabel", &AccessibilitySettings::TextSizeLabel)
      .field("SubtitlesToggle", &AccessibilitySettings::SubtitlesToggle)
      .field("ReducedMotionToggle", &AccessibilitySettings::ReducedMotionToggle)
      .field("HazardShapesToggle", &AccessibilitySettings::HazardShapesToggle)
      .op("Open", &AccessibilitySettings::Open)
      .op("Close", &AccessibilitySettings::Close)
      .op("NextTextSize", &AccessibilitySettings::NextTextSize)
      .op("SubtitlesController", &AccessibilitySettings::SubtitlesController)
      .op("ReducedMotionController", &AccessibilitySettings::ReducedMotionController)
      .op("HazardShapesController", &AccessibilitySettings::HazardShapesController);
}
