/*
 * Marks the shared lifetime token dead on destruction, so whoever still holds it can tell that the
 * component is gone.
 */
#include "platform/core/Component.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace engine {

Component::~Component() { life_->alive = false; }

// object_ is still null during construction, so constructors must not call this.
Engine& Component::engine() const { return object_->engine(); }

const std::string& Component::typeName() const {
  static const std::string unnamed = "(unregistered component)";
  return type_ ? type_->name : unnamed;
}

}  // namespace engine
