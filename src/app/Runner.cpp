#include "app/Runner.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/Autoplay.h"
#include "app/ProblemReport.h"
#include "app/Replay.h"
#include "app/ReplayHandlers.h"
#include "app/SessionJournal.h"
#include "app/SessionRecord.h"
#include "app/SessionResume.h"
#include "effects/EffectTypes.h"
#include "game_types.h"
#include "platform/audio/AudioServices.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/PointerRouter.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/ServiceHub.h"

std::filesystem::path defaultDataDir() {
#ifndef __ANDROID__
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "pawruins";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share" / "pawruins";
#endif
  // Where XDG does not apply (the phone's app storage, or no home folder) SDL knows the place.
  if (char* p = SDL_GetPrefPath("", "pawruins")) {
    std::filesystem::path dir(p);
    SDL_free(p);
    return dir;
  }
  return std::filesystem::path(".pawruins-data");
}

std::filesystem::path defaultAssetDir() { return engine::findAssetRoots().assets; }

std::filesystem::path defaultGeneratedDir() { return engine::findAssetRoots().generated; }

std::unique_ptr<engine::Engine> createGameEngine(const RunOptions& o, std::string& error) {
  engine::EngineOptions eo;
  eo.assetDir = o.assetDir.empty() ? defaultAssetDir() : o.assetDir;
  eo.generatedDir = o.generatedDir.empty() ? defaultGeneratedDir() : o.generatedDir;
  eo.seed = o.seed;
  auto e = std::make_unique<engine::Engine>(eo);
  e->trace().setEnabled(o.trace);
  if (o.traceCapture) e->trace().setCapture(o.traceCapture);
  registerEngineTypes(e->types());
  registerGameTypes(e->types());
  registerGameSections(*e);
  registerEffectStateHooks(*e);  // before any animator controller file is read
  if (!o.dataDir.empty())
    e->setPrefs(engine::PrefsStore::open(o.dataDir, [](const std::string& line) { engine::logWarning(line); }));
  if (o.device) o.device->applyTo(e->device());
  if (o.offline) e->device().setReachability(engine::Reachability::NotReachable);
  if (!o.dataDir.empty()) {
    // The settings panel's "Report a problem" writes the session's report into the data folder.
    const auto hidden = ProblemReport::privateWords(eo.assetDir / "config" / "services.json");
    e->device().setProblemReporter([engine = e.get(), dir = o.dataDir, hidden](std::string& answer) {
      ProblemReport report;
      engine->flushPrefs();
      const ProblemReport::Live live{DeviceModel::of(engine->device()), engine->time().realTime()};
      if (!ProblemReport::gather(dir, [engine] { return engine->prefs().list(); }, live, hidden, report, answer)) return false;
      const auto file = ProblemReport::newPathIn(dir);
      if (!report.write(file, answer)) return false;
      answer = file.string();
      engine::logInfo("problem report written: " + answer);
      return true;
    });
  }
#ifndef __ANDROID__
  // A computer is played with its keyboard until something else is used (headless too, so a
  // replay traces the same prompts in and out of the window).
  e->input().setLastDevice(engine::InputDevice::Keyboard);
#endif
  engine::AudioServices::install(*e, !o.headless);
  engine::ServiceHub::install(*e, o.dataDir);
  if (!e->loadBuildOrder(error)) return nullptr;
  return e;
}

bool startFirstScene(engine::Engine& e, const RunOptions& o, std::string& error) {
  const std::string launch = e.buildOrder().front();
  const std::string first = o.scene.empty() ? launch : o.scene;
  const auto index = e.sceneIndex(first);
  if (!index) {
    error = "no scene \"" + first + "\" in the build order";
    return false;
  }
  if (!o.bare && *index != 0) {
    // The controllers mark themselves persistent when created and initialise when started, as
    // they do at launch; the rest of the launch scene goes with the load that follows.
    if (!e.loadSceneNow(launch, error)) return false;
    e.runStartPoint();
  }
  return e.loadSceneNow(first, error);
}

