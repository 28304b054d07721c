/*
 * Drives the character selection around one index, arrayIndex. Paging changes the index and
 * refreshes the price, lock and buttons, while the frame update reads the same index to move the
 * stat bars and dress the preview. Ownership and coins live in the preferences, so a purchase or
 * reward is saved there first and then shown. Buying and watching an ad each pass through a
 * question panel, and selecting saves the choice before leaving for the next scene.
 */
#include "frontend/VehicleSelection.h"

#include <algorithm>

#include "base/PrefKeys.h"
#include "frontend/Loading.h"
#include "frontend/SceneHelpers.h"
#include "frontend/ServiceCalls.h"
#include "gameplay/LevelProgress.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Material.h"

namespace {
constexpr const char* kWho = "VehicleSelection";
constexpr float kLoadingWait = 5;  // seconds given to the overlay, which adds its own 2
}

void VehicleSelection::describe(engine::TypeInfo<VehicleSelection>& t) {
  t.field("UseLoading", &VehicleSelection::UseLoading)
      .field("RewardedCoins", &VehicleSelection::RewardedCoins)
      .field("totalCashText", &VehicleSelection::totalCashText)
      .field("PriceText", &VehicleSelection::PriceText)
      .field("buyButton", &VehicleSelection::buyButton)
      .field("selectButton", &VehicleSelection::selectButton)
      .field("NECMessage", &VehicleSelection::NECMessage)
      .field("ConfirmBuy", &VehicleSelection::ConfirmBuy)
      .field("CheckInternet", &VehicleSelection::CheckInternet)
      .field("PermissionForAd", &VehicleSelection::PermissionForAd)
      .field("youAreRewarded", &VehicleSelection::youAreRewarded)
      .field("nextButton", &VehicleSelection::nextButton)
      .field("previousButton", &VehicleSelection::previousButton)
      .field("hud", &VehicleSelection::hud)
      .field("arrayIndex", &VehicleSelection::arrayIndex)
      .field("Items", &VehicleSelection::Items)
      .field("specsSlider", &VehicleSelection::specsSlider)
      .field("Play", &VehicleSelection::Play)
      .field("PlayerCharacter", &VehicleSelection::PlayerCharacter)
      .field("SkinMaterial", &VehicleSelection::SkinMaterial)
      .field("HelmatMaterial", &VehicleSelection::HelmatMaterial)
      .field("BikeMaterial", &VehicleSelection::BikeMaterial)
      .field("ModelSpecs", &VehicleSelection::ModelSpecs)
      .field("LockMark", &VehicleSelection::LockMark)
      .field("ConfirmText", &VehicleSelection::ConfirmText)
      .field("NECText", &VehicleSelection::NECText)
      .field("RewardedText", &VehicleSelection::RewardedText)
      .op("Next", &VehicleSelection::Next)
      .op("Previous", &VehicleSelection::Previous)
      .op("Buy", &VehicleSelection::Buy)
      .op("Yes", &VehicleSelection::Yes)
      .op("No", &VehicleSelection::No)
      .op("OKButton", &VehicleSelection::OKButton)
      .op("Select", &VehicleSelection::Select)
      .op("Back_Scene", &VehicleSelection::Back_Scene)
      .op("Next_Scene", &VehicleSelection::Next_Scene)
      .op("WatchVideo", &VehicleSelection::WatchVideo)
      .op("WatchVideo_yes", &VehicleSelection::WatchVideo_yes)
      .op("WatchVideo_No", &VehicleSelection::WatchVideo_No)
      .op("Ok_CheckInternet", &VehicleSelection::Ok_CheckInternet)
      .op("PlayerAnim", &VehicleSelection::PlayerAnim)
      .op("RewardSuccessfull", &VehicleSelection::RewardSuccessfull)
      .op("RewardFailed", &VehicleSelection::RewardFailed);
}

// The smaller of the two lengths, never below zero: Items 5 with 4 records gives 4, and Items -1
// gives 0. Using it as the bound keeps an index inside ModelSpecs.
int VehicleSelection::count() const { return std::max(0, std::min(Items, int(ModelSpecs.size()))); }

