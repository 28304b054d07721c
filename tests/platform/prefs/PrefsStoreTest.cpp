/*
 * Exercises the preferences store through its public calls: typed reads and writes, end-of-frame
 * commits, reset, listing, the write observer and the fallback to memory. Most tests write through
 * one store and then open a second one on the same folder, which separates what is held in memory
 * from what reached the database. Where the store's own word is not enough, a raw SQLite
 * connection watches the file or prepares it. Log lines are collected and counted, so an
 * unexpected message fails a test just as a missing one does.
 */
#include "platform/prefs/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <variant>

#include "platform/prefs/PrefsTestDir.h"
#include "platform/prefs/RawSqlite.h"

using engine::PrefEntry;
using engine::PrefsStore;
using engine::PrefType;
using ::testing::HasSubstr;

namespace {

// Collects what a store logs. The function from sink() holds a pointer to this object, so the
// object must stay in place and outlive the store, which may still log while closing. The tests
// declare it before the store for that reason, as locals are destroyed in reverse order.
struct LogLines {
    std::vector<std::string> lines;
    PrefsStore::LogFunction sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

using Written = std::variant<int, float>;
// One write whose type is picked by the literal in the table: {"K", 7} holds an int and {"K",
// 7.0f} would hold a float.
struct Write {
    std::string key;
    Written value;
};

// Sends the write to the setter that matches the type held in the variant, so one table can mix
// int and float writes.
void apply(PrefsStore& store, const Write& write) {
    if (const int* i = std::get_if<int>(&write.value)) {
        store.setInt(write.key, *i);
    } else {
        store.setFloat(write.key, std::get<float>(write.value));
    }
}

}  // namespace

// A second store opened on the same folder reads the database, not the writer's memory, so it
// sees exactly what a fresh process would.
TEST(PrefsStore, CommittedValuesAreSeenByAStoreOpenedLater) {
    PrefsTestDir dir;
    auto writer = PrefsStore::open(dir.path(), nullptr);
    writer->setInt("Level", 5);
    writer->setFloat("Volume", 0.8f);
    writer->commit();

    LogLines log;
    auto reader = PrefsStore::open(dir.path(), log.sink());
    EXPECT_EQ(reader->getInt("Level"), 5);
    EXPECT_EQ(reader->getFloat("Volume"), 0.8f);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(PrefsStore, UncommittedWritesAreReadFromMemoryButNotYetSaved) {
    PrefsTestDir dir;
    auto writer = PrefsStore::open(dir.path(), nullptr);
    writer->setInt("Level", 5);
    EXPECT_EQ(writer->getInt("Level"), 5);
    EXPECT_TRUE(writer->hasUnsavedChanges());

    // The writer is still open here and has not committed. Closing it first would save the pending
    // value and defeat the test.
    auto reader = PrefsStore::open(dir.path(), nullptr);
    EXPECT_FALSE(reader->hasKey("Level"));
}

TEST(PrefsStore, ClosingCommitsWhatIsPending) {
    PrefsTestDir dir;
    PrefsStore::open(dir.path(), nullptr)->setInt("Coins", 30);  // the temporary dies at the ';'
    EXPECT_EQ(PrefsStore::open(dir.path(), nullptr)->getInt("Coins"), 30);
}

// Expected results after a series of writes to one key. `type` is compared only when hasKey is
// true, so its value in the "Missing" case has no effect.
struct TypingCase {
    const char* name;
    friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
    std::vector<Write> writes;  // applied in order to key "K"
    bool hasKey;
    PrefType type;
    int expectedInt;
    float expectedFloat;
};

class PrefsTyping : public ::testing::TestWithParam<TypingCase> {};

// Each key holds the type written last; reading the other type gives 0, as a missing key does.
TEST_P(PrefsTyping, ReadsMatchTheLastWrittenTypeInMemoryAndAfterReopening) {
    const TypingCase& c = GetParam();
    PrefsTestDir dir;
    auto writer = PrefsStore::open(dir.path(), nullptr);
    // No commit comes between the writes, so a case with two of them checks that the later one
    // wins before anything is saved.
    for (const auto& write : c.writes) apply(*writer, write);
    writer->commit();
    auto reader = PrefsStore::open(dir.path(), nullptr);

    // The same checks run on both stores: the writer answers from memory, the reader from what it
    // loaded out of the database. SCOPED_TRACE adds to a failure which of the two was wrong.
    for (const PrefsStore* store : {writer.get(), reader.get()}) {
        SCOPED_TRACE(store == writer.get() ? "writer" : "reopened");
        EXPECT_EQ(store->hasKey("K"), c.hasKey);
        EXPECT_EQ(store->getInt("K"), c.expectedInt);
        EXPECT_EQ(store->getFloat("K"), c.expectedFloat);  // exact: a float survives a double column
        const auto entries = store->list();
        // A key written twice with different types must still give one entry, not one for each
        // type.
        ASSERT_EQ(entries.size(), c.hasKey ? 1u : 0u);
        if (c.hasKey) {
            EXPECT_EQ(entries[0].type, c.type);
        }
    }
}

// Traced for IntThenFloat: setInt stores 7, setFloat replaces it with 2.5, so getInt gives 0,
// getFloat gives 2.5 and the single entry has type Float.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsTyping,
    ::testing::Values(
        TypingCase{"Missing", {}, false, PrefType::Int, 0, 0},
        TypingCase{"Int", {{"K", 7}}, true, PrefType::Int, 7, 0},
        TypingCase{"Float", {{"K", 2.5f}}, true, PrefType::Float, 0, 2.5f},
        TypingCase{"IntThenFloat", {{"K", 7}, {"K", 2.5f}}, true, PrefType::Float, 0, 2.5f},
        TypingCase{"FloatThenInt", {{"K", 2.5f}, {"K", 7}}, true, PrefType::Int, 7, 0},
        // 3.0f has no fraction: a column with numeric affinity would turn it into the integer 3.
        TypingCase{"WholeFloatStaysFloat", {{"K", 3.0f}}, true, PrefType::Float, 0, 3.0f},
        // Same number, other type: still a change of type.
        TypingCase{"IntThenSameNumberAsFloat", {{"K", 3}, {"K", 3.0f}}, true, PrefType::Float, 0, 3.0f},
        TypingCase{"TenthRoundTrips", {{"K", 0.1f}}, true, PrefType::Float, 0, 0.1f},
        TypingCase{"IntMax", {{"K", INT_MAX}}, true, PrefType::Int, INT_MAX, 0},
        TypingCase{"IntMin", {{"K", INT_MIN}}, true, PrefType::Int, INT_MIN, 0},
        TypingCase{"Infinity", {{"K", std::numeric_limits<float>::infinity()}}, true, PrefType::Float, 0,
                   std::numeric_limits<float>::infinity()}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys must come back unchanged and in order, whatever characters they hold. The empty string
// counts as a key like the others.
TEST(PrefsStore, KeysWithQuotesAndSqlAreStoredLiterally) {
    // Sorted byte-wise, as list() promises: '"' (0x22) < '%' (0x25) < 'R' < 'i'; "" sorts first.
    const std::vector<std::string> keys = {
        "", "\"quoted\"", "%_like", "Robert'); DROP TABLE prefs;--", "it's", "two\nlines",
    };
    PrefsTestDir dir;
    {
        // The inner block closes the writer before the reader opens, so the reader depends on the
        // file alone.
        auto writer = PrefsStore::open(dir.path(), nullptr);
        // Values start at 1 because 0 is also what a missing key reads as. Here "" gets 1 and
        // "it's" gets 5.
        for (std::size_t i = 0; i < keys.size(); ++i) writer->setInt(keys[i], static_cast<int>(i) + 1);
        writer->commit();
    }
    LogLines log;
    auto reader = PrefsStore::open(dir.path(), log.sink());
    EXPECT_TRUE(log.lines.empty()) << "the table should still be there: " << log.lines.front();
    const auto entries = reader->list();
    ASSERT_EQ(entries.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(entries[i].key, keys[i]);
        EXPECT_EQ(entries[i].intValue, static_cast<int>(i) + 1) << keys[i];
    }
    // LIKE wildcards in a key must not match other keys.
    EXPECT_FALSE(reader->hasKey("%"));
}

// The observer gets one call for each write, in order, with the value already turned into text.
// The size check comes before the loop because the loop indexes `seen` by case number.
TEST(PrefsStore, ObserverSeesEveryWriteFormattedForTheTrace) {
    struct Case {
        Write write;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"Level", 5}, "5"},
        {{"Lives", -42}, "-42"},
        {{"Speed", 12.5f}, "12.5"},
        {{"Third", 1.0f / 3.0f}, "0.333333"},   // 0.3333333... cut to 6 significant digits
        {{"Big", 1234567.0f}, "1.23457e+06"},   // 7 digits rounded to 6: 1.23457 x 10^6
        {{"Tenth", 0.1f}, "0.1"},               // 0.100000001... -> 0.100000 -> trailing zeros dropped
        {{"Whole", 100.0f}, "100"},
        {{"Whole", 100.0f}, "100"},             // unchanged, still a write the trace shows
    };
    // An in-memory store is enough, as nothing here depends on a file or a commit.
    auto store = PrefsStore::inMemory();
    std::vector<std::string> seen;
    store->setWriteObserver([&seen](const std::string& key, const std::string& text) { seen.push_back(key + "=" + text); });
    for (const auto& c : cases) apply(*store, c.write);

    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seen[i], cases[i].write.key + "=" + cases[i].expected);
}

