#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefEntry.h"
#include "platform/prefs/SqliteDatabase.h"

namespace engine {

// A preferences file that cannot be used as it is. what() says why, in words for the log.
class DamagedPrefsFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoadedPrefs {
    std::vector<PrefEntry> entries;  // sorted by key; only rows whose seal matches
    // Rows that are there but were changed since the game wrote them (their seal does not match),
    // or that the game cannot read: one description each. The file around them is sound.
    std::vector<std::string> damagedRows;
    std::vector<std::string> notes;  // things worth a log line that did not stop the load
};

// Checks that the database is a sound preferences store (an empty file is set up as a new one,
// a store of the first schema is brought to the current one), switches it to write-ahead logging
// and reads every entry.
// Throws DamagedPrefsFile when the file is not a database, fails its integrity check or holds
// another schema (checked as the SQL text that made it); throws SqliteError for anything else
// (I/O errors, a read-only folder).
LoadedPrefs openPrefsSchema(SqliteDatabase& db);
// The same checks and reads on a connection that may not write (nothing is created or changed).
LoadedPrefs readPrefsSchema(SqliteDatabase& db);

// The checksum kept beside each value, so a changed byte anywhere in a row is noticed on reading.
std::int64_t prefSeal(const PrefEntry& entry);

// Inserts or replaces one entry: ?1 key, ?2 kind ('int' or 'float'), ?3 value, ?4 seal.
inline constexpr std::string_view kUpsertPrefSql =
    "INSERT INTO prefs (key, kind, value, seal) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value, seal = excluded.seal";

// Binds `entry` and its seal to a statement made from kUpsertPrefSql (reset first).
void bindPrefUpsert(SqliteStatement& upsert, const PrefEntry& entry);

inline constexpr std::string_view kDeleteAllPrefsSql = "DELETE FROM prefs";

}  // namespace engine
