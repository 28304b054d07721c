#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// The mode-selection scene: the chosen mode is saved as "SceneNumber" and lights up its button.
class ModeSelection : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PlayBtn;  // carries a button and an animator
  std::vector<engine::Ref<engine::SceneObject>> ModeBtns;  // index = mode; child 0 = highlight

  void onFrame() override;

  void SelectMode(int SelectNum);
  void OnPlayBtn();
  void OnBackBtn();

  static void describe(engine::TypeInfo<ModeSelection>& t);
};
