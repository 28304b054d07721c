#pragma once
// The application's identity on the store: its package identifier and the store's address for
// application pages, one setting (config/app.json) read through the asset store, so the menus,
// the rate-us popup and the ad controller all name the same application and page.
#include <string>

namespace engine {

class AssetStore;

struct AppIdentity {
  std::string packageId;     // the application's package identifier
  std::string storeAddress;  // the store's address for application pages, ending in '/'

  // The application's page on the store: storeAddress + "details?id=" + packageId.
  std::string storePage() const;

  // Reads config/app.json. On a missing or malformed file the error names the file and the
  // setting, and the result keeps empty texts (which the device refuses to open).
  static AppIdentity load(AssetStore& assets, std::string& error);
};

}  // namespace engine
