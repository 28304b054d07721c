#pragma once
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// A text set into a box: the size it is drawn at and its lines. Lines break at explicit breaks
// and between words; a text too large for the box is made smaller until every line fits its
// width and all lines its height, so no letter is ever cut off. Only a word too long for the
// box at the smallest size is broken between letters.
struct TextLayout {
  struct Line {
    std::string_view text;
    float width = 0;
  };
  float size = 0;
  std::vector<Line> lines;

  static constexpr float kLineSpacing = 1.15f;  // of the size, baseline to baseline
  static constexpr float kSmallest = 6;         // px: below this a text is not shrunk further
  // Height of the set lines: every line but the last takes a line's spacing.
  float height() const;

  // `measure(text, size)` is the drawn width of a run of text at a size.
  using Measure = std::function<float(std::string_view, float)>;
  static TextLayout fit(std::string_view text, float wantedSize, float boxWidth, float boxHeight, const Measure& measure);
};

}  // namespace engine