// Each step is one frame: its writes, then the end-of-frame commit. Three witnesses per frame:
// the store's transaction count, SQLite's count of changed rows, and data_version on a separate
// connection, which changes exactly when another connection committed something.
TEST(PrefsStore, CommitWritesOnlyWhenSomethingChanged) {
    // The two counts are what this one step should add, not running totals. `what` is used only in
    // a trace message, so unlike a parameterized test name it may contain spaces.
    struct Step {
        const char* what;
        std::function<void(PrefsStore&)> action;
        std::int64_t transactions;
        std::int64_t rows;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Step> steps = {
        {"nothing written", [](PrefsStore&) {}, 0, 0},
        {"new key", [](PrefsStore& s) { s.setInt("Level", 1); }, 1, 1},
        {"commit again", [](PrefsStore&) {}, 0, 0},
        {"same value again", [](PrefsStore& s) { s.setInt("Level", 1); }, 0, 0},
        {"new value", [](PrefsStore& s) { s.setInt("Level", 2); }, 1, 1},
        {"two keys, one transaction", [](PrefsStore& s) { s.setInt("Level", 3); s.setFloat("Speed", 1.5f); }, 1, 2},
        {"one key written three times", [](PrefsStore& s) { for (int i = 4; i <= 6; ++i) s.setInt("Level", i); }, 1, 1},
        {"NaN refused", [nan](PrefsStore& s) { s.setFloat("Speed", nan); }, 0, 0},
        {"reads only", [](PrefsStore& s) { (void)s.getInt("Level"); (void)s.list(); }, 0, 0},
        {"reset deletes both rows", [](PrefsStore& s) { s.reset(); }, 1, 2},
        {"commit after reset", [](PrefsStore&) {}, 0, 0},
    };
    PrefsTestDir dir;
    auto store = PrefsStore::open(dir.path(), nullptr);
    // Opened after the store, so the database file is already there, and kept open for the whole
    // loop: data_version values can be compared only when they come from the same connection.
    RawSqlite watcher(dir.db());
    std::string version = watcher.dataVersion();
    // Opening the store may itself have written something, so counting starts from this baseline.
    PrefsStore::WriteStats before = store->writeStats();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(*store);
        store->commit();
        const PrefsStore::WriteStats after = store->writeStats();
        // For "two keys, one transaction" the differences are 1 transaction and 2 rows. For "one
        // key written three times" the values 4, 5 and 6 go to memory, and the commit writes one
        // row, the 6.
        EXPECT_EQ(after.transactions - before.transactions, step.transactions);
        EXPECT_EQ(after.rowsChanged - before.rowsChanged, step.rows);
        const std::string now = watcher.dataVersion();
        // Compared in both directions: a step that should write must change the version, and a
        // step that should not must leave it alone.
        EXPECT_EQ(now != version, step.transactions > 0);
        // Both baselines move on after each step, so one step's writes are not counted again in
        // the next.
        version = now;
        before = after;
    }
}

