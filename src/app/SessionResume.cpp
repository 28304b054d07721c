#include "app/SessionResume.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/Autoplay.h"
#include "app/Replay.h"
#include "app/ReplayHandlers.h"
#include "app/SessionJournal.h"
#include "gameplay/ResumeNotice.h"
#include "gameplay/gameManager.h"
#include "platform/audio/AudioServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/ServiceHub.h"

namespace fs = std::filesystem;

namespace {

struct JournalText {
  std::vector<std::string> header;  // the `#` lines before the first input or mark
  std::vector<std::string> body;    // inputs and marks, without the `# at` lines
  std::string version, scene, level, offer;
  std::uint32_t seed = 1;
  int fps = 60;
  int screenW = 0, screenH = 0;
  std::vector<std::pair<std::string, std::string>> intPrefs, floatPrefs;
  double lastTime = 0;
  bool levelOpen = false;
};

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The time at the end of a mark (`... at T` or `... at T game G`) or the start of an input line.
double timeOf(const std::string& line) {
  if (!startsWith(line, "#")) return std::strtod(line.c_str(), nullptr);
  const auto at = line.find(" at ");
  return at == std::string::npos ? 0 : std::strtod(line.c_str() + at + 4, nullptr);
}

std::optional<JournalText> readJournal(const fs::path& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  JournalText j;
  std::string line;
  bool inHeader = true;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n == 1 && line != SessionJournal::kFirstLine) {
      why = path.string() + ": not a session journal of this game (its first line is \"" + line.substr(0, 60) + "\")";
      return std::nullopt;
    }
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string hash, key;
    words >> hash >> key;
    if (inHeader && hash == "#" && key != "level" && key != "left" && key != "end" && key != "at") {
      j.header.push_back(line);
      std::string a, b, c;
      words >> a >> b >> c;
      if (key == "version") j.version = a;
      if (key == "seed") j.seed = std::uint32_t(std::strtoul(a.c_str(), nullptr, 10));
      if (key == "fps") j.fps = std::atoi(a.c_str());
      if (key == "screen") j.screenW = std::atoi(a.c_str()), j.screenH = std::atoi(b.c_str());
      if (key == "scene") j.scene = a;
      if (key == "offer") j.offer = line.substr(std::string("# offer ").size());
      if (key == "pref" && b == "int") j.intPrefs.emplace_back(a, c);
      if (key == "pref" && b == "float") j.floatPrefs.emplace_back(a, c);
      continue;
    }
    inHeader = false;
    j.lastTime = std::max(j.lastTime, timeOf(line));
    if (hash == "#" && key == "at") continue;
    j.body.push_back(line);
    if (hash == "#" && key == "level") j.levelOpen = true, j.level = line.substr(2);
    if (hash == "#" && (key == "left" || key == "end")) j.levelOpen = false;
  }
  return j;
}

std::vector<std::string> bodyOf(const fs::path& path) {
  std::string unused;
  auto j = readJournal(path, unused);
  return j ? j->body : std::vector<std::string>{};
}

// Moves the journal out of the way, so the next start does not offer it again.
std::string setAside(const fs::path& path, const std::string& why) {
  fs::path aside = path;
  aside += ".set-aside";
  std::error_code ec;
  fs::rename(path, aside, ec);
  return why + "; the journal is set aside as " + aside.string() + " and the level starts afresh";
}

}  // namespace

