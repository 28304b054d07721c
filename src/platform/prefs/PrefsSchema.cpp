#include "platform/prefs/PrefsSchema.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/prefs/SqliteError.h"

namespace engine {
namespace {

// 1: key, kind, value. 2: each row also carries its seal.
constexpr std::int64_t kSchemaVersion = 2;

// `value` has no declared type on purpose: with no column affinity SQLite keeps what was bound,
// so a float of 3.0 stays a REAL and an int stays an INTEGER. `kind` says which one the game wrote.
constexpr std::string_view kCreateSql =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
    " value NOT NULL,"
    " seal INTEGER NOT NULL"
    ") WITHOUT ROWID";
// What stores of the first version hold; they are read and then rewritten in the current form.
constexpr std::string_view kCreateSqlV1 =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

const std::vector<std::string> kColumns = {"key", "kind", "value", "seal"};
const std::vector<std::string> kColumnsV1 = {"key", "kind", "value"};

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

// Which schema the file holds: 0 for none at all (a new, empty file), else its version.
std::int64_t checkSchema(SqliteDatabase& db) {
    std::vector<std::string> foreign;
    std::string prefsSql;
    bool hasPrefs = false;
    SqliteStatement objects = db.prepare(
        "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    while (objects.step()) {
        const std::string type = objects.columnText(0);
        const std::string name = objects.columnText(1);
        if (type == "table" && name == "prefs") {
            hasPrefs = true;
            prefsSql = objects.columnText(2);
        } else {
            foreign.push_back(type + " \"" + name + "\"");
        }
    }
    if (!foreign.empty()) {
        throw DamagedPrefsFile("it holds " + joined(foreign) +
                               ", which the preferences store does not use (expected only table \"prefs\")");
    }
    if (!hasPrefs) return 0;

    std::vector<std::string> columns;
    SqliteStatement info = db.prepare("PRAGMA table_info(prefs)");
    while (info.step()) columns.push_back(info.columnText(1));
    if (columns != kColumns && columns != kColumnsV1) {
        throw DamagedPrefsFile("its table \"prefs\" has columns (" + joined(columns) + "), expected (" +
                               joined(kColumns) + ")");
    }
    const std::int64_t version = db.queryInt64("PRAGMA user_version");
    if (version != kSchemaVersion && version != 1) {
        throw DamagedPrefsFile("it has schema version " + std::to_string(version) + ", expected " +
                               std::to_string(kSchemaVersion));
    }
    // The exact text: one changed byte in a CHECK would open without complaint and then refuse
    // every write.
    const std::string_view expected = version == 1 ? kCreateSqlV1 : kCreateSql;
    if (prefsSql != expected) {
        std::replace(prefsSql.begin(), prefsSql.end(), '\n', ' ');
        throw DamagedPrefsFile("its table \"prefs\" was made by \"" + prefsSql + "\", expected \"" +
                               std::string(expected) + "\"");
    }
    return version;
}

// A file the connection cannot write is either really read-only (then the caller reads it
// read-only) or carries a header that forbids writing, which the game never writes: damage.
void refuseReadOnly(SqliteDatabase& db) {
    if (!db.isReadOnly()) return;
    if (::access(db.path().c_str(), W_OK) == 0) {
        throw DamagedPrefsFile("its header forbids writing although the file may be written");
    }
    throw SqliteError(SQLITE_READONLY, db.path().string() + " is read-only");
}

void createTable(SqliteDatabase& db) {
    db.exec(kCreateSql);
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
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

// Reads every row; a row of the current schema counts only when its seal matches.
void readEntries(SqliteDatabase& db, bool sealed, LoadedPrefs& loaded) {
    SqliteStatement rows =
        db.prepare(sealed ? "SELECT key, kind, value, seal FROM prefs ORDER BY key" : "SELECT key, kind, value FROM prefs ORDER BY key");
    while (rows.step()) {
        PrefEntry entry;
        entry.key = rows.columnText(0);
        const std::string kind = rows.columnText(1);
        if (kind == "int" && rows.columnIsInteger(2) && rows.columnInt64(2) >= std::numeric_limits<int>::min() &&
            rows.columnInt64(2) <= std::numeric_limits<int>::max()) {
            entry.type = PrefType::Int;
            entry.intValue = static_cast<int>(rows.columnInt64(2));
        } else if (kind == "float" && (rows.columnIsReal(2) || rows.columnIsInteger(2)) &&
                   (std::isinf(rows.columnDouble(2)) || std::fabs(rows.columnDouble(2)) <= std::numeric_limits<float>::max())) {
            // Infinity is a float the game may write; a finite double past a float's range is not.
            entry.type = PrefType::Float;
            entry.floatValue = static_cast<float>(rows.columnDouble(2));
        } else {
            const std::string what = "key \"" + entry.key + "\" of kind \"" + kind + "\" whose value \"" + rows.columnText(2) +
                                     "\" is not a 32-bit integer (kind int) or a number (kind float)";
            // The first schema had no seals, so a row like this was written by hand: skipped, as then.
            if (sealed) {
                loaded.damagedRows.push_back(what);
            } else {
                loaded.notes.push_back("prefs: " + db.path().string() + ": skipped " + what);
            }
            continue;
        }
        if (sealed && (!rows.columnIsInteger(3) || rows.columnInt64(3) != prefSeal(entry))) {
            loaded.damagedRows.push_back("key \"" + entry.key + "\" no longer matches its checksum");
            continue;
        }
        loaded.entries.push_back(std::move(entry));
    }
}

}  // namespace

void bindPrefUpsert(SqliteStatement& upsert, const PrefEntry& entry) {
    upsert.reset();
    upsert.bindText(1, entry.key);
    if (entry.type == PrefType::Int) {
        upsert.bindText(2, "int");
        upsert.bindInt64(3, entry.intValue);
    } else {
        upsert.bindText(2, "float");
        upsert.bindDouble(3, entry.floatValue);
    }
    upsert.bindInt64(4, prefSeal(entry));
}

namespace {

// A first-version store, already read, is rewritten in the current form in one transaction.
void upgradeFromV1(SqliteDatabase& db, const LoadedPrefs& loaded) {
    db.exec("BEGIN");
    try {
        db.exec("DROP TABLE prefs");
        createTable(db);
        SqliteStatement upsert = db.prepare(kUpsertPrefSql);
        for (const auto& entry : loaded.entries) {
            bindPrefUpsert(upsert, entry);
            upsert.step();
        }
        db.exec("COMMIT");
    } catch (const SqliteError&) {
        try {
            db.exec("ROLLBACK");
        } catch (const SqliteError&) {
        }
        throw;
    }
}

template <class Body>
LoadedPrefs asDamage(Body body) {
    try {
        return body();
    } catch (const SqliteError& error) {
        if (error.code() == SQLITE_NOTADB) throw DamagedPrefsFile("it is not a SQLite database");
        // A header SQLite does not understand, a corrupt page: the file is at fault, not the disk.
        if (!error.isEnvironmental()) throw DamagedPrefsFile(std::string("it is corrupt (") + error.what() + ")");
        throw;
    }
}

}  // namespace

std::int64_t prefSeal(const PrefEntry& entry) {
    // FNV-1a over key, kind and the value's exact bits; a flipped byte changes it.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    mix(entry.key.data(), entry.key.size());
    const std::uint64_t value = entry.type == PrefType::Int
                                    ? static_cast<std::uint64_t>(static_cast<std::int64_t>(entry.intValue))
                                    : std::bit_cast<std::uint64_t>(static_cast<double>(entry.floatValue));
    const unsigned char tail[] = {0, entry.type == PrefType::Int ? static_cast<unsigned char>('i') : static_cast<unsigned char>('f')};
    mix(tail, sizeof tail);
    mix(&value, sizeof value);
    return std::bit_cast<std::int64_t>(hash);
}

LoadedPrefs openPrefsSchema(SqliteDatabase& db) {
    return asDamage([&db] {
        LoadedPrefs loaded;
        checkIntegrity(db);
        const std::int64_t version = checkSchema(db);
        refuseReadOnly(db);
        useWriteAheadLog(db, loaded.notes);
        if (version == 0) {
            db.exec("BEGIN");
            createTable(db);
            db.exec("COMMIT");
            return loaded;
        }
        readEntries(db, version == kSchemaVersion, loaded);
        if (version == 1) upgradeFromV1(db, loaded);
        return loaded;
    });
}

LoadedPrefs readPrefsSchema(SqliteDatabase& db) {
    return asDamage([&db] {
        LoadedPrefs loaded;
        checkIntegrity(db);
        const std::int64_t version = checkSchema(db);
        if (version != 0) readEntries(db, version == kSchemaVersion, loaded);
        return loaded;
    });
}


}  // namespace engine