TEST(PrefsStore, ResetIsSavedWithoutACommit) {
    PrefsTestDir dir;
    auto store = PrefsStore::open(dir.path(), nullptr);
    store->setInt("Level", 4);
    store->setFloat("Volume", 0.5f);
    store->commit();
    // The rows were committed above, so reset() has something on disk to delete. The first store
    // is still open when the second one reads, so the empty list cannot come from a save at
    // closing.
    store->reset();
    EXPECT_FALSE(store->hasKey("Level"));
    EXPECT_TRUE(PrefsStore::open(dir.path(), nullptr)->list().empty());
}

TEST(PrefsStore, NanIsRefusedAndDoesNotSpoilTheOtherWritesOfTheFrame) {
    PrefsTestDir dir;
    LogLines log;
    auto store = PrefsStore::open(dir.path(), log.sink());
    store->setFloat("Speed", 2.5f);
    // Comes after a valid write to the same key in the same frame: the refused NaN must leave the
    // pending 2.5 as it was, not drop it or set it to 0.
    store->setFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    store->setInt("Level", 3);
    store->commit();

    EXPECT_EQ(store->getFloat("Speed"), 2.5f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("NaN"));
    EXPECT_THAT(log.lines[0], HasSubstr("\"Speed\""));
    // The refused value must not stay pending, or the store would report unsaved changes after a
    // commit that had nothing left to write.
    EXPECT_FALSE(store->hasUnsavedChanges());
    auto reader = PrefsStore::open(dir.path(), nullptr);
    EXPECT_EQ(reader->getFloat("Speed"), 2.5f);
    EXPECT_EQ(reader->getInt("Level"), 3);
}

