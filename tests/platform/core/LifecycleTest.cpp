// Life-cycle order across activation, deactivation, destroy and scene load.
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using testing_support::Recorder;
using testing_support::TestEngine;
using Log = std::vector<std::string>;

TEST(Lifecycle, ActivationDeactivationAndDestroy) {
  TestEngine t;
  auto* a = t.engine.createObject("A");
  t.recorder(a, "a");
  EXPECT_EQ(t.log, (Log{"a:create", "a:enable"}));  // live object: hooks run as the component is added
  t.frames(1);
  EXPECT_EQ(t.log, (Log{"a:create", "a:enable", "a:start", "a:frame"}));

  t.log.clear();
  a->setActive(false);
  t.frames(1);
  a->setActive(true);
  t.frames(1);
  // Re-activation enables again but neither creates nor starts twice.
  EXPECT_EQ(t.log, (Log{"a:disable", "a:enable", "a:frame"}));

  t.log.clear();
  a->destroy();
  EXPECT_EQ(t.log, Log{});  // deferred to the end of the frame
  t.frames(1);
  EXPECT_EQ(t.log, (Log{"a:disable", "a:destroy"}));  // no frame hook for a doomed object
}

TEST(Lifecycle, ChildDeactivatedWithParentAndInactiveChildIsNotCreated) {
  TestEngine t;
  auto* parent = t.engine.createObject("P");
  auto* child = t.engine.createObject("C", parent);
  child->setActive(false);
  t.recorder(child, "c");
  t.frames(1);
  EXPECT_EQ(t.log, Log{});
  child->setActive(true);
  t.frames(1);
  parent->setActive(false);
  EXPECT_EQ(t.log, (Log{"c:create", "c:enable", "c:start", "c:frame", "c:disable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST(Lifecycle, BehaviourActivatedByAnotherStartStartsAfterIt) {
  TestEngine t;
  // The level is created first (lower order) but inactive; the controller activates it.
  auto* level = t.engine.createObject("Level");
  level->setActive(false);
  t.recorder(level, "level");
  auto* ctrl = t.recorder(t.engine.createObject("Controller"), "ctrl");
  ctrl->onStartDo = [level](Recorder&) { level->setActive(true); };
  t.frames(1);
  EXPECT_EQ(t.log, (Log{"ctrl:create", "ctrl:enable", "ctrl:start", "level:create", "level:enable", "level:start",
                        "level:frame", "ctrl:frame"}));
}

TEST(Lifecycle, SceneLoadNotifiesBeforeTheNewScenesStart) {
  TestEngine t(testing_support::testDataDir() + "/lifecycle");
  std::string err;
  ASSERT_TRUE(t.engine.loadBuildOrder(err)) << err;
  ASSERT_TRUE(t.engine.loadSceneNow("One", err)) << err;
  auto* keeperObj = t.engine.findObject("/Keeper");
  ASSERT_NE(keeperObj, nullptr);
  auto* keeper = keeperObj->getComponent<Recorder>();
  keeperObj->markPersistent();
  t.engine.subscribeSceneLoaded(keeper);
  for (auto* r : {keeper, t.engine.findObject("/Old")->getComponent<Recorder>()}) r->log = &t.log;
  t.frames(1);
  t.log.clear();

  // The first request of a frame wins; "Second" is an alias of "Two".
  t.engine.requestLoad("Second");
  t.engine.requestLoad("One");
  t.engine.frame(1.0 / 60);  // the load runs at the end of this frame
  auto* fresh = t.engine.findObject("/New");
  ASSERT_NE(fresh, nullptr) << "the first request (Two) should have won";
  EXPECT_EQ(t.engine.activeSceneName(), "Two");
  EXPECT_EQ(t.engine.findObject("/Old"), nullptr);
  EXPECT_EQ(t.log, (Log{"keeper:frame", "old:frame", "old:disable", "old:destroy", "keeper:loaded Two"}));
  EXPECT_FALSE(fresh->getComponent<Recorder>()->started()) << "starts come after the notification";
  EXPECT_EQ(t.engine.findObject("/Keeper")->getComponent<Recorder>(), keeper);
}

TEST(Lifecycle, PrefabReferencesResolveUnderTheInstance) {
  TestEngine t(testing_support::testDataDir() + "/lifecycle");
  std::string err;
  ASSERT_TRUE(t.engine.loadBuildOrder(err)) << err;
  ASSERT_TRUE(t.engine.loadSceneNow("Two", err)) << err;
  auto* pair = t.engine.findObject("/New/PairCopy");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->localPosition(), engine::Vec3(1, 2, 3));
  auto* linker = pair->getComponent<testing_support::Linker>();
  ASSERT_NE(linker, nullptr);
  EXPECT_EQ(linker->target.get(), pair->child(1));
  EXPECT_EQ(linker->other.get(), pair->child(1)->getComponent<Recorder>());
  EXPECT_EQ(t.engine.findObjectsWithTag("Face"), std::vector<engine::SceneObject*>{pair});
  pair->setActive(false);
  EXPECT_TRUE(t.engine.findObjectsWithTag("Face").empty()) << "only active objects are found by tag";
}

TEST(Lifecycle, RefReadsEmptyOnceItsObjectIsDestroyed) {
  TestEngine t;
  auto* o = t.engine.createObject("O");
  auto* r = t.recorder(o, "o");
  engine::Ref<engine::SceneObject> objRef(o);
  engine::Ref<Recorder> compRef(r);
  engine::Ref<engine::Behaviour> baseRef = compRef;
  o->destroy();
  EXPECT_TRUE(objRef && compRef) << "still there until the end of the frame";
  t.frames(1);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(compRef.get(), nullptr);
}

TEST(Lifecycle, ChildLiftedToTheRootDuringCreationDoesNotHideItsSibling) {
  // A persistent controller on a child moves itself to the root in onCreate; the next child
  // of the same parent must still be created.
  class Lifter : public engine::Behaviour {
   public:
    void onCreate() override { object().markPersistent(); }
  };
  TestEngine t;
  auto* parent = t.engine.createObject("Prefab");
  parent->setActive(false);
  auto* first = t.engine.createObject("First", parent);
  first->addComponent<Lifter>();
  auto* second = t.engine.createObject("Second", parent);
  t.recorder(second, "second");
  parent->setActive(true);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_TRUE(first->persistent());
  EXPECT_EQ(t.log, (Log{"second:create", "second:enable"}));
}