// Null when arrayIndex is outside the usable range, so callers test the result before reading it.
// The pointer goes into ModelSpecs and holds only while that vector is not resized.
const SelectedModelCharacteristics* VehicleSelection::current() const {
  return arrayIndex >= 0 && arrayIndex < count() ? &ModelSpecs[std::size_t(arrayIndex)] : nullptr;
}

// Read from the preferences on each call with no cached copy, so a purchase counts as soon as its
// key is written.
bool VehicleSelection::owned(int index) const { return engine().prefs().getInt(keys::boughtItem(index)) == 1; }

void VehicleSelection::onStart() {
  auto& prefs = engine().prefs();
  showCash(prefs.getInt(keys::Cash));
  engine().time().setTimeScale(1);
  // Has to be written before showOwnership below, which reads this key to choose between the buy
  // and select buttons.
  prefs.setInt(keys::boughtItem(0), 1);  // the first character is always owned
  if (auto* p = Play.get()) p->object().setActive(false);
  // A mismatch is only reported; Next and current work with count(), the smaller length.
  if (Items != int(ModelSpecs.size()))
    engine::logWarning(std::string(kWho) + ": Items is " + std::to_string(Items) + " but ModelSpecs has " +
                       std::to_string(ModelSpecs.size()) + " characters; paging through " + std::to_string(count()));
  showOwnership();
  NextPreviousBtns();
}

// The bare number beside the coin icon, the same after a purchase or a reward as at the start
// (a "$ " prefix beside a coin read as two currencies).
void VehicleSelection::showCash(int cash) {
  if (auto* t = totalCashText.get()) t->setText(std::to_string(cash));
}

// Polls Escape, then eases the bars and dresses the preview from the current record. With no valid
// record, the bars and materials keep what they had.
void VehicleSelection::onFrame() {
  if (engine().input().key("Escape")) Back_Scene();
  const SelectedModelCharacteristics* c = current();
  if (!c) return;
  // Each bar closes the frame time's share of its distance (capped at all of it).
  const float step = std::clamp(engine().time().frameTime(), 0.0f, 1.0f);
  const float stats[] = {c->Speed, c->Brakes, c->RoadGrip};
  // Stats are on a scale of 100 and bars on a scale of 1. With Speed 80, a bar at 0.5 and a step
  // of 0.1, the target is 0.8 and the bar moves to 0.53. The k < 3 limit matches the three stats,
  // so extra sliders are left alone.
  for (std::size_t k = 0; k < specsSlider.size() && k < 3; ++k)
    if (auto* bar = specsSlider[k].get()) bar->fillAmount += (stats[k] / 100.0f - bar->fillAmount) * step;
  // Assigned on each frame, so Next and Previous need only change arrayIndex for the preview to
  // follow.
  if (SkinMaterial) SkinMaterial->mainTexture = c->SkinTexture;
  if (BikeMaterial) BikeMaterial->mainTexture = c->BikeTexture;
  if (HelmatMaterial) HelmatMaterial->mainTexture = c->HelmatTexture;
}

// Copes with an unset object as well as one without a button: both end in a warning that names the
// field, and the caller goes on.
void VehicleSelection::setInteractable(const engine::Ref<engine::SceneObject>& o, bool on, const char* field) {
  auto* obj = o.get();
  auto* b = obj ? obj->getComponent<engine::Button>() : nullptr;
  if (!b) return engine::logWarning(std::string(kWho) + "." + field + ": no button to make " + (on ? "interactable" : "non-interactable"));
  b->interactable = on;
}

// Called after paging and at start, so the buttons match the index. With four characters, index 3
// turns off the next button and index 0 the previous one.
void VehicleSelection::NextPreviousBtns() {
  setInteractable(nextButton, arrayIndex + 1 != Items, "nextButton");
  setInteractable(previousButton, arrayIndex != 0, "previousButton");
}

// Brings price, lock and buttons in line with the saved ownership of the current index. Buy and
// select are opposites, so one is shown while the other is hidden. Call it after the index changes
// or after a purchase has been saved; earlier, it would show the old state.
void VehicleSelection::showOwnership() {
  if (auto* c = current(); c && PriceText.get()) PriceText->setText(std::to_string(c->Price));
  const bool have = owned(arrayIndex);
  // An owned cat has no price to show; one not owned carries the lock.
  if (auto* p = PriceText.get()) p->object().setActive(!have);
  if (auto* lock = LockMark.get()) lock->setActive(!have);
  frontend::setShown(buyButton, !have, std::string(kWho) + ".buyButton");
  frontend::setShown(selectButton, have, std::string(kWho) + ".selectButton");
}

