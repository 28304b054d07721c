// The saved preferences file: any bytes open without a crash, and a store that says it saved
// gives the saved values back when opened again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/prefs/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto dir = fuzz::freshDir("data");
  fuzz::writeFile(dir / "prefs.db", data, size);
  bool saved = false;
  {
    auto store = engine::PrefsStore::open(dir, nullptr);
    (void)store->list();
    store->setInt("Level_Number", 7);
    store->setFloat("Speed", 2.5f);
    store->commit();
    saved = store->isPersistent() && !store->isReadOnly() && !store->hasUnsavedChanges();
  }
  if (saved) {
    auto again = engine::PrefsStore::open(dir, nullptr);
    if (again->getInt("Level_Number") != 7 || again->getFloat("Speed") != 2.5f)
      fuzz::fault("a committed value did not come back after reopening");
  }
  return 0;
}
