/*
 * Joins backends, assets, rooms and seed into one game and attaches the Globals its entities read
 * before handing it over.
 */
#include "shell/quenvik.hpp"

#include "assets/asset_ids.hpp"
#include "shell/globals.hpp"
#include "shell/room_order.hpp"

namespace quenvik {

std::unique_ptr<engine::Game> make_game(engine::Backends backends, uint64_t seed) {
    auto game = std::make_unique<engine::Game>(backends, game_assets(), build_rooms(), seed);
    game->set_state(std::make_unique<Globals>());
    return game;
}

}  // namespace quenvik
