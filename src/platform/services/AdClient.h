#pragma once
#include <functional>
#include <string>

#include "platform/services/AdListener.h"
#include "platform/services/AdTypes.h"

namespace engine {

// The game's view of an ad-mediation service. Requests return at once; their outcome arrives
// later through the listener, from inside update(), never from inside the request itself.
class AdClient {
 public:
  virtual ~AdClient() = default;

  virtual void initialise(std::function<void()> onComplete) = 0;

  virtual void createBanner(const std::string& unitId, AdScreenPosition position) = 0;
  virtual void showBanner(const std::string& unitId) = 0;
  virtual void hideBanner(const std::string& unitId) = 0;
  virtual void destroyBanner(const std::string& unitId) = 0;

  virtual void createMRec(const std::string& unitId, AdScreenPosition position) = 0;
  virtual void showMRec(const std::string& unitId) = 0;
  virtual void hideMRec(const std::string& unitId) = 0;
  virtual void destroyMRec(const std::string& unitId) = 0;
  virtual void startMRecAutoRefresh(const std::string& unitId) = 0;
  virtual void stopMRecAutoRefresh(const std::string& unitId) = 0;
  virtual void loadNewMRec(const std::string& unitId) = 0;

  // Interstitial, rewarded and app-open ads.
  virtual void load(AdKind kind, const std::string& unitId) = 0;
  virtual bool isReady(AdKind kind, const std::string& unitId) const = 0;
  virtual void show(AdKind kind, const std::string& unitId) = 0;

  // Not owned; null stops the callbacks.
  virtual void setListener(AdListener* listener) = 0;

  // Called once per frame with the real (unscaled) time since start.
  virtual void update(double realSeconds) = 0;

  // For the renderer: whether a banner / medium rectangle with a loaded creative is on screen,
  // and where.
  virtual bool bannerVisible() const = 0;
  virtual bool mrecVisible() const = 0;
  virtual AdScreenPosition bannerPosition() const = 0;
  virtual AdScreenPosition mrecPosition() const = 0;
};

}  // namespace engine
