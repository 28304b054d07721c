/*
 * Builds a small gameplay world inside a test engine, so that tests can drive the manager without
 * scene files. The constructor saves the preferences first, then adds the optional controllers,
 * then fills an inactive manager object and activates it last, when its references are in place.
 * Tests then advance time with frames() or until() and read the outcome from objects, preferences
 * and captured trace lines. A test that needs the manager started must run a frame first.
 */
#pragma once
// A gameplay scene built in code: the controller with every reference it drives, one mode with
// 15 level roots and start markers, and a trace capture to count log and analytics lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/SoundsManager.h"
#include "base/PrefKeys.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/gameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/rig/FreeLookRig.h"
#include "services/AdsNetwork.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigConnection.h"
#include "services/ServiceTypes.h"
#include "support/TestEngine.h"

namespace gameplay_test {

// Also the resolution of until(), which is why timing checks in the tests allow one frame of
// slack.
constexpr double kFrame = 1.0 / 60.0;

// levelNumber counts from 1 and mode from 0. The timer fields reach only the record at levelNumber
// - 1, so a number outside 1 to 15 leaves all the records untimed.
struct LevelSetup {
  int levelNumber = 1;  // saved "Level_Number"
  int mode = 0;         // saved "SceneNumber"
  int levelCompleted = 0;
  bool timed = false;
  float time = 0;
  bool showAdOnGameplay = false;
  bool online = true;
  // The long-lived controllers (sound, ads, analytics, remote flags), as the game has them, so
  // their calls show in the trace as cues, ad calls and reports.
  bool controllers = false;
};

class GameplayScene {
 public:
  explicit GameplayScene(const LevelSetup& s = {}) {
    registerGameplayTypes(t.engine.types());
    registerServiceTypes(t.engine.types());
    registerAudioTypes(t.engine.types());
    // Set before the first object is created, so lines traced while the scene is built are counted
    // too. The callback holds this object's address, so the scene must stay where it was
    // constructed.
    t.engine.trace().setCapture([this](const std::string& l) { trace.push_back(l); });
    t.engine.device().setReachability(s.online ? engine::Reachability::LocalNetwork : engine::Reachability::NotReachable);
    auto& prefs = t.engine.prefs();
    prefs.setInt(keys::Level_Number, s.levelNumber);
    prefs.setInt(keys::SceneNumber, s.mode);
    prefs.setInt(keys::Level_Completed, s.levelCompleted);
    prefs.setInt(keys::ShowAdOnGameplay, s.showAdOnGameplay ? 1 : 0);

    if (s.controllers) {
      auto* c = t.engine.createObject("Controllers");
      c->addComponent<RemoteConfigConnection>();
      c->addComponent<GameAnalytics>();
      c->addComponent<SoundsManager>();
      auto* ads = c->addComponent<AdsNetwork>();
      ads->InterstitialUnitID = "inter-1";
      ads->RewardedUnitID = "rewarded-1";
    }
    auto* root = t.engine.createObject("GameManager");
    // Kept inactive while the references below are filled; otherwise onCreate would run against
    // empty ones.
    root->setActive(false);
    gm = root->addComponent<gameManager>();
    auto make = [&](const std::string& name, bool active = true) {
      auto* o = t.engine.createObject(name);
      o->setActive(active);
      return o;
    };
    gm->hud = make("HUD");
    gm->PlayerControls = make("Controls");
    gm->Story = make("Story", false);
    gm->timeAlarm = make("TimeAlarm", false);
    gm->iButton = make("IButton");
    gm->InstructionBar = make("InstructionBar", false);
    gm->TimeUi = make("TimeUi");
    gm->Loading = make("Loading", false);
    gm->CheckInternet = make("CheckInternet", false);
    gm->PermissionForAd = make("PermissionForAd", false);
    gm->youAreRewarded = make("YouAreRewarded", false);
    // Only dialog 5 starts active, so one of the others reads as shown only after something has
    // opened it.
    for (int i = 0; i < 6; ++i) gm->Dialogs.push_back(make("Dialog" + std::to_string(i), i == 5));
    auto* timer = make("Timer");
    gm->gamePlayTime = timer->addComponent<engine::Text>();
    timerAnimator = timer->addComponent<engine::Animator>();
    gm->textComp = make("StoryText")->addComponent<engine::Text>();
    gm->CoinsCountTxt = make("Coins")->addComponent<engine::Text>();
    gm->TotalCoinsCountTxt = make("TotalCoins")->addComponent<engine::Text>();
    gm->LastLevelCoinsTxt = make("LastLevelCoins")->addComponent<engine::Text>();
    gm->LastLevelTotalTxt = make("LastLevelTotal")->addComponent<engine::Text>();
    gm->CheckpointText = make("Checkpoints")->addComponent<engine::Text>();
    gm->GameOverTitile = make("GameOverTitle")->addComponent<engine::Image>();
    gm->GameOverTitile->sprite = {"sprites/level_failed.png", 400, 100};
    gm->TimeOverSprite = {"sprites/time_over.png", 512, 128};
    gm->LoadingTitile = make("LoadingTitle")->addComponent<engine::Image>();
    // The plain and ad titles differ in path, which is how a test tells which one the overlay
    // shows.
    gm->LoadingTitile->sprite = {"sprites/loading_title.png", 600, 120};
    gm->LoadingAd = {"sprites/loading_title_ad.png", 600, 120};
    controls = make("ControlCanvas")->addComponent<engine::Canvas>();
    gm->ControlHuds.push_back(controls);
    auto* cam = make("FreeLookMainCam");
    rig = cam->addComponent<engine::FreeLookRig>();
    gm->FreeLookMainCam = cam;
    gm->Player = make("Player");

    // Two modes so the saved mode picks its own containers.
    for (int m = 0; m < 2; ++m) {
      auto* levels = make("Mode" + std::to_string(m), false);
      auto* positions = make("Positions" + std::to_string(m), false);
      for (int i = 0; i < 15; ++i) {
        // Level and container are both inactive, so a level becomes active in the hierarchy only
        // once both are switched on.
        t.engine.createObject("Level_" + std::to_string(i + 1), levels)->setActive(false);
        auto* marker = t.engine.createObject("Start_" + std::to_string(i + 1), positions);
        // The position names its marker: level 4 of mode 1 starts at (3, 1, 0).
        marker->setPosition({float(i), float(m), 0});
      }
      gm->ModeContainer.push_back(levels);
      gm->ModePositionContainer.push_back(positions);
      gm->EnvContainer.push_back(make("Env" + std::to_string(m), false));
    }
    for (int i = 0; i < 15; ++i) {
      LevelsData d;
      // Records count from 0, so levelNumber 4 makes record 3 the played one.
      const bool isPlayed = i == s.levelNumber - 1;
      d.IfLevelConsistTime = isPlayed && s.timed;
      d.LevelsTime = isPlayed ? s.time : 0;
      gm->AllLevelsData.push_back(d);
      gm->StoryTxt.push_back("Story " + std::to_string(i + 1));
    }
    root->setActive(true);  // onCreate now; onStart at the next frame
  }

