#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Runner.h"

namespace engine {
class Engine;
}
class Autoplay;
class Replay;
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

// What the data folder's journal offers the player to take up again ("Level 3"), or "" when its
// level ended. A journal of another version, or not a journal, is set aside here, with `message`.
std::string resumeOfferIn(const std::filesystem::path& dataDir, std::string& message);

// The menu's Continue, after the frame that asked: the running session ends (saved, its own
// journal dropped, its engine gone before another registers its controllers) and the offered
// one is played again as `resumeSession` does; the replay goes on from there. When it cannot be,
// the level the saved values name starts afresh and a notice says so. Null, with `error`, only
// when the game's files fail.
// `stamp` ties a journal begun afresh to the session's kept trace and log, as at start.
std::unique_ptr<engine::Engine> continueOffered(std::unique_ptr<engine::Engine> current, RunOptions& options, SessionJournal& journal,
                                                std::optional<Autoplay>& bot, Replay& replay, const std::string& stamp, std::string& error);
