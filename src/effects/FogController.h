#pragma once
#include <vector>

#include "effects/EnvironmentType.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Sets up a level's look and music when the scene starts: linear distance fog, the scenery
// root of its environment, and the background music as the saved "Music" setting says.
class FogController : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> BGM;
  engine::AudioClipAsset SuggestedBgm;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
  EnvironmentType environment = EnvironmentType::City;
  std::vector<engine::Ref<engine::SceneObject>> Env_;  // one scenery root per environment, in order

  void onStart() override;

  static void describe(engine::TypeInfo<FogController>& t);
};
