#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioTypes.h"
#include "platform/audio/Mixer.h"

namespace engine {

class AudioDevice;

// The game's sound: clips, sources, one listener and a mixer, over a back end (SDL2_mixer or
// silent). All rules live here, so both back ends hear the same gains, pauses and clip ends:
//   effective gain = volume x distance gain x group gain x (ignoreListenerVolume ? 1 : listener volume)
// A bad call (an unknown source or clip) is skipped with a log line; nothing here throws.
class AudioSystem {
 public:
  using LogFn = std::function<void(const std::string&)>;

  // SDL2_mixer output; without a sound card it runs on SDL's dummy driver, and when even that
  // fails it falls back to the silent back end (saying so in the log).
  static std::unique_ptr<AudioSystem> createDevice(LogFn log, MixerSettings settings = {});
  // Plays nothing but keeps every rule; for headless runs and tests.
  static std::unique_ptr<AudioSystem> createSilent(LogFn log = {}, MixerSettings settings = {});

  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  std::string backendName() const;  // "silent", "sdl2_mixer (dummy)", ...

  // Clips. Loading the same file again returns the same clip.
  ClipId loadClip(const std::filesystem::path& wavOrOgg, std::string& error);  // 0 on error
  float clipLength(ClipId clip) const;  // seconds; 0 for an unknown clip

  // Sources. The display name is what the trace and the event record show.
  SourceId createSource(std::string displayName);
  void destroySource(SourceId source);
  bool hasSource(SourceId source) const;
  std::string sourceName(SourceId source) const;

  void setClip(SourceId source, ClipId clip);  // stops the source if it was playing
  ClipId clip(SourceId source) const;
  void setVolume(SourceId source, float volume);  // clamped to 0..1
  float volume(SourceId source) const;
  // How much of the source reaches the listener from where it is (0..1; 1 for sources
  // heard the same everywhere); a factor of the effective gain beside the volume.
  void setDistanceGain(SourceId source, float gain);
  float distanceGain(SourceId source) const;
  void setLoop(SourceId source, bool loop);  // takes effect at the next play()
  bool loop(SourceId source) const;
  void setGroup(SourceId source, MixerGroup group);
  MixerGroup group(SourceId source) const;
  void setIgnoreListenerVolume(SourceId source, bool ignore);
  bool ignoresListenerVolume(SourceId source) const;
  void setIgnoreListenerPause(SourceId source, bool ignore);
  bool ignoresListenerPause(SourceId source) const;

  void play(SourceId source);  // always from the start
  void stop(SourceId source);
  void pause(SourceId source);
  void unPause(SourceId source);
  // Started and not yet stopped, ended or paused by pause(). A listener pause holds a source
  // without changing this: it carries on by itself when the listener resumes.
  bool isPlaying(SourceId source) const;
  bool isPaused(SourceId source) const;  // started and held by pause() or by the listener
  float time(SourceId source) const;     // seconds into the clip; 0 when not started
  float effectiveGain(SourceId source) const;

  // Listener.
  void setListenerVolume(float volume);  // clamped to 0..1
  float listenerVolume() const { return listenerVolume_; }
  void setListenerPause(bool paused);
  // The output alone, below every rule: the game hears and decides as before.
  void setOutputMuted(bool muted);
  bool listenerPaused() const { return listenerPaused_; }

  // Mixer parameters; "BG_Sound" and "Music" are the group gains (see MixerSettings).
  void setMixerFloat(const std::string& name, float value);
  float mixerFloat(const std::string& name) const;  // 0 when never set
  bool hasMixerFloat(const std::string& name) const;
  const MixerSettings& mixerSettings() const { return mixer_.settings(); }

  // Once per frame with the unscaled frame time: advances playing sources and ends those
  // whose clip ran out and do not loop.
  void update(float dt);

  // What the player hears start and stop, for the trace: every play() (Kind::Play), and every
  // stop of a playing source by stop() or by its removal (Kind::Stop). `clipName` is the clip's
  // file name without extension, empty when the source has no clip (nothing is heard then).
  using CueObserver = std::function<void(AudioEvent::Kind kind, const std::string& sourceName, const std::string& clipName)>;
  void setCueObserver(CueObserver observer);

  // The latest play, stop, pause and unPause calls, in order, plus the pauses and resumes that
  // the listener causes on playing sources: at least the last kEventLogLimit of them, so a long
  // session's log stays bounded.
  static constexpr std::size_t kEventLogLimit = 1024;
  const std::vector<AudioEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }

  // What the back end itself reports, for tests: a voice's gain (nothing when it has none).
  std::optional<float> outputGain(SourceId source) const;
  bool outputPaused(SourceId source) const;
  int outputVoices() const;

 private:
  struct Source {
    std::string name;
    ClipId clip = kInvalidClip;
    float volume = 1.0f;
    float distanceGain = 1.0f;
    bool loop = false;
    MixerGroup group = MixerGroup::Effects;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    bool playing = false;      // started, not stopped or ended
    bool playingLoop = false;  // the loop flag at play()
    bool userPaused = false;
    bool outputPaused = false;
    double time = 0.0;
  };
  struct Clip {
    std::string key;
    std::string name;  // file name without extension
    float length = 0.0f;
  };

  AudioSystem(std::unique_ptr<AudioDevice> device, LogFn log, MixerSettings settings);
  Source* find(SourceId source, const char* caller);
  const Source* find(SourceId source, const char* caller) const;
  bool heldByListener(const Source& s) const;
  float gainOf(const Source& s) const;
  void record(AudioEvent::Kind kind, const Source& s);
  void syncPause(SourceId id, Source& s);
  void syncGain(SourceId id, const Source& s);
  void syncAllGains();
  void endVoice(SourceId id, Source& s);
  void log(const std::string& text) const;
  void cue(AudioEvent::Kind kind, const Source& s) const;

  std::unique_ptr<AudioDevice> device_;
  LogFn log_;
  Mixer mixer_;
  std::map<ClipId, Clip> clips_;
  std::map<SourceId, Source> sources_;  // ids grow, so this is creation order
  ClipId nextClip_ = 1;
  SourceId nextSource_ = 1;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  CueObserver cueObserver_;
  std::vector<AudioEvent> events_;
};

}  // namespace engine
