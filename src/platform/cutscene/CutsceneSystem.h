#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/LiveList.h"
#include "platform/cutscene/Cutscene.h"

namespace engine {

class CutsceneDirector;

// Advances the playing cutscene directors in scaled time and keeps the parsed cutscene files.
class CutsceneSystem : public EngineSystem {
 public:
  explicit CutsceneSystem(Engine& engine) : engine_(engine) {}
  // The engine's cutscene system, added the first time it is needed.
  static CutsceneSystem& of(Engine& engine);

  // A cutscene file such as "cutscenes/demo_cutscene.json", parsed once. Null with an error
  // naming the file and the JSON pointer when it is missing or wrong.
  std::shared_ptr<const Cutscene> cutscene(const std::string& path, std::string& error);

  void add(CutsceneDirector& d);
  void remove(CutsceneDirector& d);
  void directors(float dt) override;
  Share share() const override { return Share::Animation; }

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<const Cutscene>> cutscenes_;
  LiveList<CutsceneDirector> directors_;
};

}  // namespace engine
