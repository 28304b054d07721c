#pragma once
// How a collider's layer and the layers it listens to are written in scene files.
#include <cstdint>
#include <string>

#include "platform/core/JsonNumbers.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

// The layer a collider's body is on: 0..31, or -1 for its object's layer.
struct CollisionLayer {
  int value = -1;
};

// The layers a collider listens to, as the list of their numbers ([8, 10]); every layer when
// the scene says nothing.
struct LayerMask {
  std::uint32_t bits = kAllLayers;
  bool has(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u); }
};

template <>
struct FieldCodec<CollisionLayer> {
  static std::string label() { return "a layer from 0 to 31, or -1 for the object's layer"; }
  static void read(CollisionLayer& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    const auto layer = jsonInteger(v, -1, 31);
    if (!v.is_number_integer() || !layer) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    out.value = static_cast<int>(*layer);
  }
};

template <>
struct FieldCodec<LayerMask> {
  static std::string label() { return "an array of layers from 0 to 31"; }
  static void read(LayerMask& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
    if (!v.is_array()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
    out.bits = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const auto layer = jsonInteger(v[i], 0, 31);
      if (!v[i].is_number_integer() || !layer)
        return ctx.error(ptr + "/" + std::to_string(i), "expected a layer from 0 to 31, found " + describeJson(v[i]));
      out.bits |= 1u << *layer;
    }
  }
};

}  // namespace engine
