#pragma once
// Markers drawn only by a scene editor; in the game they hold their settings and nothing else.
#include "effects/Shape.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

// A forward ray of 0.5 m and a cube (edge GSize) or sphere (radius GSize) in GColor.
class GizmoObjects : public engine::Behaviour {
 public:
  engine::Color GColor{1, 1, 1, 1};
  float GSize = 1;
  Shape shape = Shape::Cube;

  static void describe(engine::TypeInfo<GizmoObjects>& t) {
    t.field("GColor", &GizmoObjects::GColor).field("GSize", &GizmoObjects::GSize).field("shape", &GizmoObjects::shape);
  }
};

// A sphere of Radius at the object's position in colour Clr.
class DrawGizmos : public engine::Behaviour {
 public:
  engine::Color Clr{1, 1, 1, 1};
  float Radius = 1;

  static void describe(engine::TypeInfo<DrawGizmos>& t) { t.field("Clr", &DrawGizmos::Clr).field("Radius", &DrawGizmos::Radius); }
};
