#pragma once
#include "characters/RouteWalker.h"

// The guide robot of the follow level: arrives within 0.2 m, advances up to index 13 and keeps
// its 14th waypoint. It walks at its own pace whether the cat follows or not.
class RoboGuideAI : public RouteWalker {
 public:
  engine::Ref<engine::SceneObject> SearchLight;  // lit by the scene, not by this walker

  RoboGuideAI() : RouteWalker("RoboGuideAI", 0.2f, 12) {}
  static void describe(engine::TypeInfo<RoboGuideAI>& t) {
    describeRoute(t);
    t.field("SearchLight", &RoboGuideAI::SearchLight);
  }
};
