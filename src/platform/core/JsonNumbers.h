#pragma once
// Numbers read from asset and settings files. A JSON number may be anything a double holds, and
// converting one that a float or an int cannot hold is undefined behaviour, so every reader goes
// through these: they answer "no" instead of converting.
#include <cstddef>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

// A number within ±FLT_MAX (so never inf or NaN); nullopt for anything else.
std::optional<float> jsonFloat(const nlohmann::json& v);
// A whole number (3 and 3.0 alike) within [min, max]; nullopt for anything else.
std::optional<std::int64_t> jsonInteger(const nlohmann::json& v, std::int64_t min, std::int64_t max);
std::optional<int> jsonInt(const nlohmann::json& v);
// An array of exactly `count` numbers that floats hold, into out[0..count).
bool jsonFloats(const nlohmann::json& v, float* out, std::size_t count);

}  // namespace engine
