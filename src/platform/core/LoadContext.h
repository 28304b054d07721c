#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// What a scene or prefab is being read into: where references resolve, and where errors go.
// Every error names the file, the JSON pointer and what was expected.
class LoadContext {
 public:
  LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  Engine& engine() const { return engine_; }
  const std::string& file() const { return file_; }
  const std::string& currentFile() const { return fileStack_.empty() ? file_ : fileStack_.back(); }
  void error(const std::string& pointer, const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }

  // References are resolved after every object of the file exists. The resolver returns an
  // error text, or an empty string on success.
  void defer(const std::string& pointer, std::function<std::string()> resolver);
  void resolveDeferred();

  // Looks up "/A/B" among the scene's roots (and persistent objects), "./A/B" or "." under the
  // current prefab instance.
  SceneObject* findObject(const std::string& path, SceneObject* prefabRoot) const;
  SceneObject* prefabRoot() const { return prefabRoots_.empty() ? nullptr : prefabRoots_.back(); }
  void pushPrefab(SceneObject* root, std::string file);
  void popPrefab();
  // Roots of the objects being built (the new scene's roots).
  std::vector<SceneObject*> roots;

 private:
  struct Deferred {
    std::string file;
    std::string pointer;
    std::function<std::string()> resolve;
  };
  Engine& engine_;
  std::string file_;
  std::vector<std::string> fileStack_;
  std::vector<SceneObject*> prefabRoots_;
  std::vector<std::string> errors_;
  std::vector<Deferred> deferred_;
};

}  // namespace engine
