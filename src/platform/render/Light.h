#pragma once
#include "platform/core/Reflection.h"

namespace engine {

enum class LightType { Directional, Point };
inline std::span<const char* const> enumNamesOf(LightType*) {
  static constexpr const char* n[] = {"directional", "point"};
  return n;
}

// A light: directional lights shine along the object's forward; point lights reach `range` metres.
class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;

  static void describe(TypeInfo<Light>& t) {
    t.field("type", &Light::type).field("color", &Light::color).field("intensity", &Light::intensity).field("range", &Light::range);
  }
};

}  // namespace engine
