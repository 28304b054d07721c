#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// The launch scene's loading screen: resets the time scale and moves on to the next build
// position after SceneTime seconds. The dog move and the typed text run only when the scene
// triggers them (DogMove, TypeLoadingText).
class Splash : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> LoadingBar;
  engine::Ref<engine::SceneObject> LoadingDog;
  engine::Ref<engine::SceneObject> finalDogPos;
  std::string objective_text;
  float letterPause = 0.1f;  // seconds after each typed letter
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::Text> textComp;
  std::string message;
  float SceneTime = 3;  // seconds before the next scene

  void onStart() override;

  void NextScene();
  void DogMove();
  void TypeLoadingText();

  static void describe(engine::TypeInfo<Splash>& t);

 private:
  engine::Sequence advanceAfter(double seconds);
  engine::Sequence moveDog();
  engine::Sequence typeText();
};
