#pragma once
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/room.hpp"

namespace quenvik {

// Every room of the game, in order: a room's position is its number.
std::span<const std::string_view> room_order();
int room_number(std::string_view name);

// Each game area fills the rooms it owns; rooms nobody fills stand empty.
using RoomSetup = std::function<void(engine::RoomDef&)>;
bool add_room_setup(std::string_view room, RoomSetup setup);

// The complete room table: order plus every registered setup.
std::vector<engine::RoomDef> build_rooms();

}  // namespace quenvik

#define QUENVIK_ROOM_CAT2(a, b) a##b
#define QUENVIK_ROOM_CAT(a, b) QUENVIK_ROOM_CAT2(a, b)
// Registers the setup of one room: QUENVIK_ROOM("HackerRoom") { room.instances.push_back(...); }
#define QUENVIK_ROOM(name)                                                                              \
    static void QUENVIK_ROOM_CAT(room_setup_, __LINE__)(engine::RoomDef & room);                        \
    static const bool QUENVIK_ROOM_CAT(room_setup_reg_, __LINE__) [[maybe_unused]] =                    \
        ::quenvik::add_room_setup(name, QUENVIK_ROOM_CAT(room_setup_, __LINE__));                       \
    static void QUENVIK_ROOM_CAT(room_setup_, __LINE__)([[maybe_unused]] engine::RoomDef & room)
