// Numbers that come from the save and are turned into whole numbers: out of range they are clamped.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "hack_scene.hpp"

namespace {

TEST(SavedNumbers, VirusCountsOutOfRangeAreDrawnClamped) {
    struct Case {
        double count;
        const char* drawn;
    };
    // A plain cast of a double outside int's range is undefined in C++, so the ends are pinned
    // here: 1e300 draws as 2147483647, and NaN, which has no nearest end, as 0.
    const Case cases[] = {{3, "3"}, {1e300, "2147483647"}, {-1e300, "-2147483648"}, {NAN, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        hack_test::HackSetup setup;
        setup.shootVirus = c.count;
        // An ordinary count beside the odd one, which must still be drawn as 2.
        setup.wallVirus = 2;
        hack_test::HackScene s(setup);
        s.h.step();
        const auto texts = s.h.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.drawn), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end());
    }
}

}  // namespace

namespace {

TEST(SavedNumbers, WholeNumbersReadFromTheSaveAreClampedToIntsRange) {
    struct Case {
        double stored;
        int read;
    };
    // Fractions are cut, so 2.75 gives 2. 3e9 is a modest number but already above INT_MAX,
    // 2147483647.
    const Case cases[] = {{2, 2}, {2.75, 2}, {-4, -4}, {1e300, INT_MAX}, {-1e300, INT_MIN}, {3e9, INT_MAX}};
    testing_support::Harness h{quenvik::make_game, {}};
    for (const Case& c : cases) {
        quenvik::save(h.g(), c.stored, "extra");
        // The single read and the batch read must agree. The batch ends with the loop pass, before
        // the next save.
        EXPECT_EQ(quenvik::read_whole(h.g(), "extra", 0), c.read) << c.stored;
        quenvik::SaveBatch b(h.g());
        EXPECT_EQ(b.read_whole("extra", 0), c.read) << c.stored;
    }
    EXPECT_EQ(quenvik::read_whole(h.g(), "never written", 7), 7);
}

}  // namespace
