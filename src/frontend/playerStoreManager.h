#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// An item store panel: one item (panel and model) on show at a time with three property
// bars; next and previous, buy with coins, equip an owned item ("EquipeItem").
class playerStoreManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> itemSwipe;   // index = item
  std::vector<engine::Ref<engine::SceneObject>> ModelSwipe;  // index = item
  engine::Ref<engine::SceneObject> VideoButton;
  engine::Ref<engine::SceneObject> buy_button, select_button, selected_button;
  engine::Ref<engine::SceneObject> NECMessage;
  engine::Ref<engine::SceneObject> ConfirmBuy;
  int arrayIndex = 0;
  engine::Ref<engine::Slider> FirstProperty, SecondProperty, ThirdProperty;
  std::vector<float> FirstValues, SecondValues, ThirdValues;
  std::vector<engine::Ref<engine::Text>> ItemPrices;  // each label's text is the price
  std::vector<engine::Ref<engine::SceneObject>> ItemPricesImages;
  engine::Ref<engine::SceneObject> next_button, prev_button;
  engine::Ref<engine::Text> totalCashText;
  int ItemPrice = 0;
  bool confirmation = false;  // the confirmation opened with enough coins
  engine::Ref<engine::AudioSource> BtnClickSound;

  void onStart() override;

  // "Next", "Previous", "Buy", "Equipe", "Back", "Proceed".
  void BtnController(const std::string& name);
  // "Yes", "No".
  void YNButton(const std::string& btnName);
  void OKButton();
  void BtnSoundControl();

  static void describe(engine::TypeInfo<playerStoreManager>& t);

 private:
  int itemCount() const { return int(itemSwipe.size()); }
  bool owned(int index) const;
  void showItem(int k);
  void setBars(int k);
  void showEquipState(int k);
  void updatePaging();
  void setPriceShown(int k, bool shown);
  int priceOf(int k) const;
};
