/*
 * Runs a shop screen that shows one item at a time, with its panel, model, three value bars and
 * the buttons that fit its state. onStart() sets up the item at arrayIndex; from then on
 * BtnController() receives button names and pages through showItem(), which also loads ItemPrice
 * for an item not yet owned. Buying takes two calls: "Buy" compares the saved coins with ItemPrice
 * and opens a dialog, then YNButton("Yes") takes the coins and marks the item bought. Coins,
 * ownership and the equipped item live in the preferences and are read again whenever they are
 * needed.
 */
#include "frontend/playerStoreManager.h"

#include <charconv>
#include <limits>

#include "base/PrefKeys.h"
#include "frontend/SceneHelpers.h"
#include "gameplay/LevelProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {
constexpr const char* kWho = "playerStoreManager";

// Null for an index outside the list as well as for an empty reference, so the item lists may
// differ in length and callers need one null test only.
template <class T>
T* at(const std::vector<engine::Ref<T>>& v, int i) {
  return i >= 0 && std::size_t(i) < v.size() ? v[std::size_t(i)].get() : nullptr;
}
// An item without a number in the list gets 0, which empties its bar instead of keeping the
// previous item's value.
float valueAt(const std::vector<float>& v, int i) { return i >= 0 && std::size_t(i) < v.size() ? v[std::size_t(i)] : 0.0f; }
}  // namespace

// ItemPrice and confirmation are left out: they are working state, filled by showItem() and by the
// "Buy" press.
void playerStoreManager::describe(engine::TypeInfo<playerStoreManager>& t) {
  t.field("itemSwipe", &playerStoreManager::itemSwipe)
      .field("ModelSwipe", &playerStoreManager::ModelSwipe)
      .field("VideoButton", &playerStoreManager::VideoButton)
      .field("buy_button", &playerStoreManager::buy_button)
      .field("select_button", &playerStoreManager::select_button)
      .field("selected_button", &playerStoreManager::selected_button)
      .field("NECMessage", &playerStoreManager::NECMessage)
      .field("ConfirmBuy", &playerStoreManager::ConfirmBuy)
      .field("arrayIndex", &playerStoreManager::arrayIndex)
      .field("FirstProperty", &playerStoreManager::FirstProperty)
      .field("SecondProperty", &playerStoreManager::SecondProperty)
      .field("ThirdProperty", &playerStoreManager::ThirdProperty)
      .field("FirstValues", &playerStoreManager::FirstValues)
      .field("SecondValues", &playerStoreManager::SecondValues)
      .field("ThirdValues", &playerStoreManager::ThirdValues)
      .field("ItemPrices", &playerStoreManager::ItemPrices)
      .field("ItemPricesImages", &playerStoreManager::ItemPricesImages)
      .field("next_button", &playerStoreManager::next_button)
      .field("prev_button", &playerStoreManager::prev_button)
      .field("totalCashText", &playerStoreManager::totalCashText)
      .field("BtnClickSound", &playerStoreManager::BtnClickSound)
      .op("BtnController", &playerStoreManager::BtnController)
      .op("YNButton", &playerStoreManager::YNButton)
      .op("OKButton", &playerStoreManager::OKButton)
      .op("BtnSoundControl", &playerStoreManager::BtnSoundControl);
}

// Only the exact value 1 counts as bought; onStart() and YNButton() write that same value.
bool playerStoreManager::owned(int index) const { return engine().prefs().getInt(keys::boughtItem(index)) == 1; }

void playerStoreManager::setBars(int k) {
  if (auto* s = FirstProperty.get()) s->setValue(valueAt(FirstValues, k));
  if (auto* s = SecondProperty.get()) s->setValue(valueAt(SecondValues, k));
  if (auto* s = ThirdProperty.get()) s->setValue(valueAt(ThirdValues, k));
}

// Exactly one of the two buttons is on after this call. It does not test ownership, so callers
// check owned() first.
void playerStoreManager::showEquipState(int k) {
  const bool equipped = engine().prefs().getInt(keys::EquipeItem) == k;
  frontend::setShown(select_button, !equipped, std::string(kWho) + ".select_button");
  frontend::setShown(selected_button, equipped, std::string(kWho) + ".selected_button");
}

