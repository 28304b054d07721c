#include "platform/desktop/TextureCache.h"

#include <stb_image.h>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
gl::TextureName upload(int w, int h, const unsigned char* rgba, TextureCache::Use use) {
  gl::TextureName t = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, t.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (use == TextureCache::Use::World) {
    // Nearest mip level, bilinear inside it: most of trilinear's look at half its cost on
    // software GL.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeat, so material tiling and scrolling offsets wrap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}
}  // namespace

TextureCache::TextureCache(AssetStore& assets) : assets_(assets) {
  const unsigned char px[4] = {255, 255, 255, 255};
  white_ = upload(1, 1, px, Use::Widget);
}

GLuint TextureCache::get(const std::string& relative, Use use) {
  if (relative.empty()) return white_.get();
  const auto key = std::make_pair(relative, use);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second ? it->second.get() : white_.get();
  gl::TextureName& slot = textures_[key];
  std::string bytes, error;
  if (!assets_.exists(relative)) {
    logWarning("renderer: no picture \"" + relative + "\" in the asset or generated folders; drawn white");
    return white_.get();
  }
  if (!assets_.read(relative, bytes, error)) {
    logWarning("renderer: " + error + "; drawn white");
    return white_.get();
  }
  int w = 0, h = 0, n = 0;
  // Rows are kept top first: texture coordinate v = 0 is the picture's top row.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    logWarning("renderer: cannot read picture " + relative + " (" + stbi_failure_reason() + "); drawn white");
    return white_.get();
  }
  slot = upload(w, h, data, use);
  bool opaque = true;
  for (std::size_t i = 3; i < std::size_t(w) * std::size_t(h) * 4 && opaque; i += 4) opaque = data[i] == 255;
  opaque_[relative] = opaque;
  stbi_image_free(data);
  return slot.get();
}

bool TextureCache::opaque(const std::string& relative) {
  if (relative.empty()) return true;
  get(relative);
  const auto it = opaque_.find(relative);
  return it == opaque_.end() || it->second;  // a picture that cannot be read is drawn white
}

}  // namespace engine
