// The whole campaign, headless and in-process: for every mode and level of the level list the
// autoplay bot plays the gameplay scene through the joystick and jump key along the level's
// route to completion inside its timer, and along the failure route (or standing still on a
// timed level) to the level-failed report with no progress saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Runner.h"
#include "characters/RatDetection.h"
#include "gameplay/gameManager.h"
#include "levels/CompletionVolumes.h"
#include "levels/LevelSourceFiles.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/locomotion/CatLocomotion.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Widgets.h"
#include "platform/world/CapsuleCollider.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/NavAgent.h"
#include "platform/world/SphereCollider.h"

namespace fs = std::filesystem;

namespace {

// The level list says how many levels and modes there are.
int levelCount() { return int(levels_test::levelSourceList().levels.size()); }
int modeCount() { return int(levels_test::levelSourceList().modes.size()); }
constexpr int kFps = 30;
// The completion sequence credits coins and advances progress 2.15 s + 0.25 s after
// OnLevelComplete (ShowAdonComplete's waits, then MissionCompleted's first wait); the failure
// dialog writes its reason 3.2 s after the report. Give them 4 s.
constexpr double kSettle = 4.0;
// A level with no timer must still finish in this much game time, cutscenes included.
constexpr double kUntimedLimit = 120.0;

struct Outcome {
  bool completed = false;
  bool failed = false;
  double at = 0;  // game time of the report, seconds from the level's start
  int levelNumber = 0, cash = 0, unlockedNext = 0;
  std::vector<std::string> tail;  // last trace lines, for failure messages
  int footsteps = 0, jumps = 0;   // the cat's own sounds heard while it played
  std::string failReason;         // the failure dialog's line, as the trace shows it
  std::vector<std::string> cuesBeforeOutcome;  // clips played before the outcome was reported
};

// The cat as the gameplay scene must dress it: a character body moved by the locomotion
// controller, the volume checks, and the level 5 rat contact sphere and detector left off.
// The scene's Player is completed here when it lacks them, so the content is tested either way.
void dressCat(engine::Engine& e) {
  gameManager* gm = gameManager::instance.get();
  ASSERT_NE(gm, nullptr) << "no gameManager in 06_GamePlay";
  engine::SceneObject* cat = gm->Player.get();
  ASSERT_NE(cat, nullptr) << "gameManager.Player is not set";
  if (!cat->getComponent<engine::CatLocomotion>()) {
    if (auto* capsule = cat->getComponent<engine::CapsuleCollider>()) capsule->setEnabled(false);
    auto* body = cat->addComponent<engine::CharacterBody>();
    body->radius = 0.25f;
    body->height = 0.8f;
    body->center = engine::Vec3(0, 0.4f, 0);
    body->stepOffset = 0.3f;
    body->slopeLimit = 45;
    cat->addComponent<engine::CatLocomotion>();
  }
  if (!cat->getComponent<CheckTriggers>()) cat->addComponent<CheckTriggers>();
  if (!cat->getComponent<engine::SphereCollider>()) {
    auto* sphere = cat->addComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.5f;
    sphere->center = engine::Vec3(0, 0.4f, 0);
    sphere->setEnabled(false);
  }
  if (!cat->getComponent<RatDetection>()) cat->addComponent<RatDetection>()->setEnabled(false);
  if (engine::SceneObject* controls = gm->PlayerControls.get(); controls && !controls->getComponent<engine::CanvasGroup>())
    controls->addComponent<engine::CanvasGroup>();
}

Outcome play(int mode, int index, Autoplay::Mode botMode, double limit) {
  Outcome out;
  const fs::path data = fs::temp_directory_path() /
                        ("pawruins-campaign-" + std::to_string(mode) + "-" + std::to_string(index) + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  {
    auto prefs = engine::PrefsStore::open(data, [](const std::string&) {});
    prefs->setInt("SceneNumber", mode);
    prefs->setInt("Level_Number", index + 1);
    prefs->commit();
  }
  RunOptions o;
  o.dataDir = data;
  o.offline = true;
  std::vector<std::string> trace;
  o.traceCapture = [&](const std::string& l) { trace.push_back(l); };
  std::string error;
  auto e = createGameEngine(o, error);
  EXPECT_NE(e, nullptr) << error;
  if (!e) return out;
  if (!e->assets().resolve("prefabs/PersistentControllers.json").empty())
    e->instantiate(engine::PrefabAsset{"prefabs/PersistentControllers.json"}, nullptr);
  EXPECT_TRUE(e->loadSceneNow("06_GamePlay", error)) << error;
  dressCat(*e);

  Autoplay bot(botMode);
  const std::string number = "Number=" + std::to_string(index + 1) + " ";
  double reportedAt = -1;
  const double dt = 1.0 / kFps;
  const double start = e->time().gameTime();
  for (double t = 0; t < limit + kSettle + 10; t += dt) {
    bot.update(*e);
    e->frame(dt);
    if (reportedAt < 0) {
      for (std::size_t k = trace.size() > 20 ? trace.size() - 20 : 0; k < trace.size(); ++k) {
        const std::string& l = trace[k];
        if (l.find("analytics custom") == std::string::npos || l.find(number) == std::string::npos) continue;
        if (l.find("Status=Completed") != std::string::npos) out.completed = true;
        if (l.find("Status=Failed") != std::string::npos) out.failed = true;
      }
      if (out.completed || out.failed) {
        out.at = e->time().gameTime() - start;
        reportedAt = e->time().realTime();
      }
    } else if (e->time().realTime() - reportedAt > kSettle) {
      break;
    }
  }
  if (getenv("CAMPAIGN_DEBUG")) {
    for (const char* path : {"/Modes/Mode_0/Level_15/Rat", "/Player"})
      if (auto* o = e->findObject(path)) {
        auto p = o->position();
        std::printf("DEBUG %s active=%d at %.2f %.2f %.2f\n", path, o->activeInHierarchy(), p.x, p.y, p.z);
        if (auto* a = o->getComponent<engine::NavAgent>()) {
          auto d = a->destination();
          std::printf("DEBUG agent dest %.2f %.2f %.2f path=%d speed=%.2f rem=%.2f\n", d.x, d.y, d.z, a->hasPath(), a->speed(), a->remainingDistance());
        }
      }
  }
  bool reported = false;
  const std::string reason = "ui text /Dialogs/FailedDialog/Reason \"";
  for (const auto& l : trace) {
    if (l.find("sound play /Player/Footstep") != std::string::npos) ++out.footsteps;
    if (l.find("sound play /Player/JumpSound") != std::string::npos) ++out.jumps;
    if (l.find("analytics custom") != std::string::npos && l.find(number) != std::string::npos &&
        (l.find("Status=Completed") != std::string::npos || l.find("Status=Failed") != std::string::npos))
      reported = true;
    if (const auto c = l.find(" clip="); !reported && c != std::string::npos && l.find("sound play ") != std::string::npos)
      out.cuesBeforeOutcome.push_back(l.substr(c + 6));
    if (const auto r = l.find(reason); r != std::string::npos) {
      const std::string rest = l.substr(r + reason.size());
      out.failReason = rest.substr(0, rest.rfind('"'));
    }
  }
  e->flushPrefs();
  out.levelNumber = e->prefs().getInt("Level_Number");
  out.cash = e->prefs().getInt("Cash");
  out.unlockedNext = e->prefs().getInt("levels_" + std::to_string(mode) + "_" + std::to_string(index + 1));
  // The ad controller's offline retries would fill the tail.
  for (const auto& l : trace)
    if (l.find("AdsNetwork") == std::string::npos) out.tail.push_back(l);
  const std::size_t keep = getenv("CAMPAIGN_DEBUG") ? 400 : 40;
  if (out.tail.size() > keep) out.tail.erase(out.tail.begin(), out.tail.end() - keep);
  e.reset();
  fs::remove_all(data);
  return out;
}

std::string tailOf(const Outcome& r) {
  std::string s;
  for (auto& l : r.tail) s += "\n  " + l;
  return s;
}

struct LevelCase {
  int mode, index;
};

std::vector<LevelCase> allLevels() {
  std::vector<LevelCase> v;
  for (int m = 0; m < modeCount(); ++m)
    for (int i = 0; i < levelCount(); ++i) v.push_back({m, i});
  return v;
}

std::string caseName(const ::testing::TestParamInfo<LevelCase>& info) {
  return "Mode" + std::to_string(info.param.mode) + "_Level" + std::to_string(info.param.index + 1);
}

// The level records of the gameplay scene, read once: which levels run a timer, and how long.
struct Timer {
  bool on = false;
  float seconds = 0;
};
Timer timerOf(int index) {
  RunOptions o;
  std::string error;
  auto e = createGameEngine(o, error);
  if (!e || !e->loadSceneNow("06_GamePlay", error)) return {};
  gameManager* gm = gameManager::instance.get();
  if (!gm || index >= int(gm->AllLevelsData.size())) return {};
  const auto& rec = gm->AllLevelsData[std::size_t(index)];
  return {rec.IfLevelConsistTime, rec.LevelsTime};
}

// Whether the level's winning route takes a jump.
bool routeJumps(int mode, int index) {
  RunOptions o;
  std::string error;
  auto e = createGameEngine(o, error);
  if (!e || !e->loadSceneNow("06_GamePlay", error)) return false;
  engine::SceneObject* level = nullptr;
  for (auto& r : e->roots())
    if (r->name == "Modes") level = r->findPath("Mode_" + std::to_string(mode) + "/Level_" + std::to_string(index + 1));
  std::vector<engine::AutoplayRoute*> routes;
  if (level) level->getComponentsInChildren<engine::AutoplayRoute>(routes, true);
  for (auto* r : routes)
    for (const auto& step : r->steps)
      if (step.jump) return true;
  return false;
}

// Whether the level has a hazard route of its own.
bool hasFailRoute(int mode, int index) {
  RunOptions o;
  std::string error;
  auto e = createGameEngine(o, error);
  if (!e || !e->loadSceneNow("06_GamePlay", error)) return false;
  // The level roots are inactive until the controller shows one: walk from the scene's root.
  engine::SceneObject* level = nullptr;
  for (auto& r : e->roots())
    if (r->name == "Modes") level = r->findPath("Mode_" + std::to_string(mode) + "/Level_" + std::to_string(index + 1));
  std::vector<engine::AutoplayFailRoute*> routes;
  if (level) level->getComponentsInChildren<engine::AutoplayFailRoute>(routes, true);
  return !routes.empty();
}

class Campaign : public ::testing::TestWithParam<LevelCase> {};

}  // namespace

TEST_P(Campaign, BotCompletesTheLevelInsideItsTimer) {
  const auto [mode, index] = GetParam();
  const Timer timer = timerOf(index);
  const double limit = timer.on ? timer.seconds : kUntimedLimit;
  const Outcome r = play(mode, index, Autoplay::Mode::Complete, limit);
  ASSERT_TRUE(r.completed) << "no completion report for level " << index + 1 << " of mode " << mode << tailOf(r);
  EXPECT_FALSE(r.failed) << tailOf(r);
  EXPECT_LT(r.at, limit) << "completed after the level's limit";
  if (getenv("CAMPAIGN_DEBUG")) std::printf("%s\n", tailOf(r).c_str());
  std::printf("[campaign] mode %d level %d completed at %.1f s (limit %s)\n", mode, index + 1, r.at,
              timer.on ? std::to_string(int(timer.seconds)).c_str() : "none");
  // 100 coins for the level; the bot picks no coins on its routes.
  EXPECT_EQ(r.cash, 100);
  // The cat is heard walking, and jumping where the route jumps.
  EXPECT_GT(r.footsteps, 5);
  if (routeJumps(mode, index)) EXPECT_GT(r.jumps, 0) << "the route jumps but no jump was heard";
  if (index < levelCount() - 1) {
    // Level_Number was index + 1 when the level started, and one completion moves it on by one.
    EXPECT_EQ(r.levelNumber, index + 2);
    EXPECT_EQ(r.unlockedNext, 1);
  }
}

TEST_P(Campaign, FailureRouteFailsTheLevelAndSavesNoProgress) {
  const auto [mode, index] = GetParam();
  const Timer timer = timerOf(index);
  const bool route = hasFailRoute(mode, index);
  if (!route && !timer.on) GTEST_SKIP() << "level " << index + 1 << " has no hazard and no timer";
  // Standing still on a timed level fails it when the time runs out.
  const double limit = route ? 60.0 : timer.seconds + 5;
  const Outcome r = play(mode, index, Autoplay::Mode::Fail, limit);
  ASSERT_TRUE(r.failed) << "no failure report for level " << index + 1 << " of mode " << mode << tailOf(r);
  EXPECT_FALSE(r.completed);
  std::printf("[campaign] mode %d level %d failed at %.1f s (%s)\n", mode, index + 1, r.at, route ? "hazard route" : "time out");
  EXPECT_EQ(r.levelNumber, index + 1);
  EXPECT_EQ(r.cash, 0);
  EXPECT_EQ(r.unlockedNext, 0);
  EXPECT_FALSE(r.failReason.empty()) << "the failure dialog says nothing of why";
  // A hazard is heard before it fails the level.
  const std::map<int, std::pair<const char*, const char*>> hazards = {
      {7, {"alarm", "Caught by the rats!"}}, {10, {"cat_dying", "Hit by a laser!"}}, {12, {"alarm", "Seen by a drone!"}}};
  if (const auto h = hazards.find(index); h != hazards.end()) {
    const auto& [cue, why] = h->second;
    EXPECT_NE(std::find(r.cuesBeforeOutcome.begin(), r.cuesBeforeOutcome.end(), cue), r.cuesBeforeOutcome.end())
        << "no " << cue << " heard before level " << index + 1 << " failed";
    EXPECT_EQ(r.failReason, why);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, Campaign, ::testing::ValuesIn(allLevels()), caseName);
