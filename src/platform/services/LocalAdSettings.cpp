/*
 * Turns ads.json into a LocalAdSettings, either wholly or not at all. readLocalAdSettings loads
 * the text, has it parsed as JSON and hands the root to parse, which starts from the defaults and
 * overwrites a field for each key it meets. The helpers below parse check type and range, and
 * throw a SettingsError holding the place and the complaint at the first problem. The throw
 * abandons the half-filled settings, so the caller gets plain defaults plus a message built from
 * the file name, the place and the complaint.
 */
#include "platform/services/LocalAdSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/JsonChecks.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr AdKind kAllKinds[] = {AdKind::Banner, AdKind::MRec, AdKind::Interstitial,
                                AdKind::Rewarded, AdKind::AppOpen};

// The match is exact, case included, and an unknown name gives nullopt, so the caller decides how
// to report it.
std::optional<AdKind> kindFromName(const std::string& name) {
  for (AdKind kind : kAllKinds)
    if (adKindName(kind) == name) return kind;
  return std::nullopt;
}

// Thrown inside this file only, to stop at the first problem; readLocalAdSettings catches it.
struct SettingsError {
  // Path of the offending value from the root, such as "/fillRate/banner"; empty means the root
  // itself, which the message prints as "/".
  std::string pointer;
  std::string what;
};

// Gives the JSON type and the value for an error message, such as "number -1". Text over 40 bytes
// keeps its first 37 and gains three dots, so a large object cannot flood the log.
std::string describe(const json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return fmt::format("{} {}", value.type_name(), text);
}

double readNumber(const json& value, const std::string& pointer, double min, double max,
                  const char* expected) {
  // Both limits are inclusive. is_number must come first: get<double> on a string would throw the
  // library's own exception, which the handler for SettingsError does not catch.
  if (!value.is_number() || value.get<double>() < min || value.get<double>() > max)
    throw SettingsError{pointer, fmt::format("expected {}, found {}", expected, describe(value))};
  return value.get<double>();
}

// Fills the array slots of the kinds named in the object; a kind left out keeps the value already
// in `out`, its default. readValue gets the value and its path, and does the type and range check
// for the element.
template <typename T, typename ReadValue>
void readPerKind(const json& object, const std::string& pointer, bool fullScreenOnly,
                 std::array<T, kAdKindCount>& out, ReadValue readValue) {
  if (!object.is_object())
    throw SettingsError{pointer, fmt::format("expected an object of kind names, found {}",
                                             describe(object))};
  for (const auto& [name, value] : object.items()) {
    const std::string at = pointer + "/" + name;
    const std::optional<AdKind> kind = kindFromName(name);
    // The empty case is tested first because *kind may not be read without a value. With
    // fullScreenOnly, a known kind that isFullScreen rejects is reported as unknown too.
    if (!kind || (fullScreenOnly && !isFullScreen(*kind)))
      throw SettingsError{at, fullScreenOnly
                                  ? "unknown kind (expected interstitial, rewarded or app-open)"
                                  : "unknown kind (expected banner, mrec, interstitial, "
                                    "rewarded or app-open)"};
    out[adKindIndex(*kind)] = readValue(value, at);
  }
}

void readReward(const json& object, const std::string& pointer, LocalAdSettings& settings) {
  if (!object.is_object())
    throw SettingsError{pointer, fmt::format("expected an object with label and amount, found {}",
                                             describe(object))};
  for (const auto& [key, value] : object.items()) {
    const std::string at = pointer + "/" + key;
    if (key == "label") {
      if (!value.is_string() || value.get<std::string>().empty())
        throw SettingsError{at, fmt::format("expected a non-empty string, found {}", describe(value))};
      settings.rewardLabel = value.get<std::string>();
    } else if (key == "amount") {
      // is_number_integer refuses 3.0 as well as 2.5. The upper limit of 1000000 is checked on the
      // wide type, so the later get<int> cannot overflow.
      if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1000000)
        throw SettingsError{at, fmt::format("expected a whole number from 1 to 1000000, found {}",
                                            describe(value))};
      settings.rewardAmount = value.get<int>();
    } else {
      throw SettingsError{at, "unknown key (expected label or amount)"};
    }
  }
}

LocalAdSettings parse(const json& root) {
  LocalAdSettings settings;
  if (!root.is_object())
    throw SettingsError{"", fmt::format("expected an object, found {}", describe(root))};
  for (const auto& [key, value] : root.items()) {
    const std::string at = "/" + key;
    if (key == "fillRate") {
      readPerKind(value, at, false, settings.fillRate, [](const json& v, const std::string& p) {
        return readNumber(v, p, 0.0, 1.0, "a number from 0 to 1");
      });
    } else if (key == "initLatency") {
      settings.initLatency = readNumber(value, at, 0.0, 1e6, "a number of seconds >= 0");
    } else if (key == "loadLatency") {
      settings.loadLatency = readNumber(value, at, 0.0, 1e6, "a number of seconds >= 0");
    } else if (key == "duration") {
      readPerKind(value, at, true, settings.duration, [](const json& v, const std::string& p) {
        return readNumber(v, p, 0.0, 1e6, "a number of seconds >= 0");
      });
    } else if (key == "refreshInterval") {
      // A zero interval would reload every frame.
      settings.refreshInterval = readNumber(value, at, 1e-3, 1e6, "a number of seconds >= 0.001");
    } else if (key == "failDisplay") {
      readPerKind(value, at, true, settings.failDisplay, [](const json& v, const std::string& p) {
        if (!v.is_boolean())
          throw SettingsError{p, fmt::format("expected true or false, found {}", describe(v))};
        return v.get<bool>();
      });
    } else if (key == "reward") {
      readReward(value, at, settings);
    } else {
      throw SettingsError{at, "unknown key (expected fillRate, initLatency, loadLatency, "
                              "duration, refreshInterval, failDisplay or reward)"};
    }
  }
  return settings;
}

}  // namespace

LocalAdSettings readLocalAdSettings(const std::filesystem::path& adsJson, std::string& error) {
  error.clear();
  std::error_code ec;
  // With an error code passed, exists returns false instead of throwing when the path cannot be
  // examined, so that case also ends in defaults without an error.
  if (!std::filesystem::exists(adsJson, ec)) return {};
  std::ifstream in(adsJson, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be read", adsJson.string());
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  json root;
  std::string why;
  if (!parseJsonText(text.str(), root, why)) {
    error = fmt::format("{}: {}", adsJson.string(), why);
    return {};
  }
  // With { "initLatency": 2, "loadLatency": -1 } the first value is stored, then the second
  // throws. The error ends in "/loadLatency: expected a number of seconds >= 0, found number -1",
  // and the final return gives initLatency 0.5 again, not 2.
  try {
    return parse(root);
  } catch (const SettingsError& e) {
    error = fmt::format("{}: {}: {}", adsJson.string(), e.pointer.empty() ? "/" : e.pointer,
                        e.what);
  }
  return {};
}

}  // namespace engine
