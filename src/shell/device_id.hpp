#pragma once
// The save file's device binding.
#include <string>

#include "engine/platform.hpp"

namespace quenvik {

// "-1", the system's type code, device code, language, region, version and display width, joined by
// "_", then "__" and the game's identifier.
std::string device_id(const engine::Platform& p, const std::string& game_identifier);

}  // namespace quenvik
