/*
 * Fills a scene from a level list and one JSON file per level. Registration ties the scene's
 * "levels" section to expand, which reads the list and then either checks the level selection's
 * buttons or builds gameManager's records, stories, level roots and start markers. Problems are
 * collected as texts in a shared list, so one run can report many, and the results are written
 * into the scene only if none were added. Modes and levels are matched by position, so the order
 * of the list decides which container and number each one gets.
 */
#include "levels/LevelSources.h"

#include <algorithm>
#include <set>

#include "platform/core/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonNumbers.h"
#include "platform/core/SceneSections.h"

namespace levels {

namespace {
using Json = nlohmann::json;

std::string shown(engine::Engine& e, const std::string& rel) { return e.options().assetDisplayName + "/" + rel; }

// Accepts a non-empty array of non-empty, distinct strings. Inserting a repeat into the set
// reports false, so ["a", "a"] is refused.
bool isNames(const Json& v) {
  if (!v.is_array() || v.empty()) return false;
  std::set<std::string> seen;
  for (auto& n : v)
    if (!n.is_string() || n.get<std::string>().empty() || !seen.insert(n.get<std::string>()).second) return false;
  return true;
}

// Position is required and rotation optional; any other key fails. The numbers read into xyz are
// thrown away, since only their form matters here.
bool isPose(const Json& v) {
  if (!v.is_object() || !v.contains("position")) return false;
  float xyz[3];
  for (auto& [key, value] : v.items())
    if ((key != "position" && key != "rotation") || !engine::jsonFloats(value, xyz, 3)) return false;
  return true;
}

// An objective is a text, the same text in each device's words, or null (the handler writes none).
bool isObjective(const Json& v) {
  if (v.is_null() || v.is_string()) return true;
  // In the per-device form "touch" must be present; the other three devices may be left out.
  if (!v.is_object() || !v.contains("touch")) return false;
  for (auto& [key, value] : v.items())
    if ((key != "touch" && key != "mouse" && key != "keyboard" && key != "gamepad") || !value.is_string()) return false;
  return true;
}

// A scene root or child by its path of names ("/Modes/Mode_0"), among the scene file's objects.
Json* objectAt(Json& scene, const std::string& path) {
  Json* list = &scene["objects"];
  Json* found = nullptr;
  // Starts at 1 to skip the leading slash. For "/Modes/Mode_0" the first end is 6, giving "Modes";
  // the next search finds no slash, so end is capped at the length 13, giving "Mode_0", and at
  // becomes 14, which ends the walk.
  std::size_t at = 1;
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string name = path.substr(at, end - at);
    // Cleared at each step so that a missing name cannot return its parent. The scan runs on after
    // a match, so the last of several siblings with the same name wins.
    found = nullptr;
    if (list->is_array())
      for (auto& o : *list)
        if (o.is_object() && o.value("name", "") == name) found = &o;
    if (!found) return nullptr;
    at = end + 1;
    // Leaves before asking for children, because the last object on the path need not have any.
    if (at > path.size()) break;
    if (!found->contains("children")) return nullptr;
    list = &(*found)["children"];
  }
  return found;
}

// Searches the whole object tree with a stack of child lists and returns the fields of the first
// matching component it meets, or null. The pointer leads into the scene itself, so writing
// through it changes the scene.
Json* componentFields(Json& scene, const std::string& type) {
  std::vector<Json*> open{&scene["objects"]};
  while (!open.empty()) {
    Json* list = open.back();
    open.pop_back();
    if (!list->is_array()) continue;
    for (auto& o : *list) {
      if (!o.is_object()) continue;
      if (o.contains("components") && o["components"].is_array())
        for (auto& c : o["components"])
          if (c.is_object() && c.value("type", "") == type) return &c["fields"];
      if (o.contains("children")) open.push_back(&o["children"]);
    }
  }
  return nullptr;
}

// The level selection keeps its buttons as laid out, one container per mode and one button per
// level in each, in level order (levelManager takes a container's children as the level buttons).
void checkLevelSelection(const Json& fields, Json& scene, const LevelList& list, const std::string& sceneFile,
                         const std::string& listFile, std::vector<std::string>& errors) {
  for (const char* perMode : {"ModeContainer", "LevelBtnsContainer"}) {
    // A missing entry becomes an empty array, which fails the count below because a list that was
    // read has at least one mode.
    const Json& paths = fields.contains(perMode) ? fields[perMode] : Json::array();
    if (!paths.is_array() || paths.size() != list.modes.size()) {
      errors.push_back(sceneFile + ": levelManager's " + perMode + " needs one entry per mode of " + listFile + " (" +
                       std::to_string(list.modes.size()) + ")");
      continue;
    }
    // ModeContainer is only counted; its paths are not looked up.
    if (std::string(perMode) != "LevelBtnsContainer") continue;
    for (auto& p : paths) {
      Json* o = p.is_string() ? objectAt(scene, p.get<std::string>()) : nullptr;
      if (!o) {
        errors.push_back(sceneFile + ": levelManager's LevelBtnsContainer names " + p.dump() + ", which is no object of the scene");
        continue;
      }
      // With 2 modes and 5 levels, both path lists need 2 entries and each container named here
      // needs 5 children. An object without a children array counts as 0 buttons.
      const std::size_t buttons = o->contains("children") && (*o)["children"].is_array() ? (*o)["children"].size() : 0;
      if (buttons != list.levels.size())
        errors.push_back(sceneFile + ": " + p.get<std::string>() + " holds " + std::to_string(buttons) + " level buttons; " + listFile +
                         " names " + std::to_string(list.levels.size()) + " levels (one button each, in their order)");
    }
  }
}

// The fields of the level's LevelTexts, which its handler writes when it starts.
Json textFields(const Json& source) {
  // The source must have passed checkLevelSource first, since looking up a key in a constant JSON
  // object requires that the key exists.
  const Json& objective = source["objective"];
  // The two flags keep "no text at all" apart from an empty text.
  Json f = {{"hasObjective", !objective.is_null()}, {"hasCutsceneLine", source.contains("cutsceneLine")}};
  // A plain text fills Touch alone; the other devices get no field.
  if (objective.is_string()) f["Touch"] = objective;
  if (objective.is_object())
    for (const char* device : {"Touch", "Mouse", "Keyboard", "Gamepad"}) {
      std::string key = device;
      key[0] = char(key[0] - 'A' + 'a');  // "touch" in the file
      if (objective.contains(key)) f[device] = objective[key];
    }
  if (source.contains("cutsceneLine")) f["cutsceneLine"] = source["cutsceneLine"];
  return f;
}

// The section's value is the path of the level list. A scene with a gameManager is filled, one
// with only a levelManager is checked, and one with neither is an error.
void expand(engine::Engine& e, const std::string& sceneFile, const Json& value, Json& scene, std::vector<std::string>& errors) {
  if (!value.is_string()) {
    errors.push_back(sceneFile + ": /levels: expected the level list's file (\"levels/levels.json\")");
    return;
  }
  LevelList list;
  if (!readLevelList(e, value.get<std::string>(), list, errors)) return;
  Json* fields = componentFields(scene, "gameManager");
  if (!fields) {
    if (Json* selection = componentFields(scene, "levelManager"))
      return checkLevelSelection(*selection, scene, list, sceneFile, value.get<std::string>(), errors);
    errors.push_back(sceneFile + ": names a level list but has no gameManager to fill nor levelManager to check");
    return;
  }
  // The list may already hold errors from elsewhere, so success means that it has not grown since
  // this point.
  const std::size_t errorsBefore = errors.size();
  for (const char* filled : {"AllLevelsData", "StoryTxt"})
    if (fields->contains(filled))
      errors.push_back(sceneFile + ": gameManager's " + filled + " comes from the level files; the scene sets it too");
  // One container of each kind per mode, in the list's order.
  std::vector<Json*> roots, starts;
  // Objects from ModeContainer collect in roots and those from ModePositionContainer in starts,
  // both in mode order, as pointers for the final writes. EnvContainer is only counted.
  for (const char* perMode : {"ModeContainer", "ModePositionContainer", "EnvContainer"}) {
    const Json& paths = fields->contains(perMode) ? (*fields)[perMode] : Json::array();
    if (!paths.is_array() || paths.size() != list.modes.size()) {
      errors.push_back(sceneFile + ": gameManager's " + perMode + " needs one entry per mode of " + value.get<std::string>() + " (" +
                       std::to_string(list.modes.size()) + ")");
      continue;
    }
    if (std::string(perMode) == "EnvContainer") continue;
    for (auto& p : paths) {
      Json* o = p.is_string() ? objectAt(scene, p.get<std::string>()) : nullptr;
      if (!o) {
        errors.push_back(sceneFile + ": gameManager's " + perMode + " names " + p.dump() + ", which is no object of the scene");
        continue;
      }
      // The final step replaces the children outright, so objects placed there by hand would be
      // lost. An empty list is accepted.
      if (o->contains("children") && !(*o)["children"].empty())
        errors.push_back(sceneFile + ": " + p.get<std::string>() + " has children of its own; they come from the level files");
      (std::string(perMode) == "ModeContainer" ? roots : starts).push_back(o);
    }
  }
  Json records = Json::array(), stories = Json::array();
  // One array per mode, each receiving one entry per level.
  std::vector<Json> levelRoots(list.modes.size(), Json::array()), markers(list.modes.size(), Json::array());
  for (std::size_t i = 0; i < list.levels.size(); ++i) {
    const std::string rel = levelFile(list.levels[i]);
    std::string err;
    const Json* source = e.assets().json(rel, err);
    if (!source) {
      errors.push_back(shown(e, value.get<std::string>()) + ": level " + std::to_string(i + 1) + " (" + list.levels[i] +
                       ") cannot be read: " + err);
      continue;
    }
    const std::size_t before = errors.size();
    checkLevelSource(*source, list, int(i), shown(e, rel), errors);
    // Beyond this line the required pieces exist and have the right form, so the lookups below
    // cannot miss a key. A faulty level is skipped and the loop goes on, so later levels are still
    // checked.
    if (errors.size() != before) continue;
    // A null limit gives false with 0 seconds; a limit of 90 gives true with 90.
    const Json& limit = (*source)["timeLimit"];
    records.push_back({{"IfLevelConsistTime", !limit.is_null()},
                       {"LevelsTime", limit.is_null() ? 0.0 : limit.get<double>()},
                       {"ClimateNum", (*source)["climate"]}});
    stories.push_back((*source)["story"]);
    // Numbering starts at 1, so the list's first level becomes Level_1 and Start_1.
    const std::string name = std::to_string(i + 1);
    const Json texts = {{"type", "LevelTexts"}, {"fields", textFields(*source)}};
    for (std::size_t m = 0; m < list.modes.size(); ++m) {
      const Json& mode = (*source)["modes"][list.modes[m]];
      // The content is not copied: the entry refers to its place in the level's file, starts
      // inactive and carries the level's texts as a component.
      levelRoots[m].push_back({{"prefab", rel + "#/modes/" + list.modes[m] + "/content"},
                               {"name", "Level_" + name},
                               {"active", false},
                               {"components", Json::array({texts})}});
      // A mode's own start replaces the level's start as a whole. If it has no rotation, the
      // level's rotation is not borrowed.
      Json marker = mode.contains("start") ? mode["start"] : (*source)["start"];
      marker["name"] = "Start_" + name;
      markers[m].push_back(marker);
    }
  }
  // Any new error leaves the containers and both gameManager fields unfilled. The two size tests
  // keep the indexing by mode below within range.
  if (errors.size() != errorsBefore || roots.size() != list.modes.size() || starts.size() != list.modes.size()) return;
  for (std::size_t m = 0; m < list.modes.size(); ++m) {
    (*roots[m])["children"] = levelRoots[m];
    (*starts[m])["children"] = markers[m];
  }
  (*fields)["AllLevelsData"] = records;
  (*fields)["StoryTxt"] = stories;
}
}  // namespace

