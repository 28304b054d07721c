// Wording rules every front-end scene keeps, read from the scene files themselves.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An object with no "components" key reads as having an empty list, so the answer is false.
bool hasComponent(const json& o, const std::string& type) {
  for (const auto& c : o.value("components", json::array()))
    if (c.value("type", "") == type) return true;
  return false;
}

// Every text under a button, with its path, is collected into `out`.
void buttonLabels(const json& o, const std::string& path, bool underButton, std::vector<std::pair<std::string, std::string>>& out) {
  const std::string here = path + "/" + o.value("name", "");
  // The flag travels down the recursion, so text on a grandchild of a button is collected just
  // like text on the button itself.
  const bool button = underButton || hasComponent(o, "Button");
  if (button)
    for (const auto& c : o.value("components", json::array()))
      if (c.value("type", "") == "Text") out.emplace_back(here, c["fields"].value("text", ""));
  for (const auto& child : o.value("children", json::array())) buttonLabels(child, here, button, out);
}

TEST(SceneWording, EveryButtonLabelIsInCapitals) {
  const fs::path scenes = fs::path(PAWRUINS_TEST_DIR).parent_path() / "assets" / "scenes";
  int labels = 0;
  for (const auto& f : fs::directory_iterator(scenes)) {
    // Only .json files are parsed as scenes, and build.json is left out by name.
    if (f.path().extension() != ".json" || f.path().filename() == "build.json") continue;
    std::ifstream in(f.path());
    const json scene = json::parse(in);
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& o : scene.value("objects", json::array())) buttonLabels(o, "", false, found);
    for (const auto& [path, text] : found) {
      ++labels;
      std::string upper = text;
      // toupper needs a value in the range of unsigned char; a plain char may be negative for
      // bytes above 127, such as those of UTF-8 text.
      for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
      // Digits and punctuation equal their own upper form and pass; "Play" fails against "PLAY".
      EXPECT_EQ(text, upper) << f.path().filename().string() << " " << path << ": dialogs mix case";
    }
  }
  // With no labels found, the loop above would pass without checking anything, so at least 21 are
  // required.
  EXPECT_GT(labels, 20) << "the scenes were not read";
}

}  // namespace
