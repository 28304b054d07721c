#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/Desktop.h"
#include "app/Runner.h"

// What a command line asks for, parsed and checked, before anything runs.
struct Command {
  enum class Kind { Done, Game, BenchSim, CheckAssets, BakeNavMesh, Prefs, Events, Report };
  Kind kind = Kind::Done;
  int exitCode = 0;  // Done: what the parse ended with (0 after --help, else a usage error)
  RunOptions run;    // Game; its dataDir also for Prefs and Events
  DesktopExtras extras;
  std::string benchSimTarget;  // BenchSim
  std::filesystem::path checkDir;
  std::string checkDisplayName;
  std::filesystem::path bakeDir;  // the generated folder the navigation meshes are baked into
  std::vector<std::string> prefsArgs;
  int tail = 0;
  std::string reportFile;  // Report: empty for a new file in the data folder
  bool verbose = false;  // the log's debug lines too
};

// Parses and checks the words; help and usage errors are printed here.
Command parseCommandLine(int argc, char** argv);
// Runs the game, a tool command, or ends with the parse's exit code.
int runCommand(const Command& command);
// Parses the command line and runs the game, a tool command or prints usage.
int runCommandLine(int argc, char** argv);
