#include "platform/prefs/SqliteDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <string>

#include "platform/prefs/SqliteError.h"

namespace engine {

namespace {

// A file name as a URI, so the read-only modes can be asked for: every byte that is not plainly
// safe is percent-encoded ('?' and '#' in a folder name would otherwise start the query).
std::string fileUri(const std::filesystem::path& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    for (const unsigned char c : (ec ? path : full).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, OpenMode mode) : path_(path) {
    int rc = SQLITE_OK;
    if (mode == OpenMode::ReadWrite) {
        rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        const std::string uri = fileUri(path, mode == OpenMode::Immutable ? "immutable=1" : "mode=ro");
        rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(rc, "opening " + path.string() + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // `pawruins prefs` may hold the write lock for a moment while the game runs; wait briefly
    // rather than fail the frame's commit.
    sqlite3_busy_timeout(db_, 200);
}

SqliteDatabase::~SqliteDatabase() {
    // close_v2 defers the close if a statement is still alive instead of leaking the handle.
    sqlite3_close_v2(db_);
}

void SqliteDatabase::exec(std::string_view sql) {
    SqliteStatement statement(db_, sql);
    while (statement.step()) {
    }
}

void SqliteDatabase::leaveFilesUntouchedOnClose() {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
}

bool SqliteDatabase::isReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

std::int64_t SqliteDatabase::totalChanges() const { return sqlite3_total_changes64(db_); }

SqliteStatement SqliteDatabase::prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

std::string SqliteDatabase::queryText(std::string_view sql) {
    SqliteStatement statement(db_, sql);
    return statement.step() ? statement.columnText(0) : std::string();
}

std::int64_t SqliteDatabase::queryInt64(std::string_view sql) {
    SqliteStatement statement(db_, sql);
    return statement.step() ? statement.columnInt64(0) : 0;
}

}  // namespace engine
