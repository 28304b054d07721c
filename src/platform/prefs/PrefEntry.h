#pragma once
#include <string>

namespace engine {

enum class PrefType { Int, Float };

// One saved preference as listed by the store.
struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    int intValue = 0;      // meaningful when type == Int
    float floatValue = 0;  // meaningful when type == Float

    // The value as the trace and the prefs command show it.
    std::string valueText() const;

    bool operator==(const PrefEntry&) const = default;
};

// Plain decimal.
std::string formatPrefValue(int value);
// Up to 6 significant digits, shortest form ("12.5", "0.333333", "1.23457e+06"); never locale dependent.
std::string formatPrefValue(float value);

}  // namespace engine
