/*
 * Ties the front end's behaviour classes to the text names they have in the engine's type
 * registry. The one function keeps no state and only adds to the registry it is given.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/Experience.h"
#include "frontend/Loading.h"
#include "frontend/LoadingBarFill.h"
#include "frontend/MainMenuController.h"
#include "frontend/ModeSelection.h"
#include "frontend/PanelToggle.h"
#include "frontend/ReportProblem.h"
#include "frontend/Splash.h"
#include "frontend/UpgradePlayerStat.h"
#include "frontend/VehicleSelection.h"
#include "frontend/levelManager.h"
#include "frontend/playerStoreManager.h"
#include "frontend/swipe.h"
#include "platform/core/Reflection.h"

void registerFrontendTypes(engine::TypeRegistry& registry) {
  // The string is independent of the C++ class name: renaming a class leaves its registered name
  // alone, while changing a string breaks whatever looks the type up by it.
  registry.add<Splash>("Splash");
  registry.add<LoadingBarFill>("LoadingBarFill");
  registry.add<MainMenuController>("MainMenuController");
  registry.add<Experience>("Experience");
  registry.add<ModeSelection>("ModeSelection");
  registry.add<levelManager>("levelManager");
  registry.add<VehicleSelection>("VehicleSelection");
  registry.add<UpgradePlayerStat>("UpgradePlayerStat");
  registry.add<Loading>("Loading");
  registry.add<playerStoreManager>("playerStoreManager");
  registry.add<swipe>("swipe");
  registry.add<PanelToggle>("PanelToggle");
  registry.add<ReportProblem>("ReportProblem");
}
