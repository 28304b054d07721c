#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace engine {

// The safe-area insets the platform reports (left, right, top, bottom, in window pixels): on
// Android the activity passes the display cutout's whenever the window's insets change. Nothing
// where the platform has none to give (desktop windows), so the device keeps its own.
std::optional<Vec4> platformSafeAreaInsets();

}  // namespace engine
