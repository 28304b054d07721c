#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <system_error>

#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/PrefsSchema.h"
#include "platform/prefs/SqliteDatabase.h"
#include "platform/prefs/SqliteError.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.db";
constexpr const char* kGoodCopyName = "prefs.last-good.db";

std::string memoryOnlyNote() { return "preferences are kept in memory and will not be saved this session"; }

std::string joinedRows(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& row : rows) text += (text.empty() ? "" : "; ") + row;
    return text;
}


struct GoodCopy {
    std::vector<PrefEntry> entries;
    std::string problem;  // why there is nothing to restore from ("" when entries are good)
};

GoodCopy readGoodCopy(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {{}, "there is no good copy to restore from"};
    try {
        // Immutable: the copy is only ever replaced whole, and its folder may be read-only.
        SqliteDatabase db(file, OpenMode::Immutable);
        LoadedPrefs loaded = readPrefsSchema(db);
        return {std::move(loaded.entries), {}};
    } catch (const std::exception& error) {
        return {{}, "the good copy " + file.string() + " cannot be used either (" + error.what() + ")"};
    }
}

// The good copy's values, with the intact rows of the damaged file over them (they are newer).
std::vector<PrefEntry> merged(const std::vector<PrefEntry>& good, const std::vector<PrefEntry>& intact) {
    std::map<std::string, PrefEntry> byKey;
    for (const auto& entry : good) byKey[entry.key] = entry;
    for (const auto& entry : intact) byKey[entry.key] = entry;
    std::vector<PrefEntry> entries;
    for (auto& [key, entry] : byKey) entries.push_back(std::move(entry));
    return entries;
}

}  // namespace

struct PrefsStore::Opened {
    std::unique_ptr<SqliteDatabase> db;
    std::unique_ptr<SqliteStatement> upsert;
    LoadedPrefs loaded;
};

std::filesystem::path PrefsStore::goodCopyPath(const std::filesystem::path& dataDir) { return dataDir / kGoodCopyName; }

PrefsStore::Opened PrefsStore::openDatabase(const std::filesystem::path& path) {
    Opened opened;
    opened.db = std::make_unique<SqliteDatabase>(path);
    try {
        opened.loaded = openPrefsSchema(*opened.db);
    } catch (const DamagedPrefsFile&) {
        opened.db->leaveFilesUntouchedOnClose();
        throw;
    }
    opened.upsert = std::make_unique<SqliteStatement>(opened.db->prepare(kUpsertPrefSql));
    return opened;
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::filesystem::path& dataDir, LogFunction log) {
    if (!log) log = [](const std::string&) {};
    std::unique_ptr<PrefsStore> store(new PrefsStore(log));

    std::error_code folderError;
    std::filesystem::create_directories(dataDir, folderError);
    if (folderError) {
        log("prefs: cannot create the data folder " + dataDir.string() + " (" + folderError.message() + "); " +
            memoryOnlyNote());
        return store;
    }

    store->path_ = dataDir / kFileName;
    Opened opened;
    try {
        opened = openDatabase(store->path_);
    } catch (const DamagedPrefsFile& damage) {
        store->recover(damage.what(), {});
        return store;
    } catch (const std::exception& error) {
        store->openReadOnly(error.what());
        return store;
    }
    if (!opened.loaded.damagedRows.empty()) {
        // The file is sound but rows were changed behind the game's back: keep the rest.
        const std::vector<PrefEntry> intact = opened.loaded.entries;
        const std::string reason = joinedRows(opened.loaded.damagedRows);
        opened.db->leaveFilesUntouchedOnClose();
        opened = Opened{};
        store->recover(reason, intact);
        return store;
    }
    for (const auto& note : opened.loaded.notes) log(note);
    store->load(opened.loaded.entries);
    store->adopt(std::move(opened));
    store->keepGoodCopy();
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore([](const std::string&) {}));
}

PrefsStore::PrefsStore(LogFunction log) : log_(std::move(log)) {}

void PrefsStore::adopt(Opened opened) {
    db_ = std::move(opened.db);
    upsert_ = std::move(opened.upsert);
    readOnly_ = false;
}

void PrefsStore::load(const std::vector<PrefEntry>& entries) {
    for (const auto& entry : entries) {
        values_.insert_or_assign(entry.key, entry.type == PrefType::Int ? Value(entry.intValue) : Value(entry.floatValue));
    }
}

void PrefsStore::markAllDirty() {
    for (const auto& [key, value] : values_) dirty_.insert(key);
}

