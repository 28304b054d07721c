#pragma once
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widget.h"

namespace engine {

class Button;

// A dialog that owns the screen while it is shown: it is drawn as a backdrop over everything
// drawn before it (its own object's other widgets and its children come after), it takes every
// tap that misses its own controls, and the back key (Escape) taps its close button. Its
// layout defaults to the whole parent rectangle.
class ModalPanel : public Widget {
 public:
  Color color{0.02f, 0.02f, 0.04f, 0.72f};
  Ref<Button> closeButton;  // empty: the back key does nothing while this panel is on top

  ModalPanel() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
  }
  static void describe(TypeInfo<ModalPanel>& t);
};

}  // namespace engine
