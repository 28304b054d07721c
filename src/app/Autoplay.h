#pragma once
// The autoplay bot: plays the level being played by feeding the joystick and the jump key, as
// a player's thumbs would, along the route authored in the level (AutoplayRoute), or along its
// failure route (AutoplayFailRoute) in fail mode. It never moves the cat itself. While the
// player has no control (a cutscene hides the controls or the cat, the game is paused or over)
// it lets go of the stick and waits.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/locomotion/AutoplayRoute.h"

namespace engine {
class Engine;
}

class Autoplay {
 public:
  enum class Mode { Complete, Fail };
  explicit Autoplay(Mode mode) : mode_(mode) {}

  // Parses the value of --autoplay: "" (complete the level) or "fail". False on anything else.
  static bool parseMode(const std::string& text, Mode& out);
  // The bot a run's autoplay option asks for: none when it is empty. False, with the message,
  // on a bad value.
  static bool fromOption(const std::string& value, std::optional<Autoplay>& out, std::string& error);

  // Called before each engine frame.
  void update(engine::Engine& engine);

  std::size_t stepIndex() const { return step_; }
  bool routeDone() const { return routeFound_ && step_ >= steps_.size(); }
  bool hasControl() const { return control_; }

 private:
  bool findRoute(engine::Engine& engine);
  bool playerHasControl(engine::Engine& engine, engine::SceneObject*& cat) const;
  void letGo(engine::Engine& engine);

  Mode mode_;
  engine::Ref<engine::SceneObject> level_;  // the level root the route was read from
  std::vector<engine::RouteStep> steps_;
  bool routeFound_ = false;
  bool warnedNoRoute_ = false;
  std::size_t step_ = 0;
  double waited_ = -1;  // s of game time stood at the current marker; < 0 while walking to it
  bool jumpHeld_ = false;
  bool control_ = false;
  // Unstuck: when the cat has not come closer for a while, it tries a jump.
  double bestDistance_ = 1e9;
  double sinceProgress_ = 0;
  double lastGameTime_ = 0;
};
