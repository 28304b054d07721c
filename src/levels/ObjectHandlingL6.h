/*
 * Holds level 6's scene references for other code to reach through the static instance. onStart
 * uses none of them: it sets instance, writes the two texts and calls barAndMeow. A reference left
 * unset is therefore not reported by onStart itself.
 */
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 6: find the guide robot, then follow it.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL6 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> GuiderRobot;
  engine::Ref<engine::SceneObject> PlayerCat;
  engine::Ref<engine::SceneObject> PlayerControls;
  engine::Ref<engine::SceneObject> PlayerCams;
  engine::Ref<engine::SceneObject> FollowCutSceneCams;
  engine::Ref<engine::CutsceneDirector> FollowCutScene;
  engine::Ref<engine::CutsceneDirector> EndingCutScene;
  engine::Ref<engine::SceneObject> EndingCutSceneCams;
  engine::Ref<engine::SceneObject> DummyCat_of_EndingScene;
  // Set by the first line of onStart, so code that may run earlier has to allow for an empty one,
  // as RatAIController does with its chase trigger.
  static inline engine::Ref<ObjectHandlingL6> instance;

  void onStart() override;

  static void describe(engine::TypeInfo<ObjectHandlingL6>& t) {
    // The strings do not follow the members: renaming a field leaves its registered name as it
    // was.
    t.field("GuiderRobot", &ObjectHandlingL6::GuiderRobot)
        .field("PlayerCat", &ObjectHandlingL6::PlayerCat)
        .field("PlayerControls", &ObjectHandlingL6::PlayerControls)
        .field("PlayerCams", &ObjectHandlingL6::PlayerCams)
        .field("FollowCutSceneCams", &ObjectHandlingL6::FollowCutSceneCams)
        .field("FollowCutScene", &ObjectHandlingL6::FollowCutScene)
        .field("EndingCutScene", &ObjectHandlingL6::EndingCutScene)
        .field("EndingCutSceneCams", &ObjectHandlingL6::EndingCutSceneCams)
        .field("DummyCat_of_EndingScene", &ObjectHandlingL6::DummyCat_of_EndingScene);
  }
};
