/*
 * Switches cameras by activating and deactivating the objects they sit on. The start hides the
 * rest of the list and shows the first; after that each change hides the current camera before
 * showing the next.
 */
#include "camera/CameraIndexChange.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void CameraIndexChange::show(int index, bool visible) {
  // An index out of range and an empty entry both end as null, so they share one warning and
  // change nothing.
  engine::Camera* cam = index >= 0 && index < int(cameras.size()) ? cameras[std::size_t(index)].get() : nullptr;
  if (!cam) {
    engine::logWarning("CameraIndexChange on " + object().path() + ": no camera at index " + std::to_string(index));
    return;
  }
  cam->object().setActive(visible);
  if (visible) engine::logInfo("Camera with name: " + cam->object().name + ", is now enabled");
}

void CameraIndexChange::onStart() {
  currentCameraIndex = 0;
  for (int i = 1; i < int(cameras.size()); ++i) show(i, false);
  if (!cameras.empty()) show(0, true);
}

void CameraIndexChange::onFrame() {
  if (engine().input().keyPressed("C")) changeCamera();
}

void CameraIndexChange::changeCamera() {
  if (cameras.empty()) {
    engine::logWarning("CameraIndexChange.changeCamera on " + object().path() + ": the camera list is empty");
    return;
  }
  // Advances first and wraps only after hiding the old camera: with three cameras, index 2 becomes
  // 3, camera 2 is hidden, then index 0 is shown.
  currentCameraIndex += 1;
  engine::logInfo("C button has been pressed. Switching to the next camera");
  show(currentCameraIndex - 1, false);
  if (currentCameraIndex >= int(cameras.size())) currentCameraIndex = 0;
  show(currentCameraIndex, true);
}

void CameraIndexChange::describe(engine::TypeInfo<CameraIndexChange>& t) {
  t.field("cameras", &CameraIndexChange::cameras)
      .field("currentCameraIndex", &CameraIndexChange::currentCameraIndex)
      .op("changeCamera", &CameraIndexChange::changeCamera);
}