  double now() { return t.engine.time().gameTime(); }
  void frames(int n) { t.frames(n, kFrame); }
  // Frames until `done` holds; the scaled seconds it took, or -1 after `limit` seconds of frames.
  template <class F>
  double until(F done, double limit = 30) {
    // The condition is tested before the first frame, so one that already holds returns 0, which
    // callers can tell from the -1 of a timeout.
    const double start = now();
    for (int n = 0; !done(); ++n) {
      // The limit counts frames, not game time, so the loop still ends when the time scale is 0.
      if (n * kFrame > limit) return -1;
      frames(1);
    }
    return now() - start;
  }
  // Counts matching lines, not occurrences, over the whole trace since construction. To isolate
  // one action, compare with a count taken before it.
  int count(const std::string& text) const {
    int n = 0;
    for (auto& l : trace) n += l.find(text) != std::string::npos;
    return n;
  }
  // Looks at the object's own flag, not its parents', and gives false for an empty reference.
  bool shown(const engine::Ref<engine::SceneObject>& o) const { return o && o->activeSelf(); }
  // The index is not checked: i must be 0 to 5.
  bool dialog(int i) const { return shown(gm->Dialogs[std::size_t(i)]); }
  int pref(const std::string& key) { return t.engine.prefs().getInt(key); }
  // One frame with the key down and one with it up, so that a following tap is a new press.
  void tapEscape() {
    t.engine.input().pressKey("Escape");
    frames(1);
    t.engine.input().releaseKey("Escape");
    frames(1);
  }

  testing_support::TestEngine t;
  // These four point to components that belong to objects in t.engine, so they must not be deleted
  // here or used after the scene is gone.
  gameManager* gm = nullptr;
  engine::Animator* timerAnimator = nullptr;
  engine::Canvas* controls = nullptr;
  engine::FreeLookRig* rig = nullptr;
  std::vector<std::string> trace;
};

}  // namespace gameplay_test
