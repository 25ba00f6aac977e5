#pragma once
// Configuration values: one place for each, the same default everywhere.
#include <string>

namespace quenvik {

struct Config {
    // Key of the encrypted save store (31 lowercase letters and digits); also the notes list's key name.
    std::string store_key = "q7v2kx9mzr4tb1wn8ps6hd3jc5fy0ae";
    // The game's identifier in the save file's device binding.
    std::string game_identifier = "com.quenvik.game";
    // Page opened from the about screen.
    std::string privacy_policy_url = "https://quenvik.example/privacy";
    // The user data folder (SDL's preference path): organisation and application names.
    std::string data_org = "quenvik";
    std::string data_app = "Quenvik";
    std::string save_file = "save.ini";
    std::string settings_file = "settings.ini";
};

}  // namespace quenvik
