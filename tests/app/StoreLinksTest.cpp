// The game's store links: the main menu's rate button, the rate-us popup and the ad controller
// open one page, built from one identity setting that names no real application or store.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/Runner.h"
#include "frontend/MainMenuController.h"
#include "gameplay/RateUs.h"
#include "platform/core/Engine.h"
#include "services/AdsNetwork.h"

namespace {

TEST(StoreLinks, EveryRateButtonOpensTheSameClearlyFakePage) {
  const auto data = std::filesystem::temp_directory_path() / ("pawruins-store-links-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  RunOptions o;
  o.offline = true;
  o.dataDir = data;
  std::vector<std::string> urls;
  o.traceCapture = [&](const std::string& line) {
    if (const auto at = line.find("] url "); at != std::string::npos) urls.push_back(line.substr(at + 6));
  };
  std::string error;
  auto e = createGameEngine(o, error);
  ASSERT_TRUE(e) << error;
  auto* links = e->createObject("Links");
  links->addComponent<AdsNetwork>()->RateUs();
  links->addComponent<RateUs>()->GoToStoreLink();
  links->addComponent<MainMenuController>()->RateUs();
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_EQ(urls[1], urls[0]) << "the rate-us popup and the ad controller open different pages";
  EXPECT_EQ(urls[2], urls[0]) << "the main menu and the ad controller open different pages";
  // A reserved example host and a package id that says it is fake: no real store or game.
  EXPECT_EQ(urls[0].rfind("https://store.example.com/", 0), 0u) << urls[0];
  EXPECT_NE(urls[0].find("details?id=com.example."), std::string::npos) << urls[0];
  EXPECT_NE(urls[0].find(".fake"), std::string::npos) << urls[0];
  e.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
