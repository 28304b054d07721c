#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/world/CharacterBody.h"

// A patrol drone: now and then picks a random patrol position and flies there or hovers, and
// bounces off towards a point of its escape box when it hits something.
class DroneAI : public engine::Behaviour {
 public:
  float Slip = 10;  // how fast the flight direction turns towards the target, per second
  engine::Vec3 moveDirection{0};
  std::vector<engine::Ref<engine::SceneObject>> PatrolPositions;
  engine::Ref<engine::SceneObject> CatPosition;
  float Speed = 3;
  float AiDelayMax = 10;
  float AiDelayMin = 1;
  engine::Vec3 targetPosition{0};
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  float minPositionX = 200, maxPostionX = 200;
  float minPositionY = 30, maxPostionY = 100;
  float minPositionZ = 200, maxPositionZ = 200;
  static inline engine::Ref<DroneAI> instance;  // the drone the detection volumes drive
  int state = 0;  // 0 fly towards the target, 1 hover
  float timethink = 0;
  engine::Ref<engine::CharacterBody> characterController;

  void onStart() override;
  void onFrame() override;
  void onCollisionBegin(engine::Collider& other) override;

  // A random entry of PatrolPositions, or null when there is none.
  engine::SceneObject* randomPatrolPosition();
  // Moves the drone's body now; without a body nothing moves (logged once).
  void moveBody(const engine::Vec3& displacement);

  static void describe(engine::TypeInfo<DroneAI>& t) {
    t.field("Slip", &DroneAI::Slip)
        .field("PatrolPositions", &DroneAI::PatrolPositions)
        .field("CatPosition", &DroneAI::CatPosition)
        .field("Speed", &DroneAI::Speed)
        .field("AiDelayMax", &DroneAI::AiDelayMax)
        .field("AiDelayMin", &DroneAI::AiDelayMin)
        .field("targetPosition", &DroneAI::targetPosition)
        .field("RunPose", &DroneAI::RunPose)
        .field("IdlePose", &DroneAI::IdlePose)
        .field("minPositionX", &DroneAI::minPositionX)
        .field("maxPostionX", &DroneAI::maxPostionX)
        .field("minPositionY", &DroneAI::minPositionY)
        .field("maxPostionY", &DroneAI::maxPostionY)
        .field("minPositionZ", &DroneAI::minPositionZ)
        .field("maxPositionZ", &DroneAI::maxPositionZ);
  }

 private:
  bool loggedNoBody_ = false;
};
