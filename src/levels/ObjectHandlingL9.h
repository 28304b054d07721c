/*
 * Holds the scene references for level 9's opening, drinking and eating cutscenes and shares them
 * through the static instance. onStart touches none of them: it sets instance, writes the
 * objective and calls barAndMeow. Switching cameras, controls and cats is left to the code that
 * reaches them through instance.
 */
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 9: water first, then food; its opening cutscene is already playing when it starts.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL9 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> StartCutSceneCams;
  engine::Ref<engine::SceneObject> DrinkingCutSceneCams;
  engine::Ref<engine::SceneObject> EatingCutSceneCams;
  engine::Ref<engine::SceneObject> PlayerCams;
  engine::Ref<engine::SceneObject> PlayerControls;
  engine::Ref<engine::SceneObject> PlayerCat;
  engine::Ref<engine::SceneObject> DummyDrinkingCat;
  engine::Ref<engine::SceneObject> DummyEatingCat;
  engine::Ref<engine::SceneObject> FoodIndications;
  // A scene object, not the component class of the same name; inside this class the plain name
  // means this field.
  engine::Ref<engine::SceneObject> FoodTrigger;
  // onStart does not play this one, unlike the handlers of levels 2, 4, 5, 7 and 10, which play
  // their own opening.
  engine::Ref<engine::CutsceneDirector> StartCutScene;
  engine::Ref<engine::CutsceneDirector> DrinkingCutScene;
  engine::Ref<engine::CutsceneDirector> EatingCutScene;
  // Shared by the whole class and set when a handler starts; the latest one to start is the one
  // found here.
  static inline engine::Ref<ObjectHandlingL9> instance;

  void onStart() override;

  static void describe(engine::TypeInfo<ObjectHandlingL9>& t) {
    t.field("StartCutSceneCams", &ObjectHandlingL9::StartCutSceneCams)
        .field("DrinkingCutSceneCams", &ObjectHandlingL9::DrinkingCutSceneCams)
        .field("EatingCutSceneCams", &ObjectHandlingL9::EatingCutSceneCams)
        .field("PlayerCams", &ObjectHandlingL9::PlayerCams)
        .field("PlayerControls", &ObjectHandlingL9::PlayerControls)
        .field("PlayerCat", &ObjectHandlingL9::PlayerCat)
        .field("DummyDrinkingCat", &ObjectHandlingL9::DummyDrinkingCat)
        .field("DummyEatingCat", &ObjectHandlingL9::DummyEatingCat)
        .field("FoodIndications", &ObjectHandlingL9::FoodIndications)
        .field("FoodTrigger", &ObjectHandlingL9::FoodTrigger)
        .field("StartCutScene", &ObjectHandlingL9::StartCutScene)
        .field("DrinkingCutScene", &ObjectHandlingL9::DrinkingCutScene)
        .field("EatingCutScene", &ObjectHandlingL9::EatingCutScene);
  }
};
