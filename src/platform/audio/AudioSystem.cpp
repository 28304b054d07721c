/*
 * Holds the playback state of each source and passes the device only the resulting starts, halts,
 * pauses and gains. Clips are loaded once per path and sources refer to them by id. play() opens a
 * voice, update() moves its time on and ends or wraps it, and endVoice() returns the source to
 * rest. A change of volume, group or pause is stored first, then brought to the device by the sync
 * helpers. The event log notes calls and pause changes, while the cue observer hears of starts and
 * stops.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/ClipFile.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/AssetReader.h"
#include "platform/audio/SilentAudioDevice.h"

namespace engine {

namespace {

// Frame times are floats; without a little slack a clip of exactly N frames would sometimes
// need N + 1 of them.
constexpr double kEndSlack = 1e-6;

// std::clamp would let NaN through, so it is turned into silence first.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// A device that fails to open is no failure for the caller: the reason is logged and a silent
// system comes back.
std::unique_ptr<AudioSystem> AudioSystem::createDevice(LogFn log, MixerSettings settings) {
  std::string error;
  std::unique_ptr<AudioDevice> device = SdlAudioDevice::open(log, error);
  if (!device) {
    if (log) log("audio: " + error + "; sound falls back to the silent back end");
    device = std::make_unique<SilentAudioDevice>();
  } else if (log) {
    log("audio: opened " + device->name());
  }
  return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(device), std::move(log), settings));
}

std::unique_ptr<AudioSystem> AudioSystem::createSilent(LogFn log, MixerSettings settings) {
  return std::unique_ptr<AudioSystem>(
      new AudioSystem(std::make_unique<SilentAudioDevice>(), std::move(log), settings));
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, LogFn log, MixerSettings settings)
    : device_(std::move(device)), log_(std::move(log)), mixer_(settings) {}

AudioSystem::~AudioSystem() = default;

std::string AudioSystem::backendName() const { return device_->name(); }

void AudioSystem::log(const std::string& text) const {
  if (log_) log_(text);
}

// ---- clips ----

ClipId AudioSystem::loadClip(const std::filesystem::path& wavOrOgg, std::string& error) {
  // "a/../b.wav" and "b.wav" share one clip. The path is normalised as text only, so two links to
  // the same file stay separate clips.
  const std::string key = wavOrOgg.lexically_normal().string();
  for (const auto& [id, clip] : clips_)
    if (clip.key == key) return id;
  if (!checkClipName(wavOrOgg, error)) return kInvalidClip;
  std::string bytes, why;
  if (!AssetReader::readFile(wavOrOgg.string(), bytes, why)) {
    error = "audio clip " + wavOrOgg.string() + ": no such file, or it cannot be read (" + why + ")";
    return kInvalidClip;
  }
  // The id is used up only once the device has decoded the clip. A failed load stores nothing, so
  // the next call tries the file again.
  const ClipId id = nextClip_;
  const std::optional<float> length = device_->loadClip(id, wavOrOgg.string(), bytes, error);
  if (!length) return kInvalidClip;
  ++nextClip_;
  // The stem is the name given in cues: "sounds/door.wav" is heard of as "door".
  clips_[id] = Clip{key, wavOrOgg.stem().string(), *length};
  return id;
}

float AudioSystem::clipLength(ClipId clip) const {
  const auto it = clips_.find(clip);
  return it == clips_.end() ? 0.0f : it->second.length;
}

// ---- sources ----

const AudioSystem::Source* AudioSystem::find(SourceId source, const char* caller) const {
  // An unknown id is logged with the caller's name and gives null, which callers turn into a
  // skipped call or a neutral value.
  const auto it = sources_.find(source);
  if (it != sources_.end()) return &it->second;
  log(std::string("audio: ") + caller + ": no source #" + std::to_string(source) + ", call skipped");
  return nullptr;
}

AudioSystem::Source* AudioSystem::find(SourceId source, const char* caller) {
  return const_cast<Source*>(std::as_const(*this).find(source, caller));
}

SourceId AudioSystem::createSource(std::string displayName) {
  // Ids count upwards, so one kept after destroySource finds nothing rather than a newer source.
  const SourceId id = nextSource_++;
  sources_[id].name = std::move(displayName);
  return id;
}

void AudioSystem::destroySource(SourceId source) {
  const Source* s = find(source, "destroySource");
  if (!s) return;
  // The cue reads the source's name and clip, so it has to come before the erase.
  if (s->playing) cue(AudioEvent::Kind::Stop, *s);
  device_->halt(source);
  sources_.erase(source);
}

bool AudioSystem::hasSource(SourceId source) const { return sources_.contains(source); }

std::string AudioSystem::sourceName(SourceId source) const {
  const Source* s = find(source, "sourceName");
  return s ? s->name : std::string();
}

void AudioSystem::setClip(SourceId source, ClipId clip) {
  Source* s = find(source, "setClip");
  if (!s) return;
  // kInvalidClip is let through: it takes the clip away from the source.
  if (clip != kInvalidClip && !clips_.contains(clip)) {
    log("audio: setClip on \"" + s->name + "\": no clip #" + std::to_string(clip) + ", call skipped");
    return;
  }
  // A playing source stops even when given the same clip again. The cue comes before the
  // assignment so that it names the clip that was playing.
  if (s->playing) {
    cue(AudioEvent::Kind::Stop, *s);
    endVoice(source, *s);
  }
  s->clip = clip;
}

ClipId AudioSystem::clip(SourceId source) const {
  const Source* s = find(source, "clip");
  return s ? s->clip : kInvalidClip;
}

void AudioSystem::setDistanceGain(SourceId source, float gain) {
  if (Source* s = find(source, "setDistanceGain")) {
    s->distanceGain = clamp01(gain);
    // Reaches the device only while the source plays; otherwise the value waits for play(), which
    // starts the voice with the full gain.
    syncGain(source, *s);
  }
}

float AudioSystem::distanceGain(SourceId source) const {
  const Source* s = find(source, "distanceGain");
  return s ? s->distanceGain : 0.0f;
}

void AudioSystem::setVolume(SourceId source, float volume) {
  if (Source* s = find(source, "setVolume")) {
    s->volume = clamp01(volume);
    syncGain(source, *s);
  }
}

float AudioSystem::volume(SourceId source) const {
  const Source* s = find(source, "volume");
  return s ? s->volume : 0.0f;
}

void AudioSystem::setLoop(SourceId source, bool loop) {
  // A voice already playing keeps the loop setting it started with; the new one counts from the
  // next play().
  if (Source* s = find(source, "setLoop")) s->loop = loop;
}

bool AudioSystem::loop(SourceId source) const {
  const Source* s = find(source, "loop");
  return s && s->loop;
}

void AudioSystem::setGroup(SourceId source, MixerGroup group) {
  if (Source* s = find(source, "setGroup")) {
    s->group = group;
    syncGain(source, *s);
  }
}

MixerGroup AudioSystem::group(SourceId source) const {
  const Source* s = find(source, "group");
  return s ? s->group : MixerGroup::Effects;
}

void AudioSystem::setIgnoreListenerVolume(SourceId source, bool ignore) {
  if (Source* s = find(source, "setIgnoreListenerVolume")) {
    s->ignoreListenerVolume = ignore;
    syncGain(source, *s);
  }
}

bool AudioSystem::ignoresListenerVolume(SourceId source) const {
  const Source* s = find(source, "ignoresListenerVolume");
  return s && s->ignoreListenerVolume;
}

void AudioSystem::setIgnoreListenerPause(SourceId source, bool ignore) {
  Source* s = find(source, "setIgnoreListenerPause");
  if (!s || s->ignoreListenerPause == ignore) return;
  // Compared before and after the change, so an event is logged only when the hold itself flips.
  // Under a listener pause, turning `ignore` on for a playing source logs UnPause; without one,
  // nothing is logged.
  const bool heldBefore = heldByListener(*s);
  s->ignoreListenerPause = ignore;
  if (s->playing && !s->userPaused && heldBefore != heldByListener(*s))
    record(heldBefore ? AudioEvent::Kind::UnPause : AudioEvent::Kind::Pause, *s);
  syncPause(source, *s);
}

bool AudioSystem::ignoresListenerPause(SourceId source) const {
  const Source* s = find(source, "ignoresListenerPause");
  return s && s->ignoreListenerPause;
}

void AudioSystem::play(SourceId source) {
  Source* s = find(source, "play");
  if (!s) return;
  // Logged and cued before the clip is checked, so a play without a clip still shows up in both.
  record(AudioEvent::Kind::Play, *s);
  cue(AudioEvent::Kind::Play, *s);
  if (s->clip == kInvalidClip) {
    log("audio: play on \"" + s->name + "\": it has no clip, nothing plays");
    return;
  }
  s->playing = true;
  s->playingLoop = s->loop;
  s->userPaused = false;
  // Matches the fresh voice, which starts unpaused. A stale true would make syncPause skip a pause
  // that the new voice needs.
  s->outputPaused = false;
  s->time = 0.0;
  device_->start(source, s->clip, s->playingLoop, gainOf(*s));
  syncPause(source, *s);  // a source started under a listener pause waits for the listener
}

void AudioSystem::stop(SourceId source) {
  Source* s = find(source, "stop");
  if (!s) return;
  // The call is logged even when nothing plays; the cue below is sent only when a voice really
  // ends.
  record(AudioEvent::Kind::Stop, *s);
  if (!s->playing) return;
  cue(AudioEvent::Kind::Stop, *s);
  endVoice(source, *s);
}

void AudioSystem::pause(SourceId source) {
  Source* s = find(source, "pause");
  if (!s) return;
  record(AudioEvent::Kind::Pause, *s);
  if (!s->playing) return;
  s->userPaused = true;
  syncPause(source, *s);
}

void AudioSystem::unPause(SourceId source) {
  Source* s = find(source, "unPause");
  if (!s) return;
  record(AudioEvent::Kind::UnPause, *s);
  // Lifts only the source's own pause. If the listener's pause still holds it, syncPause sees no
  // change and the voice stays paused.
  s->userPaused = false;
  syncPause(source, *s);
}

bool AudioSystem::isPlaying(SourceId source) const {
  const Source* s = find(source, "isPlaying");
  // A listener pause does not count here, so a held source can be both playing and paused.
  return s && s->playing && !s->userPaused;
}

bool AudioSystem::isPaused(SourceId source) const {
  const Source* s = find(source, "isPaused");
  return s && s->playing && (s->userPaused || heldByListener(*s));
}

float AudioSystem::time(SourceId source) const {
  const Source* s = find(source, "time");
  return s ? static_cast<float>(s->time) : 0.0f;
}

float AudioSystem::effectiveGain(SourceId source) const {
  const Source* s = find(source, "effectiveGain");
  return s ? gainOf(*s) : 0.0f;
}

// ---- listener and mixer ----

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = clamp01(volume);
  syncAllGains();
}

void AudioSystem::setOutputMuted(bool muted) { device_->setMuted(muted); }

void AudioSystem::setListenerPause(bool paused) {
  if (listenerPaused_ == paused) return;
  listenerPaused_ = paused;
  for (auto& [id, s] : sources_) {
    // Sources that the user paused or that ignore the listener do not change state, so they get no
    // event.
    if (s.playing && !s.userPaused && !s.ignoreListenerPause)
      record(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::UnPause, s);
    syncPause(id, s);
  }
}

void AudioSystem::setMixerFloat(const std::string& name, float value) {
  mixer_.setFloat(name, value);
  syncAllGains();
}

float AudioSystem::mixerFloat(const std::string& name) const { return mixer_.getFloat(name); }

bool AudioSystem::hasMixerFloat(const std::string& name) const { return mixer_.hasFloat(name); }

// ---- frame ----

void AudioSystem::update(float dt) {
  // Written this way round so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  for (auto& [id, s] : sources_) {
    // Held sources do not age, so a clip resumes with the time it had left.
    if (!s.playing || s.userPaused || heldByListener(s)) continue;
    s.time += dt;
    const double length = clipLength(s.clip);
    // With the slack, a 1 s clip counts as finished at 0.9999995.
    if (s.time + kEndSlack < length) continue;
    // fmod keeps the overshoot: a 2 s loop at 2.5 goes on from 0.5, however many rounds one long
    // frame spans. A looping clip of zero length ends instead, since fmod by zero gives NaN.
    if (s.playingLoop && length > 0.0)
      s.time = std::fmod(s.time, length);
    else
      endVoice(id, s);
  }
}

void AudioSystem::setCueObserver(CueObserver observer) { cueObserver_ = std::move(observer); }

std::optional<float> AudioSystem::outputGain(SourceId source) const {
  return device_->voiceGain(source);
}

bool AudioSystem::outputPaused(SourceId source) const { return device_->voicePaused(source); }

int AudioSystem::outputVoices() const { return device_->activeVoices(); }

// ---- helpers ----

bool AudioSystem::heldByListener(const Source& s) const {
  return listenerPaused_ && !s.ignoreListenerPause;
}

float AudioSystem::gainOf(const Source& s) const {
  const float listener = s.ignoreListenerVolume ? 1.0f : listenerVolume_;
  // The factors multiply, so any zero silences the source: volume 0.5, distance 0.5, group 1 and
  // listener 0.8 give 0.2.
  return s.volume * s.distanceGain * mixer_.groupGain(s.group) * listener;
}

void AudioSystem::cue(AudioEvent::Kind kind, const Source& s) const {
  if (!cueObserver_) return;
  const auto clip = clips_.find(s.clip);
  // A source without a clip is still cued, with an empty clip name.
  cueObserver_(kind, s.name, clip == clips_.end() ? std::string() : clip->second.name);
}

void AudioSystem::record(AudioEvent::Kind kind, const Source& s) {
  // Drop the older half when the log is twice its limit: bounded, and cheap per event.
  if (events_.size() >= 2 * kEventLogLimit) events_.erase(events_.begin(), events_.begin() + kEventLogLimit);
  events_.push_back(AudioEvent{kind, s.name});
}

void AudioSystem::syncPause(SourceId id, Source& s) {
  // Two separate holds make one device pause. outputPaused remembers what the device was last
  // told, so it hears only of changes.
  const bool paused = s.playing && (s.userPaused || heldByListener(s));
  if (!s.playing || paused == s.outputPaused) return;
  device_->setPaused(id, paused);
  s.outputPaused = paused;
}

void AudioSystem::syncGain(SourceId id, const Source& s) {
  if (s.playing) device_->setGain(id, gainOf(s));
}

void AudioSystem::syncAllGains() {
  for (const auto& [id, s] : sources_) syncGain(id, s);
}

void AudioSystem::endVoice(SourceId id, Source& s) {
  // Clip, volume and the other settings stay, so play() can start the source again. No cue is sent
  // from here: stop() and setClip() send their own, and a clip that runs out in update() gives
  // none.
  device_->halt(id);
  s.playing = false;
  s.userPaused = false;
  s.outputPaused = false;
  s.time = 0.0;
}

}  // namespace engine
