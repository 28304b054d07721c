/*
 * Turns JSON values into typed C++ fields, with the codec chosen at compile time from the field's
 * type. A codec pairs label(), the wording for error messages, with read(), which checks the
 * value, writes the field and reports problems to the LoadContext under the JSON path in ptr.
 * Containers and records call the codecs of their parts and extend that path. References to
 * objects and components are only noted while reading and are looked up later through ctx.defer(),
 * so the fields they write to must stay at the same address until then.
 */
#pragma once
// How each kind of field is read from JSON. Included by Reflection.h.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/JsonNumbers.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

class Material;
// Supplies the "found ..." half of the codecs' error messages.
std::string describeJson(const Json& v);
// Asset look-ups; defined with the asset store.
bool resolveImage(LoadContext& ctx, const std::string& path, ImageAsset& out, std::string& error);
// The resolvers return false, or null for a material, and explain the failure in error; the codec
// then reports that text at the field's path.
bool resolveAudioClip(LoadContext& ctx, const std::string& path, std::string& error);
bool resolvePrefab(LoadContext& ctx, const std::string& path, std::string& error);
Material* resolveMaterial(LoadContext& ctx, const std::string& path, std::string& error);
// An empty typeName puts no demand on the type's name, leaving fits to decide.
Component* findComponentForRef(SceneObject& o, const std::string& typeName, const std::function<bool(Component*)>& fits);

template <class M>
struct FieldCodec {
  // The condition depends on M, so it fails only when a field type without a codec is actually
  // used, not when this header is read.
  static_assert(sizeof(M) == 0, "no FieldCodec for this field type");
};

