#pragma once
// The plain settings file "settings.ini", section "settings". Each call opens and closes it.
#include <string>
#include <string_view>

#include "engine/game.hpp"

namespace quenvik {

// Each value read is checked against its key's range; one outside it is logged (file, key, value
// used) and replaced: a level is clamped, a choice falls back to the default, as does a language
// the game does not have.
double settings_read(engine::Game& g, std::string_view key, double def);
std::string settings_read_string(engine::Game& g, std::string_view key, std::string_view def);
// The value the game uses for `value` read under `key`: itself when in range.
double checked_setting(std::string_view key, double value, double def);
// "en", "es", "fr" or "ru".
bool is_language(std::string_view code);
// A failed write is logged; the game goes on.
void settings_write(engine::Game& g, std::string_view key, double value);
void settings_write_string(engine::Game& g, std::string_view key, std::string_view value);

// Window and rendering size for a "graphics" value: 0 256x192, 1 512x384, 2 1024x768, 3 1920x1080.
// False for any other value.
bool graphics_size(int graphics, int& w, int& h);

}  // namespace quenvik
