/*
 * Turns the words of a command line into a Command, then runs it. parseCommandLine lets the CLI11
 * options write straight into the Command or into locals, and settles defaults and clashes between
 * options once the parse is over. A failed check leaves the kind at Done with exit code 2, so
 * runCommand only has to return that code. For the other kinds it starts the log first, then calls
 * the tool or the game.
 */
#include "app/Cli.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Bench.h"
#include "app/Desktop.h"
#include "app/NavBake.h"
#include "app/PrefsCommand.h"
#include "app/ProblemReport.h"
#include "app/ReportCommand.h"
#include "app/ReportReplay.h"
#include "app/Replay.h"
#include "app/Runner.h"
#include "platform/core/Log.h"
#include "platform/services/PrintEvents.h"

namespace {

// Seconds that the frame count (seconds / frame time) can hold. CLI::Range alone lets NaN through.
CLI::Validator secondsOfPlay() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double v = 0;
        // An empty result means accepted. Comparisons with NaN are false, so "nan" drops through
        // to the message below, as do text that is no number and values out of range.
        if (CLI::detail::lexical_cast(text, v) && v >= 0 && v <= Replay::kMaxSeconds) return {};
        return "expected seconds from 0 to " + std::to_string(static_cast<long long>(Replay::kMaxSeconds)) + ", found \"" + text + "\"";
      },
      "SECONDS");
}

}  // namespace

Command parseCommandLine(int argc, char** argv) {
  // Options keep references to the variables they fill, so those variables have to live until the
  // parse is done.
  CLI::App app{"Paw Ruins: guide a stray cat through a ruined city.\n"
               "With no subcommand the game runs: in a window when a display exists, else headless."};
  // None or one subcommand: with none, the code after the subcommand branches picks the game or a
  // benchmark.
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", std::string("pawruins ") + PAWRUINS_VERSION, "Print the game's version and quit");
  Command c;
  app.add_flag("-v,--verbose", c.verbose, "Show the debug lines of the log too");
  RunOptions& o = c.run;
  std::string dataDir, assetDir;
  bool headless = false;
  // Negative stands for "not given". The validator refuses negative input, so --run-for 0 still
  // counts as given.
  double runFor = -1;
  app.add_flag("--headless", headless, "Run without a window or sound device, at a fixed frame time");
  app.add_option("--scene", o.scene, "Scene to start in (default: the first of the build order), with the long-lived controllers the game starts first");
  app.add_flag("--bare", o.bare, "With --scene: start the scene alone, without the long-lived controllers");
  app.add_option("--seed", o.seed, "Seed of the random numbers");
  // The range keeps the frame time, 1 / fps, between a millisecond and a second, and never divides
  // by zero.
  app.add_option("--fps", o.fps, "Frames per second of the headless clock")->check(CLI::Range(1, 1000));
  app.add_option("--run-for", runFor, "Seconds of real (unscaled) time to run (0 to 1000000)")->check(secondsOfPlay());
  app.add_option("--replay", o.replayFile, "Replay file of timed actions, or a problem report (its session is played again)")->check(CLI::ExistingFile);
  app.add_flag("--resume", o.resume, "Play the level the last session left cut short (the app killed) again to where it stopped, then go on paused (in the window too)");
  app.add_flag("--trace", o.trace, "Print one line per event: [t=SECONDS] KIND details");
  app.add_option("--data-dir", dataDir, "Folder of the saved preferences and recorded events");
  app.add_option("--assets", assetDir, "Asset folder (default: the game's)");
  app.add_flag("--offline", o.offline, "Start with no network reachability");
  DesktopExtras& extras = c.extras;
  app.add_option("--screenshot", extras.screenshotFile, "Write a PNG of the window after --after seconds of play, then quit (offscreen when there is no display)");
  app.add_option("--after", extras.after, "Seconds of game running before --screenshot (default 2, at most 1000000)")
      ->check(secondsOfPlay());
  app.add_flag("--gles", extras.gles, "Draw on an OpenGL ES 3.0 context, as the phones do, instead of desktop OpenGL 3.3");
  app.add_option("--bench-render", extras.benchTarget, "Print the median frame time of a scene, or of a level number in the gameplay scene, and each system's share");
  app.add_option("--bench-sim", c.benchSimTarget, "Run a scene, or a level number in the gameplay scene, headless; print its frame times and each system's share (with --autoplay the bot plays)");
  std::string autoplay;
  // The option pointer is kept because a bare --autoplay leaves the string empty, just as leaving
  // the option out does; only its count tells the two apart.
  auto* autoplayOpt = app.add_option("--autoplay", autoplay, "Let the bot play the level: --autoplay follows its route, --autoplay=fail its failure route")
                          ->expected(0, 1);

  auto* check = app.add_subcommand("check-assets", "Validate every scene and prefab of an asset folder");
  std::string checkDir;
  check->add_option("DIR", checkDir, "Asset folder (default: the game's)");

  auto* bake = app.add_subcommand("bake-navmesh", "Bake the navigation mesh of every level into the generated folder (the build does it)");
  std::string bakeDir;
  bake->add_option("DIR", bakeDir, "Generated folder (default: the game's)");

  auto* prefs = app.add_subcommand("prefs", "Inspect or change saved progress: list | get KEY | set KEY VALUE | set-float KEY VALUE | reset");
  std::vector<std::string> prefsArgs;
  prefs->add_option("ARGS", prefsArgs, "Subcommand and its arguments");
  prefs->allow_extras();

  auto* events = app.add_subcommand("events", "Print the analytics events recorded in the data folder");
  auto* report = app.add_subcommand("report", "Write the last session (journal, trace, log, saved values, device) as a problem report that --replay plays again");
  report->add_option("FILE", c.reportFile, "Where to write it (default: a new report-*.txt in the data folder)");
  // Fallthrough hands options a subcommand does not know to the main app, so `events --data-dir
  // DIR` works as well as `--data-dir DIR events`.
  for (auto* sub : {check, bake, prefs, events, report}) sub->fallthrough();
  events->add_option("--tail", c.tail, "Only the last N events")->check(CLI::NonNegativeNumber);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version succeed; a command-line error exits 2, as the game's own checks do.
    c.exitCode = app.exit(e) == 0 ? 0 : 2;
    return c;
  }
  // Settled before the subcommand branches, because prefs, events and report read the data folder
  // too.
  o.dataDir = dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir);
  // Left alone when not given: an empty asset folder is what tells the code further on to take the
  // default.
  if (!assetDir.empty()) o.assetDir = assetDir;
  if (runFor >= 0) o.runFor = runFor;
  // Plain --autoplay becomes "complete"; --autoplay=fail stays "fail".
  if (autoplayOpt->count() > 0) o.autoplay = autoplay.empty() ? "complete" : autoplay;

  if (*check) {
    c.kind = Command::Kind::CheckAssets;
    // The folder is the subcommand's DIR if given, else --assets, else the game's own.
    c.checkDir = checkDir.empty() ? (o.assetDir.empty() ? defaultAssetDir() : o.assetDir) : std::filesystem::path(checkDir);
    c.checkDisplayName = checkDir.empty() ? std::string("assets") : checkDir;
    return c;
  }
  if (*bake) {
    c.kind = Command::Kind::BakeNavMesh;
    c.bakeDir = bakeDir.empty() ? defaultGeneratedDir() : std::filesystem::path(bakeDir);
    return c;
  }
  if (*prefs) {
    auto rest = prefs->remaining();
    // Words that prefs did not take as its arguments are held apart as extras; they are added
    // behind the others so that runPrefsCommand gets them all.
    prefsArgs.insert(prefsArgs.end(), rest.begin(), rest.end());
    c.kind = Command::Kind::Prefs;
    c.prefsArgs = std::move(prefsArgs);
    return c;
  }
  if (*events) {
    c.kind = Command::Kind::Events;
    return c;
  }
  if (*report) {
    c.kind = Command::Kind::Report;
    return c;
  }

  // Comes before the --headless checks, so --headless may go with --bench-sim, which turns it on
  // by itself anyway.
  if (!c.benchSimTarget.empty()) {
    if (!extras.screenshotFile.empty() || !extras.benchTarget.empty()) {
      std::fprintf(stderr, "pawruins: --bench-sim runs headless and cannot go with --screenshot or --bench-render\n");
      c.exitCode = 2;
      return c;
    }
    c.kind = Command::Kind::BenchSim;
    return c;
  }
  // Screenshots and the benchmark draw even without a display (SDL's offscreen driver); they
  // need the renderer, so --headless (no window, no drawing) cannot go with them.
  if (headless && (!extras.screenshotFile.empty() || !extras.benchTarget.empty())) {
    std::fprintf(stderr, "pawruins: --screenshot and --bench-render draw a picture and cannot run with --headless; "
                         "leave out --headless (without a display they render offscreen)\n");
    c.exitCode = 2;
    return c;
  }
  if (o.resume && (!extras.screenshotFile.empty() || !extras.benchTarget.empty())) {
    std::fprintf(stderr, "pawruins: --resume carries on a session and cannot go with --screenshot or --bench-render\n");
    c.exitCode = 2;
    return c;
  }
  c.kind = Command::Kind::Game;
  if (!extras.screenshotFile.empty() || !extras.benchTarget.empty()) {
    // Set even when there is no display: the drawing runs need the desktop path, which switches to
    // the offscreen driver itself.
    o.headless = false;
  } else {
    o.headless = headless || !displayAvailable();
  }
  return c;
}

