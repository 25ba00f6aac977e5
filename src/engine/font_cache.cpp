#include "engine/font_cache.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/log.hpp"

namespace engine {

FontCache::FontCache() {
    ttf_ok_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ttf_ok_) log_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    for (auto& [def, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

std::string FontCache::find_font_file(const std::string& family, const std::string& style) {
    std::string result;
    if (!FcInit()) return result;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &res)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) result = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return result;
}

TTF_Font* FontCache::get(const FontDef& f) {
    auto it = fonts_.find(&f);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (ttf_ok_) {
        std::string file = find_font_file(f.face, f.style);
        if (file.empty()) log_error(std::string("no font file for ") + f.face + " " + f.style);
        else if (!(font = TTF_OpenFont(file.c_str(), f.size)))
            log_error("cannot open font " + file + ": " + TTF_GetError());
    }
    fonts_[&f] = font;
    return font;
}

int FontCache::line_height(const FontDef& f) {
    TTF_Font* font = get(f);
    return font ? TTF_FontLineSkip(font) : f.size;
}

int FontCache::line_width(const FontDef& f, std::string_view line) {
    TTF_Font* font = get(f);
    if (line.empty()) return 0;
    if (!font) return static_cast<int>(line.size()) * f.size / 2;
    std::string s(line);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

std::vector<std::string> FontCache::layout_lines(const FontDef& f, std::string_view text, double wrap) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (wrap < 0) {
            lines.emplace_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && line_width(f, candidate) > wrap) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

double FontCache::width(const FontDef& f, std::string_view text, double wrap) {
    int w = 0;
    for (auto& l : layout_lines(f, text, wrap)) w = std::max(w, line_width(f, l));
    return w;
}

double FontCache::height(const FontDef& f, std::string_view text, double wrap) {
    return static_cast<double>(layout_lines(f, text, wrap).size()) * line_height(f);
}

}  // namespace engine
