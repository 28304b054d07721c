/*
 * Adds the gameplay behaviours to the type registry, each under a text name.
 */
#include "gameplay/GameplayTypes.h"

#include "gameplay/CaptionBar.h"
#include "gameplay/HazardPattern.h"
#include "gameplay/RateUs.h"
#include "gameplay/SoundCaption.h"
#include "gameplay/InstructionBarHandling.h"
#include "gameplay/InstructionHandler.h"
#include "gameplay/ResumeNotice.h"
#include "gameplay/ReviveTimer.h"
#include "gameplay/StickKnob.h"
#include "gameplay/gameManager.h"
#include "platform/core/Reflection.h"

// The name is a plain string that the compiler does not tie to the class, so renaming a class
// leaves its registered name as it was. Scene data may depend on that name, so change it with
// care.
void registerGameplayTypes(engine::TypeRegistry& registry) {
  registry.add<gameManager>("gameManager");
  registry.add<ReviveTimer>("ReviveTimer");
  registry.add<StickKnob>("StickKnob");
  registry.add<InstructionBarHandling>("InstructionBarHandling");
  registry.add<InstructionHandler>("InstructionHandler");
  registry.add<RateUs>("RateUs");
  registry.add<CaptionBar>("CaptionBar");
  registry.add<SoundCaption>("SoundCaption");
  registry.add<HazardPattern>("HazardPattern");
  registry.add<ResumeNotice>("ResumeNotice");
}
