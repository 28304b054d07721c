#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace engine {

enum class Reachability { NotReachable, Carrier, LocalNetwork };
const char* reachabilityName(Reachability r);

// The phone or desktop the game runs on: quit, web addresses, network reachability, screen,
// vibration. The desktop runtime installs the real openers; headless runs only trace.
class Device {
 public:
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // A level the last run left cut short (the system killed the app), which the player may take
  // up again: what it is ("level 3"), empty when there is none. The app makes the offer and
  // carries out the request; the menu only shows it and asks.
  void offerResume(std::string what) { resumeOffer_ = std::move(what); }
  const std::string& resumeOffer() const { return resumeOffer_; }
  void requestResume() { resumeRequested_ = !resumeOffer_.empty(); }
  bool resumeRequested() const { return resumeRequested_; }

  // Opens http and https addresses only, never through a shell. False when refused.
  bool openUrl(const std::string& address);
  void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

  Reachability reachability() const { return reach_; }
  void setReachability(Reachability r) { reach_ = r; }
  bool online() const { return reach_ != Reachability::NotReachable; }

  void setKeepScreenOn(bool on) { keepScreenOn_ = on; }
  bool keepScreenOn() const { return keepScreenOn_; }
  Vec2 screenSize() const { return screen_; }
  // Parts of the screen the widgets keep clear of (left, right, top, bottom, in pixels): the
  // phone port sets them from the system; desktop windows have none.
  Vec4 safeAreaInsets() const { return safeArea_; }
  void setSafeAreaInsets(const Vec4& insets) { safeArea_ = insets; }
  void setScreenSize(const Vec2& s) { screen_ = s; }

  // Buzzes the platform's vibrator, when the runtime installed one, and traces it either way.
  void vibrate();
  int vibrations() const { return vibrations_; }
  void setVibrator(std::function<void()> vibrator) { vibrator_ = std::move(vibrator); }

  // A problem report of the session, written into the data folder by the writer the app
  // installs: true with the file's path in `answer`, false with why it could not be.
  bool writeProblemReport(std::string& answer);
  void setProblemReporter(std::function<bool(std::string&)> writer) { reporter_ = std::move(writer); }

  // Observers for the trace (`url`, `vibrate`, `quit`).
  std::function<void(const std::string& kind, const std::string& details)> onEvent;

 private:
  bool quitRequested_ = false;
  std::string resumeOffer_;
  bool resumeRequested_ = false;
  std::function<bool(const std::string&)> opener_;
  std::function<bool(std::string&)> reporter_;
  std::function<void()> vibrator_;
  Reachability reach_ = Reachability::LocalNetwork;
  bool keepScreenOn_ = false;
  Vec2 screen_{1280, 720};
  Vec4 safeArea_{0};
  int vibrations_ = 0;
};

}  // namespace engine
