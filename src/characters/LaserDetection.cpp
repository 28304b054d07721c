/*
 * Handles a laser's hit, sound and drawn line. A hit swaps the playable cat for the dying one at
 * once, then a sequence waits before failing the level. The line is redrawn each frame from the
 * emitter's current pose.
 */
#include "characters/LaserDetection.h"

#include "base/SceneGuards.h"
#include "characters/DeathHandling.h"
#include "gameplay/ControllerCalls.h"
#include "platform/core/Log.h"
#include "platform/world/Physics.h"

void LaserDetection::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other) || isdead) return;
  constexpr const char* w = "LaserDetection";
  // Set before anything else, so another touch during the wait cannot start a second sequence.
  isdead = true;
  engine::logInfo("LaserHit");
  base::off(CatControls, w, "CatControls");
  gameplay::hud(false, w);
  base::playSound(CatDyingSound, w, "CatDyingSound");
  if (auto* death = base::instanceOf<DeathHandling>(w, "DeathHandling")) {
    // The dying cat falls where the cat was hit, not where the scene left it.
    if (auto* cat = death->PlayerCat.get(); cat && death->DyingCat) {
      // Position and rotation are both copied before the dying cat is switched on, so it first
      // appears in the right pose.
      death->DyingCat->setPosition(cat->position());
      death->DyingCat->setRotation(cat->rotation());
    }
    base::off(death->PlayerCat, w, "DeathHandling.PlayerCat");
    base::on(death->DyingCat, w, "DeathHandling.DyingCat");
  }
  // Started even when no DeathHandling is found: the swap is then skipped, but the level still
  // fails.
  startSequence(Wait_for_Dying());
}

engine::Sequence LaserDetection::Wait_for_Dying() {
  // Suspends only this sequence; the rest of the game goes on while the dying cat is shown.
  co_await engine::wait(kDyingSeconds);
  engine::logInfo("Level Failed");
  gameplay::levelFail("LaserDetection", "Hit by a laser!");
}

void LaserDetection::PlaySound() { base::playSound(SoundToPlay, "LaserDetection", "SoundToPlay"); }

void LaserSoundPlay::PlaySound() { base::playSound(SoundToPlay, "LaserSoundPlay", "SoundToPlay"); }

void LaserEmission::onStart() { LR = object().getComponent<engine::LineRenderer>(); }

void LaserEmission::onFrame() {
  auto* line = LR.get();
  if (!line) return base::logMissingOnce(loggedNoLine_, "LaserEmission", "LR (a LineRenderer on its object)", "drawing");
  // Points 0 and 1 are written below, so both must exist; a line that already has more keeps them.
  if (line->positionCount() < 2) line->setPositionCount(2);
  const engine::Vec3 from = object().position();
  line->setPosition(0, from);
  // The beam's own volume is a trigger: rays pass through triggers, so the line ends on solids.
  if (const auto hit = engine::Physics::raycast(engine(), from, object().forward())) line->setPosition(1, hit->point);
}
