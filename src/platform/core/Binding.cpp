/*
 * Reads a binding from scene JSON and later calls the operation it names. Reading has two stages:
 * the operation's name and fixed arguments are taken at once, while a deferred step finds the
 * object, picks a component and checks the arguments against its operation. Only that step sets
 * the target, which invoke needs before it can call anything.
 */
#include "platform/core/Binding.h"

#include "platform/core/JsonChecks.h"
#include "platform/core/Log.h"

namespace engine {

bool Binding::invoke(const OpArg* dynamic) const {
  Component* c = target.get();
  if (!c) {
    logWarning("binding to " + op + " skipped: its target " + where + " is gone");
    return false;
  }
  const TypeInfoBase* t = c->typeInfo();
  const OpDesc* d = t ? t->findOp(op) : nullptr;
  if (!d) {
    logWarning("binding skipped: " + c->typeName() + " has no operation " + op);
    return false;
  }
  std::string err;
  // Fixed arguments win: with 3 given in the scene, a slider's 0.5 is ignored. With none given, an
  // operation of one parameter gets the 0.5, and one without parameters is called with the empty
  // list.
  const bool takesTheControlsValue = args.empty() && dynamic && d->args.size() == 1;
  const bool ok = takesTheControlsValue ? t->call(*c, op, std::span(dynamic, 1), err) : t->call(*c, op, args, err);
  if (!ok) logWarning("binding skipped: " + err);
  return ok;
}

namespace {
// Fixed arguments fit when they match the parameters one for one (an integer fits a number).
// None fit an operation of one parameter too: a control gives its own value.
bool fits(const std::vector<OpArg>& given, const std::vector<ArgKind>& params) {
  if (given.empty()) return params.size() <= 1;
  if (given.size() != params.size()) return false;
  // The widening goes one way: 2 fits a number parameter, but 2.5 does not fit an integer one.
  for (std::size_t k = 0; k < given.size(); ++k)
    if (given[k].kind != params[k] && !(params[k] == ArgKind::Float && given[k].kind == ArgKind::Int)) return false;
  return true;
}
}  // namespace

void FieldCodec<Binding>::read(Binding& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
  if (!v.is_object() || !v.contains("target") || !v["target"].is_string() || !v.contains("op") || !v["op"].is_string())
    return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
  // An unknown key is reported but reading goes on, unlike the other errors here, which end it.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "target" && it.key() != "op" && it.key() != "arg" && it.key() != "args")
      ctx.error(ptr + "/" + it.key(), "unknown binding setting; known: target, op, arg, args");
  out.op = v["op"].get<std::string>();
  const auto readArg = [&](const Json& a, const std::string& at) {
    OpArg arg;
    if (!readOpArg(a, arg)) {
      ctx.error(at, "expected an integer, number, text or true/false, found " + describeJson(a));
      return false;
    }
    out.args.push_back(std::move(arg));
    return true;
  };
  if (v.contains("arg") && v.contains("args"))
    return ctx.error(ptr + "/args", "give either \"arg\" (one value) or \"args\" (a list), not both");
  if (v.contains("arg") && !readArg(v["arg"], ptr + "/arg")) return;
  if (v.contains("args")) {
    const Json& list = v["args"];
    if (!list.is_array()) return ctx.error(ptr + "/args", "expected a list of values, found " + describeJson(list));
    for (std::size_t k = 0; k < list.size(); ++k)
      if (!readArg(list[k], ptr + "/args/" + std::to_string(k))) return;
  }
  const std::string text = v["target"].get<std::string>();
  // "/Door#Lock" gives the path "/Door" and the type "Lock"; without a '#' the whole text is the
  // path and the type stays empty.
  const auto hash = text.find('#');
  const std::string path = text.substr(0, hash);
  const std::string type = hash == std::string::npos ? std::string() : text.substr(hash + 1);
  SceneObject* root = ctx.prefabRoot();
  // The step holds out and ctx by reference, so both must stay alive and in place until it runs.
  // The prefab root is taken now, so the path is looked up under the prefab being read at this
  // point. A returned text is the error; an empty one means success.
  ctx.defer(ptr + "/target", [&out, path, type, root, &ctx]() -> std::string {
    SceneObject* o = ctx.findObject(path, root);
    if (!o) return "no object at path \"" + path + "\"";
    const std::string op = out.op;
    Component* c = findComponentForRef(*o, type, [&](Component* x) { return x->typeInfo() && x->typeInfo()->findOp(op); });
    if (!c) return "object \"" + path + "\" has no component" + (type.empty() ? "" : " " + type) + " with an operation \"" + op + "\"";
    const OpDesc* d = c->typeInfo()->findOp(op);
    // Checked while loading, so a wrong count or kind of argument is reported with its place in
    // the scene, not first at a click.
    if (!fits(out.args, d->args))
      return c->typeName() + "." + op + " takes " + argListName(d->args) + ", the binding gives " + argListName(out.args);
    out.target = Ref<Component>(c);
    out.where = path;
    return {};
  });
}

}  // namespace engine
