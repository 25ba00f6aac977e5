/*
 * Turns lines of UTF-8 text into positioned glyphs, and single glyphs into grey coverage bitmaps.
 * Both paths go through face(), which finds a font's file with fontconfig and opens it once for
 * FreeType and HarfBuzz; shape() then tries two caches before it calls shape_into(), and render()
 * takes the glyph ids that shaping gave out for the same font. The table of font files is shared
 * by all shapers behind a mutex and can be filled ahead on another thread. The faces, caches and
 * scratch buffers belong to one shaper and have no lock, so threads must not use one shaper at the
 * same time.
 */
#include "engine/text_shaper.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <mutex>

#include "engine/log.hpp"

namespace engine {

namespace {
constexpr size_t kMaxShaped = 8192;  // lines kept shaped; a screen draws a few hundred

// 26.6 fixed point to whole pixels, upwards: 64 gives 1, 65 gives 2.
int ceil26_6(FT_Pos v) { return int((v + 63) >> 6); }
// Halves go away from zero (32 gives 1, -32 gives -1), so flipping the sign before or after
// rounding gives the same pixel.
int round26_6(hb_position_t v) { return int(std::lround(double(v) / 64.0)); }

// The code point that starts at a byte of a UTF-8 text; U+FFFD when malformed.
char32_t code_point_at(std::string_view s, size_t i) {
    if (i >= s.size()) return 0xFFFD;
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell the length: 110 two bytes, 1110 three, 11110 four. A
    // continuation byte in this place gives 0 and so U+FFFD.
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0xFFFD;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // Each further byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

enum class MarkPlace { None, Above, Below, Over };

// Only non-spacing marks get a place; spacing and enclosing ones stay with the letters for
// HarfBuzz. U+0301 (class 230) is Above, U+0323 (class 220) is Below, and a class not listed, such
// as the overlay U+0338, is Over: centred but not moved up or down.
MarkPlace mark_place(char32_t cp) {
    hb_unicode_funcs_t* u = hb_unicode_funcs_get_default();
    if (hb_unicode_general_category(u, cp) != HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK) return MarkPlace::None;
    switch (hb_unicode_combining_class(u, cp)) {
        case HB_UNICODE_COMBINING_CLASS_ATTACHED_BELOW_LEFT:
        case HB_UNICODE_COMBINING_CLASS_ATTACHED_BELOW:
        case HB_UNICODE_COMBINING_CLASS_BELOW_LEFT:
        case HB_UNICODE_COMBINING_CLASS_BELOW:
        case HB_UNICODE_COMBINING_CLASS_BELOW_RIGHT:
        case HB_UNICODE_COMBINING_CLASS_DOUBLE_BELOW:
        case HB_UNICODE_COMBINING_CLASS_IOTA_SUBSCRIPT:
            return MarkPlace::Below;
        case HB_UNICODE_COMBINING_CLASS_ATTACHED_ABOVE:
        case HB_UNICODE_COMBINING_CLASS_ATTACHED_ABOVE_RIGHT:
        case HB_UNICODE_COMBINING_CLASS_ABOVE_LEFT:
        case HB_UNICODE_COMBINING_CLASS_ABOVE:
        case HB_UNICODE_COMBINING_CLASS_ABOVE_RIGHT:
        case HB_UNICODE_COMBINING_CLASS_DOUBLE_ABOVE:
            return MarkPlace::Above;
        default:
            return MarkPlace::Over;
    }
}
}  // namespace

struct TextShaper::Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    FontMetrics metrics;
    // The HarfBuzz font holds the last reference to the FreeType face, so destroying it releases
    // both; releasing `ft` as well would be once too often.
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

// FT_Done_FreeType also destroys the faces still open in the library, so a face released after it
// would be freed twice.
TextShaper::~TextShaper() {
    faces_.clear();  // each face before the library that made it
    hb_buffer_destroy(static_cast<hb_buffer_t*>(buffer_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

namespace {

// Fontconfig gives the closest font it has, so a path does not prove that the asked family is
// installed. Empty means that fontconfig did not start or found nothing.
std::string match_font_file(const std::string& family, const std::string& style) {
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
        // `file` points into `match`, so the text is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) result = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return result;
}

// The mutex guards both `found` and `ahead`. `ahead` must stay the last member: it is destroyed
// first, and letting go of the last reference to a std::async task waits for it, while the task
// still uses the map and the mutex.
struct FontFiles {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::string> found;
    std::shared_future<void> ahead;
};

FontFiles& font_files() {
    static FontFiles f;
    return f;
}

std::string remembered_font_file(const std::string& family, const std::string& style) {
    FontFiles& ff = font_files();
    const auto key = std::make_pair(family, style);
    {
        std::lock_guard lock(ff.mutex);
        if (auto it = ff.found.find(key); it != ff.found.end()) return it->second;
    }
    // The search runs without the lock, so two threads may look for the same font; emplace keeps
    // the first answer and both return it. An empty answer is kept too and not searched again.
    std::string file = match_font_file(family, style);
    std::lock_guard lock(ff.mutex);
    return ff.found.emplace(key, std::move(file)).first->second;
}

}  // namespace

std::string TextShaper::find_font_file(const std::string& family, const std::string& style) {
    FontFiles& ff = font_files();
    std::shared_future<void> ahead;
    {
        std::lock_guard lock(ff.mutex);
        ahead = ff.ahead;
    }
    // Waits outside the lock, because the task needs the same mutex to store its results. For the
    // same reason the task calls remembered_font_file() and not this method, which would wait for
    // itself.
    if (ahead.valid()) ahead.wait();
    return remembered_font_file(family, style);
}

void TextShaper::find_font_files_ahead(std::vector<const FontDef*> fonts) {
    FontFiles& ff = font_files();
    std::lock_guard lock(ff.mutex);
    // The future stays valid after the task ends, so only the first call in the process starts a
    // search. The FontDefs it was given must live until that search is done.
    if (ff.ahead.valid()) return;
    ff.ahead = std::async(std::launch::async, [fonts = std::move(fonts)] {
                   for (const FontDef* f : fonts) remembered_font_file(f->face, f->style);
               }).share();
}

// Faces are kept by the FontDef's address, so a definition must not move or be replaced while the
// shaper lives. A failure is kept as null: it is logged once and not tried again.
TextShaper::Face* TextShaper::face(const FontDef& f) {
    auto it = faces_.find(&f);
    if (it != faces_.end()) return it->second.get();
    std::unique_ptr<Face> face;
    if (library_) {
        const std::string file = find_font_file(f.face, f.style);
        FT_Face ft = nullptr;
        if (file.empty()) {
            // The size is given in 26.6 units, and a resolution of 0 means 72 dpi, so a size of 16
            // makes an em of 16 pixels.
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
            // Must stay the same flags as in render(), or advances and pictures would be hinted
            // differently.
            hb_ft_font_set_load_flags(face->hb, FT_LOAD_DEFAULT);
            // The 16.16 factor from font units to 26.6 pixels. With 1000 units per em at size 16,
            // an ascender of 800 gives 819, or 12.8 pixels, and so 13. The descender is normally
            // negative; height rounds the sum once, as 12.8 + 3.2 gives 16 where two roundings
            // would give 17.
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

// A new line goes into the ring recent_ first and moves to shaped_ only when asked for again under
// another frame_, so text that keeps changing does not fill the large cache. The reference
// returned holds only until later calls reuse its ring slot or empty shaped_. Without a face the
// result is empty_.
const ShapedLine& TextShaper::shape(const FontDef& f, std::string_view line) {
    probe_.font = &f;
    probe_.text.assign(line);
    if (auto it = shaped_.find(probe_); it != shaped_.end()) return it->second;
    Face* fc = face(f);
    if (!fc) return empty_;
    for (Recent& r : recent_) {
        if (r.key.font != &f || r.key.text != line) continue;
        if (r.frame == frame_) return r.line;  // measured, then drawn
        // At the limit the whole cache goes and fills again from the lines still in use.
        if (shaped_.size() >= kMaxShaped) shaped_.clear();
        r.key.font = nullptr;  // the slot is free again; its buffers stay for the next line
        return shaped_[probe_] = r.line;
    }
    Recent& slot = recent_[recent_next_];
    recent_next_ = (recent_next_ + 1) % recent_.size();
    slot.key.font = &f;
    slot.key.text.assign(line);
    slot.frame = frame_;
    shape_into(fc, line, slot.line);
    return slot.line;
}

struct TextShaper::Mark {
    char32_t cp;
    MarkPlace place;
};

void TextShaper::shape_into(Face* fc, std::string_view line, ShapedLine& out) {
    out.glyphs.clear();
    // Fonts anchor one mark on a letter, rarely a second on the first, and some give marks an
    // advance of their own. So HarfBuzz shapes the letters alone (kerning runs across the marks),
    // and each combining mark is placed here in its text order: centred on its letter's ink and
    // stacked above or below it, mark on mark, taking no room on the line.
    std::string& letters = letters_;
    letters.clear();
    std::vector<size_t>& starts = starts_;          // each letter's byte in `letters`
    std::vector<size_t>& first_mark = first_mark_;  // each letter's first mark in `marks`
    std::vector<Mark>& marks = marks_;
    starts.clear();
    first_mark.clear();
    marks.clear();
    for (size_t i = 0; i < line.size();) {
        size_t next = i + 1;
        while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
        const char32_t cp = code_point_at(line, i);
        const MarkPlace place = mark_place(cp);
        // A mark with no letter before it is shaped as a letter itself, so each entry in `marks`
        // has a letter to sit on.
        if (place != MarkPlace::None && !starts.empty()) {
            marks.push_back({cp, place});
        } else {
            starts.push_back(letters.size());
            first_mark.push_back(marks.size());
            letters.append(line.substr(i, next - i));
        }
        i = next;
    }
    // Closes the last range: the marks of letter k run from first_mark[k] up to first_mark[k + 1].
    // For "e", U+0301, "x", `letters` is "ex", `starts` is {0, 1} and `first_mark` becomes {0, 1,
    // 1}: one mark on the e, none on the x.
    first_mark.push_back(marks.size());

    auto* buf = static_cast<hb_buffer_t*>(buffer_);
    hb_buffer_clear_contents(buf);
    hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf8(buf, letters.data(), int(letters.size()), 0, int(letters.size()));
    hb_buffer_guess_segment_properties(buf);
    hb_shape(fc->hb, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    out.glyphs.reserve(n + marks.size());
    const hb_position_t gap = 64;  // a pixel between stacked marks
    hb_position_t pen = 0;
    for (unsigned i = 0; i < n; ++i) {
        const hb_position_t x = pen + pos[i].x_offset, y = pos[i].y_offset;
        out.glyphs.push_back({info[i].codepoint, round26_6(x), -round26_6(y)});
        // The pen stays in 26.6 units and only positions are rounded, so errors do not add up: ten
        // advances of 410 end at pixel 64, not 60.
        pen += pos[i].x_advance;
        // The marks of a letter go on its cluster's last glyph.
        if (i + 1 < n && info[i + 1].cluster == info[i].cluster) continue;
        // Clusters are byte offsets into `letters`; this finds the last letter starting at or
        // before one. With `starts` {0, 1, 3}, cluster 1 gives letter 1. The first start is 0, so
        // the result cannot fall below 0.
        const size_t letter = size_t(std::upper_bound(starts.begin(), starts.end(), size_t(info[i].cluster)) -
                                     starts.begin()) - 1;
        if (first_mark[letter] == first_mark[letter + 1]) continue;
        hb_glyph_extents_t e{};
        hb_font_get_glyph_extents(fc->hb, info[i].codepoint, &e);
        const hb_position_t mid = x + e.x_bearing + e.width / 2;
        // HarfBuzz measures upwards and gives ink heights as negative, so y_bearing is the top
        // edge and y_bearing + height the bottom. The stacks start at the ink, but never on the
        // wrong side of the baseline.
        hb_position_t above = std::max(y + e.y_bearing, hb_position_t(0));
        hb_position_t below = std::min(y + e.y_bearing + e.height, hb_position_t(0));
        for (size_t m = first_mark[letter]; m < first_mark[letter + 1]; ++m) {
            hb_codepoint_t g = 0;
            // A mark the font lacks is left out and takes no room in the stack.
            if (!hb_font_get_nominal_glyph(fc->hb, marks[m].cp, &g)) continue;
            hb_glyph_extents_t me{};
            hb_font_get_glyph_extents(fc->hb, g, &me);
            hb_position_t my = y;
            if (marks[m].place == MarkPlace::Above) {
                // Puts the mark's bottom edge one gap over the stack, then raises the stack to its
                // top. With `above` 512 and a mark from 550 to 700, `my` is 26 and `above` becomes
                // 726.
                my = above + gap - (me.y_bearing + me.height);
                above = my + me.y_bearing;
            } else if (marks[m].place == MarkPlace::Below) {
                my = below - gap - me.y_bearing;
                below = my + me.y_bearing + me.height;
            }
            out.glyphs.push_back({g, round26_6(mid - (me.x_bearing + me.width / 2)), -round26_6(my)});
        }
    }
    out.width = round26_6(pen);
}

// False also for a glyph without ink, such as a space, and for pictures not in 8-bit grey; `out`
// is then unchanged. The pixels are copied because the next glyph loaded overwrites the face's
// slot.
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
    // The copy is packed without the row padding of FreeType: at width 5 and pitch 8, row 2 column
    // 3 is read at 19 and stored at 13.
    out.coverage.resize(size_t(out.width) * out.rows);
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[size_t(y) * out.width + x] = bm.buffer[y * bm.pitch + x];
    return true;
}

}  // namespace engine
