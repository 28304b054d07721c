#pragma once
#include <map>
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace engine {

// Plays nothing, but decodes clip headers for their length and keeps each voice's state, so
// headless runs and tests see exactly what a real output would be told.
class SilentAudioDevice final : public AudioDevice {
 public:
  std::string name() const override { return "silent"; }
  std::optional<float> loadClip(ClipId id, const std::string& name, const std::string& bytes,
                                std::string& error) override;
  void start(SourceId source, ClipId clip, bool loop, float gain) override;
  void halt(SourceId source) override;
  void setPaused(SourceId source, bool paused) override;
  void setGain(SourceId source, float gain) override;
  std::optional<float> voiceGain(SourceId source) const override;
  bool voicePaused(SourceId source) const override;
  int activeVoices() const override { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    ClipId clip;
    bool loop;
    float gain;
    bool paused;
  };
  std::map<SourceId, Voice> voices_;
};

}  // namespace engine
