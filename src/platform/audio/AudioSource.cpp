/*
 * Binds a scene object's audio fields to one source in the engine's AudioSystem. The fields hold
 * the wanted state and are pushed across before playing, on resuming and by the setters. The
 * system's source is made on first need, and detaching gives it up.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioServices.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

AudioSystem* AudioSource::system() const { return &AudioServices::of(engine()).system(); }

// Also makes a new source when the system no longer knows the old id. Clearing loadedClip_ makes
// applyFields hand the clip to the new source.
bool AudioSource::ensureSource() {
  AudioSystem* sys = system();
  if (source_ != kInvalidSource && sys->hasSource(source_)) return true;
  source_ = sys->createSource(object().path());
  loadedClip_.clear();
  applyFields();
  return source_ != kInvalidSource;
}

// Fields may be changed directly by code or by the scene loader; push them before each use.
void AudioSource::applyFields() {
  AudioSystem* sys = system();
  // AudioSystem::setClip stops a playing voice, so it must not be called for an unchanged path.
  if (clip.path != loadedClip_) {
    // Remembered before loading, so a missing file is warned about once and not at every push.
    loadedClip_ = clip.path;
    ClipId id = kInvalidClip;
    if (clip.valid()) {
      const auto file = engine().assets().resolve(clip.path);
      std::string error;
      if (file.empty())
        logWarning("AudioSource " + object().path() + ": no clip file \"" + clip.path +
                   "\" in the asset or generated folders");
      else if ((id = sys->loadClip(file, error)) == kInvalidClip)
        logWarning("AudioSource " + object().path() + ": " + error);
    }
    sys->setClip(source_, id);
  }
  sys->setVolume(source_, volume);
  sys->setLoop(source_, loop);
  sys->setGroup(source_, group);
  sys->setIgnoreListenerVolume(source_, ignoreListenerVolume);
  sys->setIgnoreListenerPause(source_, ignoreListenerPause);
  if (positional()) AudioServices::of(engine()).addPositional(this);
}

void AudioSource::Play() {
  if (!object().activeInHierarchy()) {
    logInfo("AudioSource " + object().path() + ": Play skipped, the object is inactive");
    return;
  }
  if (!ensureSource()) return;
  // ensureSource returns early for an existing source, so its fields still need pushing here.
  applyFields();
  system()->play(source_);
}

void AudioSource::Stop() {
  if (source_ != kInvalidSource) system()->stop(source_);
}

void AudioSource::Pause() {
  if (source_ != kInvalidSource) system()->pause(source_);
}

void AudioSource::UnPause() {
  if (source_ == kInvalidSource) return;
  // If the clip field has changed since the pause, this push ends the voice and nothing resumes.
  applyFields();
  system()->unPause(source_);
}

bool AudioSource::isPlaying() const { return source_ != kInvalidSource && system()->isPlaying(source_); }
bool AudioSource::isPaused() const { return source_ != kInvalidSource && system()->isPaused(source_); }

void AudioSource::setClip(const AudioClipAsset& c) {
  clip = c;
  if (source_ != kInvalidSource) applyFields();
}
void AudioSource::setVolume(float v) {
  volume = v;
  if (source_ != kInvalidSource) applyFields();
}
void AudioSource::setLoop(bool l) {
  loop = l;
  if (source_ != kInvalidSource) applyFields();
}
void AudioSource::setIgnoreListenerVolume(bool ignore) {
  ignoreListenerVolume = ignore;
  if (source_ != kInvalidSource) applyFields();
}
void AudioSource::setIgnoreListenerPause(bool ignore) {
  ignoreListenerPause = ignore;
  if (source_ != kInvalidSource) applyFields();
}

void AudioSource::onActiveChanged(bool activeInHierarchy) {
  if (!activeInHierarchy) {
    Stop();
    return;
  }
  ensureSource();
  if (playOnAwake) Play();
}

float AudioSource::distanceGainAt(const Vec3& listener) const {
  if (!positional()) return 1.0f;
  const float d = glm::length(object().position() - listener);
  // The floor avoids a division by zero when minDistance is not below maxDistance. With 2 and 10,
  // a distance of 6 gives t = 0.5 and a gain of 0.25.
  const float span = std::max(maxDistance - minDistance, 1e-3f);
  const float t = std::clamp((maxDistance - d) / span, 0.0f, 1.0f);
  return t * t;  // falls off faster near the edge, as loudness does
}

void AudioSource::onDetach() {
  // Looks the system up directly because of() would install a new one if there were none.
  auto* services = engine().system<AudioServices>();
  if (services) services->removePositional(this);
  if (services && source_ != kInvalidSource) services->system().destroySource(source_);
  // With the id cleared, a later Stop or Pause does nothing.
  source_ = kInvalidSource;
}

void AudioSource::describe(TypeInfo<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("group", &AudioSource::group)
      .field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
      .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop)
      .op("Pause", &AudioSource::Pause)
      .op("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
