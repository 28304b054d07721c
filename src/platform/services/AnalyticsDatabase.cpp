/*
 * Stores analytics events in one SQLite table and hands them back oldest first. Both ways of
 * opening go through openChecked, which runs an integrity check and tests the table's columns
 * before a handle is given out; the writing way also turns on write-ahead logging and creates the
 * table. Failures are sorted by the connection's last error code, which has to be read before
 * another call on that connection replaces it. A damaged file is renamed and a new one started,
 * while other failures leave an existing file in place. Event fields travel as JSON text.
 */
#include "platform/services/AnalyticsDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "platform/prefs/SqliteError.h"

namespace engine {
namespace {

// sqlite3_close refuses while a statement is still open, so a Statement must be gone before its
// connection. In openChecked that follows from declaring it after the RawDb.
struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Closes the handle on the early returns of openChecked. On success the caller releases it into an
// AnalyticsDatabase, whose own deleter takes over.
struct CloseRaw {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using RawDb = std::unique_ptr<sqlite3, CloseRaw>;

// AUTOINCREMENT keeps ids rising and never reuses one, so ordering by id gives the order of
// appending. IF NOT EXISTS leaves an existing events table alone whatever its columns; openChecked
// tests those afterwards.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time REAL NOT NULL,"
    " session TEXT NOT NULL,"
    " kind TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " fields TEXT NOT NULL)";

// A null handle means SQLite could not allocate the connection, so there is no message to ask it
// for.
std::string lastError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Returns null with `error` set when the SQL does not compile, which includes a missing table or
// column. openChecked relies on that to test the table's shape.
Statement prepare(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    error = lastError(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return Statement(raw);
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = lastError(db);
    return false;
  }
  return true;
}

// What the last failed call on `db` says about the file.
AnalyticsDatabase::Failure failureOf(sqlite3* db) {
  // This is the code of the most recent failed call, so ask straight after the failure, before a
  // rollback or another statement.
  const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
  return SqliteError(code, "").isEnvironmental() ? AnalyticsDatabase::Failure::Unavailable
                                                 : AnalyticsDatabase::Failure::Damaged;
}

// Opens the file and checks that it is a sound database with our table; creates the table in a
// new file.
RawDb openChecked(const std::filesystem::path& file, int flags, std::string& error,
                  AnalyticsDatabase::Failure& failure) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // Owned before the result is checked: a failed sqlite3_open_v2 usually still returns a handle,
  // and that has to be closed too.
  RawDb db(raw);
  failure = AnalyticsDatabase::Failure::Unavailable;
  if (rc != SQLITE_OK) {
    error = lastError(raw);
    if (!SqliteError(rc, "").isEnvironmental()) failure = AnalyticsDatabase::Failure::Damaged;
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  auto fail = [&] {
    failure = failureOf(raw);
    return nullptr;
  };
  const bool writing = (flags & SQLITE_OPEN_READWRITE) != 0;
  // Opening does not yet read the content, so a file that is no database is typically first
  // noticed by these statements. A read-only handle skips them, since they would change the file.
  if (writing && !exec(raw, "PRAGMA journal_mode=WAL", error)) return fail();
  if (writing && !exec(raw, "PRAGMA synchronous=NORMAL", error)) return fail();
  // Appending touches only the last pages: a small page cache, so memory does not grow with
  // the file over a long session (SQLite's default keeps up to 2 MB).
  if (writing && !exec(raw, "PRAGMA cache_size=-64", error)) return fail();
  if (writing && !exec(raw, kSchema, error)) return fail();
  // Stops at the first problem and answers with one row, either "ok" or a description of the
  // problem.
  Statement check = prepare(raw, "PRAGMA quick_check(1)", error);
  if (!check) return fail();
  if (sqlite3_step(check.get()) != SQLITE_ROW) {
    error = lastError(raw);
    return fail();
  }
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (!verdict || std::string(verdict) != "ok") {
    error = fmt::format("integrity check failed: {}", verdict ? verdict : "no answer");
    // Set directly, because the query itself succeeded and left no error code for failureOf to
    // judge.
    failure = AnalyticsDatabase::Failure::Damaged;
    return nullptr;
  }
  // An events table of another shape counts as damaged too.
  if (!prepare(raw, "SELECT id, time, session, kind, name, fields FROM events LIMIT 0", error))
    return fail();
  return db;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path extended = file;
  extended += suffix;
  return extended;
}

// Takes the first free number: with .damaged-1 present it gives .damaged-2, so an earlier copy is
// not overwritten. An error from exists counts as free, which ends the loop.
std::filesystem::path asideName(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = file;
    candidate += fmt::format(".damaged-{}", n);
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

// Never deletes: when the file cannot be renamed it stays where it is, and false is returned.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
               std::error_code& ec) {
  // The main file goes first: if this fails, nothing has moved and the journal files still lie
  // beside their database.
  std::filesystem::rename(file, aside, ec);
  if (ec) return false;
  // The journal files belong to the damaged copy; a missing one is no failure.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    std::filesystem::rename(withSuffix(file, suffix), withSuffix(aside, suffix), ignored);
  }
  return true;
}

// The byte count sets the length, not the terminator, so text with a zero byte inside comes back
// whole. NULL becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

}  // namespace

