#pragma once
// Fonts of the game's font table opened through SDL_ttf, found with fontconfig.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // nullptr when the face cannot be found or opened (logged once).
    TTF_Font* get(const FontDef& f);
    // Path of the font file that fontconfig picks for a family and style.
    static std::string find_font_file(const std::string& family, const std::string& style);

    // Splits a text into lines: at "\n", and at spaces where a line would grow past wrap_width.
    std::vector<std::string> layout_lines(const FontDef& f, std::string_view utf8, double wrap_width);
    double width(const FontDef& f, std::string_view utf8, double wrap_width = -1);
    double height(const FontDef& f, std::string_view utf8, double wrap_width = -1);
    int line_height(const FontDef& f);
    int line_width(const FontDef& f, std::string_view line);

private:
    std::unordered_map<const FontDef*, TTF_Font*> fonts_;
    bool ttf_ok_ = false;
};

}  // namespace engine