// Writes the animator's "State" integer. A missing model or animator is logged as information
// only, so paging works without an animation.
void VehicleSelection::PlayerAnim(int state) {
  auto* model = PlayerCharacter.get();
  auto* anim = model ? model->getComponent<engine::Animator>() : nullptr;
  if (!anim) return engine::logInfo(std::string(kWho) + ".PlayerAnim: PlayerCharacter has no animator; no animation");
  anim->setInteger("State", state);
}

// At the last character the index stays put, but the animation and the sound still play.
void VehicleSelection::Next() {
  PlayerAnim(1);
  if (arrayIndex < count() - 1) {
    ++arrayIndex;
    showOwnership();
  }
  NextPreviousBtns();
  frontend::playControllerSource(frontend::ControllerSource::NextPrevious, kWho);
}

// The mirror of Next, stopping at index 0.
void VehicleSelection::Previous() {
  PlayerAnim(1);
  if (arrayIndex > 0) {
    --arrayIndex;
    showOwnership();
  }
  NextPreviousBtns();
  frontend::playControllerSource(frontend::ControllerSource::NextPrevious, kWho);
}

// Only opens a panel; no coins move until Yes. The current balance decides between the
// confirmation and the not-enough-coins message.
void VehicleSelection::Buy() {
  const SelectedModelCharacteristics* c = current();
  if (!c) return engine::logWarning(std::string(kWho) + ".Buy: no character at index " + std::to_string(arrayIndex));
  const int cash = engine().prefs().getInt(keys::Cash);
  // An exact match is enough: 500 coins buy a character priced at 500, while 499 lead to the
  // message.
  if (cash >= c->Price) {
    if (auto* t = ConfirmText.get())
      t->setText("Buy this cat for " + std::to_string(c->Price) + " coins? You have " + std::to_string(cash) + ".");
    frontend::setShown(ConfirmBuy, true, std::string(kWho) + ".ConfirmBuy");
  } else {
    if (auto* t = NECText.get())
      t->setText("This cat costs " + std::to_string(c->Price) + " coins; you have " + std::to_string(cash) +
                 ". Finish levels or watch a video to earn more.");
    frontend::setShown(NECMessage, true, std::string(kWho) + ".NECMessage");
  }
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
  // Hidden for either panel; Yes, No and OKButton show it again. The early return above leaves it
  // visible.
  frontend::setShown(hud, false, std::string(kWho) + ".hud");
}

// Completes the purchase: takes the price from the saved balance, records ownership, then redraws
// the controls and swaps the panel for the hud.
void VehicleSelection::Yes() {
  const SelectedModelCharacteristics* c = current();
  if (!c) return engine::logWarning(std::string(kWho) + ".Yes: no character at index " + std::to_string(arrayIndex));
  auto& prefs = engine().prefs();
  if (auto* p = PriceText.get()) p->setText(std::to_string(c->Price));
  // Not compared again: the confirmation only opens when the balance suffices.
  const int cash = progress::addToSaved(prefs, keys::Cash, -static_cast<long long>(c->Price));
  showCash(cash);
  // Of the two keys written here, owned reads this one, so it must be set before showOwnership for
  // the select button to replace the buy button.
  prefs.setInt(keys::boughtItem(arrayIndex), 1);
  prefs.setInt(keys::purchasedIndex(arrayIndex), 1);
  showOwnership();
  frontend::setShown(ConfirmBuy, false, std::string(kWho) + ".ConfirmBuy");
  frontend::setShown(hud, true, std::string(kWho) + ".hud");
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
}

// Buy has changed nothing but the screen, so declining only has to swap the panels back.
void VehicleSelection::No() {
  frontend::setShown(hud, true, std::string(kWho) + ".hud");
  frontend::setShown(ConfirmBuy, false, std::string(kWho) + ".ConfirmBuy");
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
}

void VehicleSelection::OKButton() {
  frontend::setShown(NECMessage, false, std::string(kWho) + ".NECMessage");
  frontend::setShown(hud, true, std::string(kWho) + ".hud");
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
}

