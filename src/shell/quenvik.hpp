#pragma once
// Builds the whole game on the backends it is given.
#include <cstdint>
#include <memory>

#include "engine/game.hpp"

namespace quenvik {

std::unique_ptr<engine::Game> make_game(engine::Backends backends, uint64_t seed);

}  // namespace quenvik
