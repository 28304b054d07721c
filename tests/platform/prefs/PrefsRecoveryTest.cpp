#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestDir.h"
#include "platform/prefs/RawSqlite.h"

using engine::PrefsStore;
using ::testing::HasSubstr;

namespace {

// Text, not random bytes: bytes 18-19 of a SQLite header would have to be 2 to claim WAL mode.
std::string diaryBytes() {
    std::string bytes;
    while (bytes.size() < 4096) bytes += "Day 12: the cat sat on the keyboard again. ";
    return bytes;
}

// A store's database holding one key, closed again, so the fixture can spoil it.
void makeStoreWithOneKey(const std::filesystem::path& dir) {
    auto store = PrefsStore::open(dir, nullptr);
    store->setInt("Level", 9);
}

struct DamageCase {
    const char* name;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(const std::filesystem::path& dir)> spoil;  // leaves a bad prefs.db in dir
    const char* reason;                                           // what the log line must say
    int levelAfter;  // 9 where a store saved the key (and so its good copy) before the damage
};

class PrefsRecovery : public ::testing::TestWithParam<DamageCase> {};

// The bad file is kept byte for byte under its new name, the log says what, where and what the
// values came from (the last good copy, else defaults), and a new, working database takes its place.
}  // namespace

TEST_P(PrefsRecovery, BadFileIsMovedAsideAndTheLastGoodValuesComeBack) {
    const DamageCase& c = GetParam();
    PrefsTestDir dir;
    c.spoil(dir.path());
    const std::string original = readBytes(dir.db());
    ASSERT_FALSE(original.empty());

    std::vector<std::string> log;
    auto store = PrefsStore::open(dir.path(), [&log](const std::string& line) { log.push_back(line); });

    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getInt("Level"), c.levelAfter);
    EXPECT_EQ(store->list().size(), c.levelAfter ? 1u : 0u);
    const auto copies = damagedCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(std::regex_match(copies[0].filename().string(), std::regex(R"(prefs\.db\.damaged-\d{8}T\d{6}Z)")))
        << copies[0];
    EXPECT_EQ(readBytes(copies[0]), original);

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].find('\n'), std::string::npos) << "one line: " << log[0];
    EXPECT_THAT(log[0], HasSubstr(dir.db().string()));
    EXPECT_THAT(log[0], HasSubstr(c.reason));
    EXPECT_THAT(log[0], HasSubstr("moved it to " + copies[0].string()));
    EXPECT_THAT(log[0], HasSubstr(c.levelAfter ? "from the last good copy" : "default"));

    // The new database works like any other: a value saved now is there after reopening.
    store->setInt("Level", 1);
    store->commit();
    log.clear();
    auto reopened = PrefsStore::open(dir.path(), [&log](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(reopened->getInt("Level"), 1);
    EXPECT_TRUE(log.empty()) << log.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsRecovery,
    ::testing::Values(
        DamageCase{"Garbage", [](const auto& dir) { writeBytes(dir / "prefs.db", diaryBytes()); },
                   "is not a SQLite database", 0},
        DamageCase{"ForeignSchema",
                   [](const auto& dir) {
                       RawSqlite raw(dir / "prefs.db");
                       raw.exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('tom', 3)");
                   },
                   "table \"scores\"", 0},
        DamageCase{"PrefsTableWithOtherColumns",
                   [](const auto& dir) {
                       RawSqlite raw(dir / "prefs.db");
                       raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)");
                   },
                   "columns (key, value), expected (key, kind, value, seal)", 0},
        DamageCase{"NewerSchemaVersion",
                   [](const auto& dir) {
                       makeStoreWithOneKey(dir);
                       RawSqlite(dir / "prefs.db").exec("PRAGMA user_version = 7");
                   },
                   "schema version 7, expected 2", 9},
        // The table's root page (page 2; the page size is 4096) overwritten: its type byte is no
        // longer a b-tree page type.
        DamageCase{"CorruptPage",
                   [](const auto& dir) {
                       makeStoreWithOneKey(dir);
                       std::string bytes = readBytes(dir / "prefs.db");
                       ASSERT_GE(bytes.size(), 8192u);
                       std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xEE');
                       writeBytes(dir / "prefs.db", bytes);
                   },
                   "failed the integrity check", 9},
        // One changed byte in a CHECK: the file opened silently and then refused every float.
        DamageCase{"ChangedCheckText",
                   [](const auto& dir) {
                       makeStoreWithOneKey(dir);
                       RawSqlite raw(dir / "prefs.db");
                       raw.exec("PRAGMA writable_schema = ON");
                       raw.exec("UPDATE sqlite_master SET sql = replace(sql, '''float''', '''floaT''') WHERE name = 'prefs'");
                   },
                   "was made by", 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsRecoveryFiles, WriteAheadLogTravelsWithTheDamagedFile) {
    PrefsTestDir dir;
    writeBytes(dir.db(), diaryBytes());
    writeBytes(dir.path() / "prefs.db-wal", "stale log of another life");
    auto store = PrefsStore::open(dir.path(), nullptr);

    const auto copies = damagedCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0].string() + "-wal"), "stale log of another life");
    // What lies beside the new database now is its own log, not the stale one.
    EXPECT_NE(readBytes(dir.path() / "prefs.db-wal"), "stale log of another life");
}

// Two damaged files found within the same second must both be kept.
TEST(PrefsRecoveryFiles, SecondDamageDoesNotOverwriteTheFirstCopy) {
    PrefsTestDir dir;
    writeBytes(dir.db(), diaryBytes());
    PrefsStore::open(dir.path(), nullptr);
    writeBytes(dir.db(), "second diary, also not a database" + diaryBytes());
    PrefsStore::open(dir.path(), nullptr);

    const auto copies = damagedCopies(dir.path());
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {readBytes(copies[0]), readBytes(copies[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], diaryBytes());
    EXPECT_EQ(contents[1], "second diary, also not a database" + diaryBytes());
}
