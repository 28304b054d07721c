#pragma once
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
    std::vector<PrefEntry> entries;  // sorted by key
    std::vector<std::string> notes;  // things worth a log line that did not stop the load
};

// Checks that the database is a sound preferences store (an empty file is set up as a new one),
// switches it to write-ahead logging and reads every entry.
// Throws DamagedPrefsFile when the file is not a database, fails its integrity check or holds
// another schema; throws SqliteError for anything else (I/O errors, a read-only folder).
LoadedPrefs openPrefsSchema(SqliteDatabase& db);

// Inserts or replaces one entry: ?1 key, ?2 kind ('int' or 'float'), ?3 value.
inline constexpr std::string_view kUpsertPrefSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

inline constexpr std::string_view kDeleteAllPrefsSql = "DELETE FROM prefs";

}  // namespace engine
