// The built assets match their tables: every sprite frame is a PNG of the table's size, every
// SVG source declares that size, every sound is a non-empty WAV.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <string>

#include "assets/asset_ids.hpp"
#include "engine/recording_audio.hpp"

namespace fs = std::filesystem;

namespace {

// The SVG sources and their JSON tables are read from the source tree, the PNGs and WAVs from the
// build tree, so the tests need a finished build as well as a checkout.
const fs::path kSourceAssets = fs::path(QUENVIK_SOURCE_DIR) / "assets";
const fs::path kBuiltAssets = fs::path(QUENVIK_BUILD_DIR) / "assets";

// A file that cannot be opened gives an empty string, not an error: the caller then meets it as
// JSON that does not parse or as a size of -1, -1.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The width and height the root <svg> element declares, in pixels; -1 when missing or not pixels.
std::pair<int, int> svg_size(const std::string& text) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return {-1, -1};
    // Cutting the text at the first '>' keeps a width on a nested element from standing in for one
    // the root lacks.
    size_t end = text.find('>', start);
    std::string root = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto attr = [&root](const char* name) {
        // The name must follow white space, so "stroke-width" does not answer for "width". The
        // closing quote must follow the digits or "px", so "50%" and "2em" do not match and give
        // -1.
        std::regex re(std::string(R"((?:^|\s))") + name + R"(\s*=\s*["']\s*([0-9]+)(?:px)?\s*["'])");
        std::smatch m;
        return std::regex_search(root, m, re) ? std::stoi(m[1]) : -1;
    };
    return {attr("width"), attr("height")};
}

TEST(Assets, SvgSizeReader) {
    EXPECT_EQ(svg_size(R"(<svg xmlns="x" width="32" height="16">)"), std::make_pair(32, 16));
    // Order, quote style, line breaks and a px suffix make no difference to the reader.
    EXPECT_EQ(svg_size("<svg\n  height='8px'\n  width='1024'\n>"), std::make_pair(1024, 8));
    EXPECT_EQ(svg_size(R"(<svg stroke-width="3" viewBox="0 0 4 4">)"), std::make_pair(-1, -1));
    EXPECT_EQ(svg_size(R"(<svg width="50%" height="2em">)"), std::make_pair(-1, -1));
    EXPECT_EQ(svg_size("<png/>"), std::make_pair(-1, -1));
}

TEST(Assets, EverySpriteFrameIsBuiltAtTheTableSize) {
    // IMG_Init returns a set of flags that may hold other formats, hence the mask before
    // comparing.
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    const auto& catalog = game_assets();
    ASSERT_FALSE(catalog.sprites.empty());
    for (const engine::SpriteDef* s : catalog.sprites) {
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->frame_count, 0) << s->name;
        EXPECT_LE(s->bbox_left, s->bbox_right) << s->name;
        EXPECT_LE(s->bbox_top, s->bbox_bottom) << s->name;
        for (int f = 0; f < s->frame_count; ++f) {
            fs::path png = kBuiltAssets / s->frames[f];
            SDL_Surface* img = IMG_Load(png.string().c_str());
            EXPECT_NE(img, nullptr) << s->name << " frame " << f << ": " << png << ": " << IMG_GetError();
            // The failure is already recorded; skipping on avoids the null surface and still
            // checks the remaining frames.
            if (!img) continue;
            EXPECT_EQ(img->w, s->width) << s->name << " frame " << f;
            EXPECT_EQ(img->h, s->height) << s->name << " frame " << f;
            SDL_FreeSurface(img);
        }
    }
}

TEST(Assets, EverySvgDeclaresItsTableSize) {
    // Table size of every frame file named by a sprite table.
    std::map<fs::path, std::pair<int, int>> wanted;
    // Used only to name the sprite in a failure message.
    std::map<fs::path, std::string> owner;
    for (auto& entry : fs::recursive_directory_iterator(kSourceAssets / "sprites")) {
        if (entry.path().extension() != ".json") continue;
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line reports with its path.
        auto table = nlohmann::json::parse(read_all(entry.path()), nullptr, false);
        ASSERT_FALSE(table.is_discarded()) << entry.path();
        for (auto& [name, def] : table.items())
            for (auto& frame : def.at("frames")) {
                // Frame names are relative to their table's folder. Both walks bring their paths
                // to canonical form, so a name with ".." in it still finds the same map key.
                fs::path svg = fs::weakly_canonical(entry.path().parent_path() / frame.get<std::string>());
                wanted[svg] = {def.at("size").at(0).get<int>(), def.at("size").at(1).get<int>()};
                owner[svg] = name;
            }
    }
    int svgs = 0;
    for (auto& entry : fs::recursive_directory_iterator(kSourceAssets / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++svgs;
        fs::path svg = fs::weakly_canonical(entry.path());
        auto it = wanted.find(svg);
        if (it == wanted.end()) {
            ADD_FAILURE() << svg << " is in no sprite table";
            continue;
        }
        EXPECT_EQ(svg_size(read_all(svg)), it->second) << svg << " (" << owner[svg] << ")";
    }
    // Without this an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GT(svgs, 0);
}

// A terminal-style tree drawn in a monospaced face ("  |- name/   value") keeps its values in
// one column: the lines of a picture's listing start their second column at the same character.
TEST(Assets, MonospacedListingsLineUpTheirColumns) {
    // The captured group runs up to the value, so its length is the value's column. "  |- a/   v"
    // gives 2 + 3 + 2 + 3 = 10, and "  |- bin/ v" gives 2 + 3 + 4 + 1 = 10, so the two line up.
    const std::regex line(R"(<text[^>]*Mono[^>]*>(  \|- \S+ +)[^<]*</text>)");
    int listings = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSourceAssets / "sprites")) {
        if (e.path().extension() != ".svg") continue;
        // The regex iterators point into this string, so it must outlive the loop over them.
        const std::string text = read_all(e.path());
        std::set<size_t> columns;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
            columns.insert((*it)[1].length());
        if (columns.empty()) continue;
        ++listings;
        // The set folds equal lengths together, so an aligned listing leaves a single entry
        // however many lines it has.
        EXPECT_EQ(columns.size(), 1u) << e.path().filename() << ": second columns start at " << columns.size()
                                      << " different characters";
    }
    EXPECT_GT(listings, 0) << "the server page's listing is such a tree";
}

TEST(Assets, EverySoundIsBuiltAndNotEmpty) {
    const auto& catalog = game_assets();
    ASSERT_FALSE(catalog.sounds.empty());
    for (const engine::SoundDef* s : catalog.sounds) {
        ASSERT_NE(s, nullptr);
        fs::path wav = kBuiltAssets / s->file;
        // With an error code, a missing file makes the check false instead of throwing, and the
        // loop goes on to the next sound.
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(wav, ec)) << s->name << ": " << wav;
        EXPECT_GT(engine::wav_length_seconds(wav.string()), 0) << s->name << ": " << wav;
    }
}

}  // namespace
