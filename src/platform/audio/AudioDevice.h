#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/AudioTypes.h"

namespace engine {

// What an AudioSystem asks of its output. The system owns all the rules (gains, pauses, clip
// ends); a device only carries them out, so every back end behaves the same.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual std::string name() const = 0;

  // Decodes a clip's bytes (WAV or Ogg Vorbis, told apart by their content) under the given id;
  // `name` is for messages. Returns its length in seconds, or nothing with `error` set.
  virtual std::optional<float> loadClip(ClipId id, const std::string& name, const std::string& bytes,
                                        std::string& error) = 0;

  // A voice per source: start replaces whatever that source was playing.
  virtual void start(SourceId source, ClipId clip, bool loop, float gain) = 0;
  virtual void halt(SourceId source) = 0;
  virtual void setPaused(SourceId source, bool paused) = 0;
  virtual void setGain(SourceId source, float gain) = 0;
  // Nothing reaches the speakers while muted; the voices go on as they are (a session played
  // again at full speed before it carries on).
  virtual void setMuted(bool muted) {}

  // What the output reports for a source's voice, for tests: its gain, or nothing when silent.
  virtual std::optional<float> voiceGain(SourceId source) const = 0;
  virtual bool voicePaused(SourceId source) const = 0;
  virtual int activeVoices() const = 0;
};

}  // namespace engine
