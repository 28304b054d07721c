/*
 * Wraps an AdClient and writes a line to the sink for the traffic worth following in both
 * directions. Calls from the game are written and then passed to the inner client; the inner
 * client's events arrive here because this object registers as its listener, and are written and
 * then passed to listener_. Writing comes before forwarding, so the trace keeps cause before
 * effect even when a call triggers another at once. The inner client is held by reference and must
 * outlive this object.
 */
#include "platform/services/TracingAdClient.h"

#include <fmt/format.h>

namespace engine {

// Takes over the inner client's listener slot. The game must therefore listen on this object:
// setting a listener on the inner client directly would cut off both the trace and the forwarding.
TracingAdClient::TracingAdClient(AdClient& inner, std::function<void(const std::string&)> sink,
                                 bool withUnitIds)
    : inner_(inner), sink_(std::move(sink)), withUnitIds_(withUnitIds) {
  inner_.setListener(this);
}

// Clears the slot so that the inner client is not left with a pointer to a destroyed listener.
TracingAdClient::~TracingAdClient() { inner_.setListener(nullptr); }

// Gives lines such as "ad request interstitial", with the unit id added at the end if withUnitIds_
// is set and the id is not empty. An empty sink turns tracing off while calls are still forwarded.
void TracingAdClient::write(std::string_view action, AdKind kind, const std::string& unitId) const {
  if (!sink_) return;
  if (withUnitIds_ && !unitId.empty()) {
    sink_(fmt::format("ad {} {} {}", action, adKindName(kind), unitId));
  } else {
    sink_(fmt::format("ad {} {}", action, adKindName(kind)));
  }
}

void TracingAdClient::initialise(std::function<void()> onComplete) {
  if (sink_) sink_("ad init");
  // The game's callback is wrapped so that "ad initialised" is written before the game reacts. The
  // wrapper captures this, so the decorator must still exist when initialisation completes.
  inner_.initialise([this, onComplete = std::move(onComplete)] {
    if (sink_) sink_("ad initialised");
    if (onComplete) onComplete();
  });
}

// A view loads when it is created: that is its request.
void TracingAdClient::createBanner(const std::string& unitId, AdScreenPosition position) {
  write("request", AdKind::Banner, unitId);
  inner_.createBanner(unitId, position);
}
void TracingAdClient::showBanner(const std::string& unitId) {
  write("show", AdKind::Banner, unitId);
  inner_.showBanner(unitId);
}
void TracingAdClient::hideBanner(const std::string& unitId) {
  write("hide", AdKind::Banner, unitId);
  inner_.hideBanner(unitId);
}
void TracingAdClient::destroyBanner(const std::string& unitId) {
  write("destroy", AdKind::Banner, unitId);
  inner_.destroyBanner(unitId);
}

void TracingAdClient::createMRec(const std::string& unitId, AdScreenPosition position) {
  write("request", AdKind::MRec, unitId);
  inner_.createMRec(unitId, position);
}
void TracingAdClient::showMRec(const std::string& unitId) {
  write("show", AdKind::MRec, unitId);
  inner_.showMRec(unitId);
}
void TracingAdClient::hideMRec(const std::string& unitId) {
  write("hide", AdKind::MRec, unitId);
  inner_.hideMRec(unitId);
}
void TracingAdClient::destroyMRec(const std::string& unitId) {
  write("destroy", AdKind::MRec, unitId);
  inner_.destroyMRec(unitId);
}
// Starting and stopping auto refresh is forwarded without a line; load results that the inner
// client reports through the listener are still traced.
void TracingAdClient::startMRecAutoRefresh(const std::string& unitId) {
  inner_.startMRecAutoRefresh(unitId);
}
void TracingAdClient::stopMRecAutoRefresh(const std::string& unitId) {
  inner_.stopMRecAutoRefresh(unitId);
}
// An explicit reload is written as a request, the same word that createMRec uses.
void TracingAdClient::loadNewMRec(const std::string& unitId) {
  write("request", AdKind::MRec, unitId);
  inner_.loadNewMRec(unitId);
}

void TracingAdClient::load(AdKind kind, const std::string& unitId) {
  write("request", kind, unitId);
  inner_.load(kind, unitId);
}
// A query changes nothing, so it is answered by the inner client and leaves no line.
bool TracingAdClient::isReady(AdKind kind, const std::string& unitId) const {
  return inner_.isReady(kind, unitId);
}
void TracingAdClient::show(AdKind kind, const std::string& unitId) {
  write("show", kind, unitId);
  inner_.show(kind, unitId);
}

void TracingAdClient::update(double realSeconds) { inner_.update(realSeconds); }

// The line is written first, so if the listener answers by calling show, the trace reads "loaded"
// and then "show". listener_ may be null, in which case the event is traced and goes no further.
void TracingAdClient::onAdLoaded(AdKind kind, const std::string& unitId) {
  write("loaded", kind, unitId);
  if (listener_) listener_->onAdLoaded(kind, unitId);
}
void TracingAdClient::onAdLoadFailed(AdKind kind, const std::string& unitId) {
  write("load-failed", kind, unitId);
  if (listener_) listener_->onAdLoadFailed(kind, unitId);
}
// "display" marks the ad client's report that the ad is up, while "show" marks the game's demand
// for it; a show that fails is followed by "display-failed" instead.
void TracingAdClient::onAdDisplayed(AdKind kind, const std::string& unitId) {
  write("display", kind, unitId);
  if (listener_) listener_->onAdDisplayed(kind, unitId);
}
void TracingAdClient::onAdDisplayFailed(AdKind kind, const std::string& unitId) {
  write("display-failed", kind, unitId);
  if (listener_) listener_->onAdDisplayFailed(kind, unitId);
}
// A full-screen ad going away was closed (by the player, or at its end): "hide" is kept for the
// views the game itself hides.
void TracingAdClient::onAdHidden(AdKind kind, const std::string& unitId) {
  write("closed", kind, unitId);
  if (listener_) listener_->onAdHidden(kind, unitId);
}
// The label and amount reach the listener but not the trace, which records just that a reward came
// for this kind.
void TracingAdClient::onAdRewardReceived(AdKind kind, const std::string& unitId,
                                         const std::string& label, int amount) {
  write("reward", kind, unitId);
  if (listener_) listener_->onAdRewardReceived(kind, unitId, label, amount);
}
// Clicks, revenue and banner expansion are not part of the trace: they would only add noise.
void TracingAdClient::onAdClicked(AdKind kind, const std::string& unitId) {
  if (listener_) listener_->onAdClicked(kind, unitId);
}
void TracingAdClient::onAdRevenuePaid(AdKind kind, const std::string& unitId) {
  if (listener_) listener_->onAdRevenuePaid(kind, unitId);
}
void TracingAdClient::onAdExpanded(AdKind kind, const std::string& unitId) {
  if (listener_) listener_->onAdExpanded(kind, unitId);
}
void TracingAdClient::onAdCollapsed(AdKind kind, const std::string& unitId) {
  if (listener_) listener_->onAdCollapsed(kind, unitId);
}

}  // namespace engine
