/*
 * Loads cutscene files on demand, keeps each parsed result under its path, and passes the frame's
 * scaled time on to the active directors that were added.
 */
#include "platform/cutscene/CutsceneSystem.h"

#include "platform/core/AssetStore.h"
#include "platform/cutscene/CutsceneDirector.h"

namespace engine {

CutsceneSystem& CutsceneSystem::of(Engine& engine) {
  if (auto* s = engine.system<CutsceneSystem>()) return *s;
  return *engine.addSystem(std::make_unique<CutsceneSystem>(engine));
}

std::shared_ptr<const Cutscene> CutsceneSystem::cutscene(const std::string& path, std::string& error) {
  if (auto it = cutscenes_.find(path); it != cutscenes_.end()) return it->second;
  const std::string shown = engine_.options().assetDisplayName + "/" + path;
  std::string err;
  const Json* j = engine_.assets().json(path, err);
  if (!j) {
    error = shown + ": " + err;
    return nullptr;
  }
  auto c = std::make_shared<Cutscene>();
  c->file = shown;
  std::string first;
  // The parser can report more than one problem; the first is kept, and an empty pointer is shown
  // as "/".
  if (!parseCutscene(*j, *c, [&](const std::string& ptr, const std::string& msg) {
        if (first.empty()) first = shown + ": " + (ptr.empty() ? "/" : ptr) + ": " + msg;
      })) {
    error = first;
    return nullptr;
  }
  // Stored only after a successful parse, so a path that failed is tried again on the next
  // request.
  cutscenes_[path] = c;
  return c;
}

void CutsceneSystem::add(CutsceneDirector& d) { directors_.add(d); }

void CutsceneSystem::remove(CutsceneDirector& d) { directors_.remove(d); }

void CutsceneSystem::directors(float dt) {
  // A snapshot: tracks and end bindings may switch directors on or off.
  directors_.forEachActive([dt](CutsceneDirector& d) { d.advance(dt); });
}

}  // namespace engine
