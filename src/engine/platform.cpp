/*
 * Shrinks a window size to a limit and maps OsType values to save-file codes and names.
 */
#include "engine/platform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void fit_window_size(int& w, int& h, int max_w, int max_h) {
    if (w <= 0 || h <= 0 || max_w <= 0 || max_h <= 0 || (w <= max_w && h <= max_h)) return;
    // The tighter axis sets the scale: 1920x1080 within 1280x1000 gives min(0.667, 0.926), so
    // 1280x720.
    const double scale = std::min(double(max_w) / w, double(max_h) / h);
    // The lower bound of 1 keeps a very flat or narrow window from rounding to zero.
    w = std::clamp(static_cast<int>(std::lround(w * scale)), 1, max_w);
    h = std::clamp(static_cast<int>(std::lround(h * scale)), 1, max_h);
}

// Codes as the save file's device binding writes them.
int os_type_code(OsType t) {
    // The codes don't follow the enum's order (Linux is 2 there, 6 here), so a cast can't replace
    // the switch.
    switch (t) {
        case OsType::Windows: return 0;
        case OsType::MacOS: return 1;
        case OsType::IOS: return 3;
        case OsType::Android: return 4;
        case OsType::Linux: return 6;
    }
    return -1;
}

const char* os_type_name(OsType t) {
    switch (t) {
        case OsType::Windows: return "Windows";
        case OsType::MacOS: return "macOS";
        case OsType::IOS: return "iOS";
        case OsType::Android: return "Android";
        case OsType::Linux: return "Linux";
    }
    return "unknown";
}

}  // namespace engine
