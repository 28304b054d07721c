#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// A full-screen overlay that leaves for another build position after a fixed wait.
class Loading : public engine::Behaviour {
 public:
  static inline engine::Ref<Loading> instance;

  engine::Ref<engine::SceneObject> LoadingObj;
  engine::Ref<engine::Image> LoadingTitile;
  engine::Sprite LoadingAd;  // the title while online

  void onStart() override;
  // Shows the overlay now; the scene at `SceneNum` loads TimeToLoad + 2 seconds later.
  void LoadingScreen(int SceneNum, float TimeToLoad);

  static void describe(engine::TypeInfo<Loading>& t);

 private:
  engine::Sequence leave(int sceneNum, float timeToLoad);
};
