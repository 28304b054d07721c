#include "effects/SetAlpha.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace {
// Plain mesh renderers only: a skinned renderer is a kind of its own here.
std::size_t countPlain(const engine::SceneObject& o) {
  std::vector<engine::MeshRenderer*> all;
  o.getComponentsInChildren(all, false);
  return std::size_t(std::count_if(all.begin(), all.end(), [](engine::MeshRenderer* r) { return !r->skinned(); }));
}

engine::MeshRenderer* plainOn(const engine::SceneObject* o) {
  if (!o) return nullptr;
  for (auto* r : o->getComponents<engine::MeshRenderer>())
    if (!r->skinned()) return r;
  return nullptr;
}
}  // namespace

void SetAlpha::collectMaterials(CustomMeshes& m) {
  m.CustomMeshMaterials.clear();
  engine::MeshRenderer* r = m.CustomMesh.get();
  if (!r) return;
  for (std::size_t i = 0; i < r->materialCount(); ++i) m.CustomMeshMaterials.push_back(r->material(i));
}

void SetAlpha::onStart() {
  // As many entries as renderers of the kind in the subtree, entry i from the i-th child: the
  // models this fades carry one renderer per child.
  if (skinType == SkinType::SkinMesh) {
    std::vector<engine::SkinnedMeshRenderer*> all;
    object().getComponentsInChildren(all, false);
    SkinMeshColor.assign(all.size(), nullptr);
    for (std::size_t i = 0; i < all.size(); ++i)
      if (auto* c = object().child(i)) SkinMeshColor[i] = c->getComponent<engine::SkinnedMeshRenderer>();
  } else if (skinType == SkinType::Mesh) {
    const std::size_t n = countPlain(object());
    MeshRendererColor.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) MeshRendererColor[i] = plainOn(object().child(i));
  }
  if (extraMeshes == ExtraMeshes::HaveExtraMeshes)
    for (auto& m : customMeshes) collectMaterials(m);
}

void SetAlpha::paint(engine::MeshRenderer* r, const engine::Color& c) {
  if (!r) return;  // a missing child or one without a renderer of the kind
  if (auto* m = r->material(0)) m->color = c;
}

void SetAlpha::onFrame() {
  const float step = kRate * engine().time().deltaTime();
  // Stops changing only once past its end, so it may overshoot by one frame's step.
  if (fadeType == FadeType::FadeOut) {
    if (Offset > 0) Offset -= step;
  } else if (fadeType == FadeType::FadeIn) {
    if (Offset < 1) Offset += step;
  } else {
    return;
  }
  Color_RunTime.w = Offset;
  if (skinType == SkinType::SkinMesh)
    for (auto& r : SkinMeshColor) paint(r.get(), Color_RunTime);
  else if (skinType == SkinType::Mesh)
    for (auto& r : MeshRendererColor) paint(r.get(), Color_RunTime);
  if (extraMeshes == ExtraMeshes::HaveExtraMeshes)
    for (auto& m : customMeshes) {
      collectMaterials(m);
      for (engine::Material* mat : m.CustomMeshMaterials)
        if (mat) mat->color = Color_RunTime;
    }
}

void SetAlpha::describe(engine::TypeInfo<SetAlpha>& t) {
  t.field("fadeType", &SetAlpha::fadeType)
      .field("skinType", &SetAlpha::skinType)
      .field("extraMeshes", &SetAlpha::extraMeshes)
      .field("customMeshes", &SetAlpha::customMeshes)
      .field("Color_RunTime", &SetAlpha::Color_RunTime)
      .field("Offset", &SetAlpha::Offset);
}
