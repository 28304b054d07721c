#pragma once
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace engine {

// Reads the game's files through SDL_RWops, the way each platform serves them: a folder on the
// desktop, the APK's assets on Android (an empty root: SDL opens relative names from the APK).
// Roots are searched in order; the first that has the file wins.
class AssetReader {
 public:
  AssetReader() = default;
  explicit AssetReader(std::vector<std::filesystem::path> roots);

  // A relative name that stays inside the roots: not empty, no "..", not absolute.
  static bool validName(const std::string& relative);
  // What SDL opens for `relative` (a path, or the APK asset name), or empty when no root has it.
  std::string locate(const std::string& relative) const;
  bool exists(const std::string& relative) const { return !locate(relative).empty(); }
  // The file's bytes (at most `limit` of them). False with the reason when it cannot be read.
  bool read(const std::string& relative, std::string& bytes, std::string& error,
            std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

  // Any file by the name SDL opens (a path on the desktop, an asset name in the APK).
  static bool readFile(const std::string& name, std::string& bytes, std::string& error,
                       std::size_t limit = std::numeric_limits<std::size_t>::max());

  const std::vector<std::filesystem::path>& roots() const { return roots_; }

 private:
  std::vector<std::filesystem::path> roots_;
};

// The game's asset folders, found at run time: an explicit folder (--assets or $PAWRUINS_ASSETS),
// else beside the binary (a build folder), else the install prefix's share/pawruins, else the
// APK. `generated` is where the files made at build time are (may equal `assets`).
struct AssetRoots {
  std::filesystem::path assets;
  std::filesystem::path generated;
};
AssetRoots findAssetRoots();

}  // namespace engine