void playerStoreManager::updatePaging() {
  // With 3 items, index 2 gives 2 + 1 == 3 and hides "next", while index 0 hides "previous"; a
  // single item hides both.
  frontend::setShown(next_button, arrayIndex + 1 != itemCount(), std::string(kWho) + ".next_button");
  frontend::setShown(prev_button, arrayIndex != 0, std::string(kWho) + ".prev_button");
}

void playerStoreManager::setPriceShown(int k, bool shown) {
  // The label is hidden with its object: a text has no switch of its own.
  if (auto* label = at(ItemPrices, k)) label->object().setActive(shown);
  // Icons are a list of their own, so an item may have a label without an icon or the other way
  // round.
  if (auto* icon = at(ItemPricesImages, k)) icon->setActive(shown);
}

// Reads the price out of the label the player sees, so the label must hold digits alone: "250"
// gives 250, while "1,200", " 250", an empty text or a number too large for an int are refused.
int playerStoreManager::priceOf(int k) const {
  const auto* label = at(ItemPrices, k);
  const std::string text = label ? label->text : std::string();
  int price = 0;
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // pointer has to be compared too: "250 coins" would otherwise pass as 250.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), price);
  if (ec != std::errc() || end != text.data() + text.size() || price < 0) {
    // Without a price the item cannot be afforded, rather than sold for a stale one.
    engine::logWarning(std::string(kWho) + ": the price label of item " + std::to_string(k) + " holds \"" + text +
                       "\", not a plain decimal price; the item cannot be bought");
    // The largest int makes the cash >= ItemPrice test in BtnController() fail for any smaller
    // balance.
    return std::numeric_limits<int>::max();
  }
  return price;
}

void playerStoreManager::onStart() {
  auto& prefs = engine().prefs();
  frontend::setShown(VideoButton, false, std::string(kWho) + ".VideoButton");
  confirmation = false;
  engine().time().setTimeScale(1);
  if (auto* t = totalCashText.get()) t->setText(std::to_string(prefs.getInt(keys::Cash)));
  // Written before owned(arrayIndex) is read below, so a player with no saved purchases still
  // finds item 0 owned.
  prefs.setInt(keys::boughtItem(0), 1);  // the first item is always owned
  for (int i = 0; i < itemCount(); ++i) {
    // Walks over all items instead of switching one on, because the scene may start with several
    // panels or models active.
    const bool on = i == arrayIndex;
    if (auto* p = at(itemSwipe, i)) p->setActive(on);
    if (auto* m = at(ModelSwipe, i)) m->setActive(on);
    if (on) setBars(i);
  }
  if (owned(arrayIndex)) {
    setPriceShown(arrayIndex, false);  // an owned item has no price to show, from the start too
    frontend::setShown(buy_button, false, std::string(kWho) + ".buy_button");
    showEquipState(arrayIndex);
  }
  updatePaging();
}

// Expects arrayIndex to be k already when called from the paging buttons, since later presses of
// "Buy" and "Equipe" act on arrayIndex and not on k.
void playerStoreManager::showItem(int k) {
  setBars(k);
  for (int i = 0; i < itemCount(); ++i) {
    if (i == k) continue;
    if (auto* p = at(itemSwipe, i)) p->setActive(false);
    if (auto* m = at(ModelSwipe, i)) m->setActive(false);
  }
  // Switched on after the others went off, so an object listed under two indexes still ends up
  // visible.
  if (auto* p = at(itemSwipe, k)) p->setActive(true);
  if (auto* m = at(ModelSwipe, k)) m->setActive(true);
  if (owned(k)) {
    setPriceShown(k, false);
    frontend::setShown(buy_button, false, std::string(kWho) + ".buy_button");
    showEquipState(k);
  } else {
    // Kept for the "Buy" press and the confirmation that follows, which both use ItemPrice without
    // reading the label again.
    ItemPrice = priceOf(k);
    setPriceShown(k, true);
    frontend::setShown(buy_button, true, std::string(kWho) + ".buy_button");
    frontend::setShown(select_button, false, std::string(kWho) + ".select_button");
    frontend::setShown(selected_button, false, std::string(kWho) + ".selected_button");
  }
}

