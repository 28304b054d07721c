/*
 * Carries a device's screen, insets and reachability between a live device, a DeviceModel and one
 * line of text. The text and parse methods are two halves of one format, so a change to the words
 * or their order in one has to be made in the other.
 */
#include "app/DeviceModel.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

DeviceModel DeviceModel::of(const engine::Device& device) {
  // Filled by position, so the order must match the struct's fields.
  return DeviceModel{device.screenSize(), device.safeAreaInsets(), device.reachability()};
}

void DeviceModel::applyTo(engine::Device& device) const {
  device.setScreenSize(screen);
  device.setSafeAreaInsets(insets);
  device.setReachability(reachability);
}

std::string DeviceModel::text() const {
  return fmt::format("screen {}x{} reachability {} insets {} {} {} {}", screen.x, screen.y, engine::reachabilityName(reachability),
                     insets.x, insets.y, insets.z, insets.w);
}

std::optional<DeviceModel> DeviceModel::parse(const std::string& text, std::string& why) {
  std::istringstream in(text);
  std::string screenWord, size, reachWord, reach, insetsWord;
  DeviceModel d;
  in >> screenWord >> size >> reachWord >> reach >> insetsWord >> d.insets.x >> d.insets.y >> d.insets.z >> d.insets.w;
  const auto x = size.find('x');
  char* end = nullptr;
  bool sized = x != std::string::npos;
  if (sized) {
    d.screen.x = std::strtof(size.c_str(), &end);
    // The width must end right at the x and the height at the end of the word: "1280x720" passes,
    // "1280x720p" does not. strtof also reads "inf", hence the finite checks.
    sized = end == size.c_str() + x;
    d.screen.y = std::strtof(size.c_str() + x + 1, &end);
    sized = sized && *end == '\0' && d.screen.x > 0 && d.screen.y > 0 && std::isfinite(d.screen.x) && std::isfinite(d.screen.y);
  }
  std::string rest;
  // Reading one more word must fail, or the line has something after the insets.
  if (in.fail() || (in >> rest) || screenWord != "screen" || !sized || reachWord != "reachability" || insetsWord != "insets") {
    why = "expected \"screen WIDTHxHEIGHT reachability online|carrier|offline insets LEFT RIGHT TOP BOTTOM\", found \"" + text + "\"";
    return std::nullopt;
  }
  bool known = false;
  // Compares with the names text writes, so both directions share one spelling.
  for (auto r : {engine::Reachability::NotReachable, engine::Reachability::Carrier, engine::Reachability::LocalNetwork})
    if (reach == engine::reachabilityName(r)) d.reachability = r, known = true;
  if (!known) {
    why = "reachability is online, carrier or offline, not \"" + reach + "\"";
    return std::nullopt;
  }
  return d;
}
