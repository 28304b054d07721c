#pragma once
// Controllers on one object of a small engine whose ad and analytics clients are the local
// ones (ServiceHub on a temporary folder); the trace is captured with its times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/ServiceHub.h"
#include "services/AdsNetwork.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigConnection.h"
#include "services/ServiceTypes.h"
#include "support/TestEngine.h"

struct TraceLine {
  double t;
  std::string text;  // "KIND details"
};

struct ServicesFixture : ::testing::Test {
  testing_support::TestEngine t;
  std::vector<TraceLine> lines;

  ServicesFixture() {
    registerServiceTypes(t.engine.types());
    t.engine.trace().setCapture([this](const std::string& line) {
      // "[t=1.500] ad show banner"
      const auto close = line.find(']');
      lines.push_back({std::atof(line.c_str() + 3), line.substr(close + 2)});
    });
  }

  engine::ServiceHub& hub() { return engine::ServiceHub::of(t.engine); }
  void run(double seconds) { t.frames(static_cast<int>(seconds * 60 + 0.5)); }

  // The three service controllers on one object, as the persistent prefab holds them.
  engine::SceneObject* makeControllers(const std::string& name, bool withAds = true, bool withAnalytics = true) {
    auto* o = t.engine.createObject(name);
    o->addComponent<RemoteConfigConnection>();
    if (withAnalytics) {
      auto* a = o->addComponent<GameAnalytics>();
      a->MediationProvider = "TestMediation";
    }
    if (withAds) {
      auto* ads = o->addComponent<AdsNetwork>();
      ads->PackageName = "com.example.test";
      ads->BannerUnitID = "banner-1";
      ads->MRECUnitID = "mrec-1";
      ads->InterstitialUnitID = "inter-1";
      ads->RewardedUnitID = "rewarded-1";
      ads->AppOpenUnitID = "appopen-1";
    }
    return o;
  }

  std::vector<double> timesOf(const std::string& text) const {
    std::vector<double> out;
    for (auto& l : lines)
      if (l.text == text) out.push_back(l.t);
    return out;
  }
  int count(const std::string& text) const { return static_cast<int>(timesOf(text).size()); }
};
