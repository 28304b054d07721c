/*
 * Checks mesh names read from JSON and manages which material each slot draws. A slot's pointer in
 * materials is what counts; instances_ owns the private copies, made when material() first needs
 * one.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

bool MeshAsset::isPrimitiveName(const std::string& n) {
  static const char* const names[] = {"cube", "sphere", "capsule", "cylinder", "plane", "quad"};
  return std::any_of(std::begin(names), std::end(names), [&](const char* p) { return n == p; });
}

// Null clears the mesh to an empty name; a rejected value leaves the previous mesh in place.
void FieldCodec<MeshAsset>::read(MeshAsset& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
  const std::string n = v.get<std::string>();
  if (!MeshAsset::isPrimitiveName(n) && ctx.engine().assets().resolve(n).empty())
    return ctx.error(ptr, "expected " + label() + ", found \"" + n + "\" (no such primitive or file)");
  out.name = n;
}

void MeshRenderer::setSharedMaterial(std::size_t i, Material* m) {
  if (i >= materials.size()) {
    logWarning("mesh renderer on " + object().path() + ": no material slot " + std::to_string(i) + " (it has " +
               std::to_string(materials.size()) + ")");
    return;
  }
  materials[i] = m;
  if (i < instances_.size()) instances_[i].reset();
}

// The pointers are compared because materials is public: a slot pointed elsewhere directly no
// longer counts as having an instance.
bool MeshRenderer::hasInstance(std::size_t i) const { return i < instances_.size() && instances_[i] && materials[i] == instances_[i].get(); }

Material* MeshRenderer::material(std::size_t i) {
  if (i >= materials.size()) {
    logWarning("mesh renderer on " + object().path() + ": no material slot " + std::to_string(i) + " (it has " +
               std::to_string(materials.size()) + ")");
    return nullptr;
  }
  // Growing the vector moves the owning pointers, not the materials they own, so slots already
  // pointing at instances stay valid.
  if (instances_.size() < materials.size()) instances_.resize(materials.size());
  if (!hasInstance(i)) {
    // An empty slot gets a default material, so an existing slot does not yield null.
    instances_[i] = materials[i] ? materials[i]->clone() : std::make_unique<Material>();
    instances_[i]->name += " (instance)";
    materials[i] = instances_[i].get();
  }
  return instances_[i].get();
}

}  // namespace engine
