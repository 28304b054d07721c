/*
 * Carries a rewarded ad from request to outcome in one sequence that checks the ad controller each
 * frame. Request starts run, which waits for an ad, shows it and then waits for a callback to
 * record the result. State and panels change together in enter, which Cancel and onDisable also
 * use to return to Idle.
 */
#include "services/RewardedFlow.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AdsNetwork.h"

void RewardedFlow::describe(engine::TypeInfo<RewardedFlow>& t) {
  t.field("LoadingPanel", &RewardedFlow::LoadingPanel)
      .field("LoadingIndicator", &RewardedFlow::LoadingIndicator)
      .field("ShowingPanel", &RewardedFlow::ShowingPanel)
      .field("LoadTimeout", &RewardedFlow::LoadTimeout)
      .op("Cancel", &RewardedFlow::Cancel);
}

void RewardedFlow::enter(State s) {
  state_ = s;
  if (auto* p = LoadingPanel.get()) p->setActive(s == State::Loading);
  if (auto* p = ShowingPanel.get()) p->setActive(s == State::Shown);
}

bool RewardedFlow::Request(std::function<void()> success, std::function<void()> failure, const std::string& location) {
  if (state_ != State::Idle) {
    engine::logInfo("RewardedFlow: a rewarded ad is already on its way; request ignored");
    return false;
  }
  enter(State::Loading);
  sequence_ = startSequence(run(std::move(success), std::move(failure), location));
  return true;
}

void RewardedFlow::Cancel() {
  // Once the ad plays, only the ad itself can end it.
  if (state_ != State::Loading) return;
  // Without this, run would keep polling and could still show an ad after the player gave up.
  stopSequence(sequence_);
  enter(State::Idle);
  engine::logInfo("RewardedFlow: the player stopped waiting for the video; nothing granted");
}

void RewardedFlow::onDisable() {
  if (state_ != State::Idle) enter(State::Idle);
}

// The arguments are taken by value because the sequence outlives the call to Request; a reference
// to location could dangle after the first wait.
engine::Sequence RewardedFlow::run(std::function<void()> success, std::function<void()> failure, std::string location) {
  const double start = engine().time().realTime();
  bool asked = false;
  for (;;) {
    // Fetched again each frame, since the controller may disappear between frames.
    AdsNetwork* ads = AdsNetwork::instance.get();
    if (ads && ads->RewardedAdReady()) break;
    // Readiness is tested first, so an ad that arrives in the very frame of the timeout is still
    // shown.
    if (!ads || engine().time().realTime() - start >= LoadTimeout) {
      engine::logInfo(std::string("RewardedFlow: ") + (ads ? "no rewarded ad became ready" : "no ad controller") +
                      "; the request failed");
      // Idle comes before the callback, so the callback may itself start a new request.
      enter(State::Idle);
      if (failure) failure();
      co_return;
    }
    // Before initialisation the controller loads one itself; a failed load is retried by it.
    if (!asked && ads->initialized) {
      ads->LoadRewardedAd();
      asked = true;
    }
    if (auto* spin = LoadingIndicator.get()) {
      const double t = engine().time().realTime() - start;
      // Keeps the fraction of the elapsed seconds: 2.25 s fills a quarter.
      spin->fillAmount = float(t - std::floor(t));
    }
    co_await engine::nextFrame();
  }
  // 0 waiting, 1 rewarded, 2 failed; the ad controller calls exactly one of the two.
  auto outcome = std::make_shared<int>(0);
  enter(State::Shown);
  // Each callback shares ownership of the result, so a late call writes to live memory even if the
  // sequence has been stopped.
  auto won = [outcome] { *outcome = 1; };
  auto lost = [outcome] { *outcome = 2; };
  if (location.empty())
    AdsNetwork::instance->ShowRewardedAd(won, lost);
  else
    AdsNetwork::instance->ShowRewardedAd(won, lost, location);
  while (*outcome == 0 && AdsNetwork::instance.get()) co_await engine::nextFrame();
  enter(State::Idle);
  if (*outcome == 1) {
    if (success) success();
  } else if (failure) {
    // Also reached with the outcome still 0, when the controller vanished while the ad was
    // showing.
    failure();
  }
}
