#pragma once
// The target account's user name and password tables. A fresh start draws from the first part of
// each table; a new contact's arrival from the whole of it.
#include <array>
#include <string>
#include <string_view>

#include "engine/random.hpp"

namespace quenvik {

inline constexpr std::array<std::string_view, 21> kTargetUserNames = {
    "IIAwireless",     "BV-cable-47",      "admin",      "company359",     "corp7ui5",
    "personalaccount", "user82i-r",        "test949",    "superheroes487", "letmein",
    "x-Power28",       "TavrelGames03942", "snipex932p", "48I-ouser",      "super-individual",
    "asdfg",           "randomuser",       "userdude",   "wut983",         "freakingusername",
    "myname",
};
inline constexpr size_t kStartUpUserNames = 18;

inline constexpr std::array<std::string_view, 32> kPasswordFragments = {
    "k7",     "vex9",   "r4nd0m",  "zq-11",    "m00n",   "h4x",    "pl8-ee",  "tr0ub4",  "xkz",
    "w1nt3r", "n0va-2", "qu3",     "b8",       "d4rk-ly", "s1lv3r", "7ry",     "cr4ck3d", "0x1f",
    "fr-99",  "l0ck",   "gh0st-x", "p4ssw0rd", "yy2",    "ember5", "c-c-c",   "ultr4v10",
    "Owl",    "sh4de",  "Rx-11",   "n0cturne", "mirr0r", "9Tr",
};
inline constexpr size_t kStartUpFragments = 26;

// One of the first `pool` names, with equal chances.
std::string draw_target_username(engine::Random& rnd, size_t pool = kStartUpUserNames);
// Three of the first `pool` fragments, drawn independently and joined: 6 to 30 characters.
std::string draw_target_password(engine::Random& rnd, size_t pool = kStartUpFragments);

}  // namespace quenvik
