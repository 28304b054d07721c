#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/Runner.h"

namespace engine {
class Engine;
}
class Autoplay;
class SessionJournal;

// `--resume`: when the data folder's session journal shows a level cut short (started, with no
// outcome and no normal exit), plays the journal again headless at full speed to where it
// stopped and returns the engine there, paused, with `journal` carrying on the same session.
// Nothing reaches the saved values or the analytics while it plays: the first run saved them;
// afterwards the saved values are the data folder's. Null, with `message`, when there is nothing
// to resume, or when the journal is from another version or no longer plays the same (it is then
// set aside); the caller starts afresh. `options` takes the journal's seed, frame rate and scene.
// The bot, when one plays, plays again too and carries on from where it got.
std::unique_ptr<engine::Engine> resumeSession(RunOptions& options, SessionJournal& journal, std::optional<Autoplay>& bot, std::string& message);
