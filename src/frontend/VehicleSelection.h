#pragma once
#include <vector>

#include "frontend/SelectedModelCharacteristics.h"
#include "frontend/SetLoading.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

namespace engine {
class Material;
}

// The character selection: pages through the characters on a preview model, buys them with
// coins, grants coins for a rewarded ad and saves the selected one in "EquipedItem".
class VehicleSelection : public engine::Behaviour {
 public:
  SetLoading UseLoading = SetLoading::yes;
  int RewardedCoins = 0;
  engine::Ref<engine::Text> totalCashText;
  engine::Ref<engine::Text> PriceText;
  engine::Ref<engine::SceneObject> buyButton;
  engine::Ref<engine::SceneObject> selectButton;
  engine::Ref<engine::SceneObject> NECMessage;
  engine::Ref<engine::SceneObject> ConfirmBuy;
  engine::Ref<engine::SceneObject> CheckInternet;
  engine::Ref<engine::SceneObject> PermissionForAd;
  engine::Ref<engine::SceneObject> youAreRewarded;
  engine::Ref<engine::SceneObject> nextButton;
  engine::Ref<engine::SceneObject> previousButton;
  engine::Ref<engine::SceneObject> hud;
  int arrayIndex = 0;
  int Items = 0;  // equals ModelSpecs' length
  std::vector<engine::Ref<engine::Image>> specsSlider;  // speed, brakes, grip
  engine::Ref<engine::Button> Play;
  engine::Ref<engine::SceneObject> PlayerCharacter;  // its animator has the integer "State"
  engine::Material* SkinMaterial = nullptr;
  engine::Material* HelmatMaterial = nullptr;
  engine::Material* BikeMaterial = nullptr;
  std::vector<SelectedModelCharacteristics> ModelSpecs;
  // Said on screen so that no panel contradicts another: the lock over a cat not owned, and
  // the lines of the buy question, the not-enough-coins message and the reward that state
  // the price, the balance and what was earned.
  engine::Ref<engine::SceneObject> LockMark;
  engine::Ref<engine::Text> ConfirmText;
  engine::Ref<engine::Text> NECText;
  engine::Ref<engine::Text> RewardedText;

  void onStart() override;
  void onFrame() override;

  void Next();
  void Previous();
  void Buy();
  void Yes();
  void No();
  void OKButton();
  void Select();
  void Back_Scene();
  void Next_Scene();
  void WatchVideo();
  void WatchVideo_yes();
  void WatchVideo_No();
  void Ok_CheckInternet();
  void PlayerAnim(int state);
  void RewardSuccessfull();
  void RewardFailed();
  void NextPreviousBtns();
  void AdReward();

  static void describe(engine::TypeInfo<VehicleSelection>& t);

 private:
  // Characters usable by index: Items, limited to the records the scene gives.
  int count() const;
  const SelectedModelCharacteristics* current() const;
  void showOwnership();
  void setInteractable(const engine::Ref<engine::SceneObject>& o, bool on, const char* field);
  bool owned(int index) const;
  void showCash(int cash);
};
