/*
 * Simulates an ad service with a queue of timed closures. Requests change state and queue their
 * outcome through schedule(); update() moves the clock on, takes out what is due and runs it, and
 * those closures call the listener and may queue more. Views, full-screen slots and the one ad
 * being shown are kept apart, and ids tell whether a queued view load or finish still counts.
 * Whether a load fills is drawn when it is requested, but the network is tested when it lands. A
 * callback may replace or clear the listener, so it is tested again before a further call.
 */
#include "platform/services/LocalAdClient.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Frame times are sums of 1/60 s steps; a due time must not slip a frame through rounding.
constexpr double kTimeSlack = 1e-9;
}  // namespace

LocalAdClient::LocalAdClient(LocalAdSettings settings, std::mt19937 rng, Reachable reachable)
    : settings_(std::move(settings)), rng_(rng), reachable_(std::move(reachable)) {}

LocalAdClient::LocalAdClient(LocalAdSettings settings, std::uint32_t seed, Reachable reachable)
    : LocalAdClient(std::move(settings), std::mt19937(seed), std::move(reachable)) {}

LocalAdSettings LocalAdClient::loadAdSettings(const std::filesystem::path& adsJson,
                                              std::string& error) {
  return readLocalAdSettings(adsJson, error);
}

// The delay counts from the time of the last update, not from the moment of the call. The order
// number separates entries due at the same time, so they are delivered as they were requested.
void LocalAdClient::schedule(double delay, std::function<void()> deliver) {
  pending_.push_back(Pending{now_ + delay, nextOrder_++, std::move(deliver)});
}

bool LocalAdClient::drawFill(AdKind kind) {
  // 24 high bits to a fraction in [0, 1): the same on every standard library, unlike the
  // distributions, so replays agree across platforms.
  const double r = static_cast<double>(rng_() >> 8) / 16777216.0;
  // The strict comparison makes both ends exact: r is at most 16777215/16777216, so a rate of 1
  // always fills, and at least 0, so a rate of 0 never does.
  return r < settings_.fillRate[adKindIndex(kind)];
}

void LocalAdClient::update(double realSeconds) {
  // The clock never runs backwards; an earlier time leaves it where it is.
  now_ = std::max(now_, realSeconds);
  // Take out what is due first: whatever the callbacks request now lands in a later update.
  std::vector<Pending> due;
  auto firstLater = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return p.due <= now_ + kTimeSlack;
  });
  due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
  pending_.erase(pending_.begin(), firstLater);
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    // A long frame can cover several entries: those due at 2.0 and 1.5 are delivered with 1.5
    // first, whichever was requested first.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // The entries now live in `due`, so callbacks can add to pending_ without disturbing this loop.
  for (Pending& p : due) p.deliver();
}

void LocalAdClient::initialise(std::function<void()> onComplete) {
  if (!online()) return;  // the caller asks again once it sees the network
  schedule(settings_.initLatency, [this, onComplete = std::move(onComplete)] {
    initialised_ = true;
    if (onComplete) onComplete();
  });
}

// --- banner and medium-rectangle views

LocalAdClient::View* LocalAdClient::findView(AdKind kind, const std::string& unitId,
                                             const char* action) {
  Views& all = views(kind);
  auto it = all.find(unitId);
  if (it == all.end()) {
    logWarning(fmt::format("ads: {} {} \"{}\": no such view (create it first)", action,
                           adKindName(kind), unitId));
    return nullptr;
  }
  // A std::map does not move its entries, so the pointer holds while other views come and go,
  // until this one is destroyed.
  return &it->second;
}

void LocalAdClient::createView(AdKind kind, const std::string& unitId, AdScreenPosition position) {
  Views& all = views(kind);
  if (auto it = all.find(unitId); it != all.end()) {
    // Creating again only moves it: its creative and refresh timer stand.
    it->second.position = position;
    return;
  }
  // A new view starts hidden with auto refresh on, and its first load is requested at once,
  // without waiting for it to be shown.
  all[unitId].position = position;
  requestViewLoad(kind, unitId, settings_.loadLatency, false);
}

void LocalAdClient::setShown(AdKind kind, const std::string& unitId, bool shown,
                             const char* action) {
  if (View* view = findView(kind, unitId, action)) view->shown = shown;
}

void LocalAdClient::destroyView(AdKind kind, const std::string& unitId) {
  // Erasing the view also drops its pending load: that result finds no view and is skipped.
  views(kind).erase(unitId);
}

void LocalAdClient::requestViewLoad(AdKind kind, const std::string& unitId, double delay,
                                    bool isRefresh) {
  // at() throws for an unknown unit, so callers make sure that the view exists.
  View& view = views(kind).at(unitId);
  const std::uint64_t id = nextId_++;
  // The newest request wins: if load 5 is on its way and 6 is asked for, 5 finds 6 here when it
  // lands and is ignored.
  view.pendingLoad = id;
  view.pendingIsRefresh = isRefresh;
  // Drawn now, so the sequence of draws follows the order of the requests and not the order in
  // which they land.
  const bool filled = drawFill(kind);
  schedule(delay, [this, kind, unitId, id, filled] { deliverViewLoad(kind, unitId, id, filled); });
}