std::unique_ptr<engine::Engine> resumeSession(RunOptions& o, SessionJournal& journal, std::optional<Autoplay>& bot, std::string& message) {
  const fs::path path = SessionJournal::pathIn(o.dataDir);
  std::string why;
  auto j = readJournal(path, why);
  if (!j) {
    message = why.empty() ? "no session journal in " + o.dataDir.string() + ": nothing to resume" : setAside(path, why);
    return nullptr;
  }
  if (!j->levelOpen) {
    message = "the last session ended its level (an outcome or a normal exit): nothing to resume";
    return nullptr;
  }
  if (j->version != PAWRUINS_VERSION)
    return message = setAside(path, "the journal was written by version " + j->version + ", this is " + PAWRUINS_VERSION), nullptr;
  Replay inputs;
  if (!inputs.load(path.string(), why)) return message = setAside(path, why), nullptr;

  o.seed = j->seed;
  o.fps = j->fps > 0 ? j->fps : 60;
  o.scene = j->scene;
  auto e = createGameEngine(o, why);
  if (!e) return message = why, nullptr;
  // Played again on the values the session started from, with nothing saved, traced or reported.
  e->trace().setEnabled(false);
  e->trace().setCapture(nullptr);
  e->setPrefs(engine::PrefsStore::inMemory());
  for (auto& [k, v] : j->intPrefs) e->prefs().setInt(k, std::atoi(v.c_str()));
  for (auto& [k, v] : j->floatPrefs) e->prefs().setFloat(k, std::strtof(v.c_str(), nullptr));
  auto& analytics = engine::ServiceHub::of(*e).localAnalytics();
  analytics.setReplaying(true);
  // In the window, the speakers too: seconds of sound in a blink.
  auto& sound = engine::AudioServices::of(*e).system();
  sound.setOutputMuted(true);
  // The menu showed what the first run was offered, so its taps land on the same buttons.
  e->device().offerResume(j->offer);
  if (j->screenW > 0 && j->screenH > 0) e->device().setScreenSize({float(j->screenW), float(j->screenH)});

  fs::path again = path;
  again += ".again";
  if (!journal.begin(again, *e, o.seed, o.fps, o.scene, why)) return message = why, nullptr;
  writeRunHeader(journal, *e, o, {});
  inputs.setObserver([&journal](double t, const ReplayAction& a) { journal.recordInput(t, a); });
  ReplayHandlers handlers;
  installReplayHandlers(handlers);
  auto dropAgain = [&] {
    journal.close(e->time().realTime());
    std::error_code ec;
    fs::remove(again, ec);
  };
  if (!startFirstScene(*e, o, why)) return dropAgain(), message = setAside(path, why), nullptr;
  const double dt = 1.0 / double(o.fps);
  // The frame at the last time written was played (its inputs come first in it).
  while (e->time().realTime() < j->lastTime + 1e-9) playFrame(*e, inputs, handlers, bot, journal, dt);
  inputs.setObserver(nullptr);

  journal.flush();
  // Played again, it writes what the first run wrote (and may go a frame further).
  const auto played = bodyOf(again);
  if (played.size() < j->body.size() || !std::equal(j->body.begin(), j->body.end(), played.begin())) {
    dropAgain();
    return message = setAside(path, "the journal no longer plays the same (its levels, outcomes or inputs differ when played again)"), nullptr;
  }
  std::error_code ec;
  fs::rename(again, path, ec);  // the open file carries on under the journal's name
  if (ec) return dropAgain(), message = path.string() + ": cannot be replaced (" + ec.message() + "); the level starts afresh", nullptr;

  // From here the session is live again: the data folder's saved values (the first run's, as it
  // was killed), the trace and the reports.
  e->setPrefs(engine::PrefsStore::open(o.dataDir, [](const std::string& line) { engine::logWarning(line); }));
  analytics.setReplaying(false);
  sound.setOutputMuted(false);
  e->trace().setEnabled(o.trace);
  if (o.traceCapture) e->trace().setCapture(o.traceCapture);
  e->trace().emit("resume", j->level + ", paused");
  if (auto* gm = gameManager::instance.get()) {
    gm->Pause();
    // As an input, so the journal played from its start (a problem report) pauses here too.
    journal.recordInput(e->time().realTime(), ReplayAction{e->time().realTime(), 0, "call", {"gameManager.Pause"}});
  }
  if (auto* notice = ResumeNotice::instance.get()) notice->show("Resumed where you left off");
  std::printf("pawruins: resumed %s, paused\n", j->level.c_str());
  return e;
}

std::string resumeOfferIn(const fs::path& dataDir, std::string& message) {
  const fs::path path = SessionJournal::pathIn(dataDir);
  std::string why;
  auto j = readJournal(path, why);
  if (!j) {
    if (!why.empty()) message = setAside(path, why);
    return "";
  }
  if (!j->levelOpen) return "";
  if (j->version != PAWRUINS_VERSION) {
    message = setAside(path, "the journal was written by version " + j->version + ", this is " + PAWRUINS_VERSION);
    return "";
  }
  // "level 3 at 12.5" -> "Level 3"
  std::string level = j->level.substr(0, j->level.find(" at "));
  if (!level.empty()) level[0] = char(std::toupper(static_cast<unsigned char>(level[0])));
  return level;
}

std::unique_ptr<engine::Engine> continueOffered(std::unique_ptr<engine::Engine> current, RunOptions& o, SessionJournal& journal,
                                                std::optional<Autoplay>& bot, Replay& replay, const std::string& stamp, std::string& error) {
  current->flushPrefs();
  journal.discard();
  current.reset();
  if (!Autoplay::fromOption(o.autoplay, bot, error)) return nullptr;
  RunOptions r = o;
  std::string message;
  if (auto e = resumeSession(r, journal, bot, message)) {
    o = r;
    // The replay's actions up to here are in the journal, and were played.
    replay.skipTo(e->time().realTime());
    replay.setObserver([&journal](double t, const ReplayAction& a) { journal.recordInput(t, a); });
    return e;
  }
  engine::logWarning(message);
  std::fprintf(stderr, "pawruins: %s\n", message.c_str());
  // Afresh: the level the saved values name, in the gameplay scene.
  o.scene = "06_GamePlay";
  auto e = createGameEngine(o, error);
  if (!e || !Autoplay::fromOption(o.autoplay, bot, error)) return nullptr;
  beginJournal(journal, *e, replay, o, stamp);
  if (!startFirstScene(*e, o, error)) return nullptr;
  if (auto* notice = ResumeNotice::instance.get()) notice->show("Your last game could not be continued: the level starts afresh");
  return e;
}
