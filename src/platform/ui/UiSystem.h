#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Engine;
class Widget;
class Button;
class ModalPanel;

// Hit testing over every visible widget, topmost first: canvases by sort order, then scene
// order within a canvas (later is drawn on top).
class UiHits {
 public:
  static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
  // Widgets in draw order (first drawn first).
  static std::vector<Widget*> drawOrder(Engine& engine);
  // The topmost tap target under a reference-canvas point, or null.
  static Widget* topmostAt(Engine& engine, const Vec2& point);
  // The modal panel shown on top of every other, or null.
  static ModalPanel* topmostModal(Engine& engine);
  // The back key (Escape, the phone's back button) as the widgets see it: while a modal panel
  // is on top it taps that panel's close button, if it has one, and is used up (true); with
  // none shown it is left to the game (false).
  static bool back(Engine& engine);
  // A tap on the button at `path`, as a finger would: only if it is active, interactable and
  // on top at its centre. Returns an empty string on success, else why not.
  static std::string tap(Engine& engine, const std::string& path);
};

// Registers the widget components for scene files.
void registerUiTypes(class TypeRegistry& registry);

}  // namespace engine
