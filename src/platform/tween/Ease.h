#pragma once
#include <span>

namespace engine {

// Easing curves of tweens (the curves tweeny provides).
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
};

inline std::span<const char* const> enumNamesOf(Ease*) {
  static constexpr const char* n[] = {
      "linear",
      "inQuad", "outQuad", "inOutQuad",
      "inCubic", "outCubic", "inOutCubic",
      "inQuart", "outQuart", "inOutQuart",
      "inQuint", "outQuint", "inOutQuint",
      "inSine", "outSine", "inOutSine",
      "inExpo", "outExpo", "inOutExpo",
      "inCirc", "outCirc", "inOutCirc",
      "inBounce", "outBounce", "inOutBounce",
      "inElastic", "outElastic", "inOutElastic",
      "inBack", "outBack", "inOutBack",
  };
  return n;
}

// The eased value of progress `t` (0..1) on the curve; 0 at 0 and 1 at 1.
float easeValue(Ease ease, float t);

}  // namespace engine
