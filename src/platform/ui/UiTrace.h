#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

// The trace's view of the screen. Once per drawn frame, while a trace is on, it compares what
// the player can see with the frame before and reports
//   ui show PATH / ui hide PATH  a canvas, a canvas group or a panel (an object under a canvas
//                                with children, other than a control or a text) appears or goes;
//   ui text PATH "TEXT"          a visible text appears with something in it or changes (a text
//                                being typed is reported once, complete; a running text, one
//                                that changed on each of the two frames before, such as a
//                                clock, is held until it stops and then reported once, as it
//                                stands, so a ticking display does not fill the trace).
// Visibility is the widgets' own: active, its nearest canvas enabled, no canvas group at alpha 0.
// It only reads the game's state, and does nothing while the trace is off.
class UiTrace : public EngineSystem {
 public:
  explicit UiTrace(Engine& engine) : engine_(engine) {}
  // Created on first use (by a canvas or a text becoming active).
  static UiTrace& of(Engine& engine);

  void render() override;

  // `"`, `\` and line breaks escaped, so one report stays one line.
  static std::string quoted(const std::string& text);

 private:
  struct Seen {
    std::uint64_t key;  // the object's id, doubled, plus one for its text
    std::string path;
    std::string text;  // texts only
    int streak = 0;     // texts: drawn frames in a row, up to the last, in which it changed
    bool held = false;  // texts: a change not reported yet because the text is running
  };
  struct Walk;

  Engine& engine_;
  std::vector<Seen> seen_;  // as seen at the last drawn frame, in scene order
};

}  // namespace engine
