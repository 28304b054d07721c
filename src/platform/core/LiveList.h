#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

// The components a system drives (animators, directors), in the order they joined. Entries
// whose object is gone read empty and are dropped at the next removal.
template <class T>
class LiveList {
 public:
  void add(T& x) {
    for (auto& r : items_)
      if (r.get() == &x) return;
    items_.push_back(Ref<T>(&x));
  }
  void remove(T& x) {
    std::erase_if(items_, [&](const Ref<T>& r) { return r.get() == &x || !r; });
  }
  // Calls `f` on every entry that is active and enabled, over a snapshot: `f` may switch
  // entries on or off, or destroy them.
  template <class F>
  void forEachActive(F&& f) const {
    const auto list = items_;
    for (const auto& r : list)
      if (T* t = r.get(); t && t->isActiveAndEnabled()) f(*t);
  }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace engine
