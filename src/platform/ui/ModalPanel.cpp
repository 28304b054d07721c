/*
 * Lists the panel's fields for reflection, the shared layout ones before its own two.
 */
#include "platform/ui/ModalPanel.h"

#include "platform/ui/WidgetLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {

void ModalPanel::describe(TypeInfo<ModalPanel>& t) {
  describeLayout(t);
  t.field("color", &ModalPanel::color)
      .field("closeButton", &ModalPanel::closeButton);
}

}  // namespace engine
