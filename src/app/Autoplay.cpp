/*
 * Steers the cat from marker to marker with the stick and a jump key, one decision per update.
 * Each update releases the key pressed by the one before, lets findRoute refresh the route while
 * the game is being played, gets the cat from playerHasControl, and then works through steps_ from
 * step_. Progress within a step lives in waited_, bestDistance_ and sinceProgress_, which start
 * over when a route is read.
 */
#include "app/Autoplay.h"

#include <algorithm>

#include "base/GameStatus.h"
#include "gameplay/gameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/locomotion/GroundAxes.h"
#include "platform/ui/Widgets.h"

namespace {
constexpr const char* kJumpKey = "Space";
// Seconds without getting closer to the marker before the bot tries a jump.
constexpr double kStuckTime = 1.5;
}  // namespace

bool Autoplay::fromOption(const std::string& value, std::optional<Autoplay>& out, std::string& error) {
  // Cleared before parsing, so a refused value leaves no earlier bot behind.
  out.reset();
  if (value.empty()) return true;
  Mode mode;
  if (!parseMode(value, mode)) {
    error = "--autoplay takes no value or \"fail\", not \"" + value + "\"";
    return false;
  }
  out.emplace(mode);
  return true;
}

bool Autoplay::parseMode(const std::string& text, Mode& out) {
  if (text.empty() || text == "complete") {
    out = Mode::Complete;
    return true;
  }
  if (text == "fail") {
    out = Mode::Fail;
    return true;
  }
  return false;
}

void Autoplay::letGo(engine::Engine& e) { e.input().setStick(engine::Vec2(0.0f)); }

bool Autoplay::findRoute(engine::Engine& e) {
  gameManager* gm = gameManager::instance.get();
  engine::SceneObject* root = nullptr;
  if (gm && gm->LevelNumber >= 0 && gm->LevelNumber < int(gm->AllLevelsData.size()))
    root = gm->AllLevelsData[std::size_t(gm->LevelNumber)].Levels.get();
  // A route is read once per level root. While none is found the search repeats on each call, and
  // warnedNoRoute_ keeps the trace to one line.
  if (root == level_.get() && routeFound_) return true;
  level_ = root;
  steps_.clear();
  step_ = 0;
  waited_ = -1;
  bestDistance_ = 1e9;
  sinceProgress_ = 0;
  routeFound_ = false;
  if (!root) return false;
  if (mode_ == Mode::Complete) {
    if (auto* r = root->getComponentInChildren<engine::AutoplayRoute>()) steps_ = r->steps, routeFound_ = true;
  } else if (auto* r = root->getComponentInChildren<engine::AutoplayFailRoute>()) {
    steps_ = r->steps;
    routeFound_ = true;
  }
  if (routeFound_) {
    e.trace().emit("autoplay", std::string(mode_ == Mode::Complete ? "route" : "fail-route") + " of " + root->name + ": " +
                                   std::to_string(steps_.size()) + " markers");
  } else if (!warnedNoRoute_) {
    warnedNoRoute_ = true;
    e.trace().emit("autoplay", root->name + " has no " + (mode_ == Mode::Complete ? "AutoplayRoute" : "AutoplayFailRoute") +
                                   "; the bot stands still");
  }
  return routeFound_;
}

bool Autoplay::playerHasControl(engine::Engine& e, engine::SceneObject*& cat) const {
  gameManager* gm = gameManager::instance.get();
  if (!gm || gm->gameStatus != GameStatus::GamePlaying || e.time().timeScale() <= 0) return false;
  cat = gm->Player.get();
  if (!cat || !cat->activeInHierarchy()) return false;
  // Cutscenes hide the HUD; some also hide the controls only by their canvas group's alpha.
  if (engine::SceneObject* hud = gm->hud.get(); hud && !hud->activeInHierarchy()) return false;
  if (engine::SceneObject* controls = gm->PlayerControls.get()) {
    if (!controls->activeInHierarchy()) return false;
    if (auto* group = controls->getComponent<engine::CanvasGroup>(); group && group->alpha < 0.5f) return false;
  }
  return true;
}

void Autoplay::update(engine::Engine& e) {
  // A press lasts from one update to the next, so the engine frame between them sees the key down.
  if (jumpHeld_) {
    e.input().releaseKey(kJumpKey);
    jumpHeld_ = false;
  }
  const double now = e.time().gameTime();
  const double dt = std::max(0.0, now - lastGameTime_);
  // Moves on even when the bot has no control, so time spent in a cutscene counts neither as
  // waiting nor as being stuck.
  lastGameTime_ = now;

  // Completion moves LevelNumber on to the next level: keep the route of the level being played.
  if (gameManager* gm = gameManager::instance.get(); gm && gm->gameStatus == GameStatus::GamePlaying) findRoute(e);
  engine::SceneObject* cat = nullptr;
  control_ = playerHasControl(e, cat);
  if (!control_ || !routeFound_) {
    letGo(e);
    return;
  }

  // A few steps may be passed in one frame (markers without a wait that the cat already reached).
  for (int guard = 0; guard < 4 && step_ < steps_.size(); ++guard) {
    const engine::RouteStep& s = steps_[step_];
    engine::SceneObject* marker = s.marker.get();
    if (!marker) {
      e.trace().emit("autoplay", "marker " + std::to_string(step_) + " of " + level_->name + " is gone; skipped");
      ++step_;
      continue;
    }
    // With a wait of 1 s and updates 0.25 s apart, waited_ goes 0.25, 0.5, 0.75, 1.0, and the
    // fourth update after arrival heads for the next marker at once.
    if (waited_ >= 0) {
      waited_ += dt;
      letGo(e);
      if (waited_ < s.wait) return;
      waited_ = -1;
      ++step_;
      bestDistance_ = 1e9;
      sinceProgress_ = 0;
      continue;
    }
    engine::Vec3 d = marker->position() - cat->position();
    // Height is ignored, so a marker above or below the cat still counts as reached.
    d.y = 0;
    const float dist = glm::length(d);
    if (dist <= s.radius) {
      e.trace().emit("autoplay", "reached " + marker->name + " (" + std::to_string(step_ + 1) + "/" + std::to_string(steps_.size()) + ")");
      if (s.jump) {
        e.input().pressKey(kJumpKey);
        jumpHeld_ = true;
      }
      bestDistance_ = 1e9;
      sinceProgress_ = 0;
      if (s.wait > 0) {
        waited_ = 0;
        letGo(e);
        return;
      }
      ++step_;
      continue;
    }
    e.input().setStick(engine::cameraGroundAxes(e).toStick(d / dist));
    // Compared with the best distance so far, not the last one: from a best of 4.00, 3.96 is no
    // progress and leaves the best alone, while 3.94 resets the timer.
    if (dist < bestDistance_ - 0.05) {
      bestDistance_ = dist;
      sinceProgress_ = 0;
    } else if ((sinceProgress_ += dt) > kStuckTime && !jumpHeld_) {
      e.trace().emit("autoplay", "no progress towards " + marker->name + "; jumping");
      e.input().pressKey(kJumpKey);
      jumpHeld_ = true;
      // The timer restarts, so a cat that is still stuck jumps again only after another
      // kStuckTime.
      sinceProgress_ = 0;
    }
    return;
  }
  // Reached when the route is finished, or when four steps were passed in this update; the next
  // update then carries on.
  letGo(e);
}
