/*
 * Turns the text of a preference value into an int or a float, or into a sentence that says why it
 * was refused. The two public functions wrap a strict parser each and write `why` only on failure,
 * so a caller can reuse the string without clearing it.
 */
#include "app/PrefValueText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// "12abc" and " 12" are refused, not read as 12.
template <typename T>
std::optional<T> parseWhole(const std::string& text, std::errc& error) {
  T value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  error = result.ec;
  // Both tests are needed: "12abc" parses without an error but stops at the "a", short of the end.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// libc++ (the phones' C++ library) has no from_chars for floating point: strtof, in the C locale
// the game never leaves, with the same refusals.
std::optional<float> parseWholeFloat(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  // strtof reports overflow only through errno and leaves it alone on success, so a stale ERANGE
  // would refuse a good number.
  errno = 0;
  const float value = std::strtof(text.c_str(), &end);
  if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> parsePrefInt(const std::string& text, std::string& why) {
  std::errc error{};
  const auto value = parseWhole<int>(text, error);
  if (value) return value;
  if (error == std::errc::result_out_of_range) {
    why = "\"" + text + "\" is out of range: expected an integer from -2147483648 to 2147483647";
  } else {
    why = "\"" + text + "\" is not an integer: expected whole digits such as 42 or -3 (use set-float for fractions)";
  }
  return std::nullopt;
}

std::optional<float> parsePrefFloat(const std::string& text, std::string& why) {
  const auto value = parseWholeFloat(text);
  // strtof also accepts the words "inf" and "nan"; they are stopped here.
  if (value && std::isfinite(*value)) return value;
  why = "\"" + text + "\" is not a usable number: expected a finite decimal such as 12.5, -0.25 or 1e3";
  return std::nullopt;
}
