#pragma once
// The front end's calls into the sound controller, the ad controller and analytics. Each call
// that finds no live instance is skipped with one log line naming the caller, except a
// rewarded-ad request, which runs its failure action so the player is told.
#include <functional>
#include <string>

#include "audio/SoundsLocation.h"

namespace engine {
class SceneObject;
}

namespace frontend {

// A cue of the sound controller (Play_Sound).
void playCue(SoundsLocation cue, const std::string& caller);
// The sound controller's click cue.
inline void click(const std::string& caller) { playCue(SoundsLocation::ButtonSound, caller); }

// The sound controller's own sources, played directly (the character selection does this).
enum class ControllerSource { Click, NextPrevious, Play };
void playControllerSource(ControllerSource which, const std::string& caller);

void openSettingsPanel(const std::string& caller);

void showBanner(const std::string& caller);
void showMrec(const std::string& caller);
void hideMrec(const std::string& caller);
// A rewarded ad; `location` empty means no placement name. Without an ad controller the
// failure action runs at once.
// With a RewardedFlow on `screen`, the request goes through it (loading, then shown, then one
// outcome); false when the flow refuses it because another request runs.
bool showRewarded(std::function<void()> success, std::function<void()> failure, const std::string& location,
                  const std::string& caller, engine::SceneObject* screen = nullptr);

void reportCustomEvent(const std::string& name, const std::string& caller);
void reportPlayButton(const std::string& caller);
void reportRateButton(const std::string& caller);

}  // namespace frontend
