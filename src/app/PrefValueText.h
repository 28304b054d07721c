#pragma once
// The values `pawruins prefs set`, `prefs set-float` and a replay's `pref-set` take: the whole
// word must be the number, inside the range of the stored type.
#include <optional>
#include <string>

// An int; otherwise nullopt and `why` says what was wrong ("\"9e9\" is not an integer: ...").
std::optional<int> parsePrefInt(const std::string& text, std::string& why);
// A finite float; otherwise nullopt and `why` says what was wrong.
std::optional<float> parsePrefFloat(const std::string& text, std::string& why);
