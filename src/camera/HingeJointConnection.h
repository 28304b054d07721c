#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Turns the object's children into a chain: each child's hinge joint is connected to the next
// child's physics body when the scene starts.
class HingeJointConnection : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Objects;  // the children, filled at start

  void onStart() override;

  static void describe(engine::TypeInfo<HingeJointConnection>& t);
};
