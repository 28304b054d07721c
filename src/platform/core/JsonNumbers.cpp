/*
 * Converts JSON numbers to narrower types only after a range check, giving nullopt or false
 * otherwise. jsonInt and jsonFloats build on the two general readers.
 */
#include "platform/core/JsonNumbers.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace engine {

std::optional<float> jsonFloat(const nlohmann::json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!(std::fabs(d) <= FLT_MAX)) return std::nullopt;  // also false for NaN
  return static_cast<float>(d);
}

std::optional<std::int64_t> jsonInteger(const nlohmann::json& v, std::int64_t min, std::int64_t max) {
  // Handled first because is_number_integer is true for unsigned values too, and one above the
  // int64 range would wrap if read as signed.
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    // A negative max must be caught before the cast, which would turn it into a huge unsigned
    // limit.
    if (max < 0 || u > static_cast<std::uint64_t>(max)) return std::nullopt;
    const auto i = static_cast<std::int64_t>(u);
    return i < min ? std::nullopt : std::optional<std::int64_t>(i);
  }
  if (v.is_number_integer()) {
    const std::int64_t i = v.get<std::int64_t>();
    if (i < min || i > max) return std::nullopt;
    return i;
  }
  if (!v.is_number_float()) return std::nullopt;
  const double d = v.get<double>();
  // Compared as doubles before the cast: a double past the int64 range has no defined conversion.
  if (!(std::fabs(d) < 9.2e18) || std::floor(d) != d || d < static_cast<double>(min) || d > static_cast<double>(max)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(d);
}

std::optional<int> jsonInt(const nlohmann::json& v) {
  const auto i = jsonInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return i ? std::optional<int>(static_cast<int>(*i)) : std::nullopt;
}

bool jsonFloats(const nlohmann::json& v, float* out, std::size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const auto f = jsonFloat(v[i]);
    if (!f) return false;
    // Written as it goes: [1, "x"] sets out[0] and then returns false.
    out[i] = *f;
  }
  return true;
}

}  // namespace engine