int runCommand(const Command& c) {
  // A finished parse has already printed what it had to say and needs no log.
  if (c.kind != Command::Kind::Done) engine::initLog(c.verbose);
  switch (c.kind) {
    case Command::Kind::Done:
      return c.exitCode;
    case Command::Kind::CheckAssets:
      return checkAssets(c.checkDir, defaultGeneratedDir(), c.checkDisplayName);
    case Command::Kind::BakeNavMesh:
      // --assets names the folder the bake reads and DIR the one it writes.
      return runNavBake(c.run.assetDir.empty() ? defaultAssetDir() : c.run.assetDir, c.bakeDir);
    case Command::Kind::Prefs:
      return runPrefsCommand(c.prefsArgs, c.run.dataDir, std::cout, std::cerr);
    case Command::Kind::Events:
      return engine::printEvents(c.run.dataDir, c.tail, std::cout, std::cerr);
    case Command::Kind::BenchSim:
      return runBenchSim(c.run, c.benchSimTarget);
    case Command::Kind::Report:
      return runReportCommand(c.run.dataDir, c.run.assetDir.empty() ? defaultAssetDir() : c.run.assetDir, c.reportFile, std::cout, std::cerr);
    case Command::Kind::Game: {
      // One choice between window and headless, made from the options it is passed, so a report's
      // replay can call it with options of its own.
      auto run = [&c](const RunOptions& o) { return o.headless ? runHeadless(o) : runDesktop(o, c.extras); };
      // --resume wins over a report: with both, the file goes to the ordinary run. The file is
      // looked into only when --replay named one.
      if (!c.run.replayFile.empty() && !c.run.resume && ProblemReport::looksLikeOne(c.run.replayFile)) return runReportReplay(c.run, run);
      return run(c.run);
    }
  }
  // Each kind returns from its own case, so this is reached only by a value outside the enum.
  return 1;
}

int runCommandLine(int argc, char** argv) { return runCommand(parseCommandLine(argc, argv)); }
