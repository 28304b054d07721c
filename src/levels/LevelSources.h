#pragma once
// A level is one file, levels/<name>.json: its objective and cutscene texts, story text, time
// limit, climate, start pose and, for each mode, its content (handler, routes, cutscenes). The
// level list (levels/levels.json) names the modes and the levels in play order, once. The
// gameplay scene names the list in its "levels" section; when the scene is read, the list fills
// the gameplay controller's per-level fields and containers as an editor would have set them.
// The level selection names it too, and is checked to hold one button per level in each mode.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace levels {

struct LevelList {
  std::vector<std::string> modes;   // in the order of the controller's per-mode containers
  std::vector<std::string> levels;  // names: levels/<name>.json, in level index order
};

// The list at `rel`; false with each fault as a whole line.
bool readLevelList(engine::Engine& engine, const std::string& rel, LevelList& out, std::vector<std::string>& errors);

// The file of a level named in the list.
std::string levelFile(const std::string& name);

// Every missing or malformed piece of one level's source, each naming the level and the piece.
void checkLevelSource(const nlohmann::json& source, const LevelList& list, int index, const std::string& display,
                      std::vector<std::string>& errors);

// Lets scenes name a level list ("levels": "levels/levels.json").
void registerLevelSources(engine::Engine& engine);

}  // namespace levels
