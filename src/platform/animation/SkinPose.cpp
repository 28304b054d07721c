#include "platform/animation/SkinPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float ramp(float a, float b, float x) { return std::clamp((x - a) / (b - a), 0.0f, 1.0f); }

void blend(std::vector<Quat>& into, float& lift, const std::vector<Quat>& other, float otherLift, float w) {
  if (w <= 0) return;
  for (std::size_t i = 0; i < into.size(); ++i) into[i] = glm::slerp(into[i], other[i], std::min(w, 1.0f));
  lift += (otherLift - lift) * std::min(w, 1.0f);
}

// A short jump (a step down a kerb) is not worth a landing.
constexpr float kLandAfter = 0.25f;

}  // namespace

void sampleSkinPose(const SkinClipLibrary& lib, const std::string& state, float stateTime, const AnimatorMotion& motion, float scale,
                    std::vector<Quat>& rotations, float& lift) {
  rotations.assign(lib.bones.size(), Quat(1, 0, 0, 0));
  lift = 0;
  if (state != "Idle" && state != "Walk" && state != "Run")
    if (const SkinClip* own = lib.find(state)) return sampleClip(*own, stateTime, rotations, lift);

  std::vector<Quat> other;
  float otherLift = 0;
  if (const SkinClip* idle = lib.find("Idle")) sampleClip(*idle, stateTime, rotations, lift);
  // Gaits from the slowest: each takes over from the one before as the speed reaches its own.
  std::vector<const SkinClip*> gaits;
  for (auto& c : lib.clips)
    if (c.stride > 0) gaits.push_back(&c);
  std::stable_sort(gaits.begin(), gaits.end(), [](const SkinClip* a, const SkinClip* b) { return a->speed < b->speed; });
  const float s = motion.speed / std::max(scale, 1e-4f);  // in the mesh's own units
  float before = 0;
  for (std::size_t g = 0; g < gaits.size(); ++g) {
    const SkinClip& gait = *gaits[g];
    // From standing the first gait starts at a tenth of its speed and is whole by half of it.
    const float w = g == 0 ? ramp(gait.speed * 0.1f, gait.speed * 0.5f, s) : ramp(before, gait.speed, s);
    before = gait.speed;
    if (w <= 0) break;
    const float cycles = motion.travelled / (gait.stride * std::max(scale, 1e-4f));
    sampleClip(gait, (cycles - std::floor(cycles)) * gait.length, other, otherLift);
    blend(rotations, lift, other, otherLift, w);
  }
  if (!motion.grounded) {
    if (const SkinClip* jump = lib.find("Jump")) {
      sampleClip(*jump, motion.airTime, other, otherLift);
      blend(rotations, lift, other, otherLift, ramp(0.0f, 0.08f, motion.airTime));
    }
  } else if (motion.lastAirTime >= kLandAfter) {
    if (const SkinClip* land = lib.find("Land"); land && motion.groundTime < land->length) {
      sampleClip(*land, motion.groundTime, other, otherLift);
      blend(rotations, lift, other, otherLift, 1.0f);
    }
  }
}

}  // namespace engine