// For example, "cave" becomes "levels/cave.json".
std::string levelFile(const std::string& name) { return "levels/" + name + ".json"; }

// Fills out only after the whole list has passed, so a false result leaves it as the caller had
// it.
bool readLevelList(engine::Engine& e, const std::string& rel, LevelList& out, std::vector<std::string>& errors) {
  std::string err;
  const Json* j = e.assets().json(rel, err);
  if (!j) {
    errors.push_back(shown(e, rel) + ": the level list cannot be read: " + err);
    return false;
  }
  const std::size_t before = errors.size();
  if (!j->is_object()) {
    errors.push_back(shown(e, rel) + ": expected {\"modes\": [names], \"levels\": [names]}");
    return false;
  }
  // Unknown keys and faulty name lists are gathered together before giving up. A "comment" is
  // allowed with any content.
  for (auto& [key, v] : j->items())
    if (key != "modes" && key != "levels" && key != "comment")
      errors.push_back(shown(e, rel) + ": /" + key + ": unknown setting of the level list; known: comment, levels, modes");
  for (const char* key : {"modes", "levels"})
    if (!j->contains(key) || !isNames((*j)[key]))
      errors.push_back(shown(e, rel) + ": /" + key + ": expected a list of different names, at least one");
  if (errors.size() != before) return false;
  out.modes = (*j)["modes"].get<std::vector<std::string>>();
  out.levels = (*j)["levels"].get<std::vector<std::string>>();
  return true;
}

