#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "Shape.h"

namespace assetgen {

// A 5×7 block font for title art: capitals, digits and a little punctuation.
class PixelFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  static constexpr int kAdvance = 6;  // glyph plus one empty column

  // Is cell (col,row) of `c`'s glyph lit? Unknown characters throw, naming the character.
  static bool lit(char c, int col, int row);
  static bool knows(char c);

  // Size in pixels of `text` drawn with square cells of `cell` pixels (no trailing gap).
  static glm::vec2 measure(std::string_view text, float cell);

  // The lit cells of `text` as one shape, top-left at `origin`. Cells are merged so letters
  // are solid blocks.
  static Shape text(std::string_view text, glm::vec2 origin, float cell);
  // The same, centred on `centre`.
  static Shape textCentred(std::string_view text, glm::vec2 centre, float cell);
};

}  // namespace assetgen
