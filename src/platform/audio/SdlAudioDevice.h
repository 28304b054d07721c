#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// SDL2_mixer output: every source plays as a chunk on a mixer channel of its own, and each
// channel's volume carries that source's whole gain, so no group is scaled twice or missed.
class SdlAudioDevice final : public AudioDevice {
 public:
  using LogFn = std::function<void(const std::string&)>;

  // Opens the sound output, falling back to SDL's dummy driver when no device opens.
  // Returns nothing (with `error` set) when even that fails.
  static std::unique_ptr<SdlAudioDevice> open(const LogFn& log, std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::string name() const override { return name_; }
  std::optional<float> loadClip(ClipId id, const std::string& name, const std::string& bytes,
                                std::string& error) override;
  void start(SourceId source, ClipId clip, bool loop, float gain) override;
  void halt(SourceId source) override;
  void setPaused(SourceId source, bool paused) override;
  void setGain(SourceId source, float gain) override;
  void setMuted(bool muted) override;
  std::optional<float> voiceGain(SourceId source) const override;
  bool voicePaused(SourceId source) const override;
  int activeVoices() const override;

  static constexpr int kChannels = 64;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };

  SdlAudioDevice(LogFn log, std::string name, int frequency, int frameBytes);
  int channelOf(SourceId source) const;  // -1 when the source holds none

  LogFn log_;
  std::string name_;
  int frequency_;
  int frameBytes_;
  std::map<ClipId, std::unique_ptr<Mix_Chunk, ChunkDeleter>> clips_;
  std::vector<SourceId> channelOwner_;  // kInvalidSource for a free channel
};

}  // namespace engine
