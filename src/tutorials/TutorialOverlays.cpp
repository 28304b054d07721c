/*
 * Shows a tutorial overlay while its pref is 0, and a timed sequence then stores 1 and hides it.
 * The subclasses supply only the pref key and the name used in the labels.
 */
#include "tutorials/TutorialOverlays.h"

#include "base/PrefKeys.h"
#include "frontend/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace {
constexpr double kShownFor = 10;  // seconds
}

const char* CarTutorial::key() const { return keys::CarTutorial; }
const char* RobotTutorial::key() const { return keys::RoboTutorial; }

void OneTimeOverlay::onStart() {
  const int shown = engine().prefs().getInt(key());
  // A value other than 0 or 1 leaves the overlay as it stands.
  if (shown == 0) {
    frontend::setShown(Tutorial, true, std::string(who()) + ".Tutorial");
    startSequence(showForAWhile());
  } else if (shown == 1) {
    frontend::setShown(Tutorial, false, std::string(who()) + ".Tutorial");
  }
}

engine::Sequence OneTimeOverlay::showForAWhile() {
  co_await engine::wait(kShownFor);
  engine().prefs().setInt(key(), 1);
  frontend::setShown(Tutorial, false, std::string(who()) + ".Tutorial");
}
