#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A plain SQLite connection for building fixtures and watching the store from the outside,
// the way another process would.
class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + file.string() + ": " + sqlite3_errmsg(db_));
        }
    }
    ~RawSqlite() { sqlite3_close_v2(db_); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error("\"" + sql + "\" failed: " + text);
        }
    }

    // The first column of the first row, as text ("" when there is no row).
    std::string queryText(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error("\"" + sql + "\" failed: " + sqlite3_errmsg(db_));
        }
        std::string text;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text = value ? value : "";
        }
        sqlite3_finalize(statement);
        return text;
    }

    // Changes whenever another connection commits to the file.
    std::string dataVersion() { return queryText("PRAGMA data_version"); }

private:
    sqlite3* db_ = nullptr;
};
