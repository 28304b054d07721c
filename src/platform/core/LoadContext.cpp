/*
 * Collects load errors and resolves references while a scene and its nested prefabs are read.
 * Prefab roots and files are pushed and popped together, so the top of the stack names the file
 * that errors belong to.
 */
#include "platform/core/LoadContext.h"

#include "platform/core/Engine.h"

namespace engine {

void LoadContext::error(const std::string& pointer, const std::string& message) {
  const std::string& f = fileStack_.empty() ? file_ : fileStack_.back();
  errors_.push_back(f + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

void LoadContext::defer(const std::string& pointer, std::function<std::string()> resolver) {
  // The file is stored now because its prefab may have been popped by the time the resolver runs.
  deferred_.push_back({fileStack_.empty() ? file_ : fileStack_.back(), pointer, std::move(resolver)});
}

void LoadContext::resolveDeferred() {
  // A resolver must not call defer(): growing deferred_ would invalidate this loop.
  for (auto& d : deferred_) {
    const std::string err = d.resolve();
    if (!err.empty()) errors_.push_back(d.file + ": " + d.pointer + ": " + err);
  }
  deferred_.clear();
}

void LoadContext::pushPrefab(SceneObject* root, std::string file) {
  prefabRoots_.push_back(root);
  fileStack_.push_back(std::move(file));
}

void LoadContext::popPrefab() {
  prefabRoots_.pop_back();
  fileStack_.pop_back();
}

SceneObject* LoadContext::findObject(const std::string& path, SceneObject* prefabRoot) const {
  if (path == "." || path == "./") return prefabRoot;
  if (path.rfind("./", 0) == 0) return prefabRoot ? prefabRoot->findPath(path.substr(2)) : nullptr;
  std::string p = path;
  if (!p.empty() && p[0] == '/') p.erase(0, 1);
  const auto slash = p.find('/');
  // "/A/B/C" gives "A" here, and findPath gets "B/C".
  const std::string first = p.substr(0, slash);
  auto match = [&](SceneObject* r) -> SceneObject* {
    if (r->name != first) return nullptr;
    return slash == std::string::npos ? r : r->findPath(p.substr(slash + 1));
  };
  // The roots being built come first, so they win over persistent objects of the same name. A root
  // that matches by name but lacks the rest of the path does not end the search.
  for (auto* r : roots)
    if (auto* o = match(r)) return o;
  // Objects that survived earlier loads are part of every scene.
  for (auto& r : engine_.roots())
    if (r->persistent() && !r->destroyed())
      if (auto* o = match(r.get())) return o;
  return nullptr;
}

}  // namespace engine
