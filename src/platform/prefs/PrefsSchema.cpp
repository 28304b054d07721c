#include "platform/prefs/PrefsSchema.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "platform/prefs/SqliteError.h"

namespace engine {
namespace {

constexpr std::int64_t kSchemaVersion = 1;

// `value` has no declared type on purpose: with no column affinity SQLite keeps what was bound,
// so a float of 3.0 stays a REAL and an int stays an INTEGER. `kind` says which one the game wrote.
constexpr std::string_view kCreateSql =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

const std::vector<std::string> kExpectedColumns = {"key", "kind", "value"};

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ", ";
        text += item;
    }
    return text;
}

void checkIntegrity(SqliteDatabase& db) {
    std::string verdict = db.queryText("PRAGMA integrity_check(1)");
    if (verdict == "ok") return;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the log takes one line
    throw DamagedPrefsFile("it failed the integrity check (" + verdict + ")");
}

// Returns false for a database with no schema at all (a new, empty file).
bool checkSchema(SqliteDatabase& db) {
    std::vector<std::string> foreign;
    bool hasPrefs = false;
    SqliteStatement objects = db.prepare(
        "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    while (objects.step()) {
        const std::string type = objects.columnText(0);
        const std::string name = objects.columnText(1);
        if (type == "table" && name == "prefs") {
            hasPrefs = true;
        } else {
            foreign.push_back(type + " \"" + name + "\"");
        }
    }
    if (!foreign.empty()) {
        throw DamagedPrefsFile("it holds " + joined(foreign) +
                               ", which the preferences store does not use (expected only table \"prefs\")");
    }
    if (!hasPrefs) return false;

    std::vector<std::string> columns;
    SqliteStatement info = db.prepare("PRAGMA table_info(prefs)");
    while (info.step()) columns.push_back(info.columnText(1));
    if (columns != kExpectedColumns) {
        throw DamagedPrefsFile("its table \"prefs\" has columns (" + joined(columns) + "), expected (" +
                               joined(kExpectedColumns) + ")");
    }
    const std::int64_t version = db.queryInt64("PRAGMA user_version");
    if (version != kSchemaVersion) {
        throw DamagedPrefsFile("it has schema version " + std::to_string(version) + ", expected " +
                               std::to_string(kSchemaVersion));
    }
    return true;
}

void createSchema(SqliteDatabase& db) {
    db.exec("BEGIN");
    db.exec(kCreateSql);
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    db.exec("COMMIT");
}

// In WAL mode a COMMIT has written its frames to the -wal file (the OS holds them) before it
// returns, so a killed process loses nothing it committed. synchronous=NORMAL skips the fsync
// per commit, which only a power cut or OS crash could punish (the file stays consistent then,
// the last commits roll back). FULL would add an fsync to every frame that wrote a preference.
void useWriteAheadLog(SqliteDatabase& db, std::vector<std::string>& notes) {
    const std::string mode = db.queryText("PRAGMA journal_mode = WAL");
    if (mode != "wal") {
        notes.push_back("prefs: " + db.path().string() + " could not switch to write-ahead logging (journal mode \"" +
                        mode + "\"); commits are still atomic but slower");
    }
    db.exec("PRAGMA synchronous = NORMAL");
}

std::vector<PrefEntry> readEntries(SqliteDatabase& db, std::vector<std::string>& notes) {
    std::vector<PrefEntry> entries;
    SqliteStatement rows = db.prepare("SELECT key, kind, value FROM prefs ORDER BY key");
    while (rows.step()) {
        PrefEntry entry;
        entry.key = rows.columnText(0);
        const std::string kind = rows.columnText(1);
        if (kind == "int" && rows.columnIsInteger(2) && rows.columnInt64(2) >= std::numeric_limits<int>::min() &&
            rows.columnInt64(2) <= std::numeric_limits<int>::max()) {
            entry.type = PrefType::Int;
            entry.intValue = static_cast<int>(rows.columnInt64(2));
        } else if (kind == "float" && (rows.columnIsReal(2) || rows.columnIsInteger(2))) {
            entry.type = PrefType::Float;
            entry.floatValue = static_cast<float>(rows.columnDouble(2));
        } else {
            // One hand-edited row should not cost the player every other preference.
            notes.push_back("prefs: " + db.path().string() + ": skipped key \"" + entry.key + "\" of kind \"" + kind +
                            "\" whose value \"" + rows.columnText(2) +
                            "\" is not a 32-bit integer (kind int) or a number (kind float)");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

LoadedPrefs openPrefsSchema(SqliteDatabase& db) {
    LoadedPrefs loaded;
    try {
        checkIntegrity(db);
        const bool existing = checkSchema(db);
        useWriteAheadLog(db, loaded.notes);
        if (!existing) createSchema(db);
        loaded.entries = readEntries(db, loaded.notes);
    } catch (const SqliteError& error) {
        if (error.code() == SQLITE_NOTADB) throw DamagedPrefsFile("it is not a SQLite database");
        if (error.code() == SQLITE_CORRUPT) {
            throw DamagedPrefsFile(std::string("it is corrupt (") + error.what() + ")");
        }
        throw;
    }
    return loaded;
}

}  // namespace engine
