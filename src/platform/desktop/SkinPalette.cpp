/*
 * Builds skinning matrices in one forward pass, chaining each bone onto its parent's already
 * finished transform.
 */
#include "platform/desktop/SkinPalette.h"

namespace engine {

void skinPalette(const std::vector<MeshBone>& bones, const std::vector<int>& clipBone, const std::vector<Quat>& turns, float lift,
                 Mat4* out) {
  // Kept apart from `out` because children chain onto the parent's matrix without its rest-head
  // offset.
  std::vector<Mat4> posed(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const MeshBone& b = bones[i];
    const int c = i < clipBone.size() ? clipBone[i] : -1;
    const Mat4 turn = glm::mat4_cast(c >= 0 && std::size_t(c) < turns.size() ? turns[std::size_t(c)] : Quat(1, 0, 0, 0));
    // The parser keeps parents before their children.
    if (b.parent < 0 || std::size_t(b.parent) >= i)
      posed[i] = glm::translate(Mat4(1), b.head + Vec3(0, lift, 0)) * turn;
    else
      posed[i] = posed[std::size_t(b.parent)] * glm::translate(Mat4(1), b.head - bones[std::size_t(b.parent)].head) * turn;
    // Moves the rest head to the origin first, so identity turns with zero lift give the identity
    // matrix.
    out[i] = posed[i] * glm::translate(Mat4(1), -b.head);
  }
}

}  // namespace engine
