// Lines shaped once per frame wait in a ring of reused slots before they are kept: wherever a
// line comes from (fresh, the ring, the kept lines, shaped again after the ring moved on), it
// must be the same glyphs at the same places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/text_shaper.hpp"

namespace {

using engine::ShapedLine;
using engine::TextShaper;

struct Copy {
    std::vector<engine::PlacedGlyph> glyphs;
    int width;
};

Copy copy(const ShapedLine& l) { return {l.glyphs, l.width}; }

void expect_same(const Copy& a, const ShapedLine& b) {
    EXPECT_EQ(a.width, b.width);
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
        EXPECT_EQ(a.glyphs[i].index, b.glyphs[i].index) << i;
        EXPECT_EQ(a.glyphs[i].x, b.glyphs[i].x) << i;
        EXPECT_EQ(a.glyphs[i].y, b.glyphs[i].y) << i;
    }
}

TEST(TextShaper, ALineIsTheSameFromTheRingFromTheKeptLinesAndShapedAgain) {
    const engine::FontDef& f = fnt::fn_hack;
    const char* lines[] = {"Quenvik", "Ночная смена", "e\u0301\u0323 stacked", "AVAV Wa"};
    for (const char* text : lines) {
        SCOPED_TRACE(text);
        TextShaper fresh;
        if (!fresh.has(f)) GTEST_SKIP() << "no font";
        const Copy want = copy(fresh.shape(f, text));
        ASSERT_FALSE(want.glyphs.empty());

        TextShaper s;
        // First seen, then seen again in the same frame (measured, then drawn): from the ring.
        expect_same(want, s.shape(f, text));
        expect_same(want, s.shape(f, text));
        // Other lines of the same frame do not disturb it while the ring holds it.
        const ShapedLine& held = s.shape(f, text);
        for (int i = 0; i < 8; ++i) s.shape(f, "other " + std::to_string(i));
        expect_same(want, held);
        // Seen in a later frame: kept, and still the same after the ring has gone round many times.
        s.next_frame();
        const ShapedLine& kept = s.shape(f, text);
        expect_same(want, kept);
        for (int i = 0; i < 200; ++i) s.shape(f, "scramble " + std::to_string(i));
        expect_same(want, kept);
        expect_same(want, s.shape(f, text));
        // A line only ever seen once, long gone from the ring, is shaped again alike.
        TextShaper t;
        t.shape(f, text);
        for (int i = 0; i < 200; ++i) t.shape(f, "scramble " + std::to_string(i));
        expect_same(want, t.shape(f, text));
    }
}

}  // namespace
