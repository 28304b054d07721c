#pragma once
// Small behaviours for trying the world layer out in a scene (the demo scene uses them).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace engine {

// Logs every trigger enter and leave of its object, naming both sides.
// Writes a line to the log when a control or a cutscene's end calls it.
class DemoLog : public Behaviour {
 public:
  static void describe(TypeInfo<DemoLog>& t) { t.op("Say", &DemoLog::Say); }
  void Say(const std::string& text);
};

class TriggerLogger : public Behaviour {
 public:
  std::string label;  // defaults to the object's name

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeInfo<TriggerLogger>& t) { t.field("label", &TriggerLogger::label); }
};

// Walks the CharacterBody on its object at a fixed world velocity, with gravity, for a while.
class CharacterWalker : public Behaviour {
 public:
  Vec3 velocity{0.0f, 0.0f, 1.0f};  // m/s, horizontal part used
  float duration = 5.0f;            // s of scaled time, then it stands still
  float gravity = 9.81f;            // m/s²

  void onPhysicsStep() override;

  static void describe(TypeInfo<CharacterWalker>& t) {
    t.field("velocity", &CharacterWalker::velocity)
        .field("duration", &CharacterWalker::duration)
        .field("gravity", &CharacterWalker::gravity);
  }

 private:
  float walked_ = 0.0f;
  float fall_ = 0.0f;
};

// Sends the NavAgent on its object to `target` when it starts, and logs its arrival once.
class AgentGoal : public Behaviour {
 public:
  Ref<SceneObject> target;
  float arriveDistance = 0.5f;

  void onStart() override;
  void onFrame() override;

  static void describe(TypeInfo<AgentGoal>& t) {
    t.field("target", &AgentGoal::target).field("arriveDistance", &AgentGoal::arriveDistance);
  }

 private:
  bool arrived_ = false;
};

}  // namespace engine
