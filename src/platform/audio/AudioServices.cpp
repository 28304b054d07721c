/*
 * Connects an AudioSystem to the engine's frame, trace and camera. Sources with a position
 * register here, and each frame their distance gains are refreshed from the main camera before the
 * system's clock moves on. Sound cues go to the trace while it is enabled.
 */
#include "platform/audio/AudioServices.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace engine {

AudioServices::AudioServices(Engine& engine, bool device) : engine_(engine) {
  auto log = [](const std::string& line) { logInfo(line); };
  system_ = device ? AudioSystem::createDevice(log) : AudioSystem::createSilent(log);
  system_->setCueObserver([this](AudioEvent::Kind kind, const std::string& source, const std::string& clip) {
    if (!engine_.trace().enabled()) return;
    engine_.trace().emit("sound", std::string(audioEventKindName(kind)) + " " + source + " clip=" + clip);
  });
}

AudioServices& AudioServices::install(Engine& engine, bool device) {
  // `device` counts only on the first call: if of() came first, the silent system stays.
  if (auto* existing = engine.system<AudioServices>()) return *existing;
  return *engine.addSystem(std::make_unique<AudioServices>(engine, device));
}

AudioServices& AudioServices::of(Engine& engine) { return install(engine, false); }

void AudioServices::addPositional(AudioSource* source) {
  // AudioSource registers again each time it pushes its fields, so duplicates are dropped here.
  if (std::find(positional_.begin(), positional_.end(), source) == positional_.end()) positional_.push_back(source);
  // Heard from its first sound at the right loudness, not at full for a frame.
  if (Camera* listener = Camera::main(engine_))
    system_->setDistanceGain(source->sourceId(), source->distanceGainAt(listener->object().position()));
}

// The list holds plain pointers, so a source has to leave it before it is destroyed;
// AudioSource::onDetach does this.
void AudioServices::removePositional(AudioSource* source) { std::erase(positional_, source); }

void AudioServices::render() {
  if (!positional_.empty()) {
    // With no camera drawing there is no listener anywhere: positional sources stay as they are.
    if (Camera* listener = Camera::main(engine_)) {
      const Vec3 at = listener->object().position();
      for (AudioSource* s : positional_)
        if (s->sourceId() != kInvalidSource) system_->setDistanceGain(s->sourceId(), s->distanceGainAt(at));
    }
  }
  system_->update(engine_.time().unscaledDeltaTime());
}

}  // namespace engine
