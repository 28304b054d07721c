/*
 * Reads the application identity again on each call; a load error is logged, but the page is still
 * returned.
 */
#include "base/StorePage.h"

#include "platform/core/AppIdentity.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

std::string base::storePage(engine::Engine& engine, const std::string& caller) {
  std::string error;
  const engine::AppIdentity id = engine::AppIdentity::load(engine.assets(), error);
  if (!error.empty()) engine::logError(caller + ": " + error);
  return id.storePage();
}
