/*
 * Guards access to scene objects, so that an empty reference or an absent child ends in a log line
 * or a null result and not in a null dereference.
 */
#include "frontend/SceneHelpers.h"

#include "platform/core/Log.h"

namespace frontend {

void setShown(const engine::Ref<engine::SceneObject>& o, bool shown, const std::string& where) {
  if (auto* obj = o.get()) {
    obj->setActive(shown);
    return;
  }
  engine::logWarning(where + ": the scene reference is empty; nothing to " + (shown ? "show" : "hide"));
}

engine::SceneObject* childAt(engine::SceneObject* o, std::size_t index, const std::string& where) {
  // A null parent returns null without a log line; only a missing child is reported.
  if (!o) return nullptr;
  if (auto* c = o->child(index)) return c;
  engine::logWarning(where + ": \"" + o->path() + "\" has no child " + std::to_string(index));
  return nullptr;
}

}  // namespace frontend
