// A changed byte in prefs.db never changes a value silently, and a file that cannot be written
// still gives the player's saved values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestDir.h"
#include "platform/prefs/RawSqlite.h"

using engine::PrefEntry;
using engine::PrefsStore;
using ::testing::HasSubstr;

namespace {

struct LogLines {
    std::vector<std::string> lines;
    PrefsStore::LogFunction sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

// Saved progress like a player's after a few levels, written and closed.
std::vector<PrefEntry> saveProgress(const std::filesystem::path& dir) {
    auto store = PrefsStore::open(dir, nullptr);
    store->setInt("Level_Number", 2);
    store->setInt("EquipedItem", 2);
    store->setInt("Cash", 2350);
    store->setInt("levels_0_1", 1);
    store->setInt("Music", 1);
    store->setFloat("Speed", 1.5f);
    store->setFloat("G_Music", 0.25f);
    store->commit();
    return store->list();
}

void removeAllBut(const std::filesystem::path& dir, const std::vector<std::string>& keep) {
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) std::filesystem::remove_all(item.path());
    }
}

// The bytes that carry anything: the file header, each page's header, and every byte within a
// few places of a non-zero one (values, lengths and the zero high bytes of numbers). The runs of
// zeros between them are free space; the full sweep over every byte gives the same verdict.
std::vector<std::size_t> bytesWorthFlipping(const std::string& file) {
    constexpr std::size_t kPage = 4096, kReach = 4;
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < file.size(); ++at) {
        bool near = at < 100 || at % kPage < 12;
        for (std::size_t d = at >= kReach ? at - kReach : 0; !near && d <= at + kReach && d < file.size(); ++d) near = file[d] != 0;
        if (near) offsets.push_back(at);
    }
    return offsets;
}

}  // namespace

// Every single-byte change of the closed file either changes nothing the game reads or is
// reported, and in both cases the values the player saved are what the store holds.
TEST(PrefsDamage, NoSingleByteFlipChangesAValueSilently) {
    PrefsTestDir dir;
    const std::vector<PrefEntry> saved = saveProgress(dir.path());
    const std::string original = readBytes(dir.db());
    const std::string good = readBytes(PrefsStore::goodCopyPath(dir.path()));
    ASSERT_FALSE(original.empty());
    ASSERT_FALSE(good.empty());

    int reported = 0;
    for (const std::size_t at : bytesWorthFlipping(original)) {
        std::string bytes = original;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        removeAllBut(dir.path(), {});
        writeBytes(dir.db(), bytes);
        writeBytes(PrefsStore::goodCopyPath(dir.path()), good);
        LogLines log;
        auto store = PrefsStore::open(dir.path(), log.sink());
        if (store->list() != saved) {
            ADD_FAILURE() << "byte " << at << (log.lines.empty() ? ": a value changed with no message"
                                                                 : ": reported, but the saved values did not come back: " +
                                                                       log.lines.front());
            continue;
        }
        if (!log.lines.empty()) ++reported;
        // Whatever happened, saving works afterwards.
        store->setInt("Cash", 2450);
        store->commit();
        EXPECT_FALSE(store->hasUnsavedChanges()) << "byte " << at;
    }
    // Free space aside, almost every byte matters: most flips must have been noticed.
    EXPECT_GT(reported, 100);
}

// A row changed behind the game's back ("EquipedItem" 2 to -3) is reported and its last good
// value comes back; rows that are still intact keep their newer values.
TEST(PrefsDamage, ChangedRowGetsItsLastGoodValueAndIntactRowsStay) {
    PrefsTestDir dir;
    saveProgress(dir.path());
    const std::string goodBefore = readBytes(PrefsStore::goodCopyPath(dir.path()));
    PrefsStore::open(dir.path(), nullptr)->setInt("Cash", 2450);
    // Closing refreshed the good copy; a killed session would have left the older one.
    writeBytes(PrefsStore::goodCopyPath(dir.path()), goodBefore);
    RawSqlite(dir.db()).exec("UPDATE prefs SET value = -3 WHERE key = 'EquipedItem'");
    LogLines log;
    auto store = PrefsStore::open(dir.path(), log.sink());
    EXPECT_EQ(store->getInt("EquipedItem"), 2);
    EXPECT_EQ(store->getInt("Cash"), 2450);
    EXPECT_EQ(store->getInt("Level_Number"), 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("\"EquipedItem\" no longer matches its checksum"));
    EXPECT_THAT(log.lines[0], HasSubstr("from the last good copy"));
    EXPECT_EQ(damagedCopies(dir.path()).size(), 1u);
    store.reset();
    EXPECT_EQ(PrefsStore::open(dir.path(), nullptr)->getInt("EquipedItem"), 2);
}

// A write the file refuses for its own reasons (here a constraint put in by someone else) does
// not block every later save: the file is set aside once and everything goes to a new one.
TEST(PrefsDamage, FileThatRefusesWritesMidSessionIsReplacedOnce) {
    PrefsTestDir dir;
    saveProgress(dir.path());
    LogLines log;
    auto store = PrefsStore::open(dir.path(), log.sink());
    {
        RawSqlite raw(dir.db());
        raw.exec("DROP TABLE prefs");
        raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind = 'int'), value NOT NULL,"
                 " seal INTEGER NOT NULL) WITHOUT ROWID");
    }
    store->setFloat("Speed", 3.5f);
    store->commit();
    EXPECT_FALSE(store->hasUnsavedChanges());
    store->setInt("Cash", 9);
    store->commit();
    EXPECT_FALSE(store->hasUnsavedChanges());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("turned out damaged while saving"));
    store.reset();
    auto reopened = PrefsStore::open(dir.path(), nullptr);
    EXPECT_EQ(reopened->getFloat("Speed"), 3.5f);
    EXPECT_EQ(reopened->getInt("Cash"), 9);
    EXPECT_EQ(reopened->getInt("Level_Number"), 2);
}

// No room for SQLite's -shm file (a full disk, a read-only folder; here a link to a missing
// folder stands in its way): the saved values are read, the store says once that it cannot save, and it saves when
// the way is clear again.
TEST(PrefsDamage, UnwritableFolderReadsTheSavedValuesAndSavesLater) {
    PrefsTestDir dir;
    saveProgress(dir.path());
    blockSharedMemoryFile(dir.path());
    LogLines log;
    auto store = PrefsStore::open(dir.path(), log.sink());
    EXPECT_EQ(store->getInt("Level_Number"), 2);
    EXPECT_TRUE(store->isReadOnly());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("cannot be saved"));

    store->setInt("Level_Number", 3);
    for (int i = 0; i < 3 * PrefsStore::kWriteRetryCommits; ++i) store->commit();
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(log.lines.size(), 1u) << "said once: " << log.lines.back();

    std::filesystem::remove(dir.path() / "prefs.db-shm");  // room again
    for (int i = 0; i <= PrefsStore::kWriteRetryCommits; ++i) store->commit();
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_FALSE(store->isReadOnly());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_THAT(log.lines[1], HasSubstr("can be written again"));
    store.reset();
    auto reopened = PrefsStore::open(dir.path(), nullptr);
    EXPECT_EQ(reopened->getInt("Level_Number"), 3);
    EXPECT_EQ(reopened->getInt("Cash"), 2350);
}
