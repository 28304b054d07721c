#include "app/SessionJournal.h"

#include <cinttypes>
#include <system_error>

#include "app/Replay.h"
#include "gameplay/gameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

std::string seconds(double t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", t);  // exact: the action falls on the same frame again
  return buf;
}

}  // namespace

namespace fs = std::filesystem;

SessionJournal::~SessionJournal() {
  if (file_) std::fclose(file_);
}

bool SessionJournal::begin(const std::filesystem::path& path, engine::Engine& engine, std::uint32_t seed, int fps,
                           const std::string& scene, std::string& error) {
  if (file_) std::fclose(file_);
  level_.reset();
  levelOpen_ = false;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  offered_.clear();
  path_ = path;
  file_ = std::fopen(path.string().c_str(), "wb");
  if (!file_) {
    error = path.string() + ": the session journal cannot be written; a level cut short cannot be resumed";
    return false;
  }
  flushFailed_ = false;
  lastLineTime_ = 0;
  writeLine(kFirstLine);
  writeLine(std::string("# version ") + PAWRUINS_VERSION);
  writeLine("# seed " + std::to_string(seed));
  writeLine("# fps " + std::to_string(fps));
  writeLine("# scene " + scene);
  // Taps reach the world through the screen's pixels: played again, the screen is the same.
  const auto screen = engine.device().screenSize();
  writeLine("# screen " + std::to_string(int(screen.x)) + " " + std::to_string(int(screen.y)));
  // The menu shows Continue or not by it, and the re-simulation must show the same menu.
  if (const auto& offer = engine.device().resumeOffer(); !offer.empty()) writeLine("# offer " + offer);
  for (const auto& p : engine.prefs().list()) {
    if (p.type == engine::PrefType::Int) {
      writeLine("# pref " + p.key + " int " + std::to_string(p.intValue));
    } else {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.9g", double(p.floatValue));  // round-trips a float
      writeLine("# pref " + p.key + " float " + buf);
    }
  }
  return true;
}

void SessionJournal::writeLine(const std::string& line) {
  if (!file_) return;
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);

  // Each line reaches the system at once: a killed process keeps everything up to its last input.
  flush();
}

void SessionJournal::recordInput(double realTime, const ReplayAction& a) {
  lastLineTime_ = realTime;
  std::string line = seconds(realTime) + " " + a.action;
  for (const auto& arg : a.args) line += " " + arg;
  writeLine(line);
}

void SessionJournal::afterFrame(engine::Engine& engine) {
  if (!file_) return;
  gameManager* gm = gameManager::instance.get();
  const double t = engine.time().realTime();
  auto mark = [&](const std::string& line) {
    lastLineTime_ = t;
    writeLine(line);
  };
  if (levelOpen_ && (!level_ || gm != level_.get())) {
    // The level's scene went (a menu, a retry) without an outcome: it was left, not cut short.
    mark("# left at " + seconds(t));
    levelOpen_ = false;
  }
  if (gm && gm != level_.get() && gm->gameStatus == GameStatus::GamePlaying) {
    level_ = gm;
    levelOpen_ = true;
    if (!offered_.empty()) takeOver(engine);
    engine.device().offerResume("");  // another level was played: Continue no longer applies
    mark("# level " + std::to_string(gm->LevelNumber + 1) + " at " + seconds(t));
  }
  if (levelOpen_ && gm == level_.get() && (gm->gameStatus == GameStatus::LevelComplete || gm->gameStatus == GameStatus::GameOver)) {
    mark(std::string("# end outcome ") + (gm->gameStatus == GameStatus::LevelComplete ? "complete" : "fail") + " at " + seconds(t) + " game " + seconds(engine.time().gameTime()));
    levelOpen_ = false;
  }
  if (t - lastLineTime_ >= 1.0) mark("# at " + seconds(t));
}

void SessionJournal::takeOver(engine::Engine& engine) {
  // Playing another level is the player's answer to the offer: the old journal goes aside, not away.
  std::error_code ec;
  fs::path aside = offered_;
  aside += ".set-aside";
  fs::rename(offered_, aside, ec);
  fs::rename(path_, offered_, ec);  // the open file carries on under the journal's name
  if (ec)
    engine::logWarning(path_.string() + ": cannot take the journal's name (" + ec.message() + "); a level cut short now cannot be resumed");
  else
    path_ = offered_;
  offered_.clear();
}

void SessionJournal::flush() {
  if (!file_) return;
  if (std::fflush(file_) != 0 && !flushFailed_) engine::logWarning("the session journal could not be written (disk full?)");
  flushFailed_ = std::ferror(file_) != 0;
}

void SessionJournal::discard() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

void SessionJournal::close(double realTime) {
  if (!file_) return;
  if (!offered_.empty()) return discard();  // no level played: the offer stands for the next start
  writeLine("# end exit at " + seconds(realTime));
  std::fclose(file_);
  file_ = nullptr;
}
