#pragma once
#include "characters/RouteWalker.h"

// The practice robot: arrives within 0.3 m, advances up to index 14 and then parks on its
// 14th waypoint.
class PracticeAI : public RouteWalker {
 public:
  PracticeAI() : RouteWalker("PracticeAI", 0.3f, 13) {}
  static void describe(engine::TypeInfo<PracticeAI>& t) { describeRoute(t); }
};
