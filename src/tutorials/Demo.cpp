/*
 * Walks through a list of scene objects, one per OnDemo call, and stores a preference at the end
 * so that onStart doesn't begin the demo again.
 */
#include "tutorials/Demo.h"

#include "base/PrefKeys.h"
#include "frontend/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

void Demo::describe(engine::TypeInfo<Demo>& t) {
  t.field("DemoList", &Demo::DemoList).field("DemoNum", &Demo::DemoNum).field("DemoObj", &Demo::DemoObj).op("OnDemo", &Demo::OnDemo);
}

void Demo::onStart() {
  if (engine().prefs().getInt(keys::Demo) != 0) return;
  frontend::setShown(DemoObj, true, "Demo.DemoObj");
  invoke("OnDemo", 1);
}

void Demo::OnDemo() {
  const int steps = int(DemoList.size());
  // With three steps, calls one to three show indexes 0 to 2 and the fourth closes the demo. An
  // empty list closes on the first call.
  if (DemoNum == steps) {
    cancelInvokes();
    frontend::setShown(DemoObj, false, "Demo.DemoObj");
    engine().prefs().setInt(keys::Demo, 1);
  }
  if (DemoNum < steps) {
    for (auto& s : DemoList)
      if (auto* o = s.get()) o->setActive(false);
    frontend::setShown(DemoList[std::size_t(DemoNum)], true, "Demo.DemoList");
    ++DemoNum;
  }
}
