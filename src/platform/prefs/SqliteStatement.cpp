/*
 * Wraps one SQLite prepared statement from compilation to release, turning failed prepares, binds
 * and steps into SqliteError. A caller binds values, calls step() until it returns false, reading
 * columns after each true, then calls reset() before running it again. The SQL text is kept beside
 * the handle so that error messages can quote it. Parameter indexes count from 1 and column
 * indexes from 0, as in SQLite itself.
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/SqliteError.h"

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    const int rc = sqlite3_prepare_v2(db_, sql_.data(), static_cast<int>(sql_.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw SqliteError(rc, std::string("preparing \"") + sql_ + "\": " + sqlite3_errmsg(db_));
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// The source is left with a null handle, which sqlite3_finalize ignores, so just one of the two
// objects releases the statement.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), sql_(std::move(other.sql_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        sql_ = std::move(other.sql_);
    }
    return *this;
}

void SqliteStatement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK) {
        throw SqliteError(rc, std::string(what) + " for \"" + sql_ + "\": " + sqlite3_errmsg(db_));
    }
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the viewed text need not
    // outlive it.
    check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          "binding text");
}

void SqliteStatement::bindInt64(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value), "binding an integer");
}

void SqliteStatement::bindDouble(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value), "binding a number");
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Leave the statement reusable; the error text is read before the reset clears it.
    const std::string message = std::string("running \"") + sql_ + "\": " + sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw SqliteError(rc, message);
}

void SqliteStatement::reset() {
    // The returned code is ignored because it repeats the failure of the last step, which step()
    // has already thrown.
    sqlite3_reset(stmt_);
    // A reset alone keeps the old values; clearing them makes a parameter that is not bound again
    // read as NULL.
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
bool SqliteStatement::columnIsInteger(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}
bool SqliteStatement::columnIsReal(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_FLOAT; }

std::string SqliteStatement::columnText(int column) const {
    // Fetched before the size, since this call may convert the value to UTF-8 and change its byte
    // count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::int64_t SqliteStatement::columnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

}  // namespace engine
