#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

class MeshBuilder;

// The output folder: writes each asset under its kind's subfolder and records it for
// manifest.json, which the game and the tests read to know what exists and how big it is.
// Safe to call from several threads: each asset group runs on its own.
class AssetOutput {
 public:
  explicit AssetOutput(std::filesystem::path root);

  void sprite(const std::string& name, Image image);         // sprites/NAME.png, RGBA
  void icon(const std::string& name, Image image);           // icons/NAME.png, RGBA (installed, not read by the game)
  void texture(const std::string& name, const Image& image);  // textures/NAME.png, RGB
  void clip(const std::string& name, const std::vector<float>& samples, bool loop);  // clips/NAME.wav
  void mesh(const std::string& name, const MeshBuilder& mesh);                      // meshes/NAME.obj
  // animations/NAME.json: the clips that bend the skinned mesh of the same name.
  void animation(const std::string& name, const std::string& json, size_t clips);

  // Writes manifest.json, entries sorted by path so the file is the same every run.
  void writeManifest() const;
  size_t count() const;

 private:
  struct Entry {
    std::string path;
    std::string kind;
    std::string extra;  // JSON members after "kind", already formatted
  };
  // Claims the path (throwing if an asset was already written there) and returns it.
  std::filesystem::path prepare(const std::string& folder, const std::string& file);
  void record(Entry entry);
  // A picture with its alpha channel, bled into its clear pixels so filtering shows no fringe.
  void rgba(const std::string& folder, const std::string& kind, const std::string& name, Image image);
  static void writePng(const std::filesystem::path& path, const Image& image, int channels);

  std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::vector<std::string> claimed_;
  std::vector<Entry> entries_;
};

}  // namespace assetgen
