#pragma once
// The plain settings file "settings.ini", section "settings". Each call opens and closes it.
#include <string>
#include <string_view>

#include "engine/game.hpp"

namespace quenvik {

double settings_read(engine::Game& g, std::string_view key, double def);
std::string settings_read_string(engine::Game& g, std::string_view key, std::string_view def);
// A failed write is logged; the game goes on.
void settings_write(engine::Game& g, std::string_view key, double value);
void settings_write_string(engine::Game& g, std::string_view key, std::string_view value);

// Window and rendering size for a "graphics" value: 0 256x192, 1 512x384, 2 1024x768, 3 1920x1080.
// False for any other value.
bool graphics_size(int graphics, int& w, int& h);

}  // namespace quenvik