// bool counts as arithmetic in C++, so it is excluded here and has its own codec, which accepts
// true and false but not 0 and 1.
template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
struct FieldCodec<N> {
  static std::string label() { return std::is_integral_v<N> ? "an integer" : "a number"; }
  static std::string rangeLabel() {
    return "an integer from " + std::to_string(std::numeric_limits<N>::min()) + " to " +
           std::to_string(std::numeric_limits<N>::max());
  }
  static void read(N& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (!v.is_number()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    if constexpr (std::is_integral_v<N>) {
      // The limits come from the field's own type, so 300 is refused for an 8-bit unsigned field,
      // whose range is 0 to 255. The upper limit is capped at INT64_MAX because the bounds are
      // passed as signed 64-bit values.
      const auto i = jsonInteger(v, std::numeric_limits<N>::min(),
                                 static_cast<std::int64_t>(std::min<std::uint64_t>(std::numeric_limits<N>::max(), INT64_MAX)));
      if (!i) return ctx.error(ptr, "expected " + rangeLabel() + ", found " + describeJson(v));
      out = static_cast<N>(*i);
    } else {
      // Fields of type double take this path too, so they share the range of a float.
      const auto f = jsonFloat(v);
      if (!f) return ctx.error(ptr, "expected a number within ±3.4e38, found " + describeJson(v));
      out = static_cast<N>(*f);
    }
  }
};

template <>
struct FieldCodec<bool> {
  static std::string label() { return "true or false"; }
  static void read(bool& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (!v.is_boolean()) return ctx.error(ptr, "expected true or false, found " + describeJson(v));
    out = v.get<bool>();
  }
};

template <>
struct FieldCodec<std::string> {
  static std::string label() { return "a text"; }
  static void read(std::string& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (!v.is_string()) return ctx.error(ptr, "expected a text, found " + describeJson(v));
    out = v.get<std::string>();
  }
};

template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> {
  static std::string label() {
    std::string s = "one of";
    for (auto n : enumNames<E>()) s += std::string(" \"") + n + "\"";
    return enumNames<E>().empty() ? "an integer" : s + " or its number";
  }
  static void read(E& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    // The second test keeps to numbers written as integers: 2 is taken, while 2.0 falls through to
    // the error.
    if (const auto i = jsonInt(v); i && v.is_number_integer()) {
      out = static_cast<E>(*i);
      return;
    }
    if (v.is_string()) {
      auto names = enumNames<E>();
      // A name's position is its value, so enumNames() must list the names in value order from 0:
      // with names "a", "b", "c", the text "c" gives 2.
      for (std::size_t i = 0; i < names.size(); ++i)
        if (v.get<std::string>() == names[i]) {
          out = static_cast<E>(i);
          return;
        }
    }
    ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
  }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string label() { return "an array of " + std::to_string(N) + " numbers"; }
  static void read(V& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    // Colours may leave out alpha (then 1).
    const bool short4 = N == 4 && v.is_array() && v.size() == 3;
    if (!v.is_array() || (v.size() != std::size_t(N) && !short4))
      return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    // Starting from ones supplies the missing alpha: [0.2, 0.4, 0.6] read into four components
    // gives (0.2, 0.4, 0.6, 1).
    V r(1.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
      const auto f = jsonFloat(v[i]);
      if (!f) return ctx.error(ptr + "/" + std::to_string(i), "expected a number, found " + describeJson(v[i]));
      r[int(i)] = *f;
    }
    // Written only once every element has been read, so a bad element leaves the field as it was.
    out = r;
  }
};

template <>
struct FieldCodec<Quat> {
  static std::string label() { return "Euler angles in degrees [x, y, z]"; }
  static void read(Quat& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    Vec3 e(0);
    // The length and number checks are those of the Vec3 codec, so a wrong value is reported as
    // for an array of 3 numbers.
    FieldCodec<Vec3>::read(e, v, ctx, ptr);
    out = quatFromEulerDegrees(e);
  }
};

template <class M>
struct FieldCodec<std::vector<M>> {
  static std::string label() { return "an array of " + FieldCodec<M>::label(); }
  static void read(std::vector<M>& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (!v.is_array()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    // Sized first: deferred references keep pointing at stable elements.
    out.assign(v.size(), M{});
    // A bad element is reported under its own index, such as "/2" for the third, and the others
    // are still read.
    for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<M>::read(out[i], v[i], ctx, ptr + "/" + std::to_string(i));
  }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static std::string label() { return "an object path such as \"/HUD/Timer\""; }
  static void read(Ref<SceneObject>& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    const std::string path = v.get<std::string>();
    // Taken now, since the context may be working on another prefab by the time the deferred
    // look-up runs.
    SceneObject* root = ctx.prefabRoot();
    // The object may not have been built yet, so the look-up waits. The path is copied, but out
    // and ctx are captured by reference and must outlive the call; an empty string returned means
    // success.
    ctx.defer(ptr, [&out, path, root, &ctx]() -> std::string {
      SceneObject* o = ctx.findObject(path, root);
      if (!o) return "no object at path \"" + path + "\"";
      out = Ref<SceneObject>(o);
      return {};
    });
  }
};

template <class T>
  requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
  static std::string label() { return "a component path such as \"/HUD/Timer#Text\""; }
  static void read(Ref<T>& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    const std::string text = v.get<std::string>();
    // "/HUD/Timer#Text" splits into path "/HUD/Timer" and type "Text". Without a '#' the whole
    // text is the path and the type stays empty.
    const auto hash = text.find('#');
    const std::string path = text.substr(0, hash);
    const std::string type = hash == std::string::npos ? std::string() : text.substr(hash + 1);
    SceneObject* root = ctx.prefabRoot();
    ctx.defer(ptr, [&out, path, type, text, root, &ctx]() -> std::string {
      SceneObject* o = ctx.findObject(path, root);
      if (!o) return "no object at path \"" + path + "\"";
      // The cast in the predicate ties the search to T, so a component that has the named type but
      // does not fit the field is not accepted.
      Component* c = findComponentForRef(*o, type, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
      if (!c) return "object \"" + path + "\" has no fitting component" + (type.empty() ? "" : " of type " + type);
      out = Ref<T>(dynamic_cast<T*>(c));
      return {};
    });
  }
};

// Takes types that describe their own fields through describe() and typeName().
template <class R>
  requires requires(TypeInfo<R>& t) { R::describe(t); R::typeName(); }
struct FieldCodec<R> {
  static std::string label() { return std::string("a ") + R::typeName() + " record (an object)"; }
  static void read(R& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (!v.is_object()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    const auto& info = recordInfo<R>();
    // The loop follows the JSON, not the field list, so fields left out keep the values they had.
    // An unknown key is reported and skipped, which lets one load show several mistakes.
    for (auto it = v.begin(); it != v.end(); ++it) {
      const FieldDesc* f = info.findField(it.key());
      if (!f) {
        ctx.error(ptr + "/" + it.key(), "unknown field of " + info.name + "; known: " + info.fieldNames());
        continue;
      }
      f->read(&out, it.value(), ctx, ptr + "/" + it.key());
    }
  }
};

template <>
struct FieldCodec<ImageAsset> {
  static std::string label() { return "a picture path such as \"sprites/lock.png\""; }
  static void read(ImageAsset& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (v.is_null()) {
      out = {};
      return;
    }
    if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    std::string err;
    // resolveImage() fills the whole asset itself, unlike the clip and prefab resolvers, which
    // only check a path that the codec then stores.
    if (!resolveImage(ctx, v.get<std::string>(), out, err)) ctx.error(ptr, err);
  }
};

template <>
struct FieldCodec<AudioClipAsset> {
  static std::string label() { return "a sound clip path such as \"clips/click.wav\""; }
  static void read(AudioClipAsset& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (v.is_null()) {
      out = {};
      return;
    }
    if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    std::string err;
    // Returning here keeps the earlier path when the clip cannot be resolved.
    if (!resolveAudioClip(ctx, v.get<std::string>(), err)) return ctx.error(ptr, err);
    out.path = v.get<std::string>();
  }
};

template <>
struct FieldCodec<PrefabAsset> {
  static std::string label() { return "a prefab path such as \"prefabs/Marker.json\""; }
  static void read(PrefabAsset& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (v.is_null()) {
      out = {};
      return;
    }
    if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    std::string err;
    // As with clips, the path is stored only after it has been resolved.
    if (!resolvePrefab(ctx, v.get<std::string>(), err)) return ctx.error(ptr, err);
    out.path = v.get<std::string>();
  }
};

template <>
struct FieldCodec<Material*> {
  static std::string label() { return "a material path such as \"materials/cat_skin.json\""; }
  static void read(Material*& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    std::string err;
    // A failed look-up leaves the field null instead of keeping its earlier material. The field is
    // a plain pointer and does not own the material.
    out = resolveMaterial(ctx, v.get<std::string>(), err);
    if (!out) ctx.error(ptr, err);
  }
};

}  // namespace engine
