#pragma once
#include <map>
#include <string>

#include "platform/audio/AudioTypes.h"

namespace engine {

// Named float parameters; "BG_Sound" and "Music" are the gains of the two groups.
class Mixer {
 public:
  explicit Mixer(MixerSettings settings = {});

  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;  // 0 when never set
  bool hasFloat(const std::string& name) const;

  float groupGain(MixerGroup group) const;
  // The gain a parameter value stands for under these settings.
  static float toGain(float value, const MixerSettings& settings);

  const MixerSettings& settings() const { return settings_; }

 private:
  MixerSettings settings_;
  std::map<std::string, float, std::less<>> values_;
};

}  // namespace engine
