#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"

// Names a sound in the captions area each time it starts to be heard: when its source starts
// playing, or, for a sound heard from where it is, when the listener comes within its reach
// while it plays (a laser's hum as the cat nears the beam). A sound at the edge of its reach
// (a drone patrolling there) is named once in a while, not at each step in and out.
class SoundCaption : public engine::Behaviour {
 public:
  std::string caption;
  engine::Ref<engine::AudioSource> source;  // empty: the one on this object
  static constexpr double kAgainAfter = 8.0;  // seconds of real time before the same sound is named again

  void onEnable() override;
  void onLateFrame() override;

  static void describe(engine::TypeInfo<SoundCaption>& t);

 private:
  bool audible() const;
  bool wasAudible_ = false;
  double lastShown_ = -1e9;  // real time of this sound's last caption
};
