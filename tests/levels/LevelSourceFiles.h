#pragma once
// The game's level list and level files, read as plain JSON: tests compare what the game shows
// with what a level's own file says, without going through the code that reads them.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"

namespace levels_test {

inline nlohmann::json assetJson(const std::string& rel) {
  std::ifstream in(defaultAssetDir() / rel);
  return nlohmann::json::parse(in, nullptr, false);
}

struct LevelSourceList {
  std::vector<std::string> modes, levels;
};

inline const LevelSourceList& levelSourceList() {
  static const LevelSourceList list = [] {
    const auto j = assetJson("levels/levels.json");
    LevelSourceList l;
    if (j.is_object()) {
      l.modes = j.value("modes", std::vector<std::string>{});
      l.levels = j.value("levels", std::vector<std::string>{});
    }
    return l;
  }();
  return list;
}

inline nlohmann::json levelSource(int index) { return assetJson("levels/" + levelSourceList().levels.at(index) + ".json"); }

}  // namespace levels_test
