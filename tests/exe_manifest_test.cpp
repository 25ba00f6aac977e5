// The EXE window: opening it once, dragging it with its parts, the slot's label and the
// comparison with the activation listing, and closing it without keeping anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop/exe_manifest.hpp"
#include "desktop/file_finder.hpp"
#include "shell/mouse_cursor.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_exe_background;
using quenvik::obj_exe_exit_icon;
using quenvik::obj_manifest_exe_icon;

namespace {

// Plays the EXE window as a user would, with simulated clicks and drags on a fresh computer_screen
// for each scene. Clicking the desktop item puts up the window, its slot and its close button. The
// slot's text is the state that ties the tests together: the picker's select bar writes it, the
// label is cut from it, and activated() is true only while it equals the activation listing. An
// activated slot no longer opens the picker, and closing the window drops the text.
constexpr double kSlotX = 512, kSlotY = 370;
// Both points follow from the window's place at (512, 384): the slot sits 14 above it, 384 - 14 =
// 370, and the close button 325 to the right and 211 above, giving 837 and 173. They hold only
// until the window is dragged.
constexpr double kCloseX = 837, kCloseY = 173;
constexpr double kTitleX = 400, kTitleY = 172;  // on the window's title bar

struct ExeScene : StoryScene {
    ExeScene() { h.enter("computer_screen"); }
    // A failed ASSERT_NE leaves only this function, not the test that called it. Each call also
    // adds one mouse_click to the audio count, which the sound checks below include.
    void open() {
        auto* item = g().find<quenvik::obj_exe_icon>();
        ASSERT_NE(item, nullptr);
        click(item->x, item->y);
    }
    // Looked up anew on each call, because closing and reopening the window replaces the slot.
    obj_manifest_exe_icon* slot() { return g().find<obj_manifest_exe_icon>(); }
    bool picker_open() { return g().count_named("obj_file_finder_background") > 0; }
};

TEST(ExeManifest, ItemOpensOneWindowWithItsSlotAndCloseButton) {
    ExeScene s;
    s.open();
    s.open();
    auto& g = s.g();
    ASSERT_EQ(g.count<obj_exe_background>(), 1);
    ASSERT_EQ(g.count<obj_manifest_exe_icon>(), 1);
    ASSERT_EQ(g.count<obj_exe_exit_icon>(), 1);
    auto* w = g.find<obj_exe_background>();
    EXPECT_EQ(w->x, 512);
    EXPECT_EQ(w->y, 384);
    EXPECT_EQ(w->depth, 2);
    EXPECT_EQ(s.slot()->x, kSlotX);
    EXPECT_EQ(s.slot()->y, kSlotY);
    EXPECT_LT(s.slot()->depth, w->depth) << "drawn over the window";
    EXPECT_TRUE(s.slot()->text.empty());
    auto* close = g.find<obj_exe_exit_icon>();
    EXPECT_EQ(close->x, kCloseX);
    EXPECT_EQ(close->y, kCloseY);
    EXPECT_EQ(g.find<quenvik::obj_exe_icon>()->image_blend, engine::Color::hex(0x808080));
    EXPECT_EQ(s.h.audio.count("mouse_click"), 2);
}

TEST(ExeManifest, DraggedWindowBringsItsPartsAlongAndForward) {
    ExeScene s;
    s.open();
    auto& g = s.g();
    auto* w = g.find<obj_exe_background>();
    s.h.press(kTitleX, kTitleY);
    s.step();
    // Five moves of (10, 6) add up to (50, 30), so the window ends at 512 + 50 = 562 and 384 + 30
    // = 414. The release repeats the last point and adds no movement.
    for (int i = 1; i <= 5; ++i) {
        s.h.move(kTitleX + 10 * i, kTitleY + 6 * i);
        s.step();
    }
    s.h.release(kTitleX + 50, kTitleY + 30);
    s.step();
    EXPECT_EQ(w->x, 562);
    EXPECT_EQ(w->y, 414);
    EXPECT_EQ(s.slot()->x, w->x);
    EXPECT_EQ(s.slot()->y, w->y - 14);
    auto* close = g.find<obj_exe_exit_icon>();
    EXPECT_EQ(close->x, w->x + 325);
    EXPECT_EQ(close->y, w->y - 211);
    EXPECT_LT(w->depth, 2) << "a grabbed window comes to the front";
    EXPECT_LT(s.slot()->depth, w->depth);
    EXPECT_LT(close->depth, w->depth);
    // The one click counted comes from open().
    EXPECT_EQ(s.h.audio.count("mouse_click"), 1) << "a drag is no click";
}

TEST(ExeManifest, SlotLabelsItsDocumentByTheFirstFourCharacters) {
    struct Case {
        std::string text, label;
    };
    // The label counts characters, not bytes: the four Cyrillic letters kept take eight bytes in
    // UTF-8. A line break counts as a character too, and a shorter text is kept whole.
    const Case cases[] = {
        {"import exe.core", "impo.xhj"},
        {"ab", "ab.xhj"},
        {"a\nbcdef", "a\nbc.xhj"},
        {"Привет мир", "Прив.xhj"},
    };
    for (const Case& c : cases) {
        ExeScene s;
        s.open();
        s.slot()->text = c.text;
        // The label is looked for among drawn texts, so a frame has to be drawn after the text is
        // set.
        s.step();
        const engine::DrawCall* t = s.h.renderer.find_text(c.label);
        ASSERT_NE(t, nullptr) << c.label;
        EXPECT_EQ(t->text, c.label);
        EXPECT_EQ(t->x, kSlotX);
        EXPECT_EQ(t->y, kSlotY - 70);
        EXPECT_EQ(t->name, "fn_clean");
        EXPECT_EQ(t->color, engine::Color::hex(0x808080));
        EXPECT_EQ(t->halign, engine::HAlign::Center);
    }
    ExeScene empty;
    empty.open();
    empty.step();
    EXPECT_FALSE(empty.h.drew_text(".xhj")) << "an empty slot shows no label";
}

TEST(ExeManifest, OnlyTheWholeListingStopsTheSlotFromOpeningThePicker) {
    const std::string listing(quenvik::kActivationListing);
    std::string one_changed = listing;
    // The listing must contain "crux", or find() gives npos and the index is out of range.
    // Swapping one letter keeps the length, so only a comparison of contents can tell the two
    // apart.
    one_changed[listing.find("crux")] = 'k';
    struct Case {
        const char* what;
        std::string text;
        bool opens;
    };
    // The near misses differ by a single character: 311 characters with the added break, 309 with
    // the last one cut, and still 310 with the tab. "import " is seven characters long, so
    // substr(7) goes on right after the space that the tab replaces.
    const Case cases[] = {
        {"empty", "", true},
        {"the listing", listing, false},
        {"with a trailing line break", listing + "\n", true},
        {"one character changed", one_changed, true},
        {"the last character missing", listing.substr(0, listing.size() - 1), true},
        {"with a tab for the first space", "import\t" + listing.substr(7), true},
    };
    for (const Case& c : cases) {
        ExeScene s;
        s.open();
        s.slot()->text = c.text;
        s.click(kSlotX, kSlotY);
        EXPECT_EQ(s.picker_open(), c.opens) << c.what;
        EXPECT_EQ(s.slot()->activated(), !c.opens) << c.what;
        EXPECT_EQ(s.h.audio.count("mouse_click"), 2) << "the slot clicks either way: " << c.what;
        if (c.opens) {
            EXPECT_EQ(s.g().count_named("obj_file_select_ext"), 1) << c.what;
            // A second click opens nothing more.
            s.click(kSlotX, kSlotY);
            EXPECT_EQ(s.g().count_named("obj_file_finder_background"), 1) << c.what;
            EXPECT_EQ(s.g().count_named("obj_file_select_ext"), 1) << c.what;
        }
    }
}

TEST(ExeManifest, SelectBarHandsTheChosenDocumentToTheSlot) {
    struct Case {
        const char* what;
        std::string before, chosen;
        bool activated;
    };
    const std::string listing(quenvik::kActivationListing);
    const Case cases[] = {
        {"the listing", "", listing, true},
        {"another document", "", "hello", false},
        {"nothing chosen empties the slot", "an earlier pick", "", false},
    };
    for (const Case& c : cases) {
        ExeScene s;
        s.open();
        s.slot()->text = c.before;
        s.click(kSlotX, kSlotY);
        auto* bar = s.g().find<quenvik::obj_file_select_ext>();
        ASSERT_NE(bar, nullptr) << c.what;
        // Written straight to the bar, in place of the "Select" choice of a document's right-click
        // menu.
        bar->text = c.chosen;
        s.click(bar->x, bar->y);
        EXPECT_EQ(s.g().count<quenvik::obj_file_finder_background>(), 0) << "the picker closes: " << c.what;
        EXPECT_EQ(s.slot()->text, c.chosen) << c.what;
        EXPECT_EQ(s.slot()->activated(), c.activated) << c.what;
        // This click tests the new state in use: an activated slot stays shut, while one holding
        // another text or none opens the picker again.
        s.click(kSlotX, kSlotY);
        EXPECT_EQ(s.g().exists<quenvik::obj_file_finder_background>(), !c.activated) << c.what;
    }
}

TEST(ExeManifest, ClosingForgetsTheSlot) {
    ExeScene s;
    s.open();
    s.slot()->text = "some document";
    s.click(kCloseX, kCloseY);
    auto& g = s.g();
    EXPECT_EQ(g.count<obj_exe_background>(), 0);
    EXPECT_EQ(g.count<obj_manifest_exe_icon>(), 0);
    EXPECT_EQ(g.count<obj_exe_exit_icon>(), 0);
    EXPECT_EQ(g.room_name(), "computer_screen");
    s.open();
    ASSERT_NE(s.slot(), nullptr);
    EXPECT_TRUE(s.slot()->text.empty());
}

TEST(ExeManifest, ListingIsTwentySevenLinesOfThreeHundredTenCharacters) {
    const std::string_view l = quenvik::kActivationListing;
    EXPECT_EQ(l.size(), 310u);
    // Twenty-seven lines are parted by 26 breaks. The check on back() rules out a listing of 26
    // lines that ends in a break.
    EXPECT_EQ(std::count(l.begin(), l.end(), '\n'), 26);
    EXPECT_NE(l.back(), '\n');
    EXPECT_TRUE(l.starts_with("import "));
}

}  // namespace
