/*
 * Keeps four tag strings on a scene object and publishes that object through a static reference,
 * which is set when the holder starts.
 */
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"

// Holder of tag names, reached through `instance` (the holder that started last).
class TagManager : public engine::Behaviour {
 public:
  static inline engine::Ref<TagManager> instance;
  // These initialisers are defaults; describe registers each string as a field under the same
  // name.
  std::string Player = "Player";
  std::string PlayerCollider = "PlayerCollider";
  std::string Park = "Park";
  std::string GameOver = "GameOver";

  void onStart() override { instance = this; }

  static void describe(engine::TypeInfo<TagManager>& t) {
    t.field("Player", &TagManager::Player)
        .field("PlayerCollider", &TagManager::PlayerCollider)
        .field("Park", &TagManager::Park)
        .field("GameOver", &TagManager::GameOver);
  }
};
