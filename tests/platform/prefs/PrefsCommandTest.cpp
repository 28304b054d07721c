/*
 * Runs the preferences command in-process and checks its exit code, its output and what it leaves
 * saved. The table-driven cases first replay earlier invocations, then run the command under test,
 * then run `list` on the same folder, so that a refused command is also shown to have changed
 * nothing. The calls share no store object, and state passes between them through the files in the
 * test folder. Exit code 0 goes with success, 2 with bad values or usage, and 1 with a store that
 * cannot save. The separate tests at the end put a damaged file, an unusable folder and an
 * unwritable folder in the command's way.
 */
#include "app/PrefsCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/prefs/PrefsTestDir.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using Words = std::vector<std::string>;

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Gives each invocation its own pair of streams, so text printed by a setup command cannot leak
// into the result being checked.
Result run(const Words& args, const std::filesystem::path& dataDir) {
    std::ostringstream out, err;
    const int code = runPrefsCommand(args, dataDir, out, err);
    return {code, out.str(), err.str()};
}

struct CommandCase {
    const char* name;
    // GoogleTest finds this overload by argument lookup and prints the short name for a failing
    // case instead of a dump of the whole struct.
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
    std::vector<Words> before;  // earlier invocations, each a separate open of the store
    Words args;
    int code;
    std::string out;
    std::string err;        // a part of the error output; empty: no error output at all
    std::string listAfter;  // what `list` prints afterwards, from a fresh open
};

class PrefsCommand : public ::testing::TestWithParam<CommandCase> {};

}  // namespace

TEST_P(PrefsCommand, PrintsAndSavesAsDocumented) {
    const CommandCase& c = GetParam();
    PrefsTestDir dir;
    // ASSERT stops the case at the first setup command that fails, since the later checks would
    // then compare against the wrong starting state. The message reads words[0], so an entry in
    // `before` needs at least one word.
    for (const auto& words : c.before) ASSERT_EQ(run(words, dir.path()).code, 0) << words[0];

    const Result result = run(c.args, dir.path());
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.out, c.out);
    // An empty expectation needs its own branch: every string contains the empty string, so
    // HasSubstr("") would pass whatever was printed.
    if (c.err.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_THAT(result.err, HasSubstr(c.err));
    }
    // Checked for failing commands too. In SetWord the store holds Level=5, "abc" is refused with
    // code 2, and `list` must still print Level=5.
    EXPECT_EQ(run({"list"}, dir.path()).out, c.listAfter);
}

// Written in the order Level, Speed, Coins, which is not key order, so output that starts with
// Coins shows that `list` sorts.
const std::vector<Words> kThreeKeys = {{"set", "Level", "5"}, {"set-float", "Speed", "12.5"}, {"set", "Coins", "30"}};

