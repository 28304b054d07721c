#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 2: opens with the cutscene of the cat alone in the city, then sends it to find water.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL2 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PlayerControls;
  engine::Ref<engine::SceneObject> PlayerCat;
  engine::Ref<engine::SceneObject> PlayerCams;
  engine::Ref<engine::SceneObject> DummyCat;
  engine::Ref<engine::SceneObject> DummyCat2;
  engine::Ref<engine::SceneObject> DrinkingSceneCams;
  engine::Ref<engine::SceneObject> StartSceneCams;
  engine::Ref<engine::CutsceneDirector> EndingCutScene;
  engine::Ref<engine::CutsceneDirector> StartCutScene;
  engine::Ref<engine::AudioSource> SoundToPlayOnLevelStart;
  static inline engine::Ref<ObjectHandlingL2> instance;

  void onStart() override;
  // 20 s into the level the cat makes a sound of its own; the scene starts it by name.
  engine::Sequence PlayCatSound();
  void StartPlayCatSound() { startSequence(PlayCatSound()); }

  static void describe(engine::TypeInfo<ObjectHandlingL2>& t) {
    t.field("PlayerControls", &ObjectHandlingL2::PlayerControls)
        .field("PlayerCat", &ObjectHandlingL2::PlayerCat)
        .field("PlayerCams", &ObjectHandlingL2::PlayerCams)
        .field("DummyCat", &ObjectHandlingL2::DummyCat)
        .field("DummyCat2", &ObjectHandlingL2::DummyCat2)
        .field("DrinkingSceneCams", &ObjectHandlingL2::DrinkingSceneCams)
        .field("StartSceneCams", &ObjectHandlingL2::StartSceneCams)
        .field("EndingCutScene", &ObjectHandlingL2::EndingCutScene)
        .field("StartCutScene", &ObjectHandlingL2::StartCutScene)
        .field("SoundToPlayOnLevelStart", &ObjectHandlingL2::SoundToPlayOnLevelStart)
        .op("PlayCatSound", &ObjectHandlingL2::StartPlayCatSound);
  }
};
