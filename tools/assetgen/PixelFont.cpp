/*
 * Turns short strings into signed-distance shapes built from square cells. The glyph table is read
 * through lit, text copies the lit cells of the whole string into one grid, and the returned shape
 * answers distance queries from that grid alone. Because the grid spans all letters, distances
 * take neighbouring letters into account. Characters without a glyph, lowercase letters included,
 * make text throw while the grid is being filled, so callers with uncertain input can ask knows
 * first.
 */
#include "PixelFont.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

namespace assetgen {
namespace {

// Rows run from top to bottom, and each string must hold kGlyphWidth characters because lit
// indexes it directly.
struct Glyph {
  char c;
  std::array<const char*, 7> rows;
};

// Hand-drawn rows, '#' lit.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

const Glyph* find(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

bool PixelFont::knows(char c) { return find(c) != nullptr; }

// The glyph lookup comes before the range check, so an unknown character throws even for a cell
// outside the glyph. The range check then keeps the row and string indexes valid.
bool PixelFont::lit(char c, int col, int row) {
  const Glyph* g = find(c);
  if (!g) throw std::invalid_argument(std::string("PixelFont: no glyph for '") + c + "'");
  if (col < 0 || row < 0 || col >= kGlyphWidth || row >= kGlyphHeight) return false;
  return g->rows[row][col] == '#';
}

// Two characters with cell 4 span 2 * 6 - 1 = 11 cells, so the result is 44 by 28 pixels. Empty
// text returns early, as the formula would give a width of -1 cell.
glm::vec2 PixelFont::measure(std::string_view text, float cell) {
  if (text.empty()) return {0, 0};
  return {(static_cast<float>(text.size()) * kAdvance - 1) * cell, kGlyphHeight * cell};
}

Shape PixelFont::text(std::string_view text, glm::vec2 origin, float cell) {
  // A grid of lit cells over the whole string, so neighbouring cells merge into strokes.
  const int cols = static_cast<int>(text.size()) * kAdvance;
  // Row-major, cols cells per row. Starting from zero leaves the sixth column of each advance
  // unlit, which keeps the letters apart.
  std::vector<uint8_t> grid(static_cast<size_t>(cols) * kGlyphHeight, 0);
  for (size_t i = 0; i < text.size(); ++i)
    for (int r = 0; r < kGlyphHeight; ++r)
      for (int c = 0; c < kGlyphWidth; ++c)
        grid[r * cols + i * kAdvance + c] = lit(text[i], c, r) ? 1 : 0;

  const glm::vec2 size = measure(text, cell);
  // The closure takes ownership of the grid, so the shape does not depend on the caller's string
  // staying alive.
  auto distance = [grid = std::move(grid), cols, origin, cell](glm::vec2 p) {
    // Work in cell units from here on, where each grid cell is a unit square; the results are
    // multiplied by cell to get back to pixels.
    const glm::vec2 q = (p - origin) / cell;
    const int cx = static_cast<int>(std::floor(q.x)), cy = static_cast<int>(std::floor(q.y));
    // Outside distance: to the nearest lit cell among neighbours, in pixels.
    float best = 1e30f;
    bool inside = false;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const int gx = cx + dx, gy = cy + dy;
        // The range tests must come before the grid lookup, since cells near the border have
        // neighbours outside the array.
        if (gx < 0 || gy < 0 || gx >= cols || gy >= kGlyphHeight || !grid[gy * cols + gx]) continue;
        const glm::vec2 lo(gx, gy), hi(gx + 1, gy + 1);
        // Per-axis gap between q and the cell's square, zero where q lies within its span. For q =
        // (2.5, 0.5) and the cell at (4, 0) this gives (1.5, 0), a distance of 1.5 cells.
        const glm::vec2 d = glm::max(glm::max(lo - q, q - hi), glm::vec2(0.0f));
        const float dist = glm::length(d);
        if (dist == 0.0f) inside = true;
        best = std::min(best, dist);
      }
    }
    if (inside) {
      // Inside: distance to the nearest unlit cell or the grid's edge.
      float edge = 1e30f;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int gx = cx + dx, gy = cy + dy;
          // Cells beyond the grid count as unlit, so the outer sides of the text are edges too.
          const bool on = gx >= 0 && gy >= 0 && gx < cols && gy < kGlyphHeight && grid[gy * cols + gx];
          if (on) continue;
          const glm::vec2 lo(gx, gy), hi(gx + 1, gy + 1);
          const glm::vec2 d = glm::max(glm::max(lo - q, q - hi), glm::vec2(0.0f));
          edge = std::min(edge, glm::length(d));
        }
      }
      // Any cell outside the 5 by 5 window is at least two cells away, so capping the depth at 2
      // keeps it correct up to that limit.
      return -std::min(edge, 2.0f) * cell;
    }
      // A lit cell in the window is at most about 2.83 cells away, so 3 cells is returned only
      // when none was found, as for empty text.
      return std::min(best, 3.0f) * cell;
  };
  return {std::move(distance), {origin, origin + size}};
}

Shape PixelFont::textCentred(std::string_view text, glm::vec2 centre, float cell) {
  const glm::vec2 size = measure(text, cell);
  // The qualified name is needed because the parameter text hides the function. With a size of 44
  // by 28 and centre (100, 50), the origin becomes (78, 36); it is not rounded to whole pixels.
  return PixelFont::text(text, centre - size * 0.5f, cell);
}

}  // namespace assetgen
