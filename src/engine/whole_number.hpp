#pragma once
// Whole numbers from values that came from outside (files, saves): a plain cast of a value out of
// the target's range is undefined, so every such conversion goes through here.
#include <climits>
#include <cmath>
#include <optional>

namespace engine {

// The value as an int when it is finite and within int's range (any fraction dropped).
inline std::optional<int> whole_number(double v) {
    if (!std::isfinite(v) || v <= static_cast<double>(INT_MIN) - 1.0 || v >= static_cast<double>(INT_MAX) + 1.0)
        return std::nullopt;
    return static_cast<int>(v);
}

// The value clamped to [lo, hi] as an int; NaN gives `fallback`.
inline int clamped_whole_number(double v, int lo, int hi, int fallback) {
    if (std::isnan(v)) return fallback;
    if (v <= lo) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

}  // namespace engine
