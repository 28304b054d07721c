/*
 * Turns preference values into text, an entry's type choosing which of its two numbers is
 * formatted.
 */
#include "platform/prefs/PrefEntry.h"

#include <array>
#include <charconv>

namespace engine {

std::string formatPrefValue(int value) { return std::to_string(value); }

std::string formatPrefValue(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 6);
    // to_chars writes no terminator, so result.ptr gives the length: at most 12 characters, as in
    // -1.23457e-38.
    return std::string(buffer.data(), result.ptr);
}

std::string PrefEntry::valueText() const {
    return type == PrefType::Int ? formatPrefValue(intValue) : formatPrefValue(floatValue);
}

}  // namespace engine
