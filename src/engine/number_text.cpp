/*
 * Formats doubles in two ways, one for storage and one for display.
 */
#include "engine/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

std::string number_text(double v) {
    // Below 1e15 the cast to long long is in range and exact.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string shown_number(double v) {
    // The largest doubles print over 300 digits before the point.
    char buf[400];
    const double whole = std::round(v);
    // The tolerance grows with the value; 2.9999999999 shows as "3". Testing for zero avoids "-0".
    if (std::isfinite(v) && std::fabs(v - whole) <= 1e-9 * std::fmax(1.0, std::fabs(v)))
        std::snprintf(buf, sizeof buf, "%.0f", whole == 0 ? 0.0 : whole);
    else std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace engine