void LocalAdClient::deliverViewLoad(AdKind kind, const std::string& unitId, std::uint64_t id,
                                    bool filled) {
  Views& all = views(kind);
  auto it = all.find(unitId);
  if (it == all.end() || it->second.pendingLoad != id) return;  // destroyed or superseded
  View& view = it->second;
  // Cleared before the refresh is armed below, which stores its own id here.
  view.pendingLoad = 0;
  filled = filled && online();
  if (filled) view.hasCreative = true;  // a failed refresh keeps the old creative up
  // Revenue is reported for a creative that lands in a shown view; one that lands while the view
  // is hidden reports just the load.
  const bool impression = filled && view.shown;
  // Arm the next refresh before the callbacks, which may stop, reload or destroy the view.
  if (view.autoRefresh) requestViewLoad(kind, unitId, settings_.refreshInterval, true);
  if (!listener_) return;
  if (filled) {
    listener_->onAdLoaded(kind, unitId);
    if (impression && listener_) listener_->onAdRevenuePaid(kind, unitId);
  } else {
    listener_->onAdLoadFailed(kind, unitId);
  }
}

void LocalAdClient::createBanner(const std::string& unitId, AdScreenPosition position) {
  createView(AdKind::Banner, unitId, position);
}
void LocalAdClient::showBanner(const std::string& unitId) {
  setShown(AdKind::Banner, unitId, true, "show");
}
void LocalAdClient::hideBanner(const std::string& unitId) {
  setShown(AdKind::Banner, unitId, false, "hide");
}
void LocalAdClient::destroyBanner(const std::string& unitId) {
  destroyView(AdKind::Banner, unitId);
}

void LocalAdClient::createMRec(const std::string& unitId, AdScreenPosition position) {
  createView(AdKind::MRec, unitId, position);
}
void LocalAdClient::showMRec(const std::string& unitId) {
  setShown(AdKind::MRec, unitId, true, "show");
}
void LocalAdClient::hideMRec(const std::string& unitId) {
  setShown(AdKind::MRec, unitId, false, "hide");
}
void LocalAdClient::destroyMRec(const std::string& unitId) { destroyView(AdKind::MRec, unitId); }

void LocalAdClient::startMRecAutoRefresh(const std::string& unitId) {
  View* view = findView(AdKind::MRec, unitId, "start auto refresh of");
  if (!view || view->autoRefresh) return;
  view->autoRefresh = true;
  // A load still on its way arms the timer itself when it lands; a request here would replace that
  // load and delay the creative.
  if (view->pendingLoad == 0) requestViewLoad(AdKind::MRec, unitId, settings_.refreshInterval, true);
}

void LocalAdClient::stopMRecAutoRefresh(const std::string& unitId) {
  View* view = findView(AdKind::MRec, unitId, "stop auto refresh of");
  if (!view) return;
  // deliverViewLoad reads this flag, so a first or manual load that lands later arms no refresh.
  view->autoRefresh = false;
  // A load already asked for still lands; only the timer stops.
  if (view->pendingIsRefresh) view->pendingLoad = 0;
}

void LocalAdClient::loadNewMRec(const std::string& unitId) {
  if (findView(AdKind::MRec, unitId, "load")) {
    // This replaces a waiting refresh too. With auto refresh on, the next interval then counts
    // from the landing of this load.
    requestViewLoad(AdKind::MRec, unitId, settings_.loadLatency, false);
  }
}

bool LocalAdClient::anyVisible(const Views& views) {
  return std::any_of(views.begin(), views.end(),
                     [](const auto& entry) { return entry.second.shown && entry.second.hasCreative; });
}

AdScreenPosition LocalAdClient::positionOf(const Views& views, AdScreenPosition fallback) {
  // Views are visited in order of unit id, so the first shown one decides. With none shown the
  // first view does, and without views the fallback.
  for (const auto& [unit, view] : views)
    if (view.shown) return view.position;
  return views.empty() ? fallback : views.begin()->second.position;
}

// --- full-screen ads

void LocalAdClient::load(AdKind kind, const std::string& unitId) {
  if (!isFullScreen(kind)) {
    logWarning(fmt::format("ads: load {} \"{}\": banner and mrec views load when created",
                           adKindName(kind), unitId));
    return;
  }
  Slot& slot = slots_[{kind, unitId}];
  if (slot.loading || slot.ready) return;  // the ad on its way, or the one in hand, will do
  slot.loading = true;
  const bool filled = drawFill(kind);
  schedule(settings_.loadLatency, [this, kind, unitId, filled] {
    Slot& s = slots_[{kind, unitId}];
    // Both flags are settled before the listener is called, so from inside the callback it can
    // show this ad or request another.
    s.loading = false;
    s.ready = filled && online();
    if (!listener_) return;
    if (s.ready) {
      listener_->onAdLoaded(kind, unitId);
    } else {
      listener_->onAdLoadFailed(kind, unitId);
    }
  });
}

