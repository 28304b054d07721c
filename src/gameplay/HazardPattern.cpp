#include "gameplay/HazardPattern.h"

#include "base/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

void HazardPattern::onEnable() { apply(); }

// Every frame, so switching the setting in the pause menu's settings shows at once.
void HazardPattern::onFrame() { apply(); }

void HazardPattern::apply() {
  auto* p = Pattern.get();
  if (!p) return;
  const bool on = engine().prefs().getInt(keys::HazardShapes) == 1;
  if (p->activeSelf() != on) p->setActive(on);
}

void HazardPattern::describe(engine::TypeInfo<HazardPattern>& t) { t.field("Pattern", &HazardPattern::Pattern); }
