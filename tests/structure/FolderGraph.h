#pragma once
// Which top folders of a source tree include which, read from their #include lines.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace structure {

// folder -> included folder -> the first "file:line" (relative to the root's parent) that does it.
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

// Every `#include "top/..."` whose `top` is another folder directly under root.
FolderGraph readFolderGraph(const std::filesystem::path& root);

// A circle of folders, first folder repeated at the end ({"a", "b", "a"}), or empty when the
// graph is layered.
std::vector<std::string> findCycle(const FolderGraph& graph);

// "a -> b -> a, closed by src/b/x.cpp:3 (and src/a/y.cpp:5 for a -> b)".
std::string describeCycle(const FolderGraph& graph, const std::vector<std::string>& cycle);

// One line per folder: "a -> b, c".
std::string describeGraph(const FolderGraph& graph);

}  // namespace structure