// Saves the choice and its Speed before asking for the next scene, so both are stored by the time
// that scene is requested.
void VehicleSelection::Select() {
  auto& prefs = engine().prefs();
  // UpgradePlayerStat reads this key to pick the skins. An index that is not owned leaves the
  // earlier choice in place.
  if (owned(arrayIndex)) prefs.setInt(keys::EquipedItem, arrayIndex);
  if (const SelectedModelCharacteristics* c = current())
    prefs.setFloat(keys::Speed, c->Speed);
  else
    engine::logWarning(std::string(kWho) + ".Select: no character at index " + std::to_string(arrayIndex) + "; Speed not saved");
  Next_Scene();
  frontend::playControllerSource(frontend::ControllerSource::Play, kWho);
}

// Goes to the scene after the active one, either directly or through the overlay, as UseLoading
// says. Each branch ends in one load request or one call to the overlay.
void VehicleSelection::Next_Scene() {
  const int next = engine().activeSceneIndex() + 1;
  if (UseLoading == SetLoading::no) return engine().requestLoad(next);
  if (auto* overlay = Loading::instance.get()) return overlay->LoadingScreen(next, kLoadingWait);
  // Without an overlay in the scene the player would be stuck; go straight on.
  engine::logWarning(std::string(kWho) + ".Next_Scene: no Loading overlay in this scene; loading the next scene directly");
  engine().requestLoad(next);
}

void VehicleSelection::Back_Scene() {
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
  engine().requestLoad(engine().activeSceneIndex() - 1);
}

// Asks first; the ad itself is requested in WatchVideo_yes.
void VehicleSelection::WatchVideo() {
  frontend::setShown(PermissionForAd, true, std::string(kWho) + ".PermissionForAd");
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
}

// Hides both the question and the connection notice, whichever is up.
void VehicleSelection::WatchVideo_No() {
  frontend::setShown(PermissionForAd, false, std::string(kWho) + ".PermissionForAd");
  frontend::setShown(CheckInternet, false, std::string(kWho) + ".CheckInternet");
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
}

// Online, it requests the ad and leaves the outcome to the two callbacks; offline, the connection
// notice replaces the question.
void VehicleSelection::WatchVideo_yes() {
  if (engine().device().online()) {
    // The callbacks keep this reference instead of a bare this, so an answer that arrives after
    // the component is gone does nothing.
    engine::Ref<VehicleSelection> self(this);
    // The question gives way to the request's own states at once.
    if (frontend::showRewarded([self] { if (auto* s = self.get()) s->RewardSuccessfull(); },
                               [self] { if (auto* s = self.get()) s->RewardFailed(); }, "", kWho, &object()))
      frontend::setShown(PermissionForAd, false, std::string(kWho) + ".PermissionForAd");
  } else {
    frontend::setShown(CheckInternet, true, std::string(kWho) + ".CheckInternet");
    frontend::setShown(PermissionForAd, false, std::string(kWho) + ".PermissionForAd");
  }
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
}

// Hides the question here too, since WatchVideo_yes can leave it open, then grants the coins.
void VehicleSelection::RewardSuccessfull() {
  frontend::setShown(PermissionForAd, false, std::string(kWho) + ".PermissionForAd");
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
  AdReward();
}

// The balance returned by the save feeds both the cash display and the panel text, so the two
// agree. With RewardedCoins 100 and a returned 350, the panel reads "+100 coins! You now have
// 350."
void VehicleSelection::AdReward() {
  auto& prefs = engine().prefs();
  const int cash = progress::addToSaved(prefs, keys::Cash, RewardedCoins);
  showCash(cash);
  if (auto* t = RewardedText.get())
    t->setText("+" + std::to_string(RewardedCoins) + " coins! You now have " + std::to_string(cash) + ".");
  frontend::setShown(youAreRewarded, true, std::string(kWho) + ".youAreRewarded");
}

// Uses the same panel as the offline case, so a failed ad and a missing connection look alike to
// the player. No coins are touched.
void VehicleSelection::RewardFailed() {
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
  frontend::setShown(CheckInternet, true, std::string(kWho) + ".CheckInternet");
}

// Closes the notice without opening the question again.
void VehicleSelection::Ok_CheckInternet() {
  frontend::playControllerSource(frontend::ControllerSource::Click, kWho);
  frontend::setShown(CheckInternet, false, std::string(kWho) + ".CheckInternet");
}
