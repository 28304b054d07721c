#pragma once
// Each component class describes its fields and operations once; scene files fill the fields
// through this description and controls call the operations by name.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"

namespace engine {

using Json = nlohmann::json;
class LoadContext;

enum class ArgKind { None, Int, Float, String, Bool };
const char* argKindName(ArgKind k);

// One argument of an operation call; `kind` says which member holds it.
struct OpArg {
  ArgKind kind = ArgKind::None;
  int i = 0;
  float f = 0;
  std::string s;
  bool b = false;

  static OpArg ofInt(int v) { return {.kind = ArgKind::Int, .i = v}; }
  static OpArg ofFloat(float v) { return {.kind = ArgKind::Float, .f = v}; }
  static OpArg ofString(std::string v) { return {.kind = ArgKind::String, .s = std::move(v)}; }
  static OpArg ofBool(bool v) { return {.kind = ArgKind::Bool, .b = v}; }
};
// "no argument", "an integer", "a text and a number", ...
std::string argListName(std::span<const ArgKind> kinds);
std::string argListName(std::span<const OpArg> args);

struct FieldDesc {
  std::string name;
  std::string typeLabel;
  std::function<void(void* instance, const Json& value, LoadContext& ctx, const std::string& pointer)> read;
};

struct OpDesc {
  std::string name;
  std::vector<ArgKind> args;  // the parameters, in order
  std::function<void(void* instance, std::span<const OpArg> args)> call;
};

// How a parameter of an operation is read from an OpArg.
template <class A>
struct OpParam;
template <>
struct OpParam<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int get(const OpArg& a) { return a.i; }
};
template <>
struct OpParam<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float get(const OpArg& a) { return a.f; }
};
template <>
struct OpParam<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool get(const OpArg& a) { return a.b; }
};
template <>
struct OpParam<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& get(const OpArg& a) { return a.s; }
};
template <class E>
  requires std::is_enum_v<E>
struct OpParam<E> {
  static constexpr ArgKind kind = ArgKind::Int;
  static E get(const OpArg& a) { return static_cast<E>(a.i); }
};

class TypeInfoBase {
 public:
  virtual ~TypeInfoBase() = default;
  std::string name;
  std::vector<FieldDesc> fields;
  std::vector<OpDesc> ops;
  std::function<std::unique_ptr<Component>()> create;  // empty for plain records
  std::function<void*(Component*)> instanceOf;

  const FieldDesc* findField(const std::string& n) const;
  const OpDesc* findOp(const std::string& n) const;
  std::string fieldNames() const;
  // Calls `op` on `c` by name with `args` in order; false when the type has no such operation or
  // the arguments do not fit its parameters (an integer fits a number; nothing else converts).
  bool call(Component& c, const std::string& op, std::span<const OpArg> args, std::string& error) const;
};

// Enumerations read from scene files by name: declare the names next to the enum with
// `inline std::span<const char* const> enumNamesOf(MyEnum*) { static constexpr const char* n[] = {...}; return n; }`.
template <class E>
std::span<const char* const> enumNames() {
  if constexpr (requires { enumNamesOf(static_cast<E*>(nullptr)); })
    return enumNamesOf(static_cast<E*>(nullptr));
  else
    return {};
}

template <class M>
struct FieldCodec;  // specialised in FieldCodecs.h

template <class T>
class TypeInfo : public TypeInfoBase {
 public:
  explicit TypeInfo(std::string typeName) {
    name = std::move(typeName);
    if constexpr (std::is_base_of_v<Component, T>) {
      instanceOf = [](Component* c) -> void* { return static_cast<T*>(c); };
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        create = []() -> std::unique_ptr<Component> {
          auto c = std::make_unique<T>();
          if constexpr (std::is_base_of_v<Behaviour, T>) c->initHooks(Behaviour::hookMaskOf<T>());
          return c;
        };
      }
    }
  }

  // Members of T or of a base class of T.
  template <class M, class B>
    requires std::is_base_of_v<B, T>
  TypeInfo& field(const char* fieldName, M B::*member);

  // Operations of T or of a base class of T, with any number of int, float, bool, text or
  // enumeration parameters.
  template <class B, class... A>
    requires std::is_base_of_v<B, T>
  TypeInfo& op(const char* opName, void (B::*fn)(A...)) {
    ops.push_back({opName, {OpParam<std::decay_t<A>>::kind...}, [fn](void* i, std::span<const OpArg> a) {
                     [&]<std::size_t... N>(std::index_sequence<N...>) {
                       (static_cast<T*>(i)->*fn)(OpParam<std::decay_t<A>>::get(a[N])...);
                     }(std::index_sequence_for<A...>{});
                   }});
    return *this;
  }
};

// Plain records (level data, character stats) describe themselves the same way.
template <class R>
const TypeInfo<R>& recordInfo() {
  static const TypeInfo<R> info = [] {
    TypeInfo<R> t(R::typeName());
    R::describe(t);
    return t;
  }();
  return info;
}

// Maps type names to descriptions and factories. One per engine.
class TypeRegistry {
 public:
  template <class T>
  TypeInfo<T>& add(const std::string& typeName) {
    auto info = std::make_unique<TypeInfo<T>>(typeName);
    if constexpr (requires(TypeInfo<T>& t) { T::describe(t); }) T::describe(*info);
    auto* raw = info.get();
    byType_[std::type_index(typeid(T))] = raw;
    types_[typeName] = std::move(info);
    return *raw;
  }
  const TypeInfoBase* find(const std::string& typeName) const;
  std::vector<std::string> names() const;
  // Instantiates a component of a registered type, remembering its description.
  std::unique_ptr<Component> create(const std::string& typeName) const;
  const TypeInfoBase* findFor(const Component& c) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfoBase>> types_;
  std::unordered_map<std::type_index, const TypeInfoBase*> byType_;
};

}  // namespace engine

#include "platform/core/FieldCodecs.h"

namespace engine {
template <class T>
template <class M, class B>
  requires std::is_base_of_v<B, T>
TypeInfo<T>& TypeInfo<T>::field(const char* fieldName, M B::*member) {
  fields.push_back({fieldName, FieldCodec<M>::label(),
                    [member](void* i, const Json& v, LoadContext& ctx, const std::string& ptr) {
                      FieldCodec<M>::read(static_cast<B&>(*static_cast<T*>(i)).*member, v, ctx, ptr);
                    }});
  return *this;
}
}  // namespace engine
