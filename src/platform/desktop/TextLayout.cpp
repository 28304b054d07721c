#include "platform/desktop/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Greedy word wrap at `width`. False when a single word is wider than the box (unless
// `breakWords`, which then splits it between letters).
bool wrap(std::string_view text, float size, float width, bool breakWords, const TextLayout::Measure& measure,
          std::vector<TextLayout::Line>& out) {
  out.clear();
  bool fits = true;
  auto push = [&](std::string_view line) { out.push_back({line, measure(line, size)}); };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    const std::string_view para = text.substr(start, nl - start);
    std::size_t lineStart = std::string_view::npos, lineEnd = 0;  // the line being filled
    std::size_t p = 0;
    while (p < para.size()) {
      if (para[p] == ' ') {
        ++p;
        continue;
      }
      std::size_t wordEnd = para.find(' ', p);
      if (wordEnd == std::string_view::npos) wordEnd = para.size();
      if (lineStart != std::string_view::npos && measure(para.substr(lineStart, wordEnd - lineStart), size) > width) {
        push(para.substr(lineStart, lineEnd - lineStart));
        lineStart = std::string_view::npos;
      }
      if (lineStart == std::string_view::npos) {
        lineStart = p;
        if (measure(para.substr(p, wordEnd - p), size) > width) {
          if (!breakWords) fits = false;
          // Letters onto each line while they fit (at least one), never inside a UTF-8 sequence.
          while (breakWords && measure(para.substr(lineStart, wordEnd - lineStart), size) > width) {
            std::size_t cut = lineStart;
            for (std::size_t q = lineStart + 1; q <= wordEnd; ++q) {
              if (q < wordEnd && (static_cast<unsigned char>(para[q]) & 0xC0) == 0x80) continue;
              if (cut > lineStart && measure(para.substr(lineStart, q - lineStart), size) > width) break;
              cut = q;
            }
            push(para.substr(lineStart, cut - lineStart));
            lineStart = cut;
          }
        }
      }
      lineEnd = wordEnd;
      p = wordEnd;
    }
    // A blank line still points into the text: ImGui reads a null end as "up to the zero byte".
    if (lineStart == std::string_view::npos || lineStart >= lineEnd)
      push(para.substr(lineStart == std::string_view::npos ? 0 : lineStart, 0));
    else
      push(para.substr(lineStart, lineEnd - lineStart));
    start = nl + 1;
  }
  return fits;
}

}  // namespace

float TextLayout::height() const {
  if (lines.empty()) return 0;
  return size * (kLineSpacing * float(lines.size() - 1) + 1.0f);
}

TextLayout TextLayout::fit(std::string_view text, float wantedSize, float boxWidth, float boxHeight, const Measure& measure) {
  TextLayout l;
  l.size = wantedSize;
  const float width = std::max(1.0f, boxWidth);
  // A box lower than one line of the smallest size still shows that line.
  const float height = std::max(boxHeight, std::min(wantedSize, kSmallest));
  for (;;) {
    const bool smallest = l.size <= kSmallest;
    const bool wordsFit = wrap(text, l.size, width, smallest, measure, l.lines);
    if ((wordsFit && l.height() <= height + 0.01f) || smallest) return l;
    l.size = std::max(kSmallest, std::min(l.size * 0.92f, l.size - 0.5f));
  }
}

}  // namespace engine
