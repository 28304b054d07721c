#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace engine {

enum class CutsceneTrackType { Activation, Transform, Animator, Text };
inline std::span<const char* const> enumNamesOf(CutsceneTrackType*) {
  static constexpr const char* n[] = {"activation", "transform", "animator", "text"};
  return n;
}

enum class AnimatorKeyAction { SetBool, SetInt, SetFloat, Trigger, Play };

// A moment on a track where something is set: an object switched on or off, an animator
// parameter set or a state played, a text shown.
struct CutsceneKey {
  float time = 0;
  bool active = false;
  AnimatorKeyAction action = AnimatorKeyAction::SetBool;
  std::string name;  // parameter, trigger or state
  bool b = false;
  int i = 0;
  float f = 0;
  std::string text;
};

struct CutsceneTrack {
  CutsceneTrackType type = CutsceneTrackType::Activation;
  std::string target;   // "/Absolute/Path", or relative to the director's root ("" = the root)
  std::string pointer;  // where the track is in its file, for messages
  std::vector<CutsceneKey> keys;                       // discrete tracks, sorted by time
  std::vector<std::pair<float, Vec3>> positions;       // transform tracks: local position keys
  std::vector<std::pair<float, Quat>> rotations;       // local rotation keys
};

// A parsed cutscene file (assets/cutscenes/NAME.json). Shared, never changed.
struct Cutscene {
  std::string file;  // as named in messages
  float duration = 0;
  std::vector<CutsceneTrack> tracks;
};

// Linear between the neighbouring keys; the first and last keys hold before and after.
Vec3 samplePositions(const std::vector<std::pair<float, Vec3>>& keys, float time);
Quat sampleRotations(const std::vector<std::pair<float, Quat>>& keys, float time);

// Reads a cutscene. Errors go to `report(pointer, message)`; false when there were any.
bool parseCutscene(const Json& j, Cutscene& out, const std::function<void(const std::string&, const std::string&)>& report);

}  // namespace engine
