/*
 * Creates the section registry on an engine the first time it is asked for, and lists its keys in
 * sorted order.
 */
#include "platform/core/SceneSections.h"

namespace engine {

SceneSections& SceneSections::of(Engine& engine) {
  if (auto* s = engine.system<SceneSections>()) return *s;
  return *engine.addSystem(std::make_unique<SceneSections>());
}

std::vector<std::string> SceneSections::keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : sections_) out.push_back(k);
  return out;
}

}  // namespace engine
