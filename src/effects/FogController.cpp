/*
 * Applies its scene settings once, at start: first the scene-wide fog, then the scenery root, then
 * the music. A missing root only logs a warning and the music is still set up, whereas a missing
 * audio source ends the method.
 */
#include "effects/FogController.h"

#include "base/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSettings.h"

void FogController::onStart() {
  auto& rs = engine::RenderSettings::of(engine());
  rs.fog = true;
  rs.fogMode = engine::FogMode::Linear;
  rs.fogStart = fogStartDistance;
  rs.fogEnd = fogEndDistance;
  rs.fogColor = fogColor;

  // The other roots stay as the scene has them.
  const int env = int(environment);
  // The enum's value is the index, so Desert needs at least two entries in Env_. A short list or
  // an empty entry takes the warning path.
  if (env >= 0 && env < int(Env_.size()) && Env_[std::size_t(env)])
    Env_[std::size_t(env)]->setActive(true);
  else
    engine::logWarning("FogController on " + object().path() + ": no scenery root for environment " + std::to_string(env));

  engine::AudioSource* bgm = BGM.get();
  if (!bgm) {
    // A scene whose music belongs to the sound controller names no track either.
    if (SuggestedBgm.valid()) engine::logWarning("FogController on " + object().path() + ": no BGM source to play SuggestedBgm, music left alone");
    return;
  }
  // The clip is set before the setting is read, so the source holds it even when music is off.
  bgm->setClip(SuggestedBgm);
  // A setting never saved reads 0: music off.
  const int music = engine().prefs().getInt(keys::Music);
  // A value other than 0 or 1 neither starts nor stops the source.
  if (music == 1)
    bgm->Play();
  else if (music == 0)
    bgm->Stop();
}

void FogController::describe(engine::TypeInfo<FogController>& t) {
  t.field("BGM", &FogController::BGM)
      .field("SuggestedBgm", &FogController::SuggestedBgm)
      .field("fogStartDistance", &FogController::fogStartDistance)
      .field("fogEndDistance", &FogController::fogEndDistance)
      .field("fogColor", &FogController::fogColor)
      .field("environment", &FogController::environment)
      .field("Env_", &FogController::Env_);
}
