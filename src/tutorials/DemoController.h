#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// The demo's frame: reveals the tap button, ends the demo with a completion popup (time
// frozen) and lets the player continue to the real content or repeat the demo.
class DemoController : public engine::Behaviour {
 public:
  static inline engine::Ref<DemoController> instance;  // the last started controller

  engine::Ref<engine::SceneObject> Hud;
  engine::Ref<engine::SceneObject> TapBtn;
  engine::Ref<engine::SceneObject> HereYouGo;
  engine::Ref<engine::SceneObject> DemoConmpletePop;

  void onStart() override;
  void HereYouGoCall();
  void DemoComplete();
  void NextBtn();
  void RetryBtn();

  static void describe(engine::TypeInfo<DemoController>& t);

 private:
  engine::Sequence revealTapButton();
  engine::Sequence completeLater();
  void reload(int demoValue);
};
