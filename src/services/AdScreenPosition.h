#pragma once
#include <span>

#include "platform/services/AdTypes.h"

// Where a banner or medium-rectangle view is anchored on screen (same order as the client's).
enum class AdScreenPosition {
  TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
};

inline std::span<const char* const> enumNamesOf(AdScreenPosition*) {
  static constexpr const char* n[] = {"TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
                                      "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
  return n;
}

inline engine::AdScreenPosition toClientPosition(AdScreenPosition p) {
  return static_cast<engine::AdScreenPosition>(static_cast<int>(p));
}
