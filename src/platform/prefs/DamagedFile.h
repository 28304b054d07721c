#pragma once
#include <filesystem>
#include <system_error>

namespace engine {

// Renames `file` (and its -wal, -shm and -journal companions, when present) to
// `<file>.damaged-<UTC time>`, e.g. prefs.db.damaged-20240501T093000Z, so the player's old data
// stays on disk for a bug report while the game starts afresh. Returns the new name of `file`;
// on failure sets `error` and returns an empty path.
std::filesystem::path moveDamagedAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace engine
