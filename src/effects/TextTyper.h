#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Widgets.h"

// A typewriter: empties its text element, then appends `objective_text` one character at a
// time with `letterPause` seconds (scaled) between characters.
class TextTyper : public engine::Behaviour {
 public:
  float letterPause = 0.1f;
  engine::Ref<engine::AudioSource> sound;  // looked up at start; the typing does not play it
  // The text to type. Nothing in the game fills it, so it is a scene setting; empty by default.
  std::string objective_text;

  void onStart() override;
  // A tap on the text: the rest appears at once.
  void Complete();

  static void describe(engine::TypeInfo<TextTyper>& t);

 private:
  engine::Sequence TypeText();
  std::string message;
  engine::Ref<engine::Text> textComp;
  std::uint64_t typing_ = 0;
};
