#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/DeviceModel.h"

namespace engine {
class Engine;
}

struct RunOptions {
  bool headless = true;
  std::string scene;  // empty: the first scene of the build order
  // The scene alone, without the long-lived controllers that the launch scene creates.
  bool bare = false;
  std::uint32_t seed = 1;
  int fps = 60;
  std::optional<double> runFor;
  std::string replayFile;
  // Play the data folder's session journal again to where its level was cut short, then go on.
  bool resume = false;
  bool trace = false;
  std::filesystem::path dataDir;
  std::filesystem::path assetDir;
  std::filesystem::path generatedDir;
  bool offline = false;
  // The device a replayed report's session ran on (else the runtime's own).
  std::optional<DeviceModel> device;
  // The autoplay bot: empty = off, "complete" = follow each level's route, "fail" = its failure route.
  std::string autoplay;
  // Tests receive the trace lines here (in addition to stdout when `trace` is set).
  std::function<void(const std::string&)> traceCapture;
};

std::filesystem::path defaultDataDir();
std::filesystem::path defaultAssetDir();
std::filesystem::path defaultGeneratedDir();

// An engine with every type registered, the data folder's saved preferences and the build
// order loaded. Null, with `error`, when the game's files are unusable.
std::unique_ptr<engine::Engine> createGameEngine(const RunOptions& options, std::string& error);

// Loads the scene the run starts in. A scene other than the launch scene first gets the
// long-lived controllers (sound, ads, analytics, remote configuration) as the game would have
// made them: the launch scene is loaded and started, then replaced, unless `bare` is set.
bool startFirstScene(engine::Engine& engine, const RunOptions& options, std::string& error);

class Autoplay;
class Replay;
class SessionJournal;
class SessionRecord;
struct ReplayHandlers;
// One frame of a headless run: the replay's actions due, the bot, the step, the journal's marks.
void playFrame(engine::Engine& engine, Replay& replay, const ReplayHandlers& handlers, std::optional<Autoplay>& bot,
               SessionJournal& journal, double dt);
// What else a run was started with, as `#` lines right after the journal's own header, so a
// problem report can start it so again: the device, --bare, the bot, and the session's stamp.
void writeRunHeader(SessionJournal& journal, engine::Engine& engine, const RunOptions& options, const std::string& stamp);
// Starts the session journal in the data folder (none without one) and has it record every replay action.
// `stamp` ties it to the session's kept trace and log (SessionRecord).
void beginJournal(SessionJournal& journal, engine::Engine& engine, Replay& replay, const RunOptions& options,
                  const std::string& stamp = {});
// Keeps the session's trace and log in the data folder (none without one): the returned options
// send every trace line to `record` too.
RunOptions beginRecord(SessionRecord& record, const RunOptions& options);

// Runs the game without a window at a fixed frame time. Returns the process exit code.
int runHeadless(const RunOptions& options);

// Checks every scene and prefab of an asset folder; prints each error. Returns the exit code.
int checkAssets(const std::filesystem::path& assetDir, const std::filesystem::path& generatedDir, const std::string& displayName);
