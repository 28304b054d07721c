/*
 * Works out where a widget lies and whether it shows or takes taps, by climbing from its object
 * through the parents. Nothing is cached: each call reads the current hierarchy, so a change to a
 * parent's layout, canvas or group counts at the next call.
 */
#include "platform/ui/Widget.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {

Widget::Rect Widget::rect() const {
  Rect parent{{0, 0}, {UiHits::kReferenceWidth, UiHits::kReferenceHeight}};
  for (SceneObject* p = object().parent(); p; p = p->parent()) {
    // A canvas ends the climb, leaving the full reference rectangle as parent. Parents without a
    // widget are skipped.
    if (p->getComponent<Canvas>()) break;
    // Children lay out in the card's rectangle, not in a modal backdrop on the same object.
    Widget* layoutParent = nullptr;
    for (auto& c : p->components())
      if (auto* w = dynamic_cast<Widget*>(c.get()); w && (!layoutParent || dynamic_cast<ModalPanel*>(layoutParent))) layoutParent = w;
    if (layoutParent) {
      parent = layoutParent->rect();
      break;
    }
  }
  const Vec2 span = parent.extent();
  const Vec2 aMin = parent.min + span * anchorMin;
  const Vec2 aMax = parent.min + span * anchorMax;
  // With both anchors and the pivot at 0.5, size 100 and the full canvas as parent, the pivot
  // lands at (960, 540) and the rectangle runs from (910, 490) to (1010, 590).
  const Vec2 sz = (aMax - aMin) + size;
  const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
  Rect r;
  r.min = pivotPos - sz * pivot;
  r.max = r.min + sz;
  return r;
}

Vec2 Widget::canvasPosition() const {
  const Rect now = rect();
  return now.min + now.extent() * pivot;
}

// The offset enters the pivot's position unscaled, so adding the missing distance is enough
// whatever the anchors are.
void Widget::setCanvasPosition(const Vec2& p) { anchoredPosition += p - canvasPosition(); }

void Widget::describe(TypeInfo<Widget>& t) { describeLayout(t); }

Canvas* Widget::canvas() const {
  for (SceneObject* o = &object(); o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

bool Widget::visible() const {
  if (!object().activeInHierarchy() || object().destroyed()) return false;
  // A widget with no canvas above it is not hidden by that.
  if (Canvas* c = canvas(); c && !c->enabled) return false;
  return groupAlpha() > 0.0f;
}

float Widget::groupAlpha() const {
  float a = 1;
  for (SceneObject* o = &object(); o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>()) a *= g->alpha;
  return a;
}

bool Widget::groupInteractable() const {
  if (!visible()) return false;
  // Groups on the widget's own object count too, and a single refusing group anywhere above is
  // enough.
  for (SceneObject* o = &object(); o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && (!g->interactable || !g->blocksRaycasts)) return false;
  return true;
}

}  // namespace engine
