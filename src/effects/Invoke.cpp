#include "effects/Invoke.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void Invoke::Sound() {
  if (auto* s = object().getComponent<engine::AudioSource>())
    s->Play();  // from the start, also when it is still playing
  else
    engine::logWarning("Invoke.Sound on " + object().path() + ": no audio source on the object");
}
