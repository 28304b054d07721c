#pragma once
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

// Long-lived controllers survive every scene load and keep one live instance: a copy that
// arrives with a later load destroys its own object. Returns false for such a copy.
template <class T>
bool keepSingleInstance(T& self, Ref<T>& instance) {
  self.object().markPersistent();
  if (T* other = instance.get(); other && other != &self) {
    self.object().destroy();
    return false;
  }
  instance = Ref<T>(&self);
  return true;
}

}  // namespace engine
