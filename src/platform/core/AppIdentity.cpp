/*
 * Fills the identity from one JSON object, taking each setting on its own, so a bad one leaves its
 * own text empty without losing the other.
 */
#include "platform/core/AppIdentity.h"

#include "platform/core/AssetStore.h"

namespace engine {

namespace {
constexpr const char* kFile = "config/app.json";
}

std::string AppIdentity::storePage() const { return storeAddress + "details?id=" + packageId; }

AppIdentity AppIdentity::load(AssetStore& assets, std::string& error) {
  AppIdentity id;
  const nlohmann::json* j = assets.json(kFile, error);
  if (!j) return id;
  if (!j->is_object()) {
    error = std::string(kFile) + ": expected an object of settings";
    return id;
  }
  const struct {
    const char* key;
    std::string AppIdentity::*member;
  } fields[] = {{"packageId", &AppIdentity::packageId}, {"storeAddress", &AppIdentity::storeAddress}};
  for (const auto& f : fields) {
    auto it = j->find(f.key);
    if (it == j->end() || !it->is_string()) {
      error = std::string(kFile) + ": /" + f.key + ": expected a text";
      // Going on to the next setting keeps a good one usable; when both are wrong, error ends up
      // naming only storeAddress, the later one.
      continue;
    }
    id.*f.member = it->get<std::string>();
  }
  return id;
}

}  // namespace engine
