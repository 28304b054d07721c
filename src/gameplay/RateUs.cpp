/*
 * Counts the calls of CheckForRateUs and, from the third on, shows the popup at each call until
 * GoToStoreLink saves RateUsDone. The count is static and outlives any one RateUs object, while
 * the flag is kept in the prefs.
 */
#include "gameplay/RateUs.h"

#include "base/PrefKeys.h"
#include "base/StorePage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {
void setPopup(const engine::Ref<engine::SceneObject>& popup, bool shown) {
  if (auto* p = popup.get())
    p->setActive(shown);
  else
    engine::logWarning("RateUs: RateUsPopup is not set in the scene");
}
}  // namespace

void RateUs::onCreate() { instance = this; }

void RateUs::CheckForRateUs() {
  instance = this;
  if (engine().prefs().getInt(keys::RateUsDone) != 0) return;
  RateUsCount += 1;
  if (RateUsCount >= 3) setPopup(RateUsPopup, true);
}

void RateUs::GoToStoreLink() {
  // The same store page as the main menu's rate button.
  const std::string page = base::storePage(engine(), "RateUs.GoToStoreLink");
  if (!engine().device().openUrl(page)) engine::logWarning("RateUs.GoToStoreLink: the device refused \"" + page + "\"");
  engine().prefs().setInt(keys::RateUsDone, 1);
  setPopup(RateUsPopup, false);
}

// Leaves the count and the flag alone, so after a popup is put off the next check shows it again.
void RateUs::NotNow() { setPopup(RateUsPopup, false); }

void RateUs::describe(engine::TypeInfo<RateUs>& t) {
  t.field("RateUsPopup", &RateUs::RateUsPopup)
      .op("CheckForRateUs", &RateUs::CheckForRateUs)
      .op("GoToStoreLink", &RateUs::GoToStoreLink)
      .op("NotNow", &RateUs::NotNow);
}
