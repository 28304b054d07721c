/*
 * Copies texts from a JSON settings file into those of the caller's strings that are still empty;
 * problems are logged and leave the strings unchanged.
 */
#include "services/ServiceSettings.h"

#include "platform/core/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void fillFromServiceSettings(engine::Engine& engine, const std::string& file,
                             std::initializer_list<std::pair<const char*, std::string*>> fields, const char* who) {
  bool wanted = false;
  for (auto& [key, field] : fields) wanted = wanted || field->empty();
  // With nothing to fill, the file isn't read, so its absence causes no warning.
  if (!wanted) return;
  std::string error;
  const nlohmann::json* json = engine.assets().json(file, error);
  if (!json || !json->is_object()) {
    engine::logWarning(std::string(who) + ": no service settings: " +
                       (error.empty() ? file + " is missing or not an object" : error));
    return;
  }
  for (auto& [key, field] : fields) {
    if (!field->empty()) continue;
    const auto it = json->find(key);
    // A missing key is skipped silently; only a value of the wrong type is logged.
    if (it == json->end()) continue;
    if (it->is_string())
      *field = it->get<std::string>();
    else
      engine::logWarning(file + ": /" + key + ": expected a text, found " + std::string(it->type_name()));
  }
}