// A folder that cannot hold the database leaves a working store that forgets at exit.
TEST(PrefsStore, UnusableFolderFallsBackToMemoryAndSaysSo) {
    // Each case builds its own obstacle under a fresh root and returns the folder to hand to
    // open().
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const std::filesystem::path&)> makeDataDir;
    };
    const std::vector<Case> cases = {
        {"folder under a regular file",
         [](const std::filesystem::path& root) {
             writeBytes(root / "file", "x");
             return root / "file" / "pawruins";
         }},
        {"prefs.db is a folder",
         [](const std::filesystem::path& root) {
             // SQLite needs a regular file at this path, so a folder with the database's name
             // blocks it although the data folder itself is usable.
             std::filesystem::create_directories(root / "data" / "prefs.db");
             return root / "data";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsTestDir root;
        const auto dataDir = c.makeDataDir(root.path());
        LogLines log;
        auto store = PrefsStore::open(dataDir, log.sink());
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->isPersistent());
        // One line in all, naming the folder, so the player learns once that nothing will be kept.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], HasSubstr(dataDir.string()));
        EXPECT_THAT(log.lines[0], HasSubstr("kept in memory"));

        // Callers need no special handling for the fallback: writes, reads and commits go on
        // working, and a commit leaves nothing marked as unsaved.
        store->setInt("Level", 2);
        store->commit();
        EXPECT_EQ(store->getInt("Level"), 2);
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
}

// A store written before rows carried seals opens with its values, skipping the rows the game
// cannot read as it always did, and is rewritten in the current form.
TEST(PrefsStore, FirstVersionStoreOpensWithItsValuesAndIsUpgraded) {
    PrefsTestDir dir;
    {
        // The raw connection is closed at the end of this block, before the store opens the file.
        RawSqlite raw(dir.db());
        // The old table has three columns and no seal. `value` has no declared type, so SQLite
        // stores what it is given, and the CHECK covers `kind` alone; that is how text can sit in
        // a row marked 'int'.
        raw.exec("CREATE TABLE prefs ( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
                 " value NOT NULL) WITHOUT ROWID");
        raw.exec("PRAGMA user_version = 1");
        // Two readable rows and three that are not: text where an int belongs, a number beyond
        // INT_MAX (2147483647), and text where a float belongs.
        raw.exec("INSERT INTO prefs (key, kind, value) VALUES ('Good', 'int', 1), ('Speed', 'float', 2.5), "
                 "('Text', 'int', 'lots'), ('Huge', 'int', 4294967296), ('Word', 'float', 'fast')");
    }
    LogLines log;
    {
        auto store = PrefsStore::open(dir.path(), log.sink());
        EXPECT_EQ(store->getInt("Good"), 1);
        EXPECT_EQ(store->getFloat("Speed"), 2.5f);
        EXPECT_FALSE(store->hasKey("Text"));
        EXPECT_FALSE(store->hasKey("Huge"));  // 2^32 does not fit in an int
        EXPECT_FALSE(store->hasKey("Word"));
        // One line for each skipped row, and none about the upgrade itself. ASSERT guards the
        // three index accesses below.
        ASSERT_EQ(log.lines.size(), 3u);
        // Rows come in key order: Huge, Text, Word.
        EXPECT_THAT(log.lines[0], HasSubstr("\"Huge\""));
        EXPECT_THAT(log.lines[1], HasSubstr("\"Text\""));
        EXPECT_THAT(log.lines[2], HasSubstr("\"Word\""));
        EXPECT_TRUE(damagedCopies(dir.path()).empty()) << "not treated as a damaged file";
    }
    // Read through a separate connection after the store has closed, so this is the version in the
    // file. queryText returns text, hence the comparison with "2".
    EXPECT_EQ(RawSqlite(dir.db()).queryText("PRAGMA user_version"), "2");
    // Emptied so that the last check sees only the second open. That open must be silent: the
    // three unreadable rows were reported during the upgrade and are not reported again.
    log.lines.clear();
    auto reopened = PrefsStore::open(dir.path(), log.sink());
    EXPECT_EQ(reopened->getInt("Good"), 1);
    EXPECT_EQ(reopened->getFloat("Speed"), 2.5f);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
