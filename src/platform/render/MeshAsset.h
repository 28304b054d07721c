#pragma once
#include <string>

#include "platform/core/Reflection.h"

namespace engine {

// What a mesh renderer draws: a built-in primitive ("cube", "sphere", "capsule", "cylinder",
// "plane", "quad") or a mesh file such as "meshes/cat.obj".
struct MeshAsset {
  std::string name;
  bool valid() const { return !name.empty(); }
  bool isPrimitive() const { return isPrimitiveName(name); }
  static bool isPrimitiveName(const std::string& n);
};

template <>
struct FieldCodec<MeshAsset> {
  static std::string label() { return "a primitive (cube, sphere, capsule, cylinder, plane, quad) or a mesh file such as \"meshes/cat.obj\""; }
  static void read(MeshAsset& out, const Json& v, LoadContext& ctx, const std::string& ptr);
};

}  // namespace engine
