/*
 * Looks up described component types and their fields and operations by name, and runs an
 * operation on a component. A call goes from the name through findOp to a check of the arguments
 * against the declared kinds, and only then to the stored function, on the pointer that instanceOf
 * gives. Lookups that match nothing return null, and the text helpers word the error messages.
 */
#include "platform/core/Reflection.h"

#include <typeindex>

namespace engine {

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a text";
    case ArgKind::Bool: return "true or false";
  }
  return "?";
}

std::string argListName(std::span<const ArgKind> kinds) {
  if (kinds.empty()) return argKindName(ArgKind::None);
  std::string s;
  // The last join is " and ", the earlier ones ", ": Int, Float, Bool gives "an integer, a number
  // and true or false".
  for (std::size_t k = 0; k < kinds.size(); ++k)
    s += (k == 0 ? "" : k + 1 == kinds.size() ? " and " : ", ") + std::string(argKindName(kinds[k]));
  return s;
}

std::string argListName(std::span<const OpArg> args) {
  std::vector<ArgKind> kinds;
  for (const auto& a : args) kinds.push_back(a.kind);
  return argListName(kinds);
}

std::string describeJson(const Json& v) {
  std::string s = v.dump();
  // A dump of 41 characters or more becomes 37 plus three dots, so error messages stay short.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  const char* kind = v.is_string() ? "text" : v.is_boolean() ? "bool" : v.is_number() ? "number"
                     : v.is_array() ? "array" : v.is_object() ? "object" : "null";
  return std::string(kind) + " " + s;
}

const FieldDesc* TypeInfoBase::findField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpDesc* TypeInfoBase::findOp(const std::string& n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

std::string TypeInfoBase::fieldNames() const {
  std::string s;
  for (auto& f : fields) s += (s.empty() ? "" : ", ") + f.name;
  return s.empty() ? "(none)" : s;
}

bool TypeInfoBase::call(Component& c, const std::string& op, std::span<const OpArg> args, std::string& error) const {
  const OpDesc* d = findOp(op);
  if (!d) {
    error = name + " has no operation \"" + op + "\"";
    return false;
  }
  bool fits = args.size() == d->args.size();
  // The conversion below works on a copy, so the error message can still name the kinds as the
  // caller gave them.
  std::vector<OpArg> a(args.begin(), args.end());
  for (std::size_t k = 0; fits && k < a.size(); ++k) {
    if (a[k].kind == d->args[k]) continue;
    // The stored function reads only `f` for a Float, which ofInt leaves at 0; an Int 3 must
    // become 3.0f here.
    if (d->args[k] == ArgKind::Float && a[k].kind == ArgKind::Int)
      a[k] = OpArg::ofFloat(float(a[k].i));
    else
      fits = false;
  }
  if (!fits) {
    error = name + "." + op + " takes " + argListName(d->args) + ", given " + argListName(args);
    return false;
  }
  // The stored function indexes its arguments unchecked, so it must not run before count and kinds
  // fit.
  d->call(instanceOf(&c), a);
  return true;
}

const TypeInfoBase* TypeRegistry::find(const std::string& typeName) const {
  auto it = types_.find(typeName);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> n;
  for (auto& [k, v] : types_) n.push_back(k);
  return n;
}

std::unique_ptr<Component> TypeRegistry::create(const std::string& typeName) const {
  const TypeInfoBase* t = find(typeName);
  if (!t || !t->create) return nullptr;
  return t->create();
}

const TypeInfoBase* TypeRegistry::findFor(const Component& c) const {
  // typeid of a reference gives the object's actual class, so a registered base class does not
  // match.
  auto it = byType_.find(std::type_index(typeid(c)));
  return it == byType_.end() ? nullptr : it->second;
}

Component* findComponentForRef(SceneObject& o, const std::string& typeName, const std::function<bool(Component*)>& fits) {
  for (auto& c : o.components()) {
    if (!typeName.empty() && c->typeName() != typeName) continue;
    if (fits(c.get())) return c.get();
  }
  return nullptr;
}

}  // namespace engine
