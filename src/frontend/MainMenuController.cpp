/*
 * Runs the main menu's panels and routes its buttons to preferences, sounds, ads, analytics and
 * scene loads. onCreate() settles which object is the live instance, onStart() sets the menu up,
 * and the operations named in describe() change it from there. They share isback and Isprivacy:
 * while either is set, neither Escape nor OnExit() opens the exit panel. Panels and the MainMenu
 * group are switched separately, so an operation that closes a panel also has to bring the group
 * back.
 */
#include "frontend/MainMenuController.h"

#include "base/PrefKeys.h"
#include "base/StorePage.h"
#include "frontend/FrontendSettings.h"
#include "frontend/SceneHelpers.h"
#include "frontend/ServiceCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {
constexpr const char* kWho = "MainMenuController";
}

void MainMenuController::describe(engine::TypeInfo<MainMenuController>& t) {
  t.field("ExitPanel", &MainMenuController::ExitPanel)
      .field("PrivacyPanel", &MainMenuController::PrivacyPanel)
      .field("SettingsPanel", &MainMenuController::SettingsPanel)
      .field("MainMenu", &MainMenuController::MainMenu)
      .field("WindHowlingSound", &MainMenuController::WindHowlingSound)
      .op("OnExit", &MainMenuController::OnExit)
      .op("ExitYes", &MainMenuController::ExitYes)
      .op("ExitNo", &MainMenuController::ExitNo)
      .op("mainToPrivacyNext", &MainMenuController::mainToPrivacyNext)
      .op("PolicyAccept", &MainMenuController::PolicyAccept)
      .op("PolicyDecline", &MainMenuController::PolicyDecline)
      .op("PrivacyToMainBack", &MainMenuController::PrivacyToMainBack)
      .op("OpenPrivacyUrl", &MainMenuController::OpenPrivacyUrl)
      .op("MainToSettings", &MainMenuController::MainToSettings)
      .op("Settongs_ok", &MainMenuController::Settongs_ok)
      .op("PlayBtn", &MainMenuController::PlayBtn)
      .field("ContinueButton", &MainMenuController::ContinueButton)
      .field("ContinueDetail", &MainMenuController::ContinueDetail)
      .field("PlayButton", &MainMenuController::PlayButton)
      .field("ContinueShift", &MainMenuController::ContinueShift)
      .op("ContinueBtn", &MainMenuController::ContinueBtn)
      .field("Notice", &MainMenuController::Notice)
      .field("NoticeText", &MainMenuController::NoticeText)
      .field("NoticeSeconds", &MainMenuController::NoticeSeconds)
      .op("RateUs", &MainMenuController::RateUs)
      .op("MoreGames", &MainMenuController::MoreGames)
      .op("buttonClick", &MainMenuController::buttonClick);
}

void MainMenuController::onCreate() {
  // Done before the duplicate check, so even an object about to be destroyed puts the scale back
  // to 1.
  engine().time().setTimeScale(1);
  if (auto* other = instance.get(); other && other != this) {
    // onStart() and onFrame() test this flag, so a duplicate that still gets a callback after
    // destroy() touches neither the menu nor the preferences.
    duplicate_ = true;
    object().destroy();
    return;
  }
  instance = engine::Ref<MainMenuController>(this);
}

void MainMenuController::onStart() {
  if (duplicate_) return;
  auto& prefs = engine().prefs();
  if (auto* wind = WindHowlingSound.get()) wind->Play();
  showMenu(true);
  offerContinue();
  // The sound controller makes the same check; whichever starts first writes the defaults.
  if (prefs.getInt(keys::FirstTime) == 0) {
    // Written only while FirstTime is 0. The last line of the block sets it to 1, so later starts
    // keep whatever the player has chosen since.
    prefs.setInt(keys::Music, 1);
    prefs.setInt(keys::Sound, 1);
    prefs.setInt(keys::Vibration, 1);
    prefs.setInt(keys::FirstTime, 1);
  }
  // Any other value leaves the panel as the scene has it.
  if (const int privacy = prefs.getInt(keys::Privacy); privacy == 0)
    frontend::setShown(PrivacyPanel, true, std::string(kWho) + ".PrivacyPanel");
  else if (privacy == 1)
    frontend::setShown(PrivacyPanel, false, std::string(kWho) + ".PrivacyPanel");
  engine().device().setKeepScreenOn(true);
  frontend::playCue(SoundsLocation::MainMenu, kWho);
  frontend::showBanner(kWho);
  frontend::hideMrec(kWho);
  prefs.setInt(keys::ShowAdOnGameplay, 1);
  frontend::reportCustomEvent("MainMenu", kWho);
}

void MainMenuController::onFrame() {
  if (duplicate_) return;
  // Unlike OnExit(), this leaves the menu group visible behind the exit panel. Once isback is set,
  // Escape does nothing more here until ExitNo() clears it.
  if (engine().input().key("Escape") && !isback && !Isprivacy) {
    frontend::setShown(ExitPanel, true, std::string(kWho) + ".ExitPanel");
    isback = true;
  }
}

void MainMenuController::showMenu(bool shown) {
  for (auto& o : MainMenu) frontend::setShown(o, shown, std::string(kWho) + ".MainMenu");
}

void MainMenuController::click() { frontend::click(kWho); }

void MainMenuController::OnExit() {
  // When either flag is already set, the press changes nothing and just makes the click sound.
  if (!isback && !Isprivacy) {
    frontend::setShown(ExitPanel, true, std::string(kWho) + ".ExitPanel");
    showMenu(false);
    isback = true;
  }
  click();
}

void MainMenuController::ExitYes() {
  click();
  engine().device().requestQuit();
}

