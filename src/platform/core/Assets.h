#pragma once
#include <string>

namespace engine {

// A picture on disk (sprite or texture), with its native pixel size.
struct ImageAsset {
  std::string path;  // relative to the asset folders, e.g. "sprites/lock.png"
  int width = 0;
  int height = 0;
  bool valid() const { return !path.empty(); }
  bool operator==(const ImageAsset& o) const { return path == o.path; }
};
using Sprite = ImageAsset;
using Texture = ImageAsset;

struct AudioClipAsset {
  std::string path;
  bool valid() const { return !path.empty(); }
};

// A prefab file that can be instantiated at run time (an object template).
struct PrefabAsset {
  std::string path;
  bool valid() const { return !path.empty(); }
};

}  // namespace engine
