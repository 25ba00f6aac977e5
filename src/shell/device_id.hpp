#pragma once
// The save file's device binding.
#include <string>
#include <string_view>

#include "engine/platform.hpp"

namespace quenvik {

// "-1", the system's type code, device code, language, region, version and display width, joined by
// "_", then "__" and the game's identifier.
std::string device_id(const engine::Platform& p, const std::string& game_identifier);

// Whether a save's binding `saved` belongs to the device of binding `ours`: the same system type,
// device code and game, whatever the display, language, region or system version (a new monitor or
// a system update keeps the player's game).
bool same_device(std::string_view saved, std::string_view ours);

}  // namespace quenvik
