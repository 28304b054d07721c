#include "platform/prefs/DamagedFile.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>

namespace engine {
namespace {

std::string utcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text.data(), size);
}

bool pathTaken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace

std::filesystem::path moveDamagedAside(const std::filesystem::path& file, std::error_code& error) {
    const std::string base = file.string() + ".damaged-" + utcTimestamp();
    // Two damaged files within one second must not overwrite each other.
    std::string target = base;
    for (int n = 2; pathTaken(target); ++n) target = base + "-" + std::to_string(n);

    std::filesystem::rename(file, target, error);
    if (error) return {};
    // The companions follow the main file's new name, so SQLite would pair them again if
    // someone opens the moved copy.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (!pathTaken(companion)) continue;
        std::error_code companionError;
        std::filesystem::rename(companion, target + suffix, companionError);
        // A stale companion left at the old name would be replayed into the fresh database.
        if (companionError) std::filesystem::remove(companion, companionError);
    }
    return target;
}

}  // namespace engine
