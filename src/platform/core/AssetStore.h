#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/AssetReader.h"
#include "platform/core/Assets.h"

namespace engine {

class Engine;
class Material;

// Finds asset files in the game's asset folder, then among the files made at build time, and
// keeps the shared materials and parsed prefabs.
class AssetStore {
 public:
  AssetStore(Engine& engine, std::filesystem::path assetDir, std::filesystem::path generatedDir);
  ~AssetStore();

  // What the reader opens for a relative asset path, or empty when neither folder has it.
  std::string resolve(const std::string& relative) const { return reader_.locate(relative); }
  bool exists(const std::string& relative) const { return reader_.exists(relative); }
  // Every game file is read here: the whole file, or false with the reason.
  bool read(const std::string& relative, std::string& bytes, std::string& error) const {
    return reader_.read(relative, bytes, error);
  }
  const AssetReader& reader() const { return reader_; }
  bool image(const std::string& relative, ImageAsset& out, std::string& error);
  // Parsed JSON of an asset file (prefab, material, cutscene), cached.
  const nlohmann::json* json(const std::string& relative, std::string& error);
  // Whether that JSON was read (check-assets finds level files that no scene uses).
  bool jsonRead(const std::string& relative) const { return json_.count(relative) > 0; }
  Material* material(const std::string& relative, std::string& error);
  const std::filesystem::path& assetDir() const { return assetDir_; }
  const std::filesystem::path& generatedDir() const { return generatedDir_; }

 private:
  Engine& engine_;
  std::filesystem::path assetDir_, generatedDir_;
  AssetReader reader_;
  std::map<std::string, ImageAsset> images_;
  std::map<std::string, nlohmann::json> json_;
  std::map<std::string, std::unique_ptr<Material>> materials_;
};

}  // namespace engine
