/*
 * Turns a scroll bar into a row of snapping pages. Each frame onFrame() recomputes the page
 * positions, applies a running tap animation, then either follows the pointer or pulls the bar to
 * the page around scroll_pos, and finally eases the page sizes. A tap only records its target in
 * btnNumber, scroll_pos and runIt; the movement happens in the following frames.
 */
#include "frontend/swipe.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void swipe::describe(engine::TypeInfo<swipe>& t) {
  t.field("scrollbar", &swipe::scrollbar).field("scroll_pos", &swipe::scroll_pos).op("WhichBtnClicked", &swipe::WhichBtnClickedAt);
}

engine::Scrollbar* swipe::bar() const {
  auto* o = scrollbar.get();
  return o ? o->getComponent<engine::Scrollbar>() : nullptr;
}

// Windows are one step wide and open at both ends, so neighbours do not overlap. With a step of
// 0.25, page 1 holds values between 0.125 and 0.375, while 0.375 itself belongs to no page.
std::vector<int> swipe::pagesAround(float at) const {
  std::vector<int> out;
  // With one page the step is infinite: no window holds anything.
  if (step_ <= 0) return out;
  for (std::size_t i = 0; i < pos.size(); ++i)
    if (pos[i] - step_ / 2 < at && at < pos[i] + step_ / 2) out.push_back(int(i));
  return out;
}

void swipe::onFrame() {
  const std::size_t n = object().childCount();
  // Five children give a step of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1. The test for n > 1
  // also avoids a division by zero.
  step_ = n > 1 ? 1.0f / float(n - 1) : 0.0f;
  pos.assign(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) pos[i] = step_ * float(i);

  engine::Scrollbar* sb = bar();
  if (!sb) return;
  const float dt = engine().time().frameTime();
  if (runIt) {
    // Tap step: head for the tapped page at the frame time's share of the distance.
    for (int i : pagesAround(scroll_pos)) {
      (void)i;
      // The child count may have changed since the tap, so the index is checked again. Clamping
      // the share to 1 keeps a frame longer than a second from overshooting the page.
      if (btnNumber >= 0 && std::size_t(btnNumber) < pos.size())
        sb->setValue(sb->value + (pos[std::size_t(btnNumber)] - sb->value) * std::clamp(dt, 0.0f, 1.0f));
      // Takes the "clicked" mark off again, so the next tap's search finds its own button and not
      // this one.
      if (auto* b = takeTheBtn.get()) b->object().name = ".";
    }
    time += dt;
    if (time > 1) {
      time = 0;
      runIt = false;
    }
  }
  if (engine().input().pointerButton(0)) {
    scroll_pos = sb->value;  // the row follows the finger
  } else {
    // scroll_pos keeps its value from the release, so the target page stays fixed while the bar
    // moves. Each frame closes a tenth of the gap: 0.30 heading for 0.25 becomes 0.295.
    for (int i : pagesAround(scroll_pos)) sb->setValue(sb->value + (pos[std::size_t(i)] - sb->value) * 0.1f);
  }
  const std::vector<int> inView = pagesAround(scroll_pos);
  for (int i : inView) {
    for (std::size_t j = 0; j < n; ++j) {
      engine::SceneObject* page = object().child(j);
      const float target = int(j) == i ? 1.25f : 0.8f;
      const engine::Vec3 s = page->localScale();
      page->setLocalScale(engine::Vec3(s.x + (target - s.x) * 0.1f, s.y + (target - s.y) * 0.1f, 0));
    }
  }
}

void swipe::WhichBtnClicked(engine::Button* btn) {
  if (!btn) return engine::logWarning("swipe.WhichBtnClicked: no button given");
  btn->object().name = "clicked";
  engine::SceneObject* parent = btn->object().parent();
  if (!parent) return;
  // The button's place among its siblings is found through the temporary name, and that place
  // serves as the page index.
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    if (parent->child(i)->name != "clicked") continue;
    btnNumber = int(i);
    takeTheBtn = engine::Ref<engine::Button>(btn);
    time = 0;
    runIt = true;
    // Moving scroll_pos to the page centre puts it inside that page's window, which the tap step
    // and the snap both rely on.
    scroll_pos = i < pos.size() ? pos[i] : step_ * float(i);
  }
}

void swipe::WhichBtnClickedAt(int pageIndex) {
  // A negative index is caught before the cast, which would turn it into a huge unsigned number.
  engine::SceneObject* page = pageIndex >= 0 ? object().child(std::size_t(pageIndex)) : nullptr;
  // The page itself carries the button: its index among its siblings is its page index.
  engine::Button* b = page ? page->getComponent<engine::Button>() : nullptr;
  if (!b) return engine::logWarning("swipe.WhichBtnClicked: page " + std::to_string(pageIndex) + " of \"" + object().path() + "\" has no button");
  WhichBtnClicked(b);
}
