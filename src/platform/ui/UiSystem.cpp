/*
 * Builds the list of visible widgets in drawing order and reads it from the back to find what a
 * tap or the back key reaches, so what is drawn last answers first. The list is rebuilt from the
 * scene on each query and nothing is kept between calls. A tap by object path goes through the
 * same hit test, so a covered control refuses it.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/InputPrompt.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Widgets.h"

namespace engine {

namespace {
// Parents come before their children and siblings keep their order. An inactive or destroyed
// object drops its whole subtree.
void collect(SceneObject& o, std::vector<Widget*>& out) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  // A modal panel's backdrop goes under its own object's card as well as its children.
  for (auto& c : o.components())
    if (auto* m = dynamic_cast<ModalPanel*>(c.get())) out.push_back(m);
  for (auto& c : o.components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && !dynamic_cast<ModalPanel*>(w)) out.push_back(w);
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}
}  // namespace

std::vector<Widget*> UiHits::drawOrder(Engine& engine) {
  std::vector<Widget*> all;
  for (auto& r : engine.roots()) collect(*r, all);
  std::erase_if(all, [](Widget* w) { return !w->visible(); });
  // The sort must be stable: widgets with equal sort orders keep their hierarchy order, which
  // decides who covers whom. A widget without a canvas counts as order 0.
  std::stable_sort(all.begin(), all.end(), [](Widget* a, Widget* b) {
    const Canvas* ca = a->canvas();
    const Canvas* cb = b->canvas();
    return (ca ? ca->sortOrder : 0) < (cb ? cb->sortOrder : 0);
  });
  return all;
}

Widget* UiHits::topmostAt(Engine& engine, const Vec2& p) {
  auto order = drawOrder(engine);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Widget* w = *it;
    if (!w->raycastTarget) continue;
    bool blocked = false;
    // One group that does not block raycasts, on the widget's object or any ancestor, lets the tap
    // through to what lies beneath.
    for (SceneObject* o = &w->object(); o; o = o->parent())
      if (auto* g = o->getComponent<CanvasGroup>(); g && !g->blocksRaycasts) blocked = true;
    if (blocked) continue;
    if (w->rect().contains(p)) return w;
  }
  return nullptr;
}

ModalPanel* UiHits::topmostModal(Engine& engine) {
  const auto order = drawOrder(engine);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (auto* m = dynamic_cast<ModalPanel*>(*it)) return m;
  return nullptr;
}

// True means a modal panel took the key, even if it has no close button or a hidden one. False
// leaves the key to the caller.
bool UiHits::back(Engine& engine) {
  ModalPanel* top = topmostModal(engine);
  if (!top) return false;
  if (Button* close = top->closeButton.get(); close && close->visible()) close->click();
  return true;
}

// Returns an empty string once the control is clicked, otherwise the reason it was not.
std::string UiHits::tap(Engine& engine, const std::string& path) {
  SceneObject* o = engine.findObject(path);
  if (!o) return "no object at \"" + path + "\"";
  auto* button = o->getComponent<Button>();
  auto* toggle = o->getComponent<Toggle>();
  // When the object has both, the button is the one placed and clicked, though the toggle must be
  // interactable too.
  Widget* control = button ? static_cast<Widget*>(button) : static_cast<Widget*>(toggle);
  if (!control) return "\"" + path + "\" has no button or toggle";
  if (!control->visible()) return "\"" + path + "\" is not shown";
  if (button && !button->acceptsTaps()) return "\"" + path + "\" is not interactable";
  if (toggle && (!toggle->interactable || !toggle->groupInteractable())) return "\"" + path + "\" is not interactable";
  // Tests the centre of the control. The hit may be a child, such as a label on a button, so its
  // ancestors are searched for the object.
  Widget* top = topmostAt(engine, control->rect().center());
  bool onTop = false;
  for (SceneObject* t = top ? &top->object() : nullptr; t; t = t->parent())
    if (t == o) onTop = true;
  if (!onTop) return "\"" + path + "\" is covered by " + (top ? "\"" + top->object().path() + "\"" : std::string("nothing tappable"));
  if (button) button->click();
  else toggle->click();
  return {};
}

void registerUiTypes(TypeRegistry& r) {
  r.add<Canvas>("Canvas");
  r.add<Widget>("Widget");
  r.add<CanvasGroup>("CanvasGroup");
  r.add<Text>("Text");
  r.add<Image>("Image");
  r.add<Button>("Button");
  r.add<Toggle>("Toggle");
  r.add<Slider>("Slider");
  r.add<Scrollbar>("Scrollbar");
  r.add<ModalPanel>("ModalPanel");
  r.add<InputPrompt>("InputPrompt");
}

}  // namespace engine
