#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
inline std::span<const char* const> enumNamesOf(AnimatorParameterType*) {
  static constexpr const char* n[] = {"float", "int", "bool", "trigger"};
  return n;
}

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float f = 0;
  int i = 0;
  bool b = false;  // bool and trigger
};

// An operation called by name on the object's behaviours when a state's time passes `time`.
struct AnimationEvent {
  float time = 0;  // seconds into the state
  std::string op;
  std::vector<OpArg> args;  // none, or the one the file gives
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  float speed = 1;
  std::string next;     // entered when a non-looping state ends; empty = hold the last pose
  std::string trigger;  // a trigger parameter that plays this state from any other
  std::vector<AnimationEvent> events;  // sorted by time
  std::vector<std::string> hooks;      // state hook type names
};

// A parsed animator controller file (assets/animators/NAME.json). Shared, never changed.
struct AnimatorController {
  std::string file;  // as named in messages
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  int defaultState = 0;

  int findState(const std::string& name) const;
  const AnimatorParameter* findParameter(const std::string& name) const;
};

// Reads a controller. Errors go to `report(pointer, message)`; false when there were any.
// `hookKnown` says whether a state hook type name is registered.
bool parseAnimatorController(const Json& j, AnimatorController& out,
                             const std::function<bool(const std::string&)>& hookKnown,
                             const std::function<void(const std::string&, const std::string&)>& report);

}  // namespace engine
