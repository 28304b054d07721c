#include "platform/core/Binding.h"

#include "platform/core/JsonChecks.h"
#include "platform/core/Log.h"

namespace engine {

bool Binding::invoke(const OpArg* dynamic, ArgKind dynamicKind) const {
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
  bool ok;
  if (argKind == ArgKind::None && dynamic && d->arg != ArgKind::None)
    ok = t->call(*c, op, *dynamic, dynamicKind, err);
  else
    ok = t->call(*c, op, arg, argKind, err);
  if (!ok) logWarning("binding skipped: " + err);
  return ok;
}

void FieldCodec<Binding>::read(Binding& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
  if (!v.is_object() || !v.contains("target") || !v["target"].is_string() || !v.contains("op") || !v["op"].is_string())
    return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "target" && it.key() != "op" && it.key() != "arg")
      ctx.error(ptr + "/" + it.key(), "unknown binding setting; known: target, op, arg");
  out.op = v["op"].get<std::string>();
  if (v.contains("arg") && !readOpArg(v["arg"], out.argKind, out.arg))
    return ctx.error(ptr + "/arg", "expected an integer, number, text or true/false, found " + describeJson(v["arg"]));
  const std::string text = v["target"].get<std::string>();
  const auto hash = text.find('#');
  const std::string path = text.substr(0, hash);
  const std::string type = hash == std::string::npos ? std::string() : text.substr(hash + 1);
  SceneObject* root = ctx.prefabRoot();
  ctx.defer(ptr + "/target", [&out, path, type, root, &ctx]() -> std::string {
    SceneObject* o = ctx.findObject(path, root);
    if (!o) return "no object at path \"" + path + "\"";
    const std::string op = out.op;
    Component* c = findComponentForRef(*o, type, [&](Component* x) { return x->typeInfo() && x->typeInfo()->findOp(op); });
    if (!c) return "object \"" + path + "\" has no component" + (type.empty() ? "" : " " + type) + " with an operation \"" + op + "\"";
    const OpDesc* d = c->typeInfo()->findOp(op);
    const bool fits = out.argKind == d->arg || out.argKind == ArgKind::None ||
                      (d->arg == ArgKind::Float && out.argKind == ArgKind::Int);
    if (!fits)
      return c->typeName() + "." + op + " takes " + argKindName(d->arg) + ", the binding gives " + argKindName(out.argKind);
    out.target = Ref<Component>(c);
    out.where = path;
    return {};
  });
}

}  // namespace engine
