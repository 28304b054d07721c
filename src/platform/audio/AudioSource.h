#pragma once
#include <span>
#include <string>

#include "platform/audio/AudioTypes.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace engine {

class AudioSystem;

inline std::span<const char* const> enumNamesOf(MixerGroup*) {
  static constexpr const char* n[] = {"Effects", "Music"};
  return n;
}

// A sound source on a scene object: one source of the engine's AudioSystem, made when the
// object first becomes active and removed with the object. Deactivating the object stops it.
class AudioSource : public Component {
 public:
  AudioClipAsset clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnAwake = false;  // play each time the object becomes active
  MixerGroup group = MixerGroup::Effects;
  bool ignoreListenerVolume = false;
  bool ignoreListenerPause = false;
  // Heard from where the object is: full within minDistance of the listener (the drawing
  // camera), fading to silence at maxDistance. 0 = heard the same everywhere.
  float minDistance = 1.5f;
  float maxDistance = 0.0f;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const;

  // Field changes made from code after the source exists (clip, volume, flags).
  void setClip(const AudioClipAsset& c);
  void setVolume(float v);
  void setLoop(bool l);
  void setIgnoreListenerVolume(bool ignore);
  void setIgnoreListenerPause(bool ignore);

  SourceId sourceId() const { return source_; }
  bool positional() const { return maxDistance > 0.0f; }
  // The share of the volume heard by a listener at `listener` (1 when not positional).
  float distanceGainAt(const Vec3& listener) const;

  void onActiveChanged(bool activeInHierarchy) override;
  void onDetach() override;

  static void describe(TypeInfo<AudioSource>& t);

 private:
  AudioSystem* system() const;
  bool ensureSource();
  void applyFields();

  SourceId source_ = kInvalidSource;
  AudioSystem* owner_ = nullptr;
  std::string loadedClip_;
};

}  // namespace engine
