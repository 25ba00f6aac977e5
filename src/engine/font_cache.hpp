#pragma once
// The game's fonts: shaped measuring and line breaking shared by every renderer.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/text_shaper.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    TextShaper& shaper() { return shaper_; }
    // SDL_ttf's face of a font, for drawing it the way other renderers do; nullptr when it cannot open.
    TTF_Font* get(const FontDef& f);
    static std::string find_font_file(const std::string& family, const std::string& style) {
        return TextShaper::find_font_file(family, style);
    }

    // Lines of a text as byte ranges: at "\n", and at spaces where a line's shaped width would pass
    // wrap_width (< 0: no wrapping). Reuses one buffer, valid until the next call.
    const std::vector<std::pair<size_t, size_t>>& line_ranges(const FontDef& f, std::string_view utf8,
                                                              double wrap_width);
    std::vector<std::string> layout_lines(const FontDef& f, std::string_view utf8, double wrap_width);
    double width(const FontDef& f, std::string_view utf8, double wrap_width = -1);
    double height(const FontDef& f, std::string_view utf8, double wrap_width = -1);
    int line_height(const FontDef& f);
    // The shaped width of one line; a guess from the size when the face is missing.
    int line_width(const FontDef& f, std::string_view line);

private:
    TextShaper shaper_;
    std::vector<std::pair<const FontDef*, TTF_Font*>> ttf_;
    bool ttf_tried_ = false, ttf_ok_ = false;
    std::vector<std::pair<size_t, size_t>> lines_;
};

}  // namespace engine
