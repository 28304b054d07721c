#pragma once
// The widget models: texts, images, buttons, toggles, sliders, scroll bars, canvas groups and
// canvases. They hold state and call their bindings; the desktop runtime draws them.
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Binding.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widget.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
inline std::span<const char* const> enumNamesOf(TextAlign*) {
  static constexpr const char* n[] = {"Left", "Center", "Right"};
  return n;
}

class Canvas : public Component {
 public:
  bool enabled = true;
  int sortOrder = 0;
  void onActiveChanged(bool activeInHierarchy) override;
  static void describe(TypeInfo<Canvas>& t);
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  static void describe(TypeInfo<CanvasGroup>& t);
};

class Text : public Widget {
 public:
  std::string text;
  float fontSize = 36;
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  // Being typed letter by letter (see TypingMark): the trace reports it once, complete.
  bool typing = false;
  Text() { raycastTarget = false; }
  void setText(const std::string& t) { text = t; }
  void onActiveChanged(bool activeInHierarchy) override;
  static void describe(TypeInfo<Text>& t);
};

// Marks a text as being typed for as long as it lives. A typing sequence holds one, so the mark
// also goes when the sequence is stopped or its object hidden.
class TypingMark {
 public:
  explicit TypingMark(Text* text) : text_(text) {
    if (text) text->typing = true;
  }
  ~TypingMark() { release(); }
  // The last letter is in: the text reads as complete from now on.
  void release() {
    if (Text* t = text_.get()) t->typing = false;
    text_ = {};
  }
  TypingMark(const TypingMark&) = delete;
  TypingMark& operator=(const TypingMark&) = delete;

 private:
  Ref<Text> text_;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };
inline std::span<const char* const> enumNamesOf(FillMethod*) {
  static constexpr const char* n[] = {"None", "Horizontal", "Vertical", "Radial"};
  return n;
}

class Image : public Widget {
 public:
  Sprite sprite;
  Color color{1, 1, 1, 1};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool preserveAspect = false;
  // Size becomes the sprite's own pixel size.
  void setNativeSize();
  static void describe(TypeInfo<Image>& t);
};

class Button : public Widget {
 public:
  bool interactable = true;
  std::vector<Binding> onClick;
  // A tap: calls the bindings when the button is visible and interactable. False otherwise.
  bool click();
  bool acceptsTaps() const { return interactable && groupInteractable(); }
  static void describe(TypeInfo<Button>& t);
};

class Toggle : public Widget {
 public:
  bool isOn = false;
  bool interactable = true;
  std::vector<Binding> onValueChanged;
  // Changing the state from code also fires the change bindings, as a tap does.
  void setIsOn(bool on, bool notify = true);
  bool click();
  static void describe(TypeInfo<Toggle>& t);
};

class Slider : public Widget {
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  std::vector<Binding> onValueChanged;
  void setValue(float v, bool notify = true);
  static void describe(TypeInfo<Slider>& t);
};

class Scrollbar : public Widget {
 public:
  float value = 0;  // 0..1
  float handleSize = 0.2f;
  bool interactable = true;
  std::vector<Binding> onValueChanged;
  void setValue(float v, bool notify = true);
  static void describe(TypeInfo<Scrollbar>& t);
};

}  // namespace engine