void writeRunHeader(SessionJournal& journal, engine::Engine& engine, const RunOptions& o, const std::string& stamp) {
  journal.writeComment("device " + DeviceModel::of(engine.device()).text());
  if (o.bare) journal.writeComment("bare");
  if (!o.autoplay.empty()) journal.writeComment("autoplay " + o.autoplay);
  if (!stamp.empty()) journal.writeComment("started " + stamp);
}

void beginJournal(SessionJournal& journal, engine::Engine& engine, Replay& replay, const RunOptions& o, const std::string& stamp) {
  if (o.dataDir.empty()) return;
  // A level the last run left cut short is offered on the menu; until the player answers by
  // playing, this session's journal is written beside the offered one.
  std::string message;
  const std::string offer = resumeOfferIn(o.dataDir, message);
  if (!message.empty()) engine::logWarning(message);
  engine.device().offerResume(offer);
  const std::filesystem::path path = SessionJournal::pathIn(o.dataDir);
  std::filesystem::path file = path;
  if (!offer.empty()) file += ".new";
  // The saved values as the run found them, before the first scene changed any.
  std::string error;
  if (!journal.begin(file, engine, o.seed, o.fps, o.scene, error)) {
    engine::logWarning(error);
    return;
  }
  writeRunHeader(journal, engine, o, stamp);
  if (!offer.empty()) journal.holdBack(path);
  replay.setObserver([&journal](double t, const ReplayAction& a) { journal.recordInput(t, a); });
}

RunOptions beginRecord(SessionRecord& record, const RunOptions& options) {
  RunOptions o = options;
  if (o.dataDir.empty()) return o;
  std::string error;
  if (!record.begin(o.dataDir, error)) {
    engine::logWarning(error);
    return o;
  }
  o.traceCapture = [&record, outer = options.traceCapture](const std::string& line) {
    record.trace(line);
    if (outer) outer(line);
  };
  return o;
}

void playFrame(engine::Engine& engine, Replay& replay, const ReplayHandlers& handlers, std::optional<Autoplay>& bot,
               SessionJournal& journal, double dt) {
  // As a window's round of input: a finger held on a collider drags it, then the replay acts.
  engine::PointerRouter::of(engine).endRound();
  replay.applyDue(engine, engine.time().realTime(), handlers);
  if (bot) bot->update(engine);
  engine.frame(dt);
  journal.afterFrame(engine);
}

