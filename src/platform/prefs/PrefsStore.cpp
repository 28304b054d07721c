#include "platform/prefs/PrefsStore.h"

#include <cmath>
#include <system_error>

#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/PrefsSchema.h"
#include "platform/prefs/SqliteDatabase.h"
#include "platform/prefs/SqliteError.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.db";

std::string memoryOnlyNote() { return "preferences are kept in memory and will not be saved this session"; }

}  // namespace

struct PrefsStore::Opened {
    std::unique_ptr<SqliteDatabase> db;
    std::unique_ptr<SqliteStatement> upsert;
    LoadedPrefs loaded;
};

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
    auto memoryOnly = [&log]() { return std::unique_ptr<PrefsStore>(new PrefsStore(Opened{}, log)); };

    std::error_code folderError;
    std::filesystem::create_directories(dataDir, folderError);
    if (folderError) {
        log("prefs: cannot create the data folder " + dataDir.string() + " (" + folderError.message() + "); " +
            memoryOnlyNote());
        return memoryOnly();
    }

    const std::filesystem::path path = dataDir / kFileName;
    Opened opened;
    try {
        opened = openDatabase(path);
    } catch (const DamagedPrefsFile& damage) {
        std::error_code moveError;
        const std::filesystem::path movedTo = moveDamagedAside(path, moveError);
        if (moveError) {
            log("prefs: " + path.string() + " is unusable because " + damage.what() + ", and moving it aside failed (" +
                moveError.message() + "); it was left as it is and " + memoryOnlyNote());
            return memoryOnly();
        }
        log("prefs: " + path.string() + " is unusable because " + damage.what() + "; moved it to " +
            movedTo.string() + "; the game starts from default preferences");
        try {
            opened = openDatabase(path);
        } catch (const std::exception& error) {
            log("prefs: cannot create a new " + path.string() + " (" + error.what() + "); " + memoryOnlyNote());
            return memoryOnly();
        }
    } catch (const std::exception& error) {
        log("prefs: cannot use " + path.string() + " (" + error.what() + "); " + memoryOnlyNote());
        return memoryOnly();
    }
    for (const auto& note : opened.loaded.notes) log(note);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(opened), log));
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(Opened{}, [](const std::string&) {}));
}

PrefsStore::PrefsStore(Opened opened, LogFunction log)
    : db_(std::move(opened.db)), upsert_(std::move(opened.upsert)), log_(std::move(log)) {
    for (const auto& entry : opened.loaded.entries) {
        values_.emplace(entry.key, entry.type == PrefType::Int ? Value(entry.intValue) : Value(entry.floatValue));
    }
}

PrefsStore::~PrefsStore() { commit(); }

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

void PrefsStore::commit() {
    if (dirty_.empty()) return;
    if (!db_) {
        dirty_.clear();
        return;
    }
    try {
        db_->exec("BEGIN");
        for (const auto& key : dirty_) {
            const Value& value = values_.at(key);
            upsert_->reset();
            upsert_->bindText(1, key);
            if (const int* i = std::get_if<int>(&value)) {
                upsert_->bindText(2, "int");
                upsert_->bindInt64(3, *i);
            } else {
                upsert_->bindText(2, "float");
                upsert_->bindDouble(3, std::get<float>(value));
            }
            upsert_->step();
            upsert_->reset();
        }
        db_->exec("COMMIT");
        ++transactions_;
        dirty_.clear();
        commitFailing_ = false;
    } catch (const SqliteError& error) {
        try {
            db_->exec("ROLLBACK");
        } catch (const SqliteError&) {
            // Some errors roll the transaction back themselves; nothing left to undo.
        }
        if (!commitFailing_) {
            log_("prefs: could not save " + std::to_string(dirty_.size()) + " changed preferences to " +
                 db_->path().string() + " (" + error.what() + "); they are kept in memory and saving is retried");
        }
        commitFailing_ = true;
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
