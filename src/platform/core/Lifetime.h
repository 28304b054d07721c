#pragma once
#include <memory>

namespace engine {

// Shared by every handle to one object or component; cleared when it is destroyed, so handles
// that outlive it read empty instead of dangling.
struct Lifetime {
  bool alive = true;
};

using LifetimeToken = std::shared_ptr<Lifetime>;

}  // namespace engine
