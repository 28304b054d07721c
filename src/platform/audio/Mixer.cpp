/*
 * Holds mixer parameters by name and turns them into linear gains. A group's gain takes the path
 * group, name, stored value, toGain, so setting "Music" by name changes what groupGain returns on
 * its next call.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string_view mixerGroupName(MixerGroup group) {
  return group == MixerGroup::Music ? "Music" : "BG_Sound";
}

std::optional<MixerGroup> mixerGroupFromName(std::string_view name) {
  if (name == "BG_Sound") return MixerGroup::Effects;
  if (name == "Music") return MixerGroup::Music;
  return std::nullopt;
}

std::string_view audioEventKindName(AudioEvent::Kind kind) {
  switch (kind) {
    case AudioEvent::Kind::Play: return "play";
    case AudioEvent::Kind::Stop: return "stop";
    case AudioEvent::Kind::Pause: return "pause";
    case AudioEvent::Kind::UnPause: return "unpause";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

Mixer::Mixer(MixerSettings settings) : settings_(settings) {
  // Both groups start at full gain: 0 dB, or 1 when linear.
  const float unity = settings_.decibels ? 0.0f : 1.0f;
  values_[std::string(mixerGroupName(MixerGroup::Effects))] = unity;
  values_[std::string(mixerGroupName(MixerGroup::Music))] = unity;
}

void Mixer::setFloat(const std::string& name, float value) { values_[name] = value; }

float Mixer::getFloat(const std::string& name) const {
  const auto it = values_.find(name);
  // Reading leaves the map alone, so asking for an unknown name does not make hasFloat true.
  return it == values_.end() ? 0.0f : it->second;
}

bool Mixer::hasFloat(const std::string& name) const { return values_.contains(name); }

float Mixer::groupGain(MixerGroup group) const {
  return toGain(getFloat(std::string(mixerGroupName(group))), settings_);
}

float Mixer::toGain(float value, const MixerSettings& settings) {
  if (std::isnan(value)) return 0.0f;
  // Negative values become silence; values above 1 pass through uncapped.
  if (!settings.decibels) return std::max(value, 0.0f);
  if (value <= settings.minDb) return 0.0f;
  // With the default settings -20 gives 0.1, 0 gives 1 and 20 gives 10.
  return std::pow(10.0f, value / 20.0f);
}

}  // namespace engine
