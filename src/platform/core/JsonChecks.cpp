#include "platform/core/JsonChecks.h"

#include <algorithm>

#include "platform/core/JsonNumbers.h"

namespace engine {

std::string pointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

bool onlyKnownKeys(const Json& j, std::initializer_list<const char*> known, const std::string& ptr, const JsonReport& report,
                   const std::string& what) {
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; })) continue;
    std::string list;
    for (auto* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    report(ptr + "/" + pointerToken(it.key()), "unknown " + what + "; known: " + list);
    ok = false;
  }
  return ok;
}

bool readOpArg(const Json& v, OpArg& arg) {
  if (v.is_boolean()) {
    arg = OpArg::ofBool(v.get<bool>());
  } else if (v.is_number_integer()) {
    const auto i = jsonInt(v);
    if (!i) return false;
    arg = OpArg::ofInt(*i);
  } else if (v.is_number()) {
    const auto f = jsonFloat(v);
    if (!f) return false;
    arg = OpArg::ofFloat(*f);
  } else if (v.is_string()) {
    arg = OpArg::ofString(v.get<std::string>());
  } else {
    return false;
  }
  return true;
}

}  // namespace engine
