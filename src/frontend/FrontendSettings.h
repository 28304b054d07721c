#pragma once
// The front end's privacy-policy addresses, read from config/frontend.json
// through the asset store, so no address lives in code.
#include <string>

namespace engine {
class Engine;
}

struct FrontendSettings {
  std::string privacyPolicyUrl;        // opened by the main menu's privacy panel
  std::string secondPrivacyPolicyUrl;  // opened by the notice panel's "learn how"

  // Reads config/frontend.json. On a missing or malformed file the error names the file and
  // the setting, and the result keeps empty addresses (which the device refuses to open).
  static FrontendSettings load(engine::Engine& engine, std::string& error);
  // As load(), logging an error with the caller's name instead of returning it.
  static FrontendSettings loadOrLog(engine::Engine& engine, const std::string& caller);
};
