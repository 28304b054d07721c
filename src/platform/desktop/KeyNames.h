#pragma once
#include <string>

#include "platform/core/Math.h"

namespace engine {

// The stick from the four direction keys (WASD or the arrows): x right, y forward, the
// diagonals scaled to length 1 so they are no faster than straight lines.
Vec2 stickFromKeys(bool up, bool down, bool left, bool right);

// A gamepad axis (-32768..32767) as -1..1 with a dead zone around the centre, rescaled so the
// value still starts from 0 at the zone's edge.
float gamepadAxis(int raw, float deadZone = 0.2f);

}  // namespace engine
