#pragma once
#include <string>
#include <vector>

#include "platform/core/JsonChecks.h"
#include "platform/core/Math.h"

namespace engine {

// One key of a skin clip: each bone's rotation at its head (in the library's bone order) and
// how far the root is raised, in the mesh's own metres.
struct SkinKey {
  float time = 0;
  float lift = 0;
  std::vector<Quat> rotations;
};

// A clip that bends a skinned mesh. A gait (stride > 0) is played by the distance walked:
// one cycle per `stride` metres of the mesh's size, and it suits `speed` (the same units a
// second); anything else by time.
struct SkinClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  float stride = 0;
  float speed = 0;
  std::vector<SkinKey> keys;  // by time, the first at 0
};

// The clips of one skinned mesh (animations/NAME.json beside meshes/NAME.obj); bones by name.
struct SkinClipLibrary {
  std::vector<std::string> bones;  // every bone a clip moves
  std::vector<SkinClip> clips;
  const SkinClip* find(const std::string& name) const;
  int boneIndex(const std::string& name) const;
};

// Reads {"clips": [{"name", "length", "loop", "stride", "speed", "keys": [{"time", "lift",
// "bones": {NAME: [x, y, z] degrees}}]}]}: rotations about the mesh's x, then y, then z axes.
// Problems go to `report`; false when there were any.
bool parseSkinClips(const Json& j, SkinClipLibrary& out, const JsonReport& report);

// The clip's pose `time` seconds in (wrapped when it loops, held at the ends otherwise), keys
// blended by spherical interpolation.
void sampleClip(const SkinClip& clip, float time, std::vector<Quat>& rotations, float& lift);

}  // namespace engine
