/*
 * Shows an overlay, waits, then asks the engine for another scene. onStart() publishes the object
 * through the static instance, and LoadingScreen() hands the work to the leave() coroutine, which
 * carries on across frames.
 */
#include "frontend/Loading.h"

#include "frontend/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void Loading::describe(engine::TypeInfo<Loading>& t) {
  t.field("LoadingObj", &Loading::LoadingObj).field("LoadingTitile", &Loading::LoadingTitile).field("LoadingAd", &Loading::LoadingAd);
  t.op("LoadingScreen", &Loading::LoadingScreen);
}

void Loading::onStart() { instance = engine::Ref<Loading>(this); }

void Loading::LoadingScreen(int SceneNum, float TimeToLoad) { startSequence(leave(SceneNum, TimeToLoad)); }

engine::Sequence Loading::leave(int sceneNum, float timeToLoad) {
  frontend::setShown(LoadingObj, true, "Loading.LoadingObj");
  if (engine().device().online()) {
    if (auto* title = LoadingTitile.get()) {
      title->sprite = LoadingAd;
      title->setNativeSize();
    } else {
      engine::logWarning("Loading.LoadingScreen: LoadingTitile is not set");
    }
  }
  // The two waits add up: a TimeToLoad of 3 requests the scene after 5 seconds.
  co_await engine::wait(2);
  co_await engine::wait(timeToLoad);
  engine().requestLoad(sceneNum);
}
