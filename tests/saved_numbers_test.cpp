// Numbers that come from the save and are turned into whole numbers: out of range they are clamped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hack_scene.hpp"

namespace {

TEST(SavedNumbers, VirusCountsOutOfRangeAreDrawnClamped) {
    struct Case {
        double count;
        const char* drawn;
    };
    const Case cases[] = {{3, "3"}, {1e300, "2147483647"}, {-1e300, "-2147483648"}, {NAN, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        hack_test::HackSetup setup;
        setup.shootVirus = c.count;
        setup.wallVirus = 2;
        hack_test::HackScene s(setup);
        s.h.step();
        const auto texts = s.h.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.drawn), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end());
    }
}

}  // namespace
