#pragma once
#include <optional>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/Math.h"

// What of the device a session depends on: its screen, the widgets' safe-area insets and the
// network's reachability. A journal's header and a problem report carry it as one line,
// `screen 1280x720 reachability online insets 0 0 0 0`, so a replay can set it again.
struct DeviceModel {
  engine::Vec2 screen{1280, 720};
  engine::Vec4 insets{0};
  engine::Reachability reachability = engine::Reachability::LocalNetwork;

  static DeviceModel of(const engine::Device& device);
  void applyTo(engine::Device& device) const;
  std::string text() const;
  // Nothing, with `why`, for a line not of that form.
  static std::optional<DeviceModel> parse(const std::string& text, std::string& why);
};
