/*
 * Fixes the number of each room and turns the registered setups into room definitions. Setups are
 * collected by room name through add_room_setup(), and build_rooms() later walks the name table
 * and applies them, so the order of registration has no effect on the numbers. Moving or inserting
 * a name shifts the numbers after it and changes which room follows which.
 */
#include "shell/room_order.hpp"

#include <array>
#include <map>
#include <string>

#include "engine/log.hpp"

namespace quenvik {

namespace {

// Positions the story relies on by number: 0-3, 11, 13, 22, 23, 26, 31, 37, 43, 52, 59-61.
// A website's pages stand together, in the order a player meets them.
constexpr std::array<std::string_view, 62> kRooms = {
    "start_up_screen",        // 0
    "Title_Screen",           // 1
    "loading_screen",         // 2  the loading text between title and desk
    "HackerRoom",             // 3
    "computer_screen",        // 4
    "console",                // 5
    "quenvik_room",           // 6
    "hack_initialize",        // 7
    "cryptonic",              // 8
    "hack_successful",        // 9
    "hack_failed",            // 10
    "black_screen",           // 11 where the shut-down scare ends
    "VPN_tool_room",          // 12
    "end_credits",            // 13
    "decrypt_initialize",     // 14
    "decrypt_exe_room",       // 15
    "package_room",           // 16
    "Shop",                   // 17
    "disk_restore",           // 18
    "assembly_console",       // 19
    "GameOver",               // 20
    "jump_scare",             // 21
    "Browsing_screen",        // 22
    "Razudide",               // 23
    "Razudide_choose_plan",   // 24
    "Razudide_signup",        // 25
    "Dorudaz_page",           // 26
    "dorudaz_login",          // 27
    "dorudaz_password",       // 28
    "dorudaz_recover",        // 29
    "dorudaz_email",          // 30
    "vadid_login",            // 31
    "vadid_system",           // 32
    "RUV_Page",               // 33
    "Articles",               // 34
    "not_available",          // 35
    "Creepy_Website",         // 36
    "black_mail",             // 37
    "black_mail_blacksales",  // 38
    "hedgies_pizzeria",       // 39
    "crumblr",                // 40
    "dirada",                 // 41
    "file_zippy",             // 42
    "qd_bank",                // 43
    "media_ice",              // 44
    "freesoftware",           // 45
    "mirror_links",           // 46
    "cool_games",             // 47
    "vevuro",                 // 48
    "ruv_page_new",           // 49
    "Sailor_bay",             // 50
    "giga_website",           // 51
    "ruv_server",             // 52 the agency's server page
    "riddle_website",         // 53
    "file_hosting",           // 54
    "end_game_screen",        // 55
    "Black_Screen_Good",      // 56
    "demo_end_screen",        // 57
    "AI_silhoutte",           // 58
    "settings_screen",        // 59
    "credits_screen",         // 60
    "language_screen",        // 61
};

// Created on first use, so a setup can be registered during static initialisation whichever source
// file is initialised first. The multimap lets one room have several setups, and std::less<>
// allows lookup by string_view without building a string.
std::multimap<std::string, RoomSetup, std::less<>>& setups() {
    static std::multimap<std::string, RoomSetup, std::less<>> s;
    return s;
}

}  // namespace

std::span<const std::string_view> room_order() { return kRooms; }

// Matches the exact spelling, case included: "Shop" gives 17, "shop" gives -1.
int room_number(std::string_view name) {
    for (size_t i = 0; i < kRooms.size(); ++i)
        if (kRooms[i] == name) return static_cast<int>(i);
    return -1;
}

// The name is copied into the key, so the caller's view need not outlive the call. The result is
// true in every case and carries no verdict on the name; build_rooms() checks that.
bool add_room_setup(std::string_view room, RoomSetup setup) {
    setups().emplace(std::string(room), std::move(setup));
    return true;
}

// Setups must be registered before this runs, as later ones do not reach the returned list. A
// definition's index in it equals its room_number().
std::vector<engine::RoomDef> build_rooms() {
    std::vector<engine::RoomDef> rooms;
    rooms.reserve(kRooms.size());
    for (auto name : kRooms) {
        engine::RoomDef def;
        def.name = std::string(name);
        auto [lo, hi] = setups().equal_range(name);
        // Setups of the same room edit one definition in the order they were added, so a later one
        // sees and can overwrite what an earlier one set. A room without setups still gets an
        // entry with its name, which keeps the numbering whole.
        for (auto it = lo; it != hi; ++it) it->second(def);
        rooms.push_back(std::move(def));
    }
    // The loop above looks up only names in the table, so a misspelt one would otherwise go
    // unnoticed. It is logged once per setup and the build carries on.
    for (auto& [name, fn] : setups())
        if (room_number(name) < 0) engine::log_error("room setup for unknown room " + name);
    return rooms;
}

}  // namespace quenvik
