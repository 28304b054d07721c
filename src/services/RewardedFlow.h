#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// One rewarded-ad request as the player sees it, one state at a time: loading (its panel with a
// turning indicator) until an ad is ready, shown while the ad plays, then exactly one of the
// caller's two outcomes. The ad controller is asked only once an ad is ready, whatever the ad
// client's timing, and a second request while one runs is refused, so a late answer can never
// land on top of another state.
class RewardedFlow : public engine::Behaviour {
 public:
  enum class State : std::int32_t { Idle = 0, Loading = 1, Shown = 2 };

  engine::Ref<engine::SceneObject> LoadingPanel;
  engine::Ref<engine::Image> LoadingIndicator;  // its fill turns once a second while loading
  engine::Ref<engine::SceneObject> ShowingPanel;  // stands for the video while it plays
  float LoadTimeout = 8;  // real seconds to wait for an ad before the request fails

  // Starts a request (an empty location: no placement name). False, and nothing done, while
  // another runs.
  bool Request(std::function<void()> success, std::function<void()> failure, const std::string& location);
  // The player gives up while the ad loads: back to the screen, neither outcome runs.
  void Cancel();
  State state() const { return state_; }

  // Hidden with its screen: the request is dropped with its sequence.
  void onDisable() override;

  static void describe(engine::TypeInfo<RewardedFlow>& t);

 private:
  engine::Sequence run(std::function<void()> success, std::function<void()> failure, std::string location);
  void enter(State s);
  State state_ = State::Idle;
  std::uint64_t sequence_ = 0;
};
