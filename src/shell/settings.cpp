/*
 * Reads and writes the player's settings one key at a time, with no copy held in memory between
 * calls. Reads pass through a check that replaces unusable values and logs the change, so callers
 * get a number or language they can apply directly. Writes load the file first and change one key,
 * which keeps the other settings in it.
 */
#include "shell/settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ini_file.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"
#include "shell/globals.hpp"

namespace quenvik {

namespace {

constexpr std::string_view kSection = "settings";

std::string settings_path(engine::Game& g) {
    return g.platform().user_data_dir() + globals(g).config.settings_file;
}

}  // namespace

// def serves twice: as the value of a missing key and as the fallback for an unusable one.
double settings_read(engine::Game& g, std::string_view key, double def) {
    engine::IniFile ini;
    ini.load(settings_path(g));
    const double raw = ini.read_number(kSection, key, def);
    const double used = checked_setting(key, raw, def);
    // NaN equals nothing, so a NaN in the file is logged too.
    if (!(used == raw))
        engine::log_error(settings_path(g) + ": \"" + std::string(key) + "\" holds " +
                          ini.read_text(kSection, key, "") + ", out of its range; using " + engine::number_text(used));
    return used;
}

std::string settings_read_string(engine::Game& g, std::string_view key, std::string_view def) {
    engine::IniFile ini;
    ini.load(settings_path(g));
    std::string v = ini.read_text(kSection, key, def);
    // Only the "language" key is checked; text under another key is returned as found, and def
    // itself is not checked.
    if (key == "language" && !is_language(v)) {
        engine::log_error(settings_path(g) + ": \"language\" holds \"" + v + "\", not a language of the game; using " +
                          std::string(def));
        return std::string(def);
    }
    return v;
}

bool is_language(std::string_view code) {
    static constexpr std::array<std::string_view, 4> kLanguages = {"en", "es", "fr", "ru"};
    return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

// With default 2, a "graphics" of 1.5 or 7 gives 2, while a "master volume" of 1.7 gives 1. An
// infinite volume gives the default instead of being clamped. Keys without a row in the table pass
// unchanged.
double checked_setting(std::string_view key, double value, double def) {
    struct Range {
        std::string_view key;
        double lo, hi;
        bool whole;  // a choice among whole numbers, not a level
    };
    static constexpr Range kRanges[] = {
        {"frames", 0, 1, true},         {"graphics", 0, 3, true}, {"interpolation", 0, 1, true},
        {"fullscreen", 0, 1, true},     {"master volume", 0, 1, false},
    };
    for (const Range& r : kRanges) {
        if (r.key != key) continue;
        if (!std::isfinite(value)) return def;
        if (r.whole) return value >= r.lo && value <= r.hi && value == std::floor(value) ? value : def;
        return std::clamp(value, r.lo, r.hi);
    }
    return value;
}

void settings_write(engine::Game& g, std::string_view key, double value) {
    engine::IniFile ini;
    ini.load(settings_path(g));
    ini.write_number(kSection, key, value);
    ini.save(settings_path(g));
}

void settings_write_string(engine::Game& g, std::string_view key, std::string_view value) {
    engine::IniFile ini;
    ini.load(settings_path(g));
    ini.write_text(kSection, key, value);
    ini.save(settings_path(g));
}

// On false, w and h are left as the caller set them.
bool graphics_size(int graphics, int& w, int& h) {
    switch (graphics) {
        case 0: w = 256, h = 192; return true;
        case 1: w = 512, h = 384; return true;
        case 2: w = 1024, h = 768; return true;
        case 3: w = 1920, h = 1080; return true;
        default: return false;
    }
}

}  // namespace quenvik
