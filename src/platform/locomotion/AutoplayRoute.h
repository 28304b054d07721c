#pragma once
// Routes for the autoplay bot, authored in each level: an ordered list of marker objects the
// bot steers the cat to through the joystick, with a wait at a marker (a cutscene's or a
// hazard's timing) and a jump taken when the cat reaches it. AutoplayRoute finishes the level;
// AutoplayFailRoute, where a level has one, walks into its hazard.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace engine {

struct RouteStep {
  Ref<SceneObject> marker;
  float wait = 0;      // s of game time to stand at the marker before the next one
  bool jump = false;   // jump on reaching the marker (a take-off point)
  float radius = 0.5f; // m on the ground that count as reached

  static const char* typeName() { return "RouteStep"; }
  static void describe(TypeInfo<RouteStep>& t) {
    t.field("marker", &RouteStep::marker).field("wait", &RouteStep::wait).field("jump", &RouteStep::jump).field("radius", &RouteStep::radius);
  }
};

class AutoplayRoute : public Component {
 public:
  std::vector<RouteStep> steps;
  static void describe(TypeInfo<AutoplayRoute>& t) { t.field("steps", &AutoplayRoute::steps); }
};

class AutoplayFailRoute : public Component {
 public:
  std::vector<RouteStep> steps;
  static void describe(TypeInfo<AutoplayFailRoute>& t) { t.field("steps", &AutoplayFailRoute::steps); }
};

}  // namespace engine