// The lambda at the end turns each case name into part of the test name, so names must be unique
// and free of spaces and punctuation. The fields are positional: name, before, args, code, out,
// err, listAfter.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCommand,
    ::testing::Values(
        CommandCase{"ListEmpty", {}, {"list"}, 0, "", "", ""},
        CommandCase{"ListSortedWithFloatsMarked", kThreeKeys, {"list"}, 0,
                    "Coins=30\nLevel=5\nSpeed=12.5 (float)\n", "", "Coins=30\nLevel=5\nSpeed=12.5 (float)\n"},
        CommandCase{"SetInt", {}, {"set", "Level", "5"}, 0, "Level=5\n", "", "Level=5\n"},
        CommandCase{"SetNegative", {}, {"set", "Lives", "-3"}, 0, "Lives=-3\n", "", "Lives=-3\n"},
        CommandCase{"SetReplacesFloat", {{"set-float", "Level", "1.5"}}, {"set", "Level", "2"}, 0, "Level=2\n", "",
                    "Level=2\n"},
        CommandCase{"SetFloat", {}, {"set-float", "Speed", "12.5"}, 0, "Speed=12.5 (float)\n", "",
                    "Speed=12.5 (float)\n"},
        CommandCase{"SetFloatExponent", {}, {"set-float", "Far", "1e3"}, 0, "Far=1000 (float)\n", "",
                    "Far=1000 (float)\n"},
        CommandCase{"GetInt", kThreeKeys, {"get", "Level"}, 0, "5\n", "", "Coins=30\nLevel=5\nSpeed=12.5 (float)\n"},
        CommandCase{"GetFloat", kThreeKeys, {"get", "Speed"}, 0, "12.5\n", "",
                    "Coins=30\nLevel=5\nSpeed=12.5 (float)\n"},
        CommandCase{"GetMissingIsZero", {}, {"get", "Nothing"}, 0, "0\n", "", ""},
        CommandCase{"Reset", kThreeKeys, {"reset"}, 0, "removed all 3 saved preferences; the game starts from defaults\n",
                    "", ""},
        // Bad values: exit 2, the value named, nothing changed.
        CommandCase{"SetWord", {{"set", "Level", "5"}}, {"set", "Level", "abc"}, 2, "",
                    "\"abc\" is not an integer", "Level=5\n"},
        CommandCase{"SetFraction", {}, {"set", "Level", "12.5"}, 2, "", "\"12.5\" is not an integer", ""},
        CommandCase{"SetTrailingJunk", {}, {"set", "Level", "12abc"}, 2, "", "\"12abc\" is not an integer", ""},
        CommandCase{"SetEmpty", {}, {"set", "Level", ""}, 2, "", "\"\" is not an integer", ""},
        // INT_MAX is 2147483647, so one more does not fit.
        CommandCase{"SetTooBig", {}, {"set", "Level", "2147483648"}, 2, "", "\"2147483648\" is out of range", ""},
        CommandCase{"SetFloatWord", {}, {"set-float", "Speed", "fast"}, 2, "", "\"fast\" is not a usable number", ""},
        CommandCase{"SetFloatNan", {}, {"set-float", "Speed", "nan"}, 2, "", "\"nan\" is not a usable number", ""},
        CommandCase{"SetFloatInfinity", {}, {"set-float", "Speed", "inf"}, 2, "", "\"inf\" is not a usable number",
                    ""},
        // Only the whole text, as a number: no space before it, nothing after it, nothing past a float.
        CommandCase{"SetFloatLeadingSpace", {}, {"set-float", "Speed", " 12.5"}, 2, "", "\" 12.5\" is not a usable number",
                    ""},
        CommandCase{"SetFloatTrailingText", {}, {"set-float", "Speed", "12.5m"}, 2, "", "\"12.5m\" is not a usable number",
                    ""},
        CommandCase{"SetFloatPastFloat", {}, {"set-float", "Speed", "1e39"}, 2, "", "\"1e39\" is not a usable number", ""},
        // Usage errors: exit 2, usage on err.
        CommandCase{"NoSubcommand", {}, {}, 2, "", "usage: pawruins prefs list", ""},
        CommandCase{"UnknownSubcommand", {}, {"frob"}, 2, "", "unknown subcommand \"frob\"", ""},
        CommandCase{"GetWithoutKey", {}, {"get"}, 2, "", "usage:", ""},
        CommandCase{"SetWithoutValue", {}, {"set", "Level"}, 2, "", "usage:", ""},
        CommandCase{"SetFloatWithoutValue", {}, {"set-float", "Speed"}, 2, "", "usage:", ""},
        CommandCase{"ListWithExtraWord", {}, {"list", "all"}, 2, "", "usage:", ""},
        CommandCase{"ResetWithExtraWord", {{"set", "Level", "5"}}, {"reset", "now"}, 2, "", "usage:", "Level=5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsCommandStore, DamagedFileIsReportedAndTheCommandCarriesOn) {
    PrefsTestDir dir;
    // A run of 'z' cannot match the fixed text that opens a SQLite file. No earlier store saved
    // anything here, so the key reads as missing and the command prints 0 with exit code 0.
    writeBytes(dir.db(), std::string(2048, 'z'));
    const Result result = run({"get", "Level"}, dir.path());
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "0\n");
    EXPECT_THAT(result.err, HasSubstr("is not a SQLite database"));
    EXPECT_THAT(result.err, HasSubstr("moved it to"));
}

TEST(PrefsCommandStore, UnusableFolderFailsInsteadOfPretendingToSave) {
    PrefsTestDir dir;
    writeBytes(dir.path() / "file", "x");
    // The parent of this path is a regular file, so the folder cannot be created, whatever rights
    // the test runs with.
    const Result result = run({"set", "Level", "5"}, dir.path() / "file" / "pawruins");
    EXPECT_EQ(result.code, 1);
    EXPECT_THAT(result.err, HasSubstr("no preferences store could be used"));
}

// The saved values are shown even where nothing can be written; a change is refused.
TEST(PrefsCommandStore, UnwritableFolderStillListsButRefusesChanges) {
    PrefsTestDir dir;
    // The value has to be saved before the folder is blocked, or the `list` below would have
    // nothing to show.
    ASSERT_EQ(run({"set", "Level_Number", "2"}, dir.path()).code, 0);
    blockSharedMemoryFile(dir.path());  // no room for SQLite's -shm file
    const Result list = run({"list"}, dir.path());
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, "Level_Number=2\n");
    const Result set = run({"set", "Level_Number", "5"}, dir.path());
    EXPECT_EQ(set.code, 1);
    EXPECT_THAT(set.err, HasSubstr("could not be saved"));
    // Clearing the way first makes the last `get` an ordinary open. It prints 2, so the refused 5
    // was not left behind to turn up later.
    std::filesystem::remove(dir.path() / "prefs.db-shm");  // room again
    EXPECT_EQ(run({"get", "Level_Number"}, dir.path()).out, "2\n");
}
