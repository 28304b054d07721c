#pragma once
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/PrefEntry.h"

namespace engine {

class SqliteDatabase;
class SqliteStatement;

// The saved preferences: string key -> int or float (each key holds the type written last).
// Reads come from memory. Writes land in memory at once and reach the database, all in one
// transaction, at the next commit(), which the engine calls at the end of every frame, on quit
// and when the app goes to the background.
class PrefsStore {
public:
    using LogFunction = std::function<void(const std::string& line)>;
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueText)>;

    // Opens (creating if needed) `dataDir/prefs.db`, checking it whole (integrity, schema, and the
    // seal of every row). A damaged file is moved aside to `prefs.db.damaged-<UTC time>` and its
    // values come back from the last good copy (`prefs.last-good.db`, refreshed from every store
    // that opened or closed sound), keeping the rows of the damaged file that are still intact;
    // only when no good copy exists does the store start empty. A file that can be read but not
    // written (a full disk, a read-only folder) gives a read-only store: its values are there,
    // progress is kept in memory and saved once writing works again. A folder that cannot be
    // used at all gives a store kept in memory only. Each of these writes one line to `log`.
    // Never throws for a bad file or folder.
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& dataDir, LogFunction log);
    // A store that never touches the disk.
    static std::unique_ptr<PrefsStore> inMemory();

    ~PrefsStore();  // commits what is pending
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // 0 for a missing key and for a key that holds the other type.
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    // NaN is refused (logged, the old value kept): SQLite would store it as NULL.
    void setFloat(std::string_view key, float value);

    // Writes every key changed since the last commit in one transaction; does nothing when no
    // key changed. A failed commit is logged once and retried at the next commit; a read-only
    // store tries to reopen for writing every kWriteRetryCommits commits. A file found damaged
    // while saving is moved aside and every value written to a new one.
    void commit();

    // True while some write has not reached the database (before a commit, or after one failed).
    bool hasUnsavedChanges() const { return isPersistent() && !dirty_.empty(); }

    std::vector<PrefEntry> list() const;  // sorted by key
    // Removes every key, from memory and (committed at once) from the database.
    void reset();

    // Called on every write, changed or not, with the value as formatPrefValue shows it.
    void setWriteObserver(WriteObserver observer);

    // What reached the database so far, for tests and benchmarks: transactions this store
    // committed (commits that wrote, and resets) and rows SQLite reports changed by them.
    struct WriteStats {
        std::int64_t transactions = 0;
        std::int64_t rowsChanged = 0;
    };
    WriteStats writeStats() const;

    // False when the store lives in memory only (inMemory(), or the data folder was unusable).
    bool isPersistent() const { return db_ != nullptr || readOnly_; }
    // True while the saved values could be read but not written.
    bool isReadOnly() const { return readOnly_; }

    static std::filesystem::path goodCopyPath(const std::filesystem::path& dataDir);
    // How many commits a read-only store waits between attempts to write again (about a second).
    static constexpr int kWriteRetryCommits = 60;

private:
    using Value = std::variant<int, float>;
    struct Opened;  // a checked database, its prepared statement and its rows

    static Opened openDatabase(const std::filesystem::path& path);
    explicit PrefsStore(LogFunction log);
    void adopt(Opened opened);
    void load(const std::vector<PrefEntry>& entries);
    void write(std::string_view key, Value value);
    void writeDirty();  // one transaction; throws SqliteError
    void markAllDirty();
    bool reopenForWriting();
    void replaceDamagedFile(const std::string& reason);
    void keepGoodCopy();
    void openReadOnly(const std::string& reason);
    void recover(const std::string& reason, const std::vector<PrefEntry>& intact);

    std::map<std::string, Value, std::less<>> values_;
    // Keys whose value differs from what the database last received.
    std::set<std::string, std::less<>> dirty_;
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<SqliteStatement> upsert_;  // declared after db_: finalised before the close
    LogFunction log_;
    WriteObserver observer_;
    std::filesystem::path path_;  // prefs.db; empty for a store in memory only
    std::int64_t transactions_ = 0;
    bool commitFailing_ = false;  // so a full disk logs once, not every frame
    bool readOnly_ = false;
    int commitsUntilRetry_ = 0;
    bool goodCopyFailing_ = false;
};

}  // namespace engine
