#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

// Keeps a marker on the gameplay HUD that points at this destination and shows its distance in
// metres: stuck to the screen edges, flipped to the other side when the destination is behind
// the camera, hidden within 5 m.
class LocationMarker : public engine::Behaviour {
 public:
  static constexpr float kHideWithin = 5;  // metres
  engine::PrefabAsset mapPrefab;           // an image on its root, a text on its first child
  engine::Ref<engine::Image> img;
  engine::Ref<engine::SceneObject> targets;  // the main camera's object, once shown
  engine::Ref<engine::Text> Meter;
  engine::Vec3 offSet{0};  // screen offset in pixels; x and y are used

  struct Bounds {
    float minX, maxX, minY, maxY;
  };
  // The band the marker stays in, for an image of w x h and a screen of W x H pixels. The top
  // bound keeps the horizontal margin, as the HUD was laid out with it.
  static Bounds boundsFor(float w, float h, float W, float H);

  void onEnable() override { OnSet(); }
  void onStart() override;
  void onPhysicsStep() override;
  void onDisable() override { hideMarker(); }
  void onDestroy() override { hideMarker(); }

  void OnSet();

  static void describe(engine::TypeInfo<LocationMarker>& t);

 private:
  void hideMarker();
  void showParts(bool visible);
};
