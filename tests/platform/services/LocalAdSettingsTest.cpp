/*
 * Checks how a JSON settings file becomes a LocalAdSettings through LocalAdClient::loadAdSettings.
 * A missing file must give the defaults with no error, and a good file must change just the values
 * it names. A bad file must give the defaults for all the compared fields, plus an error that
 * names the file, the place in it and what was expected there. Files are written into a
 * ScratchDir, and expectDefaults does the comparison for the missing and bad cases.
 */
#include "platform/services/LocalAdSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/LocalAdClient.h"
#include "platform/services/ScratchDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Compares field by field with a default-constructed object, so no default is written out here and
// changing one needs no edit. A field added to LocalAdSettings goes unchecked until it gets a line
// of its own.
void expectDefaults(const LocalAdSettings& s) {
  const LocalAdSettings d;
  EXPECT_EQ(s.fillRate, d.fillRate);
  EXPECT_EQ(s.initLatency, d.initLatency);
  EXPECT_EQ(s.loadLatency, d.loadLatency);
  EXPECT_EQ(s.duration, d.duration);
  EXPECT_EQ(s.refreshInterval, d.refreshInterval);
  EXPECT_EQ(s.failDisplay, d.failDisplay);
  EXPECT_EQ(s.rewardLabel, d.rewardLabel);
  EXPECT_EQ(s.rewardAmount, d.rewardAmount);
}

TEST(LocalAdSettings, MissingFileGivesDefaultsWithoutError) {
  testing::ScratchDir dir;
  // Starts non-empty so that the final check proves the loader clears an old message.
  std::string error = "stale";
  expectDefaults(LocalAdClient::loadAdSettings(dir.path() / "ads.json", error));
  EXPECT_EQ(error, "");
}

TEST(LocalAdSettings, FileOverridesOnlyWhatItNames) {
  testing::ScratchDir dir;
  // The per-kind objects are left partial on purpose: fillRate has no rewarded entry and duration
  // no interstitial one, so those must fall back to defaults. A fill rate of 0 must be kept as a
  // value, not taken for an absent one.
  const auto file = dir.write("ads.json", R"({
    "fillRate": { "interstitial": 0.25, "app-open": 0 },
    "loadLatency": 2.5,
    "duration": { "rewarded": 20 },
    "refreshInterval": 45,
    "failDisplay": { "app-open": true },
    "reward": { "label": "fish", "amount": 3 }
  })");
  std::string error;
  const LocalAdSettings s = LocalAdClient::loadAdSettings(file, error);
  EXPECT_EQ(error, "");
  const LocalAdSettings d;
  EXPECT_EQ(s.fillRate[adKindIndex(AdKind::Interstitial)], 0.25);
  EXPECT_EQ(s.fillRate[adKindIndex(AdKind::AppOpen)], 0.0);
  EXPECT_EQ(s.fillRate[adKindIndex(AdKind::Rewarded)], d.fillRate[adKindIndex(AdKind::Rewarded)]);
  EXPECT_EQ(s.initLatency, d.initLatency);
  EXPECT_EQ(s.loadLatency, 2.5);
  EXPECT_EQ(s.duration[adKindIndex(AdKind::Rewarded)], 20.0);
  EXPECT_EQ(s.duration[adKindIndex(AdKind::Interstitial)],
            d.duration[adKindIndex(AdKind::Interstitial)]);
  EXPECT_EQ(s.refreshInterval, 45.0);
  EXPECT_TRUE(s.failDisplay[adKindIndex(AdKind::AppOpen)]);
  EXPECT_FALSE(s.failDisplay[adKindIndex(AdKind::Interstitial)]);
  EXPECT_EQ(s.rewardLabel, "fish");
  EXPECT_EQ(s.rewardAmount, 3);
}

struct BadCase {
  const char* text;
  const char* where;     // the place in the file the error must name
  const char* expected;  // what it must say was expected
};

class BadAdSettings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadAdSettings, GiveDefaultsAndAnErrorNamingFileAndPlace) {
  testing::ScratchDir dir;
  const auto file = dir.write("ads.json", GetParam().text);
  std::string error;
  expectDefaults(LocalAdClient::loadAdSettings(file, error));
  // The path followed by a colon and a space shows that the message gives the full file name and
  // then goes on to the place.
  EXPECT_THAT(error, HasSubstr(file.string() + ": "));
  EXPECT_THAT(error, HasSubstr(GetParam().where));
  EXPECT_THAT(error, HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadAdSettings,
    ::testing::Values(
        BadCase{"{ \"loadLatency\": 1,\n  \"fillRate\": }", "line 2", "unexpected '}'"},
        BadCase{"[1, 2]", "/:", "expected an object"},
        BadCase{R"({"fillRate": {"interstitial": 1.5}})", "/fillRate/interstitial",
                "expected a number from 0 to 1, found number 1.5"},
        BadCase{R"({"fillrate": {}})", "/fillrate", "unknown key"},
        BadCase{R"({"duration": {"banner": 3}})", "/duration/banner",
                "expected interstitial, rewarded or app-open"},
        BadCase{R"({"loadLatency": -1})", "/loadLatency", "seconds >= 0"},
        BadCase{R"({"initLatency": "fast"})", "/initLatency", "found string"},
        BadCase{R"({"refreshInterval": 0})", "/refreshInterval", "seconds >= 0.001"},
        BadCase{R"({"failDisplay": {"rewarded": 1}})", "/failDisplay/rewarded",
                "expected true or false"},
        BadCase{R"({"reward": {"amount": 0}})", "/reward/amount", "whole number from 1"},
        // Past the range of a double: named by its pointer, though the library's error has none.
        BadCase{R"({"loadLatency": 1e400})", "ads.json: /loadLatency: number overflow", "1e400"},
        BadCase{R"({"fillRate": {"interstitial": 0.5, "rewarded": [1, 1e400]}})",
                "ads.json: /fillRate/rewarded/1: number overflow", "range of a double"}));

}  // namespace
}  // namespace engine
