#pragma once
// A control's binding to an operation of a component, called by name: a button's click, a
// toggle's change, a cutscene's end, an animation event.
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace engine {

struct Binding {
  Ref<Component> target;
  std::string op;
  std::vector<OpArg> args;  // the fixed arguments given in the scene, in order
  std::string where;  // the scene object path of the target, for log lines

  bool valid() const { return target && !op.empty(); }
  // Calls the operation. `dynamic` is the control's own value (a toggle's state, a slider's
  // value), passed when the operation takes one and the scene gave no fixed argument. A target
  // that is gone is skipped with a log line.
  bool invoke(const OpArg* dynamic = nullptr) const;
};

// In a scene: {"target": "/Path#Type", "op": "Name"}, plus either "arg": value for one fixed
// argument or "args": [value, ...] for several.
template <>
struct FieldCodec<Binding> {
  static std::string label() { return "a binding {\"target\": \"/Path#Type\", \"op\": \"Name\", \"args\": [values]}"; }
  static void read(Binding& out, const Json& v, LoadContext& ctx, const std::string& ptr);
};

}  // namespace engine
