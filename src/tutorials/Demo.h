#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// The demo's step list: each OnDemo shows the next step; the call after the last step closes
// the demo and marks it finished.
class Demo : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> DemoList;
  int DemoNum = 0;  // the next step to show
  engine::Ref<engine::SceneObject> DemoObj;

  void onStart() override;
  void OnDemo();
  static void describe(engine::TypeInfo<Demo>& t);
};
