#include "engine/text_shaper.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>

#include "engine/log.hpp"

namespace engine {

namespace {
constexpr size_t kMaxShaped = 8192;  // lines kept shaped; a screen draws a few hundred

int ceil26_6(FT_Pos v) { return int((v + 63) >> 6); }
int round26_6(hb_position_t v) { return int(std::lround(double(v) / 64.0)); }
}  // namespace

struct TextShaper::Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    FontMetrics metrics;
    ~Face() {
        if (hb) hb_font_destroy(hb);
        else if (ft) FT_Done_Face(ft);
    }
};

TextShaper::TextShaper() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) log_error("FreeType could not start");
    library_ = lib;
    buffer_ = hb_buffer_create();
}

TextShaper::~TextShaper() {
    faces_.clear();  // each face before the library that made it
    hb_buffer_destroy(static_cast<hb_buffer_t*>(buffer_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::string TextShaper::find_font_file(const std::string& family, const std::string& style) {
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

TextShaper::Face* TextShaper::face(const FontDef& f) {
    auto it = faces_.find(&f);
    if (it != faces_.end()) return it->second.get();
    std::unique_ptr<Face> face;
    if (library_) {
        const std::string file = find_font_file(f.face, f.style);
        FT_Face ft = nullptr;
        if (file.empty()) {
            log_error(std::string("no font file for ") + f.face + " " + f.style);
        } else if (FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &ft) != 0 ||
                   FT_Set_Char_Size(ft, 0, FT_F26Dot6(f.size) * 64, 0, 0) != 0) {
            log_error("cannot open font " + file);
            if (ft) FT_Done_Face(ft);
        } else {
            face = std::make_unique<Face>();
            face->ft = ft;
            // Hinted advances, so pens land where the hinted glyph pictures expect them.
            face->hb = hb_ft_font_create_referenced(ft);
            FT_Done_Face(ft);  // the HarfBuzz font holds its own reference
            hb_ft_font_set_load_flags(face->hb, FT_LOAD_DEFAULT);
            const FT_Fixed scale = ft->size->metrics.y_scale;
            FontMetrics& m = face->metrics;
            m.ascent = ceil26_6(FT_MulFix(ft->ascender, scale));
            m.height = ceil26_6(FT_MulFix(ft->ascender - ft->descender, scale));
            m.line_skip = ceil26_6(FT_MulFix(ft->height, scale));
        }
    }
    return faces_.emplace(&f, std::move(face)).first->second.get();
}

bool TextShaper::has(const FontDef& f) { return face(f) != nullptr; }

FontMetrics TextShaper::metrics(const FontDef& f) {
    if (Face* fc = face(f)) return fc->metrics;
    return {f.size, f.size, f.size};
}

const ShapedLine& TextShaper::shape(const FontDef& f, std::string_view line) {
    probe_.font = &f;
    probe_.text.assign(line);
    if (auto it = shaped_.find(probe_); it != shaped_.end()) return it->second;
    Face* fc = face(f);
    if (!fc) return empty_;
    if (shaped_.size() >= kMaxShaped) shaped_.clear();
    ShapedLine& out = shaped_[probe_];
    auto* buf = static_cast<hb_buffer_t*>(buffer_);
    hb_buffer_clear_contents(buf);
    hb_buffer_add_utf8(buf, line.data(), int(line.size()), 0, int(line.size()));
    hb_buffer_guess_segment_properties(buf);
    hb_shape(fc->hb, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    out.glyphs.reserve(n);
    hb_position_t pen = 0;
    for (unsigned i = 0; i < n; ++i) {
        out.glyphs.push_back({info[i].codepoint, round26_6(pen + pos[i].x_offset), -round26_6(pos[i].y_offset)});
        pen += pos[i].x_advance;
    }
    out.width = round26_6(pen);
    return out;
}

bool TextShaper::render(const FontDef& f, uint32_t glyph, GlyphBitmap& out) {
    Face* fc = face(f);
    if (!fc) return false;
    FT_Face ft = hb_ft_font_get_face(fc->hb);
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    out.width = int(bm.width);
    out.rows = int(bm.rows);
    out.left = ft->glyph->bitmap_left;
    out.top = ft->glyph->bitmap_top;
    out.coverage.resize(size_t(out.width) * out.rows);
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[size_t(y) * out.width + x] = bm.buffer[y * bm.pitch + x];
    return true;
}

}  // namespace engine
