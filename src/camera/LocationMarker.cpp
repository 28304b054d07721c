/*
 * Creates the marker under the HUD at start, then re-places it on each physics step. The
 * destination is projected to screen pixels, shifted by the offset, flipped if behind the camera,
 * held inside a band, and converted to canvas units last. The marker is not a child of the
 * destination, so disabling or destroying this behaviour has to hide it explicitly.
 */
#include "camera/LocationMarker.h"

#include <algorithm>
#include <string>

#include "gameplay/gameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// Widgets are laid out on the 1920x1080 reference canvas stretched over the screen: a screen
// pixel maps to a canvas point by the ratio of the two sizes on each axis.
Vec2 canvasPerScreenPixel(const Vec2& screen) {
  // A screen 960 pixels wide gives 1920 / 960 = 2 canvas units per pixel; a zero size falls back
  // to 1 instead of dividing by zero.
  return Vec2(screen.x > 0 ? engine::UiHits::kReferenceWidth / screen.x : 1.0f,
              screen.y > 0 ? engine::UiHits::kReferenceHeight / screen.y : 1.0f);
}
}  // namespace

// For a 50x40 image on a 1920x1080 screen, x stays within 100 to 1820 and y within 20 to 1050.
LocationMarker::Bounds LocationMarker::boundsFor(float w, float h, float W, float H) {
  Bounds b{};
  b.minX = (w + 150) * 0.5f;
  b.maxX = W - b.minX;
  b.minY = h * 0.5f;
  b.maxY = (H + 70) - b.minX;
  return b;
}

void LocationMarker::onStart() {
  gameManager* gm = gameManager::instance.get();
  engine::SceneObject* hud = gm ? gm->hud.get() : nullptr;
  if (!hud) {
    engine::logWarning("LocationMarker on " + object().path() + ": no gameManager HUD to hold the marker; no marker shown");
    return;
  }
  if (!mapPrefab.valid()) {
    engine::logWarning("LocationMarker on " + object().path() + ": no mapPrefab set; no marker shown");
    return;
  }
  engine::SceneObject* marker = engine().instantiate(mapPrefab, hud);
  if (!marker) {
    engine::logWarning("LocationMarker on " + object().path() + ": could not create \"" + mapPrefab.path + "\"");
    return;
  }
  img = marker->getComponent<engine::Image>();
  engine::SceneObject* first = marker->child(0);
  Meter = first ? first->getComponent<engine::Text>() : nullptr;
  // An earlier call from onEnable finds no widgets and does nothing, so the marker is shown from
  // here once they exist.
  OnSet();
}

void LocationMarker::showParts(bool visible) {
  if (auto* i = img.get()) i->object().setActive(visible);
  if (auto* m = Meter.get()) m->object().setActive(visible);
}

void LocationMarker::OnSet() {
  if (!img || !Meter) return;
  img->object().setActive(true);
  engine::Camera* cam = engine::Camera::main(engine());
  targets = cam ? &cam->object() : nullptr;
  showParts(true);
}

void LocationMarker::hideMarker() {
  if (img) showParts(false);
}

void LocationMarker::onPhysicsStep() {
  engine::Camera* cam = engine::Camera::main(engine());
  if (!cam || !img || !Meter) return;
  const Vec2 screen = cam->screenSize();
  // Bounds and projection work in pixels, so the image size is divided by this factor and the
  // final position multiplied by it.
  const Vec2 toCanvas = canvasPerScreenPixel(screen);
  // The image's size in screen pixels.
  const Vec2 size = img->rect().extent() / toCanvas;
  const Bounds b = boundsFor(size.x, size.y, screen.x, screen.y);

  const Vec3 here = object().position();
  const Vec3 s = cam->worldToScreenPoint(here);
  float x = s.x + offSet.x;
  const float y = s.y + offSet.y;
  const Vec3 fromCamera = here - cam->object().position();
  // Negative means more than 90 degrees off the view direction. On a 1920-pixel screen an x of 600
  // lies left of 960 and goes to the right bound.
  if (glm::dot(fromCamera, cam->object().forward()) < 0) {
    // Behind the camera the projection is mirrored: send the marker to the opposite edge.
    x = x < float(int(screen.x) / 2) ? b.maxX : b.minX;
  }
  const float d = glm::length(fromCamera);
  // Measured from the camera, and exactly 5 m still shows. Position and text are updated even
  // while hidden, so they are current when the marker returns.
  showParts(d >= kHideWithin);

  // Unlike std::clamp, this stays defined if a very small screen puts the lower bound above the
  // upper one.
  const float X = x < b.minX ? b.minX : std::min(x, b.maxX);
  const float Y = y < b.minY ? b.minY : std::min(y, b.maxY);
  img->setCanvasPosition(Vec2(X, Y) * toCanvas);
  // The cast drops the fraction, so 12.9 reads "12 M".
  Meter->setText(std::to_string(int(d)) + " M");
}

void LocationMarker::describe(engine::TypeInfo<LocationMarker>& t) {
  t.field("mapPrefab", &LocationMarker::mapPrefab)
      .field("img", &LocationMarker::img)
      .field("targets", &LocationMarker::targets)
      .field("Meter", &LocationMarker::Meter)
      .field("offSet", &LocationMarker::offSet)
      .op("OnSet", &LocationMarker::OnSet);
}
