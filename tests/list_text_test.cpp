// The text form of string lists: round trips keep everything, damage is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/list_text.hpp"

using engine::list_from_text;
using engine::list_to_text;

namespace {

using List = std::vector<std::string>;

class ListTextRoundTrip : public ::testing::TestWithParam<List> {};

TEST_P(ListTextRoundTrip, KeepsOrderAndEveryByte) {
    const List& in = GetParam();
    std::string text = list_to_text(in);
    List out{"left over"};
    ASSERT_TRUE(list_from_text(text, out)) << text;
    EXPECT_EQ(out, in);
    // Plain ASCII, so a store that keeps one byte per character cannot mangle it.
    for (unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListTextRoundTrip,
    ::testing::Values(List{}, List{""}, List{"", "", ""}, List{"one"}, List{"b", "a", "c", "a"},
                      List{"line one\nline two\n", "\r\n", "\n"}, List{"back\\slash", "\\n is not a break", "\\"},
                      List{"Привет, мир", "£ 270", "ñ é ç"}, List{std::string("nul\0byte", 8), "\t\x7f\x01"},
                      List{"L2", "L1\nx"}, List{"\xff\xfe broken utf-8 \xc3"}, List(300, "same")));

TEST(ListText, EmptyTextIsTheEmptyList) {
    EXPECT_EQ(list_to_text({}), "");
    List out{"stale"};
    EXPECT_TRUE(list_from_text("", out));
    EXPECT_TRUE(out.empty());
}

TEST(ListText, DamagedTextFailsWithAnEmptyList) {
    const std::string good = list_to_text({"first", "second line\nwith break"});
    std::vector<std::string> damaged = {
        "plain words",                       // no header
        "L\nx\n",                            // no count
        "L0\n",                              // a zero count is never written
        "L2\nonly one\n",                    // fewer lines than the count
        "L1\none\ntwo\n",                    // more lines than the count
        "L1\nno line end",                   // truncated
        "L1\nbad \\q escape\n",              // unknown escape
        "L1\ncut \\x4\n",                    // short hex escape
        "L1\nbad \\xzz hex\n",               // not hex
        "L1\ntrailing \\\n",                 // lone backslash
        "L1\nbare\ttab\n",                   // control byte the writer escapes
        "L99999999999999999999999\nx\n",     // count overflows
        "L-1\nx\n",                          // negative count
        "L1 \nx\n",                          // junk after the count
        good.substr(0, good.size() - 3),     // cut short
        good + "extra",                      // trailing bytes
    };
    for (const auto& text : damaged) {
        List out{"stale"};
        EXPECT_FALSE(list_from_text(text, out)) << text;
        EXPECT_TRUE(out.empty()) << text;
    }
}

}  // namespace
