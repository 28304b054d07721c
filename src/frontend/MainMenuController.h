#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// The main menu: first-run settings defaults, the privacy panel and its consent, the exit
// confirmation, the settings button, play, and the store link.
class MainMenuController : public engine::Behaviour {
 public:
  static inline engine::Ref<MainMenuController> instance;

  engine::Ref<engine::SceneObject> ExitPanel;
  engine::Ref<engine::SceneObject> PrivacyPanel;
  engine::Ref<engine::SceneObject> SettingsPanel;
  std::vector<engine::Ref<engine::SceneObject>> MainMenu;  // shown and hidden together
  bool isback = false;     // the exit confirmation is open
  bool Isprivacy = false;  // the privacy panel was opened from the menu
  engine::Ref<engine::AudioSource> WindHowlingSound;
  // A short line over the menu that answers a button whose effect is elsewhere (a page that
  // opens in the browser or the store), shown for NoticeSeconds of real time.
  engine::Ref<engine::SceneObject> Notice;
  engine::Ref<engine::Text> NoticeText;
  float NoticeSeconds = 3;
  // Continue takes up a level the system cut short (the app offers it); while it is offered it
  // shares Play's row, each moved ContinueShift to its side.
  engine::Ref<engine::SceneObject> ContinueButton;
  engine::Ref<engine::Text> ContinueDetail;
  engine::Ref<engine::SceneObject> PlayButton;
  float ContinueShift = 250;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void OnExit();
  void ExitYes();
  void ExitNo();
  void mainToPrivacyNext();
  void PolicyAccept();
  void PolicyDecline();
  void PrivacyToMainBack();
  void OpenPrivacyUrl();
  void MainToSettings();
  void Settongs_ok();
  void PlayBtn();
  void ContinueBtn();
  void RateUs();
  void MoreGames();
  void buttonClick();

  static void describe(engine::TypeInfo<MainMenuController>& t);

 private:
  void showMenu(bool shown);
  void offerContinue();
  void click();
  void notify(const std::string& line);
  engine::Sequence hideNoticeLater(std::uint64_t shown);
  std::uint64_t notices_ = 0;
  bool duplicate_ = false;
};