void playerStoreManager::BtnController(const std::string& name) {
  auto& prefs = engine().prefs();
  if (name == "Next") {
    BtnSoundControl();
    // itemCount() is a signed int, so an empty list gives 0 < -1 and nothing moves. The index is
    // stepped before the call, so showItem() receives the new one.
    if (arrayIndex < itemCount() - 1) showItem(++arrayIndex);
  }
  if (name == "Previous") {
    BtnSoundControl();
    if (arrayIndex > 0) showItem(--arrayIndex);
  }
  if (name == "Buy") {
    BtnSoundControl();
    const int cash = prefs.getInt(keys::Cash);
    // Coins equal to the price are enough. No coins are taken here; the flag only lets a later
    // "Yes" go through.
    if (cash >= ItemPrice) {
      frontend::setShown(ConfirmBuy, true, std::string(kWho) + ".ConfirmBuy");
      confirmation = true;
    } else {
      frontend::setShown(NECMessage, true, std::string(kWho) + ".NECMessage");
      confirmation = false;
    }
  }
  if (name == "Equipe") {
    BtnSoundControl();
    // The choice is saved only for an owned item, and both keys receive the same index.
    if (owned(arrayIndex)) {
      prefs.setInt(keys::EquipeItem, arrayIndex);
      prefs.setInt(keys::CurrentItem, arrayIndex);
    }
    frontend::setShown(buy_button, false, std::string(kWho) + ".buy_button");
    frontend::setShown(select_button, false, std::string(kWho) + ".select_button");
    frontend::setShown(selected_button, true, std::string(kWho) + ".selected_button");
  }
  if (name == "Back") {
    BtnSoundControl();
    engine().requestLoad("MainMenu");
  }
  if (name == "Proceed") {
    BtnSoundControl();
    engine().requestLoad("LevelSelection");
  }
  // Runs after each button, whatever its name, so the paging arrows match arrayIndex even when the
  // press did not move it.
  updatePaging();
}

void playerStoreManager::YNButton(const std::string& btnName) {
  BtnSoundControl();
  if (btnName == "Yes") {
    // Without the flag from a successful "Buy" press, "Yes" merely closes the dialog.
    if (confirmation) {
      auto& prefs = engine().prefs();
      setPriceShown(arrayIndex, false);
      prefs.setInt(keys::boughtItem(arrayIndex), 1);
      // The price is widened before it is negated, and the helper returns the balance it saved, so
      // the label shows the stored figure: 1000 coins less a price of 250 shows 750.
      const int cash = progress::addToSaved(prefs, keys::Cash, -static_cast<long long>(ItemPrice));
      if (auto* t = totalCashText.get()) t->setText(std::to_string(cash));  // bare, beside its coin icon
      frontend::setShown(buy_button, false, std::string(kWho) + ".buy_button");
      // Buying does not equip: the item becomes selectable, and EquipeItem changes only with the
      // "Equipe" press.
      frontend::setShown(select_button, true, std::string(kWho) + ".select_button");
      frontend::setShown(selected_button, false, std::string(kWho) + ".selected_button");
    }
    frontend::setShown(ConfirmBuy, false, std::string(kWho) + ".ConfirmBuy");
  } else if (btnName == "No") {
    frontend::setShown(ConfirmBuy, false, std::string(kWho) + ".ConfirmBuy");
  }
}

void playerStoreManager::OKButton() {
  BtnSoundControl();
  frontend::setShown(NECMessage, false, std::string(kWho) + ".NECMessage");
}

// The setting is read at each click, so a change to it takes effect with the next press.
void playerStoreManager::BtnSoundControl() {
  if (engine().prefs().getInt(keys::Sound) != 1) return;
  if (auto* s = BtnClickSound.get()) s->Play();
}
