// Float-to-integer conversion that saturates at the target's limits and maps
// NaN to 0. A plain static_cast of an out-of-range float is undefined.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace pingwick {

template <std::integral To, std::floating_point From>
constexpr To saturate_cast(From value) {
    if (std::isnan(value)) return 0;
    // Compare in long double: the limits of 64-bit types are not exact floats.
    const long double v = value;
    if (v <= static_cast<long double>(std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    if (v >= static_cast<long double>(std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
}

// Round half away from zero, then saturate.
template <std::integral To, std::floating_point From>
constexpr To round_saturate(From value) {
    return saturate_cast<To>(std::round(value));
}

// max and min that ignore a NaN operand (the other one wins).
inline float max_ignore_nan(float a, float b) { return std::fmax(a, b); }
inline float min_ignore_nan(float a, float b) { return std::fmin(a, b); }

} // namespace pingwick
