#pragma once
#include <stdlib.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh folder under the system temp folder, removed with everything in it at the end of the test.
class PrefsTestDir {
public:
    PrefsTestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pawruins-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~PrefsTestDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrefsTestDir(const PrefsTestDir&) = delete;
    PrefsTestDir& operator=(const PrefsTestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path db() const { return path_ / "prefs.db"; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The moved-aside copies of prefs.db in `dir` (main files only, not their -wal/-shm), sorted.
inline std::vector<std::filesystem::path> damagedCopies(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> copies;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.db.damaged-") && !companion) copies.push_back(item.path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// SQLite cannot create prefs.db-shm in `dir` (as on a full disk or in a read-only folder) while a
// link to a missing folder stands in its place.
inline void blockSharedMemoryFile(const std::filesystem::path& dir) {
    std::filesystem::create_symlink("/nonexistent-pawruins-folder/shm", dir / "prefs.db-shm");
}
