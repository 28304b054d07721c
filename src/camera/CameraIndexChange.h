#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

// Cycles through a list of cameras, one visible at a time (C key or changeCamera()).
class CameraIndexChange : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Camera>> cameras;
  int currentCameraIndex = 0;

  void onStart() override;
  void onFrame() override;

  void changeCamera();

  static void describe(engine::TypeInfo<CameraIndexChange>& t);

 private:
  void show(int index, bool visible);
};
