/*
 * Gives the game a set of callbacks with empty bodies, so a subclass overrides just those it needs
 * and a client can call any of them without asking first.
 */
#pragma once
#include <string>

#include "platform/services/AdTypes.h"

namespace engine {

// Receives the ad client's callbacks, always from inside AdClient::update (the main thread).
// Every callback is optional.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onAdLoaded(AdKind kind, const std::string& unitId) {}
  virtual void onAdLoadFailed(AdKind kind, const std::string& unitId) {}
  virtual void onAdDisplayed(AdKind kind, const std::string& unitId) {}
  virtual void onAdDisplayFailed(AdKind kind, const std::string& unitId) {}
  virtual void onAdClicked(AdKind kind, const std::string& unitId) {}
  virtual void onAdHidden(AdKind kind, const std::string& unitId) {}
  // LocalAdClient sends this right after onAdDisplayed for a full-screen ad, and after onAdLoaded
  // for a view that is shown.
  virtual void onAdRevenuePaid(AdKind kind, const std::string& unitId) {}
  virtual void onAdExpanded(AdKind kind, const std::string& unitId) {}
  virtual void onAdCollapsed(AdKind kind, const std::string& unitId) {}
  // LocalAdClient sends this before onAdHidden.
  virtual void onAdRewardReceived(AdKind kind, const std::string& unitId, const std::string& label,
                                  int amount) {}
};

}  // namespace engine
