/*
 * Measures and breaks text with the shaper, and opens SDL_ttf faces on first use. width(),
 * height() and layout_lines() all take their lines from line_ranges(), so they agree on where a
 * text breaks.
 */
#include "engine/font_cache.hpp"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/log.hpp"

namespace engine {

FontCache::~FontCache() {
    // TTF_CloseFont needs SDL_ttf still running, so the cache must go before TTF_Quit.
    for (auto& [def, font] : ttf_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontCache::get(const FontDef& f) {
    // Fonts are matched by the address of their FontDef, which must therefore stay put while the
    // cache lives.
    for (auto& [def, font] : ttf_)
        if (def == &f) return font;
    if (!ttf_tried_) {
        ttf_tried_ = true;
        ttf_ok_ = TTF_WasInit() || TTF_Init() == 0;
        if (!ttf_ok_) log_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    TTF_Font* font = nullptr;
    if (ttf_ok_) {
        const std::string file = find_font_file(f.face, f.style);
        if (!file.empty()) font = TTF_OpenFont(file.c_str(), f.size);
    }
    // A failure is stored as well, so a missing face is not searched for on every call.
    ttf_.emplace_back(&f, font);
    return font;
}

int FontCache::line_height(const FontDef& f) { return shaper_.metrics(f).line_skip; }

int FontCache::line_width(const FontDef& f, std::string_view line) {
    if (line.empty()) return 0;
    // Counts bytes, not characters: 10 bytes at size 16 give 80.
    if (!shaper_.has(f)) return static_cast<int>(line.size()) * f.size / 2;
    return shaper_.shape(f, line).width;
}

const std::vector<std::pair<size_t, size_t>>& FontCache::line_ranges(const FontDef& f, std::string_view s,
                                                                     double wrap) {
    lines_.clear();
    size_t start = 0;
    while (true) {
        const size_t nl = s.find('\n', start);
        const size_t end = nl == std::string_view::npos ? s.size() : nl;
        if (wrap < 0) {
            lines_.emplace_back(start, end);
        } else {
            size_t line_start = start, line_end = start;
            bool empty = true;
            size_t i = start;
            while (true) {
                const size_t sp = s.find(' ', i);
                const size_t word_end = sp == std::string_view::npos || sp > end ? end : sp;
                // With room for five letters, "aa bb cc" gives (0, 5) and (6, 8), dropping the
                // space at the break. The first word of a line is not measured, so one wider than
                // `wrap` gets a line to itself instead of looping.
                if (!empty && line_width(f, s.substr(line_start, word_end - line_start)) > wrap) {
                    lines_.emplace_back(line_start, line_end);
                    line_start = i;
                }
                line_end = word_end;
                empty = false;
                if (word_end == end) break;
                i = word_end + 1;
            }
            lines_.emplace_back(line_start, line_end);
        }
        // Tested after the line is stored, so an empty text yields one empty line and a trailing
        // newline adds one; height() counts both.
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines_;
}

std::vector<std::string> FontCache::layout_lines(const FontDef& f, std::string_view s, double wrap) {
    std::vector<std::string> out;
    for (auto [a, b] : line_ranges(f, s, wrap)) out.emplace_back(s.substr(a, b - a));
    return out;
}

double FontCache::width(const FontDef& f, std::string_view s, double wrap) {
    int w = 0;
    for (auto [a, b] : line_ranges(f, s, wrap)) w = std::max(w, line_width(f, s.substr(a, b - a)));
    return w;
}

double FontCache::height(const FontDef& f, std::string_view s, double wrap) {
    return static_cast<double>(line_ranges(f, s, wrap).size()) * line_height(f);
}

}  // namespace engine
