// Numbers as text: the stored form reads back exactly; the shown form keeps two decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/number_text.hpp"

TEST(NumberText, ShownFormIsWholeOrTwoDecimals) {
    struct Case {
        double v;
        const char* shown;
    };
    for (const Case c : {Case{5, "5"}, Case{-3, "-3"}, Case{0, "0"}, Case{-0.0, "0"}, Case{2.5, "2.50"},
                         Case{0.1 + 0.2, "0.30"}, Case{2.75, "2.75"}, Case{1.0 / 3, "0.33"}, Case{-0.25, "-0.25"},
                         Case{0.1 * 30, "3"}, Case{0.7 * 100, "70"}, Case{1234567.5, "1234567.50"},
                         Case{1e20, "100000000000000000000"}}) {
        EXPECT_EQ(engine::shown_number(c.v), c.shown) << c.v;
    }
}

TEST(NumberText, StoredFormStillReadsBackExactly) {
    // Saves depend on this form; the shown form never replaces it.
    for (double v : {0.1 + 0.2, 2.5, 80.0, -7.0, 1.0 / 3}) {
        const std::string s = engine::number_text(v);
        EXPECT_EQ(std::stod(s), v) << s;
    }
    EXPECT_EQ(engine::number_text(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(engine::number_text(80), "80");
}
