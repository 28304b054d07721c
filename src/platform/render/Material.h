#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace engine {

// Surface settings shared by every renderer that uses the material; a renderer may also hold
// an instance of its own (a copy) so that changing it touches only that renderer.
class Material {
 public:
  std::string name;
  std::string shader = "lit";  // lit, unlit, transparent, fog-pass
  Color color{1, 1, 1, 1};
  Texture mainTexture;
  Vec2 mainTextureOffset{0};
  Vec2 mainTextureScale{1};
  // Metres of surface one repeat of the texture covers, mapped from the world position on the
  // face's main axis, so a brick stays a brick on a wall of any size; 0 = the mesh's own uvs.
  float worldTile = 0;
  std::map<std::string, Color> colors;  // named colour properties such as "_EmissionColor"

  void setColor(const std::string& property, const Color& c) {
    if (property == "_Color")
      color = c;
    else
      colors[property] = c;
  }
  Color getColor(const std::string& property) const {
    if (property == "_Color") return color;
    auto it = colors.find(property);
    return it == colors.end() ? Color(0, 0, 0, 1) : it->second;
  }
  std::unique_ptr<Material> clone() const { return std::make_unique<Material>(*this); }
};

}  // namespace engine
