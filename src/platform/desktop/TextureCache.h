#pragma once
#include <map>
#include <string>

#include "platform/desktop/GlObjects.h"

namespace engine {

class AssetStore;

// GL textures of the game's pictures, loaded on first use from the asset folders. A picture
// that cannot be read is logged once and drawn as plain white.
class TextureCache {
 public:
  explicit TextureCache(AssetStore& assets);
  // The texture for a relative path ("sprites/coin.png"); white for an empty or bad path.
  GLuint get(const std::string& relative);
  GLuint white() const { return white_.get(); }

 private:
  AssetStore& assets_;
  gl::TextureName white_;
  std::map<std::string, gl::TextureName> textures_;
};

}  // namespace engine
