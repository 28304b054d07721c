#include "platform/audio/AudioServices.h"

#include "platform/core/Log.h"

namespace engine {

AudioServices::AudioServices(Engine& engine, bool device) : engine_(engine) {
  auto log = [](const std::string& line) { logInfo(line); };
  system_ = device ? AudioSystem::createDevice(log) : AudioSystem::createSilent(log);
  system_->setPlayObserver([this](const std::string& source) { engine_.trace().emit("sound", "play " + source); });
}

AudioServices& AudioServices::install(Engine& engine, bool device) {
  if (auto* existing = engine.system<AudioServices>()) return *existing;
  return *engine.addSystem(std::make_unique<AudioServices>(engine, device));
}

AudioServices& AudioServices::of(Engine& engine) { return install(engine, false); }

void AudioServices::render() { system_->update(engine_.time().unscaledDeltaTime()); }

}  // namespace engine
