// Turns the asset tables under assets/ into C++: one named constant per sprite, font and sound.
// Any fault in a table (missing frame file, duplicate name, bad field) fails the build.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Sprite {
    std::string name;
    int w = 0, h = 0, xo = 0, yo = 0, bl = 0, bt = 0, br = 0, bb = 0;
    std::vector<std::string> frames;
};
struct Font {
    std::string name, face, style;
    int size = 0;
};

[[noreturn]] void fail(const std::string& msg) {
    std::cerr << "asset_codegen: " << msg << "\n";
    std::exit(1);
}

bool is_identifier(const std::string& s) {
    static const std::regex re("[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(s, re);
}

std::vector<fs::path> tables_under(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::exists(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

json load(const fs::path& p) {
    std::ifstream in(p);
    try {
        return json::parse(in);
    } catch (const std::exception& e) {
        fail(p.string() + ": " + e.what());
    }
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, out;
    std::string sound_list;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--assets") assets = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--sounds") sound_list = argv[i + 1];
    }
    if (assets.empty() || out.empty()) fail("usage: asset_codegen --assets DIR --out DIR --sounds a,b,c");

    std::set<std::string> names;
    auto claim = [&](const std::string& name, const std::string& where) {
        if (!is_identifier(name)) fail(where + ": '" + name + "' is not a valid name");
        if (!names.insert(name).second) fail(where + ": '" + name + "' is declared twice");
    };

    std::vector<Sprite> sprites;
    for (auto& table : tables_under(assets / "sprites")) {
        json j = load(table);
        fs::path dir = table.parent_path();
        for (auto& [name, def] : j.items()) {
            std::string where = table.string() + " " + name;
            claim(name, table.string());
            Sprite s;
            s.name = name;
            if (!def.contains("size") || !def.contains("frames")) fail(where + ": needs size and frames");
            s.w = def["size"][0];
            s.h = def["size"][1];
            if (def.contains("origin")) {
                s.xo = def["origin"][0];
                s.yo = def["origin"][1];
            }
            s.bl = 0, s.bt = 0, s.br = s.w, s.bb = s.h;
            if (def.contains("bbox")) {
                s.bl = def["bbox"][0];
                s.bt = def["bbox"][1];
                s.br = def["bbox"][2];
                s.bb = def["bbox"][3];
            }
            for (auto& f : def["frames"]) {
                fs::path svg = dir / f.get<std::string>();
                if (!fs::exists(svg)) fail(where + ": frame file " + svg.string() + " is missing");
                fs::path rel = fs::relative(svg, assets);
                rel.replace_extension(".png");
                s.frames.push_back(rel.generic_string());
            }
            if (s.frames.empty()) fail(where + ": no frames");
            sprites.push_back(std::move(s));
        }
    }

    std::vector<Font> fonts;
    for (auto& table : tables_under(assets / "fonts")) {
        json j = load(table);
        for (auto& [name, def] : j.items()) {
            claim(name, table.string());
            Font f;
            f.name = name;
            f.face = def.value("face", "DejaVu Sans");
            f.style = def.value("style", "Book");
            f.size = def.value("size", 16);
            fonts.push_back(f);
        }
    }

    std::vector<std::string> sounds;
    std::stringstream ss(sound_list);
    for (std::string name; std::getline(ss, name, ',');)
        if (!name.empty()) {
            claim(name, "sound recipes");
            sounds.push_back(name);
        }
    std::sort(sounds.begin(), sounds.end());

    fs::create_directories(out);
    std::ostringstream h, c;
    h << "// Generated from assets/ by asset_codegen. Do not edit.\n#pragma once\n#include \"engine/assets.hpp\"\n\n";
    h << "namespace spr {\n";
    for (auto& s : sprites) h << "extern const engine::SpriteDef " << s.name << ";\n";
    h << "}\nnamespace fnt {\n";
    for (auto& f : fonts) h << "extern const engine::FontDef " << f.name << ";\n";
    h << "}\nnamespace snd {\n";
    for (auto& s : sounds) h << "extern const engine::SoundDef " << s << ";\n";
    h << "}\n\nconst engine::AssetCatalog& game_assets();\n";

    c << "// Generated from assets/ by asset_codegen. Do not edit.\n#include \"assets/asset_ids.hpp\"\n\n";
    c << "namespace {\n";
    for (auto& s : sprites) {
        c << "const char* const frames_" << s.name << "[] = {";
        for (auto& f : s.frames) c << quote(f) << ",";
        c << "};\n";
    }
    c << "}\n\nnamespace spr {\n";
    int i = 0;
    for (auto& s : sprites)
        c << "const engine::SpriteDef " << s.name << "{" << quote(s.name) << "," << i++ << "," << s.w << "," << s.h << ","
          << s.xo << "," << s.yo << "," << s.bl << "," << s.bt << "," << s.br << "," << s.bb << "," << s.frames.size()
          << ",frames_" << s.name << "};\n";
    c << "}\nnamespace fnt {\n";
    i = 0;
    for (auto& f : fonts)
        c << "const engine::FontDef " << f.name << "{" << quote(f.name) << "," << i++ << "," << quote(f.face) << ","
          << f.size << "," << quote(f.style) << "};\n";
    c << "}\nnamespace snd {\n";
    i = 0;
    for (auto& s : sounds)
        c << "const engine::SoundDef " << s << "{" << quote(s) << "," << i++ << "," << quote("sounds/" + s + ".wav")
          << "};\n";
    c << "}\n\nnamespace {\n";
    c << "const engine::SpriteDef* const all_sprites[] = {nullptr,";
    for (auto& s : sprites) c << "&spr::" << s.name << ",";
    c << "};\nconst engine::FontDef* const all_fonts[] = {nullptr,";
    for (auto& f : fonts) c << "&fnt::" << f.name << ",";
    c << "};\nconst engine::SoundDef* const all_sounds[] = {nullptr,";
    for (auto& s : sounds) c << "&snd::" << s << ",";
    c << "};\n}\n\n";
    // The leading nullptr keeps the arrays non-empty while a table is still empty.
    c << "const engine::AssetCatalog& game_assets() {\n"
         "    static const engine::AssetCatalog catalog{\n"
         "        std::span(all_sprites).subspan(1), std::span(all_fonts).subspan(1), std::span(all_sounds).subspan(1)};\n"
         "    return catalog;\n}\n";

    auto write_if_changed = [](const fs::path& p, const std::string& text) {
        std::ifstream in(p);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == text) return;
        std::ofstream o(p);
        o << text;
        if (!o) fail("cannot write " + p.string());
    };
    write_if_changed(out / "asset_ids.hpp", h.str());
    write_if_changed(out / "asset_table.cpp", c.str());
    return 0;
}
