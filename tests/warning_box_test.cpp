// The warning box: one box whose text a new message replaces, the stacking form, and one
// click closing one box.
#include <gtest/gtest.h>

#include "desktop/warning_box.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_warning;

namespace {

// Opens boxes over the computer screen and counts them after each message or click. show_warning
// reuses a box that is already open, while open_warning adds another, and a click closes one box
// at most.
struct WarningScene : StoryScene {
    WarningScene() { h.enter("computer_screen"); }
};

TEST(WarningBox, SecondMessageReplacesTheTextOfTheOpenBox) {
    WarningScene s;
    auto& g = s.g();
    auto& first = quenvik::show_warning(g, 512, 384, -3, "Computer ID\nnot found");
    auto& second = quenvik::show_warning(g, 700, 200, -9, "Computer ID\nhas been found");
    // Both calls return the same object, so the second call's position and depth are dropped and
    // only its text is used.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(g.count<obj_warning>(), 1);
    EXPECT_EQ(first.text, "Computer ID\nhas been found");
    EXPECT_EQ(first.x, 512) << "the open box stays where it is";
    EXPECT_EQ(first.depth, -3);
    s.step();
    EXPECT_TRUE(s.h.drew_text("Computer ID\nhas been found"));
    EXPECT_FALSE(s.h.drew_text("Computer ID\nnot found"));
}

TEST(WarningBox, OneClickClosesOneOfTwoStackedBoxes) {
    WarningScene s;
    auto& g = s.g();
    quenvik::open_warning(g, 512, 384, 0, "below");
    quenvik::open_warning(g, 512, 384, -1, "above");
    ASSERT_EQ(g.count<obj_warning>(), 2);
    s.click(512, 384);
    ASSERT_EQ(g.count<obj_warning>(), 1);
    // The survivor took the same press: its depth changed, yet it stayed open until the next
    // click.
    EXPECT_EQ(g.find<obj_warning>()->depth, obj_warning::kGrabbedDepth) << "pressed boxes come to the front";
    s.click(512, 384);
    EXPECT_EQ(g.count<obj_warning>(), 0);
}

TEST(WarningBox, ClickBesideTheBoxLeavesItOpen) {
    WarningScene s;
    quenvik::show_warning(s.g(), 512, 384, 0, "Username/Password\nis correct");
    // 120 pixels below the point where the box was opened, outside its area.
    s.click(512, 384 + 120);
    EXPECT_EQ(s.g().count<obj_warning>(), 1);
}

}  // namespace
