#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

enum class AdKind { Banner, MRec, Interstitial, Rewarded, AppOpen };
inline constexpr std::size_t kAdKindCount = 5;

enum class AdScreenPosition {
  TopLeft, TopCenter, TopRight,
  Centered, CenterLeft, CenterRight,
  BottomLeft, BottomCenter, BottomRight
};

inline constexpr std::size_t adKindIndex(AdKind kind) { return static_cast<std::size_t>(kind); }

// Interstitial, rewarded and app-open ads cover the screen and are loaded and shown by kind;
// banners and medium rectangles are views that load themselves.
inline constexpr bool isFullScreen(AdKind kind) {
  return kind == AdKind::Interstitial || kind == AdKind::Rewarded || kind == AdKind::AppOpen;
}

// The lower-case name used in ads.json and in the trace.
inline constexpr std::string_view adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::MRec: return "mrec";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::AppOpen: return "app-open";
  }
  return "unknown";
}

}  // namespace engine
