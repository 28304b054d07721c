/*
 * Turns the quoted includes of a source tree into edges between its top folders, searches them
 * depth first for a circle, and words the result. The functions share no state: the graph is
 * passed along, and each edge carries the place it was first seen. A cycle must be described with
 * the graph it was found in, since its edges are looked up with at, which throws on a missing one.
 */
#include "structure/FolderGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace structure {

FolderGraph readFolderGraph(const fs::path& root) {
  std::set<std::string> folders;
  for (const auto& e : fs::directory_iterator(root))
    if (e.is_directory()) folders.insert(e.path().filename().string());
  // Needs a slash inside the quotes, so "X.h" and <vector> do not match.
  static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/)");
  FolderGraph graph;
  // Sorted walk, so the site named for an edge does not depend on the file system's order.
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const fs::path rel = fs::relative(file, root);
    // "a/A.cpp" has two parts, "root.cpp" one.
    if (std::distance(rel.begin(), rel.end()) < 2) continue;  // files at the root belong to no folder
    const std::string from = rel.begin()->string();
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string to = m[1];
      if (to == from || !folders.count(to)) continue;
      // try_emplace keeps the first site; later includes of the same folder change nothing.
      graph[from].try_emplace(to, (root.filename() / rel).generic_string() + ":" + std::to_string(n));
    }
  }
  return graph;
}

std::vector<std::string> findCycle(const FolderGraph& graph) {
  // Open folders are on the current path, so meeting one again closes a circle. Done folders led
  // to none and are not searched again. A folder not yet in the map reads as none.
  enum class Mark { none, open, done };
  std::map<std::string, Mark> mark;
  std::vector<std::string> path, cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& f) {
    mark[f] = Mark::open;
    path.push_back(f);
    if (auto it = graph.find(f); it != graph.end())
      for (const auto& [to, site] : it->second) {
        if (mark[to] == Mark::open) {
          // Drops the way in: with the path x, a, b and an edge back to a, the cycle is a, b, a.
          cycle.assign(std::find(path.begin(), path.end(), to), path.end());
          cycle.push_back(to);
          return true;
        }
        if (mark[to] == Mark::none && visit(to)) return true;
      }
    path.pop_back();
    mark[f] = Mark::done;
    return false;
  };
  for (const auto& [f, edges] : graph)
    if (mark[f] == Mark::none && visit(f)) return cycle;
  return {};
}

std::string describeCycle(const FolderGraph& graph, const std::vector<std::string>& cycle) {
  if (cycle.size() < 2) return "no cycle";
  std::string names, sites;
  for (size_t i = 0; i < cycle.size(); ++i) names += (i ? " -> " : "") + cycle[i];
  // For a, b, c, a the closing edge is c -> a; the loop below covers a -> b and b -> c.
  const std::string& last = cycle[cycle.size() - 2];
  const std::string closing = graph.at(last).at(cycle.back());
  for (size_t i = 0; i + 2 < cycle.size(); ++i)
    sites += (sites.empty() ? "" : ", ") + graph.at(cycle[i]).at(cycle[i + 1]) + " for " + cycle[i] + " -> " + cycle[i + 1];
  return names + ", closed by " + closing + " (" + last + " -> " + cycle.back() + ")" + (sites.empty() ? "" : "; " + sites);
}

std::string describeGraph(const FolderGraph& graph) {
  std::string out;
  for (const auto& [from, edges] : graph) {
    out += from + " ->";
    for (const auto& [to, site] : edges) out += " " + to;
    out += "\n";
  }
  return out;
}

}  // namespace structure