void AnalyticsDatabase::Close::operator()(sqlite3* db) const { sqlite3_close(db); }

std::optional<AnalyticsDatabase> AnalyticsDatabase::openForWriting(
    const std::filesystem::path& file, std::string& note, std::string& error, Failure* failure) {
  note.clear();
  error.clear();
  Failure why = Failure::Unavailable;
  std::error_code ec;
  // The error is not looked at here: if the folder is still missing, opening the file fails and
  // reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const char* const parts[] = {"", "-wal", "-shm"};
  bool had[3];
  // Recorded before SQLite can create anything, so that the cleanup below removes just what was
  // not there. symlink_status does not follow links, so a dangling link counts as present and is
  // kept.
  for (int i = 0; i < 3; ++i) had[i] = std::filesystem::exists(std::filesystem::symlink_status(withSuffix(file, parts[i]), ec));
  const bool existed = had[0];
  std::string firstError;
  // On failure openChecked has already closed its handle, so the file can be renamed or removed
  // below.
  if (RawDb db = openChecked(file, flags, firstError, why)) return AnalyticsDatabase(db.release());
  if (existed && why == Failure::Damaged) {
    const std::filesystem::path aside = asideName(file);
    if (!moveAside(file, aside, ec)) {
      error = fmt::format("{}: damaged ({}) and it cannot be moved aside ({}); it is left as it is",
                          file.string(), firstError, ec.message());
      if (failure) *failure = Failure::Damaged;
      return std::nullopt;
    }
    note = fmt::format("{}: damaged ({}); moved to {} and started a new one", file.string(),
                       firstError, aside.filename().string());
    if (RawDb db = openChecked(file, flags, error, why)) return AnalyticsDatabase(db.release());
  } else {
    error = firstError;
    // What this attempt made and cannot use (a full disk) goes again: no empty files left behind.
    for (int i = 0; i < 3; ++i)
      if (!had[i]) std::filesystem::remove(withSuffix(file, parts[i]), ec);
  }
  if (failure) *failure = why;
  error = fmt::format("{}: {}: {}", file.string(),
                      existed ? "cannot be written now" : "cannot be created", error);
  return std::nullopt;
}

std::optional<AnalyticsDatabase> AnalyticsDatabase::openForReading(
    const std::filesystem::path& file, std::string& error) {
  error.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = fmt::format("{}: no such file", file.string());
    return std::nullopt;
  }
  std::string why;
  Failure ignored;
  // Without the write flag nothing is created, so a file that lacks the events table fails here
  // instead of being given one.
  if (RawDb db = openChecked(file, SQLITE_OPEN_READONLY, why, ignored)) return AnalyticsDatabase(db.release());
  error = fmt::format("{}: cannot be read: {}", file.string(), why);
  return std::nullopt;
}

