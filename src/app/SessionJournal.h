#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class Engine;
}
struct ReplayAction;
class gameManager;

// A running record of the session in the data folder, so a level cut short by the system can be
// played back to where it stopped. It is itself a replay: the header and the marks are comments,
// each input a replay line at the real time it was applied.
//
//   # pawruins journal 1
//   # version 0.1.0
//   # seed 1
//   # fps 60
//   # scene 06_GamePlay
//   # screen 1280 720
//   # offer Level 3   (while the menu offers an earlier journal's level)
//   # pref Cash int 100
//   0.2 call gameManager.Retry
//   # level 2 at 0.2167
//   # at 3.2167   (a second of play without another line)
//   # end outcome complete at 5.0167   (or: # end exit at ...)
class SessionJournal {
 public:
  static constexpr const char* kFileName = "session.journal";
  static constexpr const char* kFirstLine = "# pawruins journal 1";

  static std::filesystem::path pathIn(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

  SessionJournal() = default;
  ~SessionJournal();
  SessionJournal(const SessionJournal&) = delete;
  SessionJournal& operator=(const SessionJournal&) = delete;

  // Starts a new journal (the last one is replaced), with the saved values as they are now.
  // False, with `error`, when the file cannot be written; the game then plays on without one.
  bool begin(const std::filesystem::path& file, engine::Engine& engine, std::uint32_t seed, int fps,
             const std::string& scene, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  // A `# TEXT` line: written right after begin(), it is part of the header.
  void writeComment(const std::string& text) { writeLine("# " + text); }
  // While an earlier journal waits on the menu's offer, this one is written beside it and takes
  // its name only when this session starts a level: the earlier one is then set aside and the
  // offer withdrawn. A session that starts no level leaves the offer for the next start.
  void holdBack(const std::filesystem::path& offered) { offered_ = offered; }
  // Closes and removes this journal: the player took up the offered one instead.
  void discard();

  void recordInput(double realTime, const ReplayAction& action);
  // Once a frame: marks a level's start and its outcome, and a line `# at T` when a second of
  // play passed without a line, so a session cut short shows how far it got.
  void afterFrame(engine::Engine& engine);
  // Hands what was written to the system (after every line, so a killed process loses nothing).
  void flush();
  // A normal exit: the end mark (unless an outcome already ended the level) and the file closed.
  void close(double realTime);

 private:
  void writeLine(const std::string& line);
  void takeOver(engine::Engine& engine);

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::filesystem::path offered_;  // the journal this one waits to replace; empty when none
  // The level manager whose start was marked: a handle, as the next level's may take its address.
  engine::Ref<gameManager> level_;
  bool levelOpen_ = false;
  double lastLineTime_ = 0;  // real time of the last input or mark
  bool flushFailed_ = false;  // so a full disk is logged once
};
