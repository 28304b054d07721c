#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class LoadContext;
class SceneObject;

// Builds scene objects from scene and prefab files. What it builds is not live: the engine
// adopts it, and only then do the objects' hooks run.
class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  // assets/scenes/<name>.json. False with every error (file, JSON pointer, what was expected).
  bool buildScene(const std::string& sceneName, std::vector<std::unique_ptr<SceneObject>>& out,
                  std::vector<std::string>& errors);
  bool buildSceneFile(const std::string& relativeFile, std::vector<std::unique_ptr<SceneObject>>& out,
                      std::vector<std::string>& errors);
  // A prefab as a free object; errors are logged and give nullptr.
  std::unique_ptr<SceneObject> buildPrefab(const std::string& relativeFile);
  bool buildPrefabFile(const std::string& relativeFile, std::unique_ptr<SceneObject>& out, std::vector<std::string>& errors);

 private:
  std::string display(const std::string& relative) const;
  bool readSceneFile(const std::string& relativeFile, std::vector<std::unique_ptr<SceneObject>>& out,
                     std::vector<std::string>& errors);
  bool readPrefabFile(const std::string& relativeFile, std::unique_ptr<SceneObject>& out, std::vector<std::string>& errors);
  // Runs `read`; a reader fault that throws refuses the file with a message instead of ending the game.
  bool guarded(const std::string& relativeFile, std::vector<std::string>& errors, const std::function<bool()>& read) const;
  std::unique_ptr<SceneObject> buildObject(const nlohmann::json& j, const std::string& ptr, LoadContext& ctx, int depth);
  bool fill(SceneObject& o, const nlohmann::json& j, const std::string& ptr, LoadContext& ctx, int depth);
  void readComponents(SceneObject& o, const nlohmann::json& list, const std::string& ptr, LoadContext& ctx);
  void readFields(SceneObject& o, void* instance, const class TypeInfoBase& t, const nlohmann::json& fields,
                  const std::string& ptr, LoadContext& ctx);
  Engine& engine_;
};

}  // namespace engine