bool LocalAdClient::isReady(AdKind kind, const std::string& unitId) const {
  auto it = slots_.find({kind, unitId});
  return it != slots_.end() && it->second.ready;
}

// Even a failure known at once goes through the queue, so that no callback comes from inside
// show().
void LocalAdClient::displayFailedLater(AdKind kind, const std::string& unitId) {
  schedule(0.0, [this, kind, unitId] {
    if (listener_) listener_->onAdDisplayFailed(kind, unitId);
  });
}

void LocalAdClient::show(AdKind kind, const std::string& unitId) {
  if (!isFullScreen(kind)) {
    logWarning(fmt::format("ads: show {} \"{}\": use the banner and mrec calls for views",
                           adKindName(kind), unitId));
    return;
  }
  const std::size_t k = adKindIndex(kind);
  const bool forcedFailure = failNext_[k] || settings_.failDisplay[k];
  // Used up by the next show of this kind, even one that fails anyway because nothing is ready.
  failNext_[k] = false;
  auto slot = slots_.find({kind, unitId});
  const bool ready = slot != slots_.end() && slot->second.ready;
  // When another ad is in the way and no failure is forced, the ad in hand stays ready for a later
  // try.
  if (!ready || showing_ || forcedFailure) {
    // A failed display uses up the ad, as the networks do: the caller loads a new one.
    if (ready && forcedFailure) slot->second.ready = false;
    displayFailedLater(kind, unitId);
    return;
  }
  slot->second.ready = false;
  const std::uint64_t id = nextId_++;
  // The screen counts as taken from here on, not from the display, so a second show before the
  // next update already fails.
  showing_ = Showing{kind, unitId, id};
  schedule(0.0, [this, id] { deliverDisplayed(id); });
}

void LocalAdClient::deliverDisplayed(std::uint64_t showId) {
  if (!showing_ || showing_->id != showId) return;
  showing_->displayed = true;
  const AdKind kind = showing_->kind;
  const std::string unitId = showing_->unitId;
  // A close requested before the display still lets onAdDisplayed through, but the end is then due
  // at once and brings no reward.
  const double stay = showing_->closeRequested ? 0.0 : settings_.duration[adKindIndex(kind)];
  const bool ranToEnd = !showing_->closeRequested;
  schedule(stay, [this, showId, ranToEnd] { deliverFinished(showId, ranToEnd); });
  if (listener_) listener_->onAdDisplayed(kind, unitId);
  if (listener_) listener_->onAdRevenuePaid(kind, unitId);
}

// One ad can have two finishes queued, from its timer and from an early close; the first to land
// wins. Displayed at 10 with a duration of 5, the timer is due at 15. A close at 14.98 is due
// earlier, so it goes first even if the next update comes at 15.02, and no reward is given.
void LocalAdClient::deliverFinished(std::uint64_t showId, bool ranToEnd) {
  if (!showing_ || showing_->id != showId) return;  // closed early: that finish came first
  const Showing ended = *showing_;
  // Freed before the callbacks, so they can already show the next ad; the copy keeps the details
  // of the ended one for onAdHidden.
  showing_.reset();
  if (!listener_) return;
  if (ranToEnd && ended.kind == AdKind::Rewarded) {
    listener_->onAdRewardReceived(ended.kind, ended.unitId, settings_.rewardLabel,
                                  settings_.rewardAmount);
  }
  if (listener_) listener_->onAdHidden(ended.kind, ended.unitId);
}

void LocalAdClient::closeShowingAd() {
  // A repeated close does nothing. The ad holds the screen until deliverFinished runs, so another
  // show still fails until then.
  if (!showing_ || showing_->closeRequested) return;
  showing_->closeRequested = true;
  // Before it is displayed, deliverDisplayed sees the request and ends it at once.
  if (showing_->displayed) {
    const std::uint64_t id = showing_->id;
    schedule(0.0, [this, id] { deliverFinished(id, false); });
  }
}

void LocalAdClient::setFillRate(AdKind kind, double rate) {
  // Applies to loads requested from now on; those on their way keep the result they have drawn.
  settings_.fillRate[adKindIndex(kind)] = std::clamp(rate, 0.0, 1.0);
}

// A flag, not a count: calling this twice before a show still fails just one.
void LocalAdClient::failNextDisplay(AdKind kind) { failNext_[adKindIndex(kind)] = true; }

}  // namespace engine
