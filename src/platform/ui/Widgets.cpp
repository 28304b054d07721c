/*
 * Holds the state changes of the controls and the field tables that scene files are read by. A tap
 * or a setter first checks whether anything is to happen, then stores the new state, and only then
 * calls the bindings, so handlers already find the new value in the control. Bindings run from a
 * copy, and no member is touched after them.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/ui/WidgetLayout.h"
#include "platform/ui/UiTrace.h"

namespace engine {

namespace {
// Calls every change binding with the control's new value; a copy, since a handler may
// change the control's bindings or destroy it.
void notify(const std::vector<Binding>& bindings, const OpArg& value) {
  const auto copy = bindings;
  for (auto& b : copy) b.invoke(&value);
}

// Expects the value as stored, already clamped by the caller.
void notifyFloat(const std::vector<Binding>& bindings, float v) { notify(bindings, OpArg::ofFloat(v)); }
}  // namespace

// Whatever shows widgets makes sure the trace can report them.
void Canvas::onActiveChanged(bool activeInHierarchy) {
  // The trace system is created on first use, so the first canvas or text to become active brings
  // it into being and later ones find it there.
  if (activeInHierarchy) UiTrace::of(engine());
}
void Text::onActiveChanged(bool activeInHierarchy) {
  if (activeInHierarchy) UiTrace::of(engine());
}

// Canvases and canvas groups are plain components rather than widgets, so they have no layout
// fields to describe.
void Canvas::describe(TypeInfo<Canvas>& t) { t.field("enabled", &Canvas::enabled).field("sortOrder", &Canvas::sortOrder); }

void CanvasGroup::describe(TypeInfo<CanvasGroup>& t) {
  t.field("alpha", &CanvasGroup::alpha).field("interactable", &CanvasGroup::interactable).field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void Text::describe(TypeInfo<Text>& t) {
  describeLayout(t);
  t.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color).field("align", &Text::align);
}

void Image::setNativeSize() {
  if (sprite.valid()) size = Vec2(float(sprite.width), float(sprite.height)) - (anchorMax - anchorMin) * 0.0f;
}

void Image::describe(TypeInfo<Image>& t) {
  describeLayout(t);
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect);
}

bool Button::click() {
  // The check comes before any binding runs. True means the tap was accepted, even when onClick is
  // empty.
  if (!acceptsTaps()) return false;
  // Copy first: a handler may load a scene or destroy this button.
  const auto bindings = onClick;
  for (auto& b : bindings) b.invoke();
  return true;
}

void Button::describe(TypeInfo<Button>& t) {
  describeLayout(t);
  t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

void Toggle::setIsOn(bool on, bool notifyChange) {
  // Setting the state it already has calls nothing, which also ends the loop when a handler sets
  // the same state again.
  if (isOn == on) return;
  isOn = on;
  if (!notifyChange) return;
  notify(onValueChanged, OpArg::ofBool(on));
}

bool Toggle::click() {
  // A refused tap leaves isOn as it was. An accepted one goes through setIsOn with notification
  // on, so the bindings fire.
  if (!interactable || !groupInteractable()) return false;
  setIsOn(!isOn);
  return true;
}

void Toggle::describe(TypeInfo<Toggle>& t) {
  describeLayout(t);
  t.field("isOn", &Toggle::isOn).field("interactable", &Toggle::interactable).field("onValueChanged", &Toggle::onValueChanged);
}

void Slider::setValue(float v, bool notifyChange) {
  // Clamping comes before the comparison: on a 0 to 1 slider already at 1, setting 5 changes
  // nothing and calls no binding. std::clamp requires that minValue is not above maxValue.
  v = std::clamp(v, minValue, maxValue);
  if (v == value) return;
  value = v;
  // Handlers receive the clamped value, not the one asked for.
  if (notifyChange) notifyFloat(onValueChanged, v);
}

void Slider::describe(TypeInfo<Slider>& t) {
  describeLayout(t);
  t.field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged);
}

void Scrollbar::setValue(float v, bool notifyChange) {
  // The range is fixed here, unlike the slider's: 1.5 is stored and reported as 1.
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value) return;
  value = v;
  if (notifyChange) notifyFloat(onValueChanged, v);
}

void Scrollbar::describe(TypeInfo<Scrollbar>& t) {
  describeLayout(t);
  t.field("value", &Scrollbar::value)
      .field("handleSize", &Scrollbar::handleSize)
      .field("interactable", &Scrollbar::interactable)
      .field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace engine
