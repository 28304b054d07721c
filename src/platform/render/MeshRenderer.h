#pragma once
#include <memory>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/MeshAsset.h"

namespace engine {

// A mesh drawn with a list of materials. The materials are shared assets until `material(i)`
// is asked for: then the renderer gets an instance of its own (a copy), which it draws from then
// on, so changing it touches this renderer only.
class MeshRenderer : public Behaviour {
 public:
  MeshAsset mesh;
  std::vector<Material*> materials;  // what is drawn: shared assets or this renderer's instances
  bool castShadows = true;

  static void describe(TypeInfo<MeshRenderer>& t) { describeFields(t); }
  template <class T>
  static void describeFields(TypeInfo<T>& t) {
    t.template field<MeshAsset>("mesh", &T::mesh)
        .template field<std::vector<Material*>>("materials", &T::materials)
        .template field<bool>("castShadows", &T::castShadows);
  }

  std::size_t materialCount() const { return materials.size(); }
  // The material drawn in slot i (null when there is none).
  Material* sharedMaterial(std::size_t i = 0) const { return i < materials.size() ? materials[i] : nullptr; }
  void setSharedMaterial(std::size_t i, Material* m);
  // This renderer's own copy of slot i, made on first access (null when the slot does not exist).
  Material* material(std::size_t i = 0);
  bool hasInstance(std::size_t i) const;
  virtual bool skinned() const { return false; }

 private:
  std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace engine