// The index counts from 0 and must lie within list.levels, while messages count from 1. There is
// no result value: the caller compares the number of errors before and after.
void checkLevelSource(const Json& source, const LevelList& list, int index, const std::string& display,
                      std::vector<std::string>& errors) {
  const std::string level = display + ": level " + std::to_string(index + 1) + " (" + list.levels[index] + ")";
  if (!source.is_object()) {
    errors.push_back(level + ": expected a level object");
    return;
  }
  // One table drives both the search for unknown keys and the check of each piece. A new piece
  // needs a row here and its name in the unknown-piece message, which is written out separately.
  struct Piece {
    const char* key;
    const char* what;
    bool (*fits)(const Json&);
    bool required;
  };
  static const Piece pieces[] = {
      {"comment", "a text", [](const Json& v) { return v.is_string(); }, false},
      {"objective", "its objective: a text, {\"touch\", \"mouse\", \"keyboard\", \"gamepad\"} texts, or null", isObjective, true},
      {"cutsceneLine", "its cutscene line: a text", [](const Json& v) { return v.is_string(); }, false},
      {"story", "its story text", [](const Json& v) { return v.is_string(); }, true},
      {"timeLimit", "its time limit: seconds above 0, or null for none",
       [](const Json& v) { return v.is_null() || (engine::jsonFloat(v) && *engine::jsonFloat(v) > 0); }, true},
      {"climate", "its climate number", [](const Json& v) { return engine::jsonInt(v).has_value(); }, true},
      {"start", "its start: {\"position\": [x, y, z], \"rotation\": [x, y, z]}", isPose, true},
      {"modes", "its content for each mode", [](const Json& v) { return v.is_object(); }, true},
  };
  for (auto& [key, v] : source.items()) {
    bool known = false;
    for (auto& p : pieces) known = known || key == p.key;
    if (!known) errors.push_back(level + ": /" + key + ": unknown piece; known: comment, objective, cutsceneLine, story, timeLimit, climate, start, modes");
  }
  for (auto& p : pieces) {
    // Missing and null are different: objective and timeLimit may be null but must still be
    // present.
    if (!source.contains(p.key)) {
      if (p.required) errors.push_back(level + " has no \"" + p.key + "\": " + p.what);
    } else if (!p.fits(source[p.key])) {
      errors.push_back(level + ": /" + p.key + ": expected " + p.what + ", found " + source[p.key].dump());
    }
  }
  // A missing or wrongly typed "modes" has already been reported by the table check, and there is
  // nothing further to walk through.
  if (!source.contains("modes") || !source["modes"].is_object()) return;
  const Json& modes = source["modes"];
  // Goes from the list to the file, so that each listed mode has content; the last loop goes from
  // the file to the list and catches modes that the list does not name.
  for (auto& mode : list.modes) {
    if (!modes.contains(mode)) {
      errors.push_back(level + " has no content for mode \"" + mode + "\" (/modes/" + mode + ")");
      continue;
    }
    const Json& m = modes[mode];
    if (!m.is_object() || !m.contains("content") || !m["content"].is_object())
      errors.push_back(level + ": /modes/" + mode + " has no \"content\": the level's objects in that mode");
    if (m.is_object() && m.contains("start") && !isPose(m["start"]))
      errors.push_back(level + ": /modes/" + mode + "/start: expected {\"position\": [x, y, z], \"rotation\": [x, y, z]}");
    if (m.is_object())
      for (auto& [key, v] : m.items())
        if (key != "content" && key != "start") errors.push_back(level + ": /modes/" + mode + "/" + key + ": unknown piece; known: content, start");
  }
  for (auto& [key, v] : modes.items())
    if (std::find(list.modes.begin(), list.modes.end(), key) == list.modes.end())
      errors.push_back(level + ": /modes/" + key + ": no such mode in the level list");
}

// expand is private to this file, so this registration is how the scene sections reach it.
void registerLevelSources(engine::Engine& engine) { engine::SceneSections::of(engine).add("levels", expand); }

}  // namespace levels