// A damaged prefs.db: moved aside, its values taken from the good copy and its intact rows, and
// written to a new file at once.
void PrefsStore::recover(const std::string& reason, const std::vector<PrefEntry>& intact) {
    const GoodCopy good = readGoodCopy(goodCopyPath(path_.parent_path()));
    const std::vector<PrefEntry> entries = merged(good.entries, intact);
    load(entries);
    std::string restored;
    if (!good.problem.empty() && intact.empty()) {
        restored = good.problem + ", so the game starts from default preferences";
    } else if (good.problem.empty()) {
        restored = "restored " + std::to_string(entries.size()) + " preferences from the last good copy " +
                   goodCopyPath(path_.parent_path()).string() +
                   (intact.empty() ? "" : " and the " + std::to_string(intact.size()) + " intact rows");
    } else {
        restored = "kept its " + std::to_string(intact.size()) + " intact rows (" + good.problem + ")";
    }

    std::error_code moveError;
    const std::filesystem::path movedTo = moveDamagedAside(path_, moveError);
    if (moveError) {
        log_("prefs: " + path_.string() + " is unusable because " + reason + ", and moving it aside failed (" +
             moveError.message() + "); it was left as it is, " + restored + ", and " + memoryOnlyNote());
        path_.clear();
        return;
    }
    try {
        Opened opened = openDatabase(path_);
        adopt(std::move(opened));
        markAllDirty();
        writeDirty();
    } catch (const std::exception& error) {
        log_("prefs: " + path_.string() + " is unusable because " + reason + "; moved it to " + movedTo.string() + "; " +
             restored + "; cannot create a new one (" + error.what() + "); " + memoryOnlyNote());
        db_.reset();
        upsert_.reset();
        path_.clear();
        return;
    }
    log_("prefs: " + path_.string() + " is unusable because " + reason + "; moved it to " + movedTo.string() + "; " + restored);
    keepGoodCopy();
}

// Writing failed for a reason other than damage (no space for the -shm file, a read-only folder):
// read what is saved, so the game does not run on defaults, and try writing again later.
void PrefsStore::openReadOnly(const std::string& reason) {
    std::string readError;
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
        try {
            SqliteDatabase db(path_, mode);
            LoadedPrefs loaded = readPrefsSchema(db);
            if (!loaded.damagedRows.empty()) throw DamagedPrefsFile(joinedRows(loaded.damagedRows));
            load(loaded.entries);
            readOnly_ = true;
            commitsUntilRetry_ = kWriteRetryCommits;
            log_("prefs: cannot write " + path_.string() + " (" + reason + "); read its " + std::to_string(values_.size()) +
                 " saved preferences, but progress cannot be saved until the folder is writable and has space again; "
                 "saving is retried");
            return;
        } catch (const DamagedPrefsFile& damage) {
            // Damaged and not writable: the good copy is the best there is, in memory.
            const GoodCopy good = readGoodCopy(goodCopyPath(path_.parent_path()));
            load(good.entries);
            log_("prefs: cannot write " + path_.string() + " (" + reason + ") and it is unusable because " +
                 damage.what() + "; " +
                 (good.problem.empty() ? "restored " + std::to_string(good.entries.size()) + " preferences from the last good copy"
                                       : good.problem + ", so the game starts from default preferences") +
                 "; " + memoryOnlyNote());
            path_.clear();
            return;
        } catch (const std::exception& error) {
            readError = error.what();
        }
    }
    log_("prefs: cannot use " + path_.string() + " (" + reason + "; reading it: " + readError + "); " + memoryOnlyNote());
    path_.clear();
}

PrefsStore::~PrefsStore() {
    commitsUntilRetry_ = 0;  // the last chance to save: no waiting
    commit();
    keepGoodCopy();
}

int PrefsStore::getInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return 0;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : 0;
}

float PrefsStore::getFloat(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return 0;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : 0;
}

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::setInt(std::string_view key, int value) {
    write(key, value);
    if (observer_) observer_(std::string(key), formatPrefValue(value));
}

void PrefsStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log_("prefs: refused to write NaN to \"" + std::string(key) + "\"; it keeps its previous value");
        return;
    }
    write(key, value);
    if (observer_) observer_(std::string(key), formatPrefValue(value));
}

void PrefsStore::write(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // Rewriting the same value (a slider held still) costs no transaction.
        if (found->second == value) return;
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_.emplace(key);
}

void PrefsStore::writeDirty() {
    db_->exec("BEGIN");
    try {
        for (const auto& key : dirty_) {
            PrefEntry entry;
            entry.key = key;
            const Value& value = values_.at(key);
            if (const int* i = std::get_if<int>(&value)) {
                entry.intValue = *i;
            } else {
                entry.type = PrefType::Float;
                entry.floatValue = std::get<float>(value);
            }
            bindPrefUpsert(*upsert_, entry);
            upsert_->step();
            upsert_->reset();
        }
        db_->exec("COMMIT");
    } catch (const SqliteError&) {
        try {
            db_->exec("ROLLBACK");
        } catch (const SqliteError&) {
            // Some errors roll the transaction back themselves; nothing left to undo.
        }
        throw;
    }
    ++transactions_;
    dirty_.clear();
}

