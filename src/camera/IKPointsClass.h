#pragma once
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// One reference set of IKControl: where the hands go and how the held item sits.
struct IKPointsClass {
  engine::Ref<engine::SceneObject> rightHand;
  engine::Ref<engine::SceneObject> leftHand;
  engine::Ref<engine::SceneObject> GunTransform;  // its local position and rotation are the item's pose

  static const char* typeName() { return "IKPointsClass"; }
  static void describe(engine::TypeInfo<IKPointsClass>& t) {
    t.field("rightHand", &IKPointsClass::rightHand)
        .field("leftHand", &IKPointsClass::leftHand)
        .field("GunTransform", &IKPointsClass::GunTransform);
  }
};
