/*
 * Saves the picked mode, moves the highlight to its button and steps to the neighbouring scenes in
 * the build order. SelectMode() switches the play control on, so a scene that starts with it off
 * makes the player choose first; OnPlayBtn() does no check of its own. Escape takes the same path
 * as the back button.
 */
#include "frontend/ModeSelection.h"

#include "base/PrefKeys.h"
#include "frontend/SceneHelpers.h"
#include "frontend/ServiceCalls.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Widgets.h"

namespace {
constexpr const char* kWho = "ModeSelection";
}

void ModeSelection::describe(engine::TypeInfo<ModeSelection>& t) {
  t.field("PlayBtn", &ModeSelection::PlayBtn)
      .field("ModeBtns", &ModeSelection::ModeBtns)
      .op("SelectMode", &ModeSelection::SelectMode)
      .op("OnPlayBtn", &ModeSelection::OnPlayBtn)
      .op("OnBackBtn", &ModeSelection::OnBackBtn);
}

void ModeSelection::onFrame() {
  if (engine().input().key("Escape")) OnBackBtn();
}

void ModeSelection::OnBackBtn() {
  frontend::click(kWho);
  // From position 2 this asks for 1, so a scene has to stand before this one in the build order.
  engine().requestLoad(engine().activeSceneIndex() - 1);
}

void ModeSelection::SelectMode(int SelectNum) {
  // A mode without a button would send the later scenes to containers that do not exist.
  if (SelectNum < 0 || std::size_t(SelectNum) >= ModeBtns.size()) {
    engine::logWarning(std::string(kWho) + ".SelectMode: mode " + std::to_string(SelectNum) + " is not one of the " +
                       std::to_string(ModeBtns.size()) + " mode buttons; ignored");
    return;
  }
  engine().prefs().setInt(keys::SceneNumber, SelectNum);
  // Every highlight goes off before the chosen one goes on, so no earlier choice stays lit. An
  // empty entry is passed over silently, since childAt() returns null for a null object.
  for (auto& b : ModeBtns)
    if (auto* h = frontend::childAt(b.get(), 0, std::string(kWho) + ".ModeBtns")) h->setActive(false);
  if (auto* h = frontend::childAt(ModeBtns[std::size_t(SelectNum)].get(), 0, std::string(kWho) + ".ModeBtns")) h->setActive(true);
  if (auto* play = PlayBtn.get()) {
    if (auto* button = play->getComponent<engine::Button>()) button->interactable = true;
    if (auto* anim = play->getComponent<engine::Animator>()) anim->setEnabled(true);
  } else {
    engine::logWarning(std::string(kWho) + ".SelectMode: PlayBtn is not set; the play control stays as it is");
  }
  frontend::click(kWho);
}

void ModeSelection::OnPlayBtn() {
  frontend::playCue(SoundsLocation::PlayBtnSoun, kWho);
  engine().requestLoad(engine().activeSceneIndex() + 1);
}
