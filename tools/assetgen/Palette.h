#pragma once
#include "Color.h"

namespace assetgen::palette {

// Dusk in a ruined city: rust and amber for action, teal for calm, dark slate for panels.
inline const Color kRust = rgb(0xd0602a);
inline const Color kRustDark = rgb(0x8a3719);
inline const Color kAmber = rgb(0xf2a93b);
inline const Color kGold = rgb(0xf5c542);
inline const Color kGoldDark = rgb(0xb07a1c);
inline const Color kTeal = rgb(0x2a9d8f);
inline const Color kTealDark = rgb(0x1b5e63);
inline const Color kSlate = rgb(0x1e2630);
inline const Color kCream = rgb(0xf6e8cf);
inline const Color kInk = rgb(0x1a1418);
inline const Color kRed = rgb(0xc8382e);

}  // namespace assetgen::palette
