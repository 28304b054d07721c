/*
 * Shows the caption when audible() turns from false to true between two late frames, at most once
 * in kAgainAfter seconds.
 */
#include "gameplay/SoundCaption.h"

#include "gameplay/CaptionBar.h"
#include "platform/audio/AudioServices.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void SoundCaption::onEnable() { wasAudible_ = false; }

bool SoundCaption::audible() const {
  const auto* s = source ? source.get() : object().getComponent<engine::AudioSource>();
  if (!s || !s->isPlaying()) return false;
  if (!s->positional()) return true;
  return engine::AudioServices::of(engine()).system().distanceGain(s->sourceId()) > 0.0f;
}

// Late, so a sound started by any behaviour this frame is seen in the same frame.
void SoundCaption::onLateFrame() {
  const bool now = audible();
  const double t = engine().time().realTime();
  // A start inside the 8 seconds is dropped, not delayed: named at 100 s and restarted at 105 s,
  // the sound stays unnamed at 108 s until it falls silent and starts again.
  if (now && !wasAudible_ && t - lastShown_ >= kAgainAfter) {
    if (auto* bar = CaptionBar::instance.get()) bar->Show(caption);
    lastShown_ = t;
  }
  wasAudible_ = now;
}

void SoundCaption::describe(engine::TypeInfo<SoundCaption>& t) {
  t.field("caption", &SoundCaption::caption).field("source", &SoundCaption::source);
}
