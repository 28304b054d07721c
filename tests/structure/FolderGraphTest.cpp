/*
 * Checks the folder graph on small trees written to the temporary folder, then on the game's own
 * sources. The last test is the one that guards the code base: it fails as soon as top folders
 * include each other in a circle, and its message names the includes to look at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "structure/FolderGraph.h"

namespace fs = std::filesystem;
using structure::describeCycle;
using structure::findCycle;
using structure::readFolderGraph;

namespace {

// A throw-away source tree: each entry is a file path and its text.
struct Tree {
  // The test's name keeps trees of different tests apart. The last part is "src" because reported
  // sites begin with the root's own name.
  fs::path root = fs::temp_directory_path() /
                 (std::string("folder-graph-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "src";
  Tree(std::initializer_list<std::pair<const char*, const char*>> files) {
    fs::remove_all(root.parent_path());
    for (const auto& [path, text] : files) {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
  }
  ~Tree() { fs::remove_all(root.parent_path()); }
};

}  // namespace

TEST(FolderGraph, FindsACircleOfThreeFoldersAndNamesTheIncludeThatClosesIt) {
  Tree t{{"a/A.cpp", "#include \"b/B.h\"\n"},
         {"b/B.h", "#pragma once\n#include \"c/C.h\"\n"},
         {"c/C.cpp", "#include \"c/C.h\"\n#include <vector>\n\n#include \"a/A.h\"\n"},
         {"c/C.h", ""}};
  const auto graph = readFolderGraph(t.root);
  const auto cycle = findCycle(graph);
  ASSERT_EQ(cycle, (std::vector<std::string>{"a", "b", "c", "a"}));
  const std::string text = describeCycle(graph, cycle);
  EXPECT_NE(text.find("a -> b -> c -> a"), std::string::npos) << text;
  EXPECT_NE(text.find("closed by src/c/C.cpp:4"), std::string::npos) << text;
  EXPECT_NE(text.find("src/b/B.h:2"), std::string::npos) << text;
}

TEST(FolderGraph, LayeredFoldersRootFilesAndSystemHeadersMakeNoCycle) {
  // None of these may add an edge: an angle-bracket include, a folder including itself, a folder
  // that does not exist, and a file at the root.
  Tree t{{"top/T.cpp", "#include \"mid/M.h\"\n#include \"low/L.h\"\n"},
         {"mid/M.cpp", "#include \"low/L.h\"\n#include <top/not_ours.h>\n"},
         {"low/L.h", "#include \"low/Other.h\"\n#include \"nowhere/X.h\"\n"},
         {"root.cpp", "#include \"top/T.h\"\n"}};
  const auto graph = readFolderGraph(t.root);
  EXPECT_TRUE(findCycle(graph).empty()) << structure::describeGraph(graph);
  EXPECT_EQ(graph.at("top").size(), 2u);
  EXPECT_EQ(graph.count("low"), 0u);
}

TEST(FolderGraph, NoFolderOfTheGameIncludesAFolderThatIncludesItBack) {
  const auto graph = readFolderGraph(fs::path(PAWRUINS_TEST_DIR) / ".." / "src");
  // An empty graph has no cycle either, so without this a tree that yielded no edges would pass.
  ASSERT_FALSE(graph.empty());
  const auto cycle = findCycle(graph);
  EXPECT_TRUE(cycle.empty()) << "folder cycle " << describeCycle(graph, cycle) << "\nfolders:\n" << structure::describeGraph(graph);
}