void MainMenuController::ExitNo() {
  frontend::setShown(ExitPanel, false, std::string(kWho) + ".ExitPanel");
  isback = false;
  click();
  showMenu(true);
}

void MainMenuController::mainToPrivacyNext() {
  click();
  frontend::setShown(PrivacyPanel, true, std::string(kWho) + ".PrivacyPanel");
  // Set only here, so a privacy panel that onStart() opened by itself does not hold back the exit
  // panel.
  Isprivacy = true;
  showMenu(false);
}

void MainMenuController::PolicyAccept() {
  // onStart() reads this value at the next start of the menu and keeps the panel hidden when it is
  // 1.
  engine().prefs().setInt(keys::Privacy, 1);
  frontend::setShown(PrivacyPanel, false, std::string(kWho) + ".PrivacyPanel");
  Isprivacy = false;
  click();
  showMenu(true);
}

void MainMenuController::OpenPrivacyUrl() {
  click();
  showMenu(true);
  const FrontendSettings s = FrontendSettings::loadOrLog(engine(), std::string(kWho) + ".OpenPrivacyUrl");
  // If the settings could not be read, the address is empty and the attempt ends in this warning;
  // the steps below run either way.
  if (!engine().device().openUrl(s.privacyPolicyUrl))
    engine::logWarning(std::string(kWho) + ".OpenPrivacyUrl: the device refused \"" + s.privacyPolicyUrl + "\"");
  // Stored whether or not the page opened, so using the link has the same lasting effect as
  // PolicyAccept().
  engine().prefs().setInt(keys::Privacy, 1);
  frontend::setShown(PrivacyPanel, false, std::string(kWho) + ".PrivacyPanel");
  Isprivacy = false;
}

// Leaves keys::Privacy as it was, so while that is still 0 the panel comes back at the next start
// of the menu. PolicyDecline() closes the panel through here too.
void MainMenuController::PrivacyToMainBack() {
  click();
  showMenu(true);
  frontend::setShown(PrivacyPanel, false, std::string(kWho) + ".PrivacyPanel");
  Isprivacy = false;
}

void MainMenuController::PolicyDecline() {
  PrivacyToMainBack();
  click();
  showMenu(true);
}

void MainMenuController::MainToSettings() {
  click();
  // The sound controller opens the panel, not this class's SettingsPanel reference; with no live
  // controller the press only leaves a log line.
  frontend::openSettingsPanel(kWho);
}

void MainMenuController::Settongs_ok() {
  showMenu(true);
  frontend::setShown(SettingsPanel, false, std::string(kWho) + ".SettingsPanel");
  Isprivacy = false;
  click();
}

void MainMenuController::PlayBtn() {
  showMenu(false);
  frontend::playCue(SoundsLocation::PlayBtnSoun, kWho);
  // The target is relative to this scene's build position: from position 0 it asks for 1.
  // Reordering the build list therefore changes where Play leads.
  engine().requestLoad(engine().activeSceneIndex() + 1);
  frontend::reportPlayButton(kWho);
}

void MainMenuController::offerContinue() {
  const std::string& offer = engine().device().resumeOffer();
  if (offer.empty()) return;  // the scene has Continue hidden and Play alone in its row
  frontend::setShown(ContinueButton, true, std::string(kWho) + ".ContinueButton");
  if (auto* t = ContinueDetail.get()) t->setText(offer);
  // The shift is added to the current x, so this must run once per scene start, as onStart() does.
  // With the default 250, a widget at x 0 moves to 250, and a second call would take it to 500.
  if (auto* play = PlayButton.get())
    for (auto* w : play->getComponents<engine::Widget>()) w->anchoredPosition.x += ContinueShift;
}

void MainMenuController::ContinueBtn() {
  // Asked again at the press, because the button may still be visible when the offer is gone. In
  // that case the button is hidden and the menu stays up.
  if (engine().device().resumeOffer().empty()) {
    engine::logWarning(std::string(kWho) + ".ContinueBtn: no level is waiting to be continued");
    frontend::setShown(ContinueButton, false, std::string(kWho) + ".ContinueButton");
    return;
  }
  showMenu(false);
  frontend::playCue(SoundsLocation::PlayBtnSoun, kWho);
  // The app takes it from here: the level is played again to where it stopped.
  engine().device().requestResume();
}

void MainMenuController::RateUs() {
  click();
  const std::string page = base::storePage(engine(), std::string(kWho) + ".RateUs");
  if (engine().device().openUrl(page)) {
    notify("Opening the store page. Thank you for rating!");
  } else {
    engine::logWarning(std::string(kWho) + ".RateUs: the device refused \"" + page + "\"");
    notify("The store page could not be opened.");
  }
  // Reported for each press, whether or not the store page opened.
  frontend::reportRateButton(kWho);
}

void MainMenuController::MoreGames() {
  click();
  notify("More cat adventures are on their way. Stay tuned!");
}

void MainMenuController::notify(const std::string& line) {
  if (auto* t = NoticeText.get()) t->setText(line);
  frontend::setShown(Notice, true, std::string(kWho) + ".Notice");
  // A newer notice keeps its own time; the older one's timer lets it be.
  startSequence(hideNoticeLater(++notices_));
}

// Real time: the menu runs at scale 1, but a notice should not outstay a pause either.
engine::Sequence MainMenuController::hideNoticeLater(std::uint64_t shown) {
  co_await engine::waitReal(NoticeSeconds);
  // With NoticeSeconds 3, say notice 1 appears at 0 s and notice 2 at 2 s. At 3 s the first timer
  // holds 1 while notices_ is 2, so it does nothing; at 5 s the second timer holds 2, matches and
  // hides the notice.
  if (shown == notices_) frontend::setShown(Notice, false, std::string(kWho) + ".Notice");
}

void MainMenuController::buttonClick() { click(); }
