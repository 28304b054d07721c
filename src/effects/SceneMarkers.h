#pragma once
// Data-only markers set in the scene; they do nothing in the game.
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// A point of a route: the next point, its parent and its place in the route.
class Point : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> NextPoint;
  engine::Ref<engine::SceneObject> Parent;
  int MyIndex = 0;

  static void describe(engine::TypeInfo<Point>& t) {
    t.field("NextPoint", &Point::NextPoint).field("Parent", &Point::Parent).field("MyIndex", &Point::MyIndex);
  }
};

// Names the object that carries a turn warning.
class TurnAlert : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> TurnCarrier;

  static void describe(engine::TypeInfo<TurnAlert>& t) { t.field("TurnCarrier", &TurnAlert::TurnCarrier); }
};