bool PrefsStore::reopenForWriting() {
    try {
        adopt(openDatabase(path_));
    } catch (const std::exception&) {
        return false;
    }
    // Memory holds what was read plus this session's progress: all of it goes to the file.
    markAllDirty();
    log_("prefs: " + path_.string() + " can be written again; saving " + std::to_string(values_.size()) + " preferences");
    return true;
}

void PrefsStore::commit() {
    if (dirty_.empty()) return;
    if (!isPersistent()) {
        dirty_.clear();
        return;
    }
    if (readOnly_) {
        if (commitsUntilRetry_ > 0) {
            --commitsUntilRetry_;
            return;
        }
        if (!reopenForWriting()) {
            commitsUntilRetry_ = kWriteRetryCommits;
            return;
        }
    }
    try {
        writeDirty();
        if (commitFailing_) log_("prefs: saving to " + db_->path().string() + " works again");
        commitFailing_ = false;
    } catch (const SqliteError& error) {
        if (!error.isEnvironmental()) return replaceDamagedFile(error.what());
        if (!commitFailing_) {
            log_("prefs: could not save " + std::to_string(dirty_.size()) + " changed preferences to " +
                 db_->path().string() + " (" + error.what() + "); they are kept in memory and saving is retried");
        }
        commitFailing_ = true;
    }
}

// A file that turned out damaged while saving (a write refused by a constraint, a corrupt page):
// retrying would fail every frame, so it is set aside and everything goes to a new one.
void PrefsStore::replaceDamagedFile(const std::string& reason) {
    db_->leaveFilesUntouchedOnClose();
    upsert_.reset();
    db_.reset();
    std::error_code moveError;
    const std::filesystem::path movedTo = moveDamagedAside(path_, moveError);
    try {
        if (moveError) throw std::runtime_error("moving it aside failed: " + moveError.message());
        adopt(openDatabase(path_));
        markAllDirty();
        writeDirty();
    } catch (const std::exception& error) {
        log_("prefs: " + path_.string() + " turned out damaged while saving (" + reason + ") and cannot be replaced (" +
             error.what() + "); " + memoryOnlyNote());
        db_.reset();
        upsert_.reset();
        path_.clear();
        return;
    }
    log_("prefs: " + path_.string() + " turned out damaged while saving (" + reason + "); moved it to " +
         movedTo.string() + " and saved all " + std::to_string(values_.size()) + " preferences to a new file");
}

// The last good copy: refreshed only from a file that reads back exactly what memory holds.
void PrefsStore::keepGoodCopy() {
    if (!db_ || readOnly_ || !dirty_.empty()) return;
    const std::filesystem::path good = goodCopyPath(path_.parent_path());
    const std::filesystem::path partial = good.string() + ".partial";
    std::error_code ec;
    try {
        const LoadedPrefs onDisk = readPrefsSchema(*db_);
        if (!onDisk.damagedRows.empty() || onDisk.entries != list()) {
            if (!goodCopyFailing_) {
                log_("prefs: " + path_.string() + " does not read back what was saved; the last good copy " + good.string() +
                     " is kept as it was");
            }
            goodCopyFailing_ = true;
            return;
        }
        std::filesystem::remove(partial, ec);
        SqliteStatement copy = db_->prepare("VACUUM INTO ?1");
        copy.bindText(1, partial.string());
        copy.step();
        std::filesystem::rename(partial, good, ec);
        if (ec) throw std::runtime_error(ec.message());
        goodCopyFailing_ = false;
    } catch (const std::exception& error) {
        std::filesystem::remove(partial, ec);
        // A full disk: the previous copy stays, which is still a good one.
        if (!goodCopyFailing_) log_("prefs: could not refresh the last good copy " + good.string() + " (" + error.what() + ")");
        goodCopyFailing_ = true;
    }
}

std::vector<PrefEntry> PrefsStore::list() const {
    std::vector<PrefEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        PrefEntry entry;
        entry.key = key;
        if (const int* i = std::get_if<int>(&value)) {
            entry.type = PrefType::Int;
            entry.intValue = *i;
        } else {
            entry.type = PrefType::Float;
            entry.floatValue = std::get<float>(value);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void PrefsStore::reset() {
    values_.clear();
    dirty_.clear();
    if (!db_) return;
    try {
        db_->exec(kDeleteAllPrefsSql);  // autocommit: durable when it returns
        ++transactions_;
        keepGoodCopy();  // else the old values would come back from it after a damage
    } catch (const SqliteError& error) {
        log_("prefs: could not clear " + db_->path().string() + " (" + error.what() +
             "); the saved preferences come back at the next start");
    }
}

PrefsStore::WriteStats PrefsStore::writeStats() const {
    return {transactions_, db_ ? db_->totalChanges() : 0};
}

void PrefsStore::setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

}  // namespace engine
