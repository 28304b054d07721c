/*
 * Looks up two address settings in a JSON object and copies them into a struct. A bad entry is
 * skipped, so one wrong setting does not cost the other. Callers either take the error text from
 * load() or let loadOrLog() write it to the log under their name.
 */
#include "frontend/FrontendSettings.h"

#include "platform/core/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kFile = "config/frontend.json";
}

FrontendSettings FrontendSettings::load(engine::Engine& engine, std::string& error) {
  FrontendSettings s;
  const nlohmann::json* j = engine.assets().json(kFile, error);
  if (!j) return s;
  if (!j->is_object()) {
    error = std::string(kFile) + ": expected an object of settings";
    return s;
  }
  const struct {
    const char* key;
    std::string FrontendSettings::*member;
  } fields[] = {{"privacyPolicyUrl", &FrontendSettings::privacyPolicyUrl},
                {"secondPrivacyPolicyUrl", &FrontendSettings::secondPrivacyPolicyUrl}};
  for (const auto& f : fields) {
    auto it = j->find(f.key);
    if (it == j->end() || !it->is_string()) {
      // A later bad key overwrites this text, so with both settings wrong the error names just
      // secondPrivacyPolicyUrl.
      error = std::string(kFile) + ": /" + f.key + ": expected a text";
      continue;
    }
    s.*f.member = it->get<std::string>();
  }
  return s;
}

FrontendSettings FrontendSettings::loadOrLog(engine::Engine& engine, const std::string& caller) {
  std::string error;
  FrontendSettings s = load(engine, error);
  if (!error.empty()) engine::logError(caller + ": " + error);
  return s;
}
