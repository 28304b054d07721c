/*
 * Reports changes on screen by comparing two lists of visible things. Each render() walks the
 * scene from its roots into a flat list of keyed entries, matches them by key against the list
 * kept from the last drawn frame, emits the differences, then keeps the new list. That list is
 * dropped while the trace is off, so switching it on reports everything then visible as new.
 */
#include "platform/ui/UiTrace.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/ui/Widgets.h"

namespace engine {

namespace {
bool isControlOrText(const SceneObject& o) {
  return o.getComponent<Text>() || o.getComponent<Button>() || o.getComponent<Toggle>() || o.getComponent<Slider>() ||
         o.getComponent<Scrollbar>();
}
// Surfaces get even keys and texts odd ones, so one object can hold both without a clash: id 7
// gives 14 and 15.
std::uint64_t surfaceKey(const SceneObject& o) { return o.id() * 2; }
std::uint64_t textKey(const SceneObject& o) { return o.id() * 2 + 1; }
bool isText(std::uint64_t key) { return key % 2 == 1; }
}  // namespace

// One pass over the active objects, carrying down the tree what decides a widget's visibility.
struct UiTrace::Walk {
  struct Entry {
    std::uint64_t key;
    const SceneObject* object;
    const std::string* text;  // texts only
  };
  std::vector<Entry> entries;

  // An inactive object ends the walk for its whole subtree. A nested canvas replaces the enabled
  // state of the one above it, while alpha keeps multiplying down through every group.
  void visit(const SceneObject& o, bool underCanvas, bool canvasOn, float alpha) {
    if (o.destroyed() || !o.activeSelf()) return;
    const auto* canvas = o.getComponent<Canvas>();
    const auto* group = o.getComponent<CanvasGroup>();
    if (canvas) {
      underCanvas = true;
      canvasOn = canvas->enabled;
    }
    if (group) alpha *= group->alpha;
    const bool visible = canvasOn && alpha > 0.0f;
    if (visible && underCanvas && (canvas || group || (o.childCount() > 0 && !isControlOrText(o))))
      entries.push_back({surfaceKey(o), &o, nullptr});
    // A text being typed gets no entry, so once typing ends its key is absent from the last frame
    // and the whole text counts as new.
    if (const auto* t = o.getComponent<Text>(); visible && t && !t->typing) entries.push_back({textKey(o), &o, &t->text});
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), underCanvas, canvasOn, alpha);
  }
};

UiTrace& UiTrace::of(Engine& engine) {
  if (auto* existing = engine.system<UiTrace>()) return *existing;
  return *engine.addSystem(std::make_unique<UiTrace>(engine));
}

std::string UiTrace::quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out + "\"";
}

void UiTrace::render() {
  Trace& trace = engine_.trace();
  if (!trace.enabled()) {
    seen_.clear();
    return;
  }
  Walk now;
  for (const auto& r : engine_.roots()) now.visit(*r, false, true, 1.0f);

  std::unordered_set<std::uint64_t> present;
  for (const auto& e : now.entries) present.insert(e.key);
  // These pointers reach into seen_, which must therefore stay untouched until the loop over the
  // new entries is done.
  std::unordered_map<std::uint64_t, const Seen*> before;
  for (const Seen& s : seen_) {
    before[s.key] = &s;
    if (!isText(s.key) && !present.contains(s.key)) trace.emit("ui", "hide " + s.path);
  }

  std::vector<Seen> next;
  next.reserve(now.entries.size());
  for (const auto& e : now.entries) {
    const auto it = before.find(e.key);
    const Seen* was = it == before.end() ? nullptr : it->second;
    // The path is carried over from the last report and looked up again only for a new one.
    Seen s{e.key, was ? was->path : std::string(), e.text ? *e.text : std::string()};
    bool report = !was;
    if (e.text) {
      // A text changing every frame is reported on frames 1 and 2 (streak 1, then 2) and held from
      // frame 3. On the first frame without a change, held makes it report once and the streak
      // returns to 0. A text that appears empty reports nothing.
      const bool changed = was ? was->text != s.text : !s.text.empty();
      const bool running = was && was->streak >= 2;
      s.streak = changed ? std::min((was ? was->streak : 0) + 1, 2) : 0;
      s.held = changed && running;
      report = changed ? !running : (was && was->held);
    }
    if (report) {
      s.path = e.object->path();
      trace.emit("ui", e.text ? "text " + s.path + " " + quoted(s.text) : "show " + s.path);
    }
    next.push_back(std::move(s));
  }
  seen_ = std::move(next);
}

}  // namespace engine
