#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// A drag-and-snap pager over the children of its own object, driven by a scroll bar: the row
// snaps to the nearest page when the finger is lifted, the page in view grows, the others
// shrink, and tapping a page scrolls to it. Needs at least two pages.
class swipe : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> scrollbar;  // carries the Scrollbar (0..1)
  float scroll_pos = 0;
  std::vector<float> pos;  // page i at i / (n - 1), rebuilt every frame
  bool runIt = false;      // the tap animation is running
  float time = 0;          // seconds the tap animation has run
  engine::Ref<engine::Button> takeTheBtn;
  int btnNumber = 0;

  void onFrame() override;

  // Scrolls to the page of `btn` (a page, or a sibling in page order).
  void WhichBtnClicked(engine::Button* btn);
  // For bindings: the button of child `pageIndex` of the pager.
  void WhichBtnClickedAt(int pageIndex);

  static void describe(engine::TypeInfo<swipe>& t);

 private:
  engine::Scrollbar* bar() const;
  // Pages whose window (pos ± d/2, both bounds open) holds `at`.
  std::vector<int> pagesAround(float at) const;
  float step_ = 0;  // d = 1 / (n - 1); 0 with fewer than two pages
};
