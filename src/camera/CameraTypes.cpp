/*
 * Hands the behaviours of this folder to the type registry, each under a string equal to its class
 * name.
 */
#include "camera/CameraTypes.h"

#include "camera/CameraController.h"
#include "camera/CameraIndexChange.h"
#include "camera/HingeJointConnection.h"
#include "camera/IKControl.h"
#include "camera/LocationMarker.h"
#include "camera/LookCamera.h"
#include "camera/SmoothFollowCamera.h"
#include "camera/SmoothLookAt.h"
#include "camera/TouchControl.h"
#include "platform/core/Reflection.h"

// A new behaviour here needs its own line. PlayerState and IKPointsClass are absent because they
// are values held by IKControl, not behaviours.
void registerCameraTypes(engine::TypeRegistry& registry) {
  registry.add<CameraController>("CameraController");
  registry.add<SmoothFollowCamera>("SmoothFollowCamera");
  registry.add<LookCamera>("LookCamera");
  registry.add<CameraIndexChange>("CameraIndexChange");
  registry.add<SmoothLookAt>("SmoothLookAt");
  registry.add<TouchControl>("TouchControl");
  registry.add<LocationMarker>("LocationMarker");
  registry.add<IKControl>("IKControl");
  registry.add<HingeJointConnection>("HingeJointConnection");
}
