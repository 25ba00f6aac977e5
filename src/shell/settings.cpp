#include "shell/settings.hpp"

#include "engine/ini_file.hpp"
#include "shell/globals.hpp"

namespace quenvik {

namespace {

constexpr std::string_view kSection = "settings";

std::string settings_path(engine::Game& g) {
    return g.platform().user_data_dir() + globals(g).config.settings_file;
}

}  // namespace

double settings_read(engine::Game& g, std::string_view key, double def) {
    engine::IniFile ini;
    ini.load(settings_path(g));
    return ini.read_number(kSection, key, def);
}

std::string settings_read_string(engine::Game& g, std::string_view key, std::string_view def) {
    engine::IniFile ini;
    ini.load(settings_path(g));
    return ini.read_text(kSection, key, def);
}

void settings_write(engine::Game& g, std::string_view key, double value) {
    engine::IniFile ini;
    ini.load(settings_path(g));
    ini.write_number(kSection, key, value);
    ini.save(settings_path(g));
}

void settings_write_string(engine::Game& g, std::string_view key, std::string_view value) {
    engine::IniFile ini;
    ini.load(settings_path(g));
    ini.write_text(kSection, key, value);
    ini.save(settings_path(g));
}

bool graphics_size(int graphics, int& w, int& h) {
    switch (graphics) {
        case 0: w = 256, h = 192; return true;
        case 1: w = 512, h = 384; return true;
        case 2: w = 1024, h = 768; return true;
        case 3: w = 1920, h = 1080; return true;
        default: return false;
    }
}

}  // namespace quenvik
