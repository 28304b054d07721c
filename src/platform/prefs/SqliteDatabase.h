#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/SqliteStatement.h"

struct sqlite3;

namespace engine {

// How a connection may use its file.
enum class OpenMode {
    ReadWrite,  // created if missing
    ReadOnly,   // the file must exist; SQLite still needs its -shm for a file in WAL mode
    Immutable,  // read-only, no locks and no -shm: for a folder that cannot be written at all
};

// Owns one SQLite connection.
class SqliteDatabase {
public:
    // Throws SqliteError when the file cannot be opened (a missing or read-only folder).
    explicit SqliteDatabase(const std::filesystem::path& path, OpenMode mode = OpenMode::ReadWrite);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs SQL that takes no parameters (pragmas, BEGIN/COMMIT, schema). Throws on error.
    void exec(std::string_view sql);
    SqliteStatement prepare(std::string_view sql);

    // Runs a query whose answer is one text value (pragmas such as journal_mode).
    std::string queryText(std::string_view sql);
    std::int64_t queryInt64(std::string_view sql);

    // Closing normally checkpoints the -wal into the main file and deletes it. A damaged file is
    // kept for a bug report exactly as it was found, so that step is skipped for it.
    void leaveFilesUntouchedOnClose();

    // True when SQLite will not write the file through this connection.
    bool isReadOnly() const;

    // Rows inserted, updated or deleted through this connection since it opened (SQLite's count).
    std::int64_t totalChanges() const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
};

}  // namespace engine
