#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/desktop/GlObjects.h"

namespace engine {

class AssetStore;

// GL textures of the game's pictures, loaded on first use from the asset folders. A picture
// that cannot be read is logged once and drawn as plain white.
class TextureCache {
 public:
  explicit TextureCache(AssetStore& assets);
  // How a picture is sampled: widgets are drawn near their own size, so plain bilinear keeps
  // them sharp; the world's surfaces shrink into the distance and need mipmaps.
  enum class Use { Widget, World };
  // The texture for a relative path ("sprites/coin.png"); white for an empty or bad path.
  GLuint get(const std::string& relative, Use use = Use::Widget);
  GLuint white() const { return white_.get(); }
  // Every pixel of the picture is fully opaque (loads it first); white is.
  bool opaque(const std::string& relative);

 private:
  AssetStore& assets_;
  gl::TextureName white_;
  std::map<std::pair<std::string, Use>, gl::TextureName> textures_;
  std::map<std::string, bool> opaque_;  // by path, for the pictures read
};

}  // namespace engine
