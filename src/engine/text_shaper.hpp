#pragma once
// Shaped text: FreeType faces found through fontconfig, lines shaped by HarfBuzz into glyph indices
// and positions, so combining marks stack on their letters and kerning applies.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"

namespace engine {

// A glyph of a shaped line, placed from the line's start: x right, y down, in whole pixels.
struct PlacedGlyph {
    uint32_t index = 0;
    int x = 0, y = 0;
};

struct ShapedLine {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;  // the pen's travel: what wrapping and centring use
};

// A glyph's coverage picture: `width` x `rows` bytes, `left` and `top` from the pen on the baseline.
struct GlyphBitmap {
    int width = 0, rows = 0, left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

struct FontMetrics {
    int ascent = 0;       // baseline below the line's top
    int height = 0;       // one line's ink box
    int line_skip = 0;    // from one line's top to the next
};

class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // False when the face cannot be found or opened (logged once).
    bool has(const FontDef& f);
    FontMetrics metrics(const FontDef& f);
    // One line (no "\n"), shaped once and remembered; empty when the font is missing.
    const ShapedLine& shape(const FontDef& f, std::string_view line);
    // A new frame: a line shaped again in a later frame than its first is kept.
    void next_frame() { ++frame_; }
    // False for glyphs without a picture (spaces) and on failure.
    bool render(const FontDef& f, uint32_t glyph, GlyphBitmap& out);

    // The file of a face and style, found once for the whole program.
    static std::string find_font_file(const std::string& family, const std::string& style);
    // Finds these fonts' files on a worker thread: starting fontconfig reads its whole configuration,
    // which the first text then need not wait for.
    static void find_font_files_ahead(std::vector<const FontDef*> fonts);

private:
    struct Face;
    Face* face(const FontDef& f);

    void* library_ = nullptr;  // FT_Library
    std::unordered_map<const FontDef*, std::unique_ptr<Face>> faces_;
    // Shaped lines by font and text; dropped whole when it grows past its bound.
    struct Key {
        const FontDef* font;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.text) * 31u ^ std::hash<const void*>()(k.font);
        }
    };
    std::unordered_map<Key, ShapedLine, KeyHash> shaped_;
    // Lines of one frame wait in a ring of reused slots, so text that changes every frame (a reveal's
    // random letters, a wrap's trial prefixes) costs no allocation; a line seen again in a later
    // frame is kept.
    struct Recent {
        Key key;
        ShapedLine line;
        uint64_t frame = 0;
    };
    std::array<Recent, 32> recent_{};
    size_t recent_next_ = 0;
    uint64_t frame_ = 0;
    Key probe_;
    struct Mark;
    void shape_into(Face* fc, std::string_view line, ShapedLine& out);
    std::vector<size_t> starts_, first_mark_;
    std::vector<Mark> marks_;
    void* buffer_ = nullptr;  // hb_buffer_t, reused
    std::string letters_;
    ShapedLine empty_;
};

}  // namespace engine
