// Widget text set into its box: wrapped, shrunk when it must be, never cut.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "app/Runner.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/desktop/CanvasMapping.h"
#include "platform/desktop/TextLayout.h"
#include "platform/ui/Widgets.h"

namespace {

using engine::TextLayout;

// A font whose every letter is half as wide as the size: widths are easy to work out.
float halfWidth(std::string_view run, float size) { return float(run.size()) * size * 0.5f; }

std::string withoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\n') out += c;
  return out;
}

// Every letter of the text is on some line, in order: nothing was cut.
std::string joined(const TextLayout& l) {
  std::string all;
  for (const auto& line : l.lines) all += withoutSpaces(line.text);
  return all;
}

struct FitCase {
  const char* name;
  const char* text;
  float size, boxW, boxH;
  float expectSize;  // the size it is set at
  int expectLines;
};

class TextFit : public testing::TestWithParam<FitCase> {};

// Sizes worked from the half-width font: "OK" at 40 is 40 wide; "SOUND VOL" (9 letters) at 40
// is 180, so a 200 box takes it on one line and a 100 box wraps it into "SOUND" (100) and "VOL".
INSTANTIATE_TEST_SUITE_P(
    Layout, TextFit,
    testing::Values(FitCase{"fits_as_is", "OK", 40, 200, 60, 40, 1}, FitCase{"one_line", "SOUND VOL", 40, 200, 60, 40, 1},
                    // Two lines at 40 need 40 x (1.15 + 1) = 86 of height.
                    FitCase{"wraps_between_words", "SOUND VOL", 40, 100, 90, 40, 2},
                    // One word of 10 letters in 100 must come down to 20 (10 x 10 = 100 wide).
                    FitCase{"long_word_shrinks", "VIBRATIONS", 40, 100, 60, 20, 1},
                    // Explicit breaks keep their lines; blank lines count.
                    FitCase{"breaks_kept", "A\n\nB", 20, 100, 100, 20, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TextFit, SetsTheTextAtTheLargestSizeThatFits) {
  const auto& c = GetParam();
  const TextLayout l = TextLayout::fit(c.text, c.size, c.boxW, c.boxH, halfWidth);
  EXPECT_LE(l.size, c.expectSize + 1e-3f);
  EXPECT_GT(l.size, c.expectSize * 0.9f) << "shrunk more than needed";
  EXPECT_EQ(int(l.lines.size()), c.expectLines);
  EXPECT_EQ(joined(l), withoutSpaces(c.text));
  for (const auto& line : l.lines) EXPECT_LE(line.width, c.boxW + 1e-3f) << line.text;
  EXPECT_LE(l.height(), c.boxH + 1e-3f);
}

TEST(TextFit, ABoxTooSmallForAnyWordBreaksBetweenLettersButKeepsThemAll) {
  // At the smallest size (6) each letter is 3 wide: a 7-wide box holds two letters a line.
  const TextLayout l = TextLayout::fit("ABCDE", 40, 7, 200, halfWidth);
  EXPECT_FLOAT_EQ(l.size, TextLayout::kSmallest);
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[0].text, "AB");
  EXPECT_EQ(l.lines[2].text, "E");
}

// The renderer hands ImGui each line as [begin, end), and ImGui takes a null end for a
// zero-terminated string: a blank line made of no pointer at all crashed the first drawn frame
// of the main menu.
TEST(TextFit, EveryLineBlankOrNotPointsIntoTheText) {
  for (const std::string text : {"", " ", "\n", "A\n\nB", "SOUND VOL\n"}) {
    SCOPED_TRACE("text \"" + text + "\"");
    const TextLayout l = TextLayout::fit(text, 20, 100, 200, halfWidth);
    ASSERT_FALSE(l.lines.empty());
    for (const auto& line : l.lines) {
      EXPECT_NE(line.text.data(), nullptr);
      EXPECT_GE(line.text.data(), text.data());
      EXPECT_LE(line.text.data() + line.text.size(), text.data() + text.size());
    }
  }
}

TEST(TextFit, MultiByteLettersAreNeverSplit) {
  // "é" is two bytes; the half-width font counts bytes, so each is 6 wide at the smallest size.
  const TextLayout l = TextLayout::fit("\xC3\xA9\xC3\xA9\xC3\xA9", 40, 7, 200, halfWidth);
  for (const auto& line : l.lines) EXPECT_EQ(line.text, "\xC3\xA9");
}

// Every text of the game's scenes and panels, at each text size, fits its box on a small phone
// (800x480) and on a 1280x720 window with the game's own font: no line wider than the box, no
// lines below it, no letter lost.
TEST(TextFit, EveryGameTextFitsItsBoxAtEveryTextSize) {
  RunOptions o;
  o.offline = true;
  o.dataDir = std::filesystem::temp_directory_path() / ("pawruins-textfit-" + std::to_string(::getpid()));
  std::string error;
  auto e = createGameEngine(o, error);
  ASSERT_TRUE(e) << error;
  std::string font;
  ASSERT_TRUE(e->assets().read("fonts/DejaVuSans.ttf", font, error)) << error;
  ImGuiContext* ctx = ImGui::CreateContext();
  ImFontConfig cfg;
  cfg.FontDataOwnedByAtlas = false;
  ImFont* f = ImGui::GetIO().Fonts->AddFontFromMemoryTTF(font.data(), int(font.size()), 64, &cfg);
  ASSERT_TRUE(f);
  ASSERT_TRUE(ImGui::GetIO().Fonts->Build());
  const auto measure = [f](std::string_view run, float size) {
    return f->CalcTextSizeA(size, FLT_MAX, 0, run.data(), run.data() + run.size()).x;
  };
  int checked = 0;
  for (const std::string& scene : {std::string("02_MainMenu"), std::string("05_LevelSelection"), std::string("06_GamePlay")}) {
    ASSERT_TRUE(e->loadSceneNow(scene, error)) << error;
    if (scene == "02_MainMenu") e->instantiate(engine::PrefabAsset{"prefabs/PersistentControllers.json"}, nullptr);
    for (auto& root : e->roots()) {
      std::vector<engine::Text*> texts;
      root->getComponentsInChildren<engine::Text>(texts, true);
      for (engine::Text* t : texts) {
        if (t->text.empty()) continue;
        for (const auto& [w, h] : {std::pair{800.0f, 480.0f}, std::pair{1280.0f, 720.0f}})
          for (float scale : {1.0f, 1.25f, 1.5f}) {
            const engine::CanvasMapping canvas(w, h);
            const auto r = t->rect();
            const float boxW = (r.max.x - r.min.x) * canvas.scale().x, boxH = (r.max.y - r.min.y) * canvas.scale().y;
            const TextLayout l = TextLayout::fit(t->text, canvas.textSize(t->fontSize * scale), boxW, boxH, measure);
            SCOPED_TRACE(scene + " " + t->object().path() + " at " + std::to_string(int(w)) + "x" + std::to_string(int(h)) +
                         " x" + std::to_string(scale));
            EXPECT_EQ(joined(l), withoutSpaces(t->text));
            for (const auto& line : l.lines) EXPECT_LE(line.width, boxW + 0.5f) << line.text;
            EXPECT_LE(l.height(), std::max(boxH, TextLayout::kSmallest) + 0.5f);
            ++checked;
          }
      }
    }
  }
  EXPECT_GT(checked, 100);
  ImGui::DestroyContext(ctx);
  e.reset();
  std::filesystem::remove_all(o.dataDir);
}

}  // namespace
