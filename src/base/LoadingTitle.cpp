/*
 * Swaps the loading overlay's picture for the ad sprite; the online check comes first, so offline
 * a missing title goes unlogged.
 */
#include "base/LoadingTitle.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void base::setLoadingTitle(engine::Engine& engine, const engine::Ref<engine::Image>& title, const engine::Sprite& ad,
                           const std::string& caller) {
  if (!engine.device().online()) return;
  if (auto* t = title.get())
    t->sprite = ad;
  else
    engine::logWarning(caller + ": LoadingTitile is not set in the scene");
}
