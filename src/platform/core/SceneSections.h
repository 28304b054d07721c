#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace engine {

// Sections of a scene file, besides its objects, that game code turns into objects and fields
// before the scene is built: the gameplay scene names its level list this way, so what each level
// needs is made from that level's own file instead of being copied into the scene by hand.
class SceneSections : public EngineSystem {
 public:
  // `value` is the section's value; `scene` the whole scene file (`sceneFile` as errors name it),
  // to be completed in place. Each error is a whole line naming its file ("assets/levels/x.json: ...").
  using Expand = std::function<void(Engine& engine, const std::string& sceneFile, const nlohmann::json& value,
                                    nlohmann::json& scene, std::vector<std::string>& errors)>;

  static SceneSections& of(Engine& engine);
  void add(const std::string& key, Expand expand) { sections_[key] = std::move(expand); }
  const Expand* find(const std::string& key) const {
    auto it = sections_.find(key);
    return it == sections_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> keys() const;

 private:
  std::map<std::string, Expand> sections_;
};

}  // namespace engine
