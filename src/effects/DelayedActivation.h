#pragma once
// The delayed-activation family: each time the behaviour is enabled (also when its object
// becomes active) it waits `Delay` seconds of game time, then shows or hides its target(s). A
// deactivation meanwhile stops the wait, and the next enable starts a full one. The change itself
// is made by the scheduled call "ApplyStatus" in the same frame, outside the sequence: hiding
// its own object from inside the sequence would end the sequence while it runs.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/SceneObject.h"

enum class Status : std::int32_t { Active = 0, DeActive = 1 };
enum class ActiveStatus : std::int32_t { Active = 0, DeActive = 1 };
enum class ObjActiveStatus : std::int32_t { Active = 0, DeActive = 1 };

inline std::span<const char* const> enumNamesOf(Status*) {
  static constexpr const char* n[] = {"Active", "DeActive"};
  return n;
}
inline std::span<const char* const> enumNamesOf(ActiveStatus*) { return enumNamesOf(static_cast<Status*>(nullptr)); }
inline std::span<const char* const> enumNamesOf(ObjActiveStatus*) { return enumNamesOf(static_cast<Status*>(nullptr)); }

// Shows or hides TargetObj after the delay.
class AutoActive : public engine::Behaviour {
 public:
  Status activeStatus = Status::Active;
  engine::Ref<engine::SceneObject> TargetObj;
  float Delay = 0;

  void onEnable() override;
  void ApplyStatus();
  static void describe(engine::TypeInfo<AutoActive>& t);

 private:
  engine::Sequence Run();
};

// Shows or hides its own object after the delay.
class SetActiveStatus : public engine::Behaviour {
 public:
  ActiveStatus activeStatus = ActiveStatus::Active;
  float Delay = 0;

  void onEnable() override;
  void ApplyStatus();
  static void describe(engine::TypeInfo<SetActiveStatus>& t);

 private:
  engine::Sequence Run();
};

// Shows or hides every entry of Obj, in order, after the delay.
class SetActiveStatusMultiObj : public engine::Behaviour {
 public:
  ObjActiveStatus activeStatus = ObjActiveStatus::Active;
  float Delay = 0;
  std::vector<engine::Ref<engine::SceneObject>> Obj;

  void onEnable() override;
  void ApplyStatus();
  static void describe(engine::TypeInfo<SetActiveStatusMultiObj>& t);

 private:
  engine::Sequence Run();
};
