#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace engine {

class AudioSource;

// The engine system that owns the game's AudioSystem and advances it once per frame with the
// unscaled frame time. Headless runs and tests use the silent back end; the desktop runtime
// asks for the SDL2_mixer one.
class AudioServices : public EngineSystem {
 public:
  AudioServices(Engine& engine, bool device);

  // Installs the system once; a second call returns the one already there.
  static AudioServices& install(Engine& engine, bool device);
  // The installed system, or a silent one installed now.
  static AudioServices& of(Engine& engine);

  AudioSystem& system() { return *system_; }

  // Sources heard from where they are; their distance gain follows the main camera each frame.
  void addPositional(AudioSource* source);
  void removePositional(AudioSource* source);

  void render() override;
  Share share() const override { return Share::Audio; }

 private:
  Engine& engine_;
  std::unique_ptr<AudioSystem> system_;
  std::vector<AudioSource*> positional_;
};

}  // namespace engine
