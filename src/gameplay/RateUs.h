#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The rate-the-game popup of the gameplay scene, offered from the third level completion of a
// run until the player follows its link.
class RateUs : public engine::Behaviour {
 public:
  static inline int RateUsCount = 0;  // checks this run of the application; never saved
  engine::Ref<engine::SceneObject> RateUsPopup;
  static inline engine::Ref<RateUs> instance;

  void onCreate() override;
  void CheckForRateUs();
  void GoToStoreLink();
  void NotNow();

  static void describe(engine::TypeInfo<RateUs>& t);
};
