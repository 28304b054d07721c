/*
 * Carries out device requests through functions the runtime installs; opening an address or
 * vibrating tells onEvent first, so both are traced even with nothing installed.
 */
#include "platform/core/Device.h"

#include "platform/core/Log.h"

namespace engine {

const char* reachabilityName(Reachability r) {
  switch (r) {
    case Reachability::Carrier: return "carrier";
    case Reachability::LocalNetwork: return "online";
    default: return "offline";
  }
}

bool Device::openUrl(const std::string& address) {
  const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
  if (!web) {
    logWarning("refused to open \"" + address + "\": only http and https addresses are opened");
    return false;
  }
  if (onEvent) onEvent("url", address);
  // Without an opener the address counts as opened.
  return opener_ ? opener_(address) : true;
}

void Device::vibrate() {
  ++vibrations_;
  if (onEvent) onEvent("vibrate", "");
  if (vibrator_) vibrator_();
}

bool Device::writeProblemReport(std::string& answer) {
  if (!reporter_) {
    answer = "problem reports cannot be written in this run (it has no data folder)";
    return false;
  }
  return reporter_(answer);
}

}  // namespace engine
