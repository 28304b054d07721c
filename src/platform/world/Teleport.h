#pragma once
#include "platform/core/Math.h"

namespace engine {

class SceneObject;

// Moves an object with whatever body it has onto a world position: character bodies and agents
// are warped through their worlds (an agent lands on the nearest mesh point), rigid bodies lose
// their speed, anything else is simply placed. The first body found on the object or, failing
// that, under it decides.
void teleport(SceneObject& who, const Vec3& worldPosition);

}  // namespace engine
