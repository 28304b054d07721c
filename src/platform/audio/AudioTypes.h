#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Handles into an AudioSystem; 0 is never a valid one.
using ClipId = std::uint32_t;
using SourceId = std::uint32_t;
inline constexpr ClipId kInvalidClip = 0;
inline constexpr SourceId kInvalidSource = 0;

// Every source plays through one of the two mixer groups; each group's gain is the mixer
// parameter of the same name.
enum class MixerGroup { Effects, Music };

std::string_view mixerGroupName(MixerGroup group);  // "BG_Sound" or "Music"
std::optional<MixerGroup> mixerGroupFromName(std::string_view name);

// How a mixer parameter's value maps to a gain.
struct MixerSettings {
  bool decibels = true;  // true: 0 dB is gain 1, minDb or below is silence; false: linear 0..1
  float minDb = -80.0f;
};

// One entry of the record of what was asked of the sources.
struct AudioEvent {
  enum class Kind { Play, Stop, Pause, UnPause };
  Kind kind;
  std::string sourceName;
  bool operator==(const AudioEvent&) const = default;
};

std::string_view audioEventKindName(AudioEvent::Kind kind);

}  // namespace engine
