#include "effects/AutoDestroy.h"

#include "platform/core/Engine.h"

engine::Sequence AutoDestroy::Run() {
  co_await engine::wait(kLifetime);
  // Destroying the object stops its sequences, this one too: leave the destruction to a
  // scheduled call later in this frame rather than end the sequence from inside itself.
  invoke("DestroyNow", 0);
}
