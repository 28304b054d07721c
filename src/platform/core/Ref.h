#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Lifetime.h"

namespace engine {

// A handle to a scene object or component that reads empty once its target is destroyed.
// It never owns: the scene owns every object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { target_ = nullptr; life_.reset(); }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const Lifetime> life_;
};

}  // namespace engine
