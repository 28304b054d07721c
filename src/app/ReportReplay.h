#pragma once
#include <functional>
#include <string>

#include "app/Runner.h"

// `--replay REPORT`: plays a problem report's session again. The run takes the journal's seed,
// frame rate, first scene, bot and device, and the saved values the session started from, in a
// scratch data folder removed afterwards, so the player's own saves are never touched. The
// report's inputs are its journal's lines (the rest are comments). At the end the run's scene,
// pref and analytics trace lines are held against the report's: the same, in order and at the
// same times, or the first that differs is named (headless only: the window steps at the time
// its frames took).
//
// Returns what `run` returns; 2 for a report it refuses (cut short, of another format or
// version, with no journal), 3 when the session did not play the same.
int runReportReplay(const RunOptions& options, const std::function<int(const RunOptions&)>& run);