bool AnalyticsDatabase::append(const std::vector<AnalyticsEvent>& events, std::string& error,
                               Failure* failure) {
  if (events.empty()) return true;
  sqlite3* db = db_.get();
  if (!exec(db, "BEGIN", error)) {
    if (failure) *failure = failureOf(db);
    return false;
  }
  Statement insert = prepare(
      db, "INSERT INTO events(time, session, kind, name, fields) VALUES(?1, ?2, ?3, ?4, ?5)", error);
  bool ok = insert != nullptr;
  Failure why = ok ? Failure::Unavailable : failureOf(db);
  for (std::size_t i = 0; ok && i < events.size(); ++i) {
    const AnalyticsEvent& e = events[i];
    const std::string fields = encodeFields(e.fields);
    sqlite3_stmt* s = insert.get();
    sqlite3_bind_double(s, 1, e.time);
    // data() is not null even for an empty string, so that is stored as empty text; a null pointer
    // would bind NULL and break the NOT NULL columns. SQLITE_TRANSIENT makes SQLite take its own
    // copy.
    sqlite3_bind_text(s, 2, e.session.data(), static_cast<int>(e.session.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, e.kind.data(), static_cast<int>(e.kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 4, e.name.data(), static_cast<int>(e.name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 5, fields.data(), static_cast<int>(fields.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) {
      error = lastError(db);
      why = failureOf(db);
      ok = false;
    }
    // A statement that has been stepped must be reset before the next event can be bound to it.
    sqlite3_reset(s);
  }
  insert.reset();
  if (ok && exec(db, "COMMIT", error)) return true;
  if (ok) why = failureOf(db);  // the COMMIT failed; read before the rollback sets its own code
  if (failure) *failure = why;
  std::string ignored;
  // SQLite may already have rolled back by itself, on a full disk for instance, and then this
  // fails. Its message is dropped so that `error` keeps the first cause.
  exec(db, "ROLLBACK", ignored);
  return false;
}

std::optional<std::vector<AnalyticsEvent>> AnalyticsDatabase::read(int tail,
                                                                   std::string& error) const {
  // The inner query picks the newest rows and the outer one puts them back in order: with ids 1 to
  // 5 and a tail of 2 it picks 5 and 4 and returns 4, 5.
  Statement select = prepare(db_.get(),
                             "SELECT time, session, kind, name, fields FROM"
                             " (SELECT * FROM events ORDER BY id DESC LIMIT ?1) ORDER BY id",
                             error);
  if (!select) return std::nullopt;
  sqlite3_bind_int(select.get(), 1, tail > 0 ? tail : -1);  // -1: no limit
  std::vector<AnalyticsEvent> events;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    AnalyticsEvent e;
    e.time = sqlite3_column_double(select.get(), 0);
    e.session = columnText(select.get(), 1);
    e.kind = columnText(select.get(), 2);
    e.name = columnText(select.get(), 3);
    e.fields = decodeFields(columnText(select.get(), 4));
    events.push_back(std::move(e));
  }
  // The loop also ends on an error. The rows gathered so far are then dropped rather than passed
  // off as the complete answer.
  if (rc != SQLITE_DONE) {
    error = lastError(db_.get());
    return std::nullopt;
  }
  return events;
}

// Two fields level=3 and mode=hard become [["level","3"],["mode","hard"]]. With pairs instead of
// an object, a repeated key survives.
std::string AnalyticsDatabase::encodeFields(const EventParams& fields) {
  // Starting from an explicit array makes an event without fields give [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [key, value] : fields) list.push_back({key, value});
  // Replace, not throw, on invalid UTF-8: an odd byte in a name must not lose the event.
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

EventParams AnalyticsDatabase::decodeFields(const std::string& text) {
  EventParams fields;
  // With exceptions off, unreadable text yields a discarded value, which is not an array. The
  // event then comes back with no fields, and read() carries on.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return fields;
  for (const auto& pair : list) {
    // An entry that is not a pair of strings is skipped alone; the others are kept.
    if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
      fields.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
  return fields;
}

}  // namespace engine
