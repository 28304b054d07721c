#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "platform/services/AdTypes.h"

namespace engine {

// How the local house-ad client behaves. Times are real seconds. Arrays are indexed by
// adKindIndex(kind); durations only matter for full-screen kinds.
struct LocalAdSettings {
  // Chance that a load succeeds, 0..1. House ads always fill unless told otherwise.
  std::array<double, kAdKindCount> fillRate{1.0, 1.0, 1.0, 1.0, 1.0};
  double initLatency = 0.5;
  double loadLatency = 1.0;
  // How long a shown full-screen ad stays up before it is hidden.
  std::array<double, kAdKindCount> duration{0.0, 0.0, 5.0, 15.0, 3.0};
  // Banner and medium-rectangle views load a new creative this often.
  double refreshInterval = 30.0;
  // A kind flagged here fails every show with a display failure (a broken network to test with).
  std::array<bool, kAdKindCount> failDisplay{false, false, false, false, false};
  // What a rewarded ad watched to the end grants.
  std::string rewardLabel = "reward";
  int rewardAmount = 1;
};

// Reads ads.json. A missing file gives the defaults and no error; a bad one gives the defaults
// and sets `error` to the file, the place in it and what was expected. Format:
//   { "fillRate": { "interstitial": 0.5, ... }, "initLatency": 0.5, "loadLatency": 1,
//     "duration": { "rewarded": 15, ... }, "refreshInterval": 30,
//     "failDisplay": { "app-open": true, ... }, "reward": { "label": "fish", "amount": 3 } }
// Every key is optional; kinds use their lower-case names (banner, mrec, interstitial, rewarded,
// app-open).
LocalAdSettings readLocalAdSettings(const std::filesystem::path& adsJson, std::string& error);

}  // namespace engine
