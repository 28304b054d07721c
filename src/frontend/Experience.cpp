/*
 * Shows a consent panel at most once, guarded by a saved value and by a marker object that lasts
 * for the run. Both answers just hide the panel, and LearnHow opens the policy page while leaving
 * it up.
 */
#include "frontend/Experience.h"

#include "base/PrefKeys.h"
#include "frontend/FrontendSettings.h"
#include "frontend/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

void Experience::describe(engine::TypeInfo<Experience>& t) {
  t.field("panel", &Experience::panel)
      .op("I_Agree", &Experience::I_Agree)
      .op("Not_Agree", &Experience::Not_Agree)
      .op("LearnHow", &Experience::LearnHow);
}

namespace {
constexpr const char* kRunMarker = "Experience.IsOnce";
}

// The state is the marker's existence, not a member, so another Experience started later in the
// run sees it too.
bool Experience::IsOnce(engine::Engine& e) { return e.findObject(std::string("/") + kRunMarker) != nullptr; }

void Experience::onStart() {
  // Either guard is enough: the marker covers this run, the saved value covers later ones.
  if (IsOnce(engine()) || engine().prefs().getInt(keys::Consent) != 0) return;
  frontend::setShown(panel, true, "Experience.panel");
  engine().createObject(kRunMarker)->markPersistent();
  // Written before the player answers: the panel is shown once per installation.
  engine().prefs().setInt(keys::Consent, 1);
}

void Experience::I_Agree() { frontend::setShown(panel, false, "Experience.panel"); }

void Experience::Not_Agree() { frontend::setShown(panel, false, "Experience.panel"); }

void Experience::LearnHow() {
  const FrontendSettings s = FrontendSettings::loadOrLog(engine(), "Experience.LearnHow");
  if (!engine().device().openUrl(s.secondPrivacyPolicyUrl))
    engine::logWarning("Experience.LearnHow: the device refused \"" + s.secondPrivacyPolicyUrl + "\"");
}