int runHeadless(const RunOptions& options) {
  SessionRecord record;
  RunOptions o = beginRecord(record, options);
  std::string error;
  Replay replay;
  if (!o.replayFile.empty() && !replay.load(o.replayFile, error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  ReplayHandlers handlers;
  installReplayHandlers(handlers);
  std::optional<Autoplay> bot;
  if (!Autoplay::fromOption(o.autoplay, bot, error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  SessionJournal journal;
  std::unique_ptr<engine::Engine> engine;
  if (o.resume) {
    engine = resumeSession(o, journal, bot, error);
    if (engine) {
      // The replay's actions up to here are in the journal, and were played.
      replay.skipTo(engine->time().realTime());
      replay.setObserver([&journal](double t, const ReplayAction& a) { journal.recordInput(t, a); });
    } else {
      std::fprintf(stderr, "pawruins: %s\n", error.c_str());
      // Afresh: a new bot too.
      if (!Autoplay::fromOption(o.autoplay, bot, error)) return 2;
    }
  }
  if (!engine) {
    engine = createGameEngine(o, error);
    if (!engine) {
      std::fprintf(stderr, "pawruins: %s\n", error.c_str());
      return 1;
    }
    beginJournal(journal, *engine, replay, o, record.stamp());
    if (!startFirstScene(*engine, o, error)) {
      std::fprintf(stderr, "pawruins: %s\n", error.c_str());
      return 2;
    }
  }
  double dt = 1.0 / double(o.fps > 0 ? o.fps : 60);
  // Without --run-for, a replay runs two seconds past its last action; a plain run, ten seconds.
  const double runFor = o.runFor ? *o.runFor : (o.replayFile.empty() ? 10.0 : replay.lastTime() + 2.0);
  // Counted in frames of the clock running now: Continue swaps in the journal's clock.
  auto done = [&] { return static_cast<long long>(engine->time().realTime() / dt + 0.5) >= static_cast<long long>(runFor / dt + 0.5); };
  while (!done()) {
    playFrame(*engine, replay, handlers, bot, journal, dt);
    if (engine->device().quitRequested()) {
      engine->trace().emit("quit", "");
      break;
    }
    if (engine->device().resumeRequested()) {
      engine = continueOffered(std::move(engine), o, journal, bot, replay, record.stamp(), error);
      if (!engine) {
        std::fprintf(stderr, "pawruins: %s\n", error.c_str());
        return 1;
      }
      dt = 1.0 / double(o.fps > 0 ? o.fps : 60);
    }
  }
  engine->flushPrefs();
  journal.close(engine->time().realTime());
  return 0;
}

int checkAssets(const std::filesystem::path& assetDir, const std::filesystem::path& generatedDir, const std::string& displayName) {
  engine::EngineOptions eo;
  eo.assetDir = assetDir;
  eo.generatedDir = generatedDir;
  eo.assetDisplayName = displayName;
  engine::Engine e(eo);
  registerEngineTypes(e.types());
  registerGameTypes(e.types());
  registerGameSections(e);
  registerEffectStateHooks(e);  // controller files name them
  std::vector<std::string> errors;
  std::string err;
  int files = 0;
  if (!e.loadBuildOrder(err)) errors.push_back(err);
  for (auto& name : e.buildOrder())
    if (e.assets().resolve("scenes/" + name + ".json").empty())
      errors.push_back((assetDir / "scenes" / "build.json").string() + ": scene \"" + name + "\" has no file scenes/" + name + ".json");
  engine::SceneLoader loader(e);
  namespace fs = std::filesystem;
  auto each = [&](const fs::path& dir, bool scenes) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    std::vector<fs::path> paths;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".json" && it->path().filename() != "build.json")
        paths.push_back(it->path());
    if (ec) errors.push_back(dir.string() + ": cannot be listed (" + ec.message() + ")");
    std::sort(paths.begin(), paths.end());
    for (auto& p : paths) {
      ++files;
      const std::string rel = p.lexically_relative(assetDir).generic_string();
      if (scenes) {
        std::vector<std::unique_ptr<engine::SceneObject>> out;
        loader.buildSceneFile(rel, out, errors);
      } else {
        std::unique_ptr<engine::SceneObject> out;
        loader.buildPrefabFile(rel, out, errors);
      }
    }
  };
  each(assetDir / "scenes", true);
  each(assetDir / "prefabs", false);
  // Level files are read through the scene that names their list; one that no scene read is
  // never played.
  {
    std::error_code ec;
    std::vector<fs::path> paths;
    for (fs::recursive_directory_iterator it(assetDir / "levels", ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".json") paths.push_back(it->path());
    std::sort(paths.begin(), paths.end());
    for (auto& p : paths) {
      ++files;
      const std::string rel = p.lexically_relative(assetDir).generic_string();
      if (!e.assets().jsonRead(rel))
        errors.push_back(displayName + "/" + rel + ": no scene reads it (a level is played when the level list names it)");
    }
  }
  for (auto& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
  if (!errors.empty()) {
    std::fprintf(stderr, "check-assets: %zu error(s) in %s\n", errors.size(), assetDir.string().c_str());
    return 1;
  }
  std::printf("check-assets: %d files in %s, no errors\n", files, assetDir.string().c_str());
  return 0;
}
