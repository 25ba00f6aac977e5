// The desktop's about window: opened once, dragged with its close button, closed by it.
#include <gtest/gtest.h>

#include "desktop/about_window.hpp"
#include "desktop/desktop.hpp"
#include "harness.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Drives the real game through a harness: a test builds its own Scene, sends mouse input, steps
// frames where the result needs one, and reads the entities back by type. The two numbers are
// where the close button sits while the window stands at its starting point of 512, 384: 512 + 223
// = 735 and 384 - 121 = 263. The drag test checks the same two offsets at another place, so a
// change to one means changing both.
constexpr double kCloseX = 735, kCloseY = 263;

// The cursor is ensured before the first step because the hover test reads the picture of the
// cursor it finds in the room.
struct Scene {
    Harness h{make_game, {}};
    Scene() {
        h.enter("computer_screen");
        ensure_cursor(h.g());
        h.step();
    }
    engine::Game& g() { return h.g(); }
};

TEST(AboutWindow, OpensOnceAtTheCentreWithItsCloseButton) {
    Scene s;
    engine::Game& g = s.g();
    open_about_window(g);
    open_about_window(g);
    s.h.step();
    ASSERT_EQ(g.count<obj_about_background>(), 1);
    ASSERT_EQ(g.count<obj_about_exit_icon>(), 1);
    auto* w = g.find<obj_about_background>();
    auto* close = g.find<obj_about_exit_icon>();
    EXPECT_EQ(w->x, 512);
    EXPECT_EQ(w->y, 384);
    EXPECT_EQ(w->depth, 2);
    EXPECT_EQ(close->x, kCloseX);
    EXPECT_EQ(close->y, kCloseY);
    EXPECT_EQ(close->depth, 2);
}

TEST(AboutWindow, TheTaskbarIconOpensIt) {
    Scene s;
    engine::Game& g = s.g();
    auto* icon = g.find<obj_about_icon>();
    ASSERT_NE(icon, nullptr);
    s.h.click(icon->x, icon->y);
    // Clicked again with the window already open, which must leave one window and one button, not
    // two pairs.
    s.h.click(icon->x, icon->y);
    EXPECT_EQ(g.count<obj_about_background>(), 1);
    EXPECT_EQ(g.count<obj_about_exit_icon>(), 1);
    EXPECT_EQ(g.find<obj_about_exit_icon>()->x, kCloseX);
}

TEST(AboutWindow, DragCarriesTheCloseButtonAndBringsBothForward) {
    Scene s;
    engine::Game& g = s.g();
    open_about_window(g);
    s.h.step();
    auto* w = g.find<obj_about_background>();
    auto* close = g.find<obj_about_exit_icon>();
    // The grab point lies 62 left of and 16 below the window's centre. Moving the pointer by -100,
    // -100 takes the window from 512, 384 to 412, 284, so that offset is kept and the centre does
    // not jump to the pointer.
    s.h.press(450, 400);
    s.h.step();
    s.h.move(350, 300);
    s.h.step();
    EXPECT_EQ(w->x, 412);
    EXPECT_EQ(w->y, 284);
    EXPECT_EQ(close->x, 412 + 223);
    EXPECT_EQ(close->y, 284 - 121);
    // A lower depth is nearer the front. Both start at 2, so coming forward has to lower both.
    EXPECT_LT(w->depth, 2);
    EXPECT_LT(close->depth, w->depth) << "the button stays in front of its window";
    s.h.release(350, 300);
    s.h.step();
    EXPECT_EQ(g.count<obj_about_background>(), 1) << "releasing on the window does not close it";
}

TEST(AboutWindow, CloseButtonHoversAndClosesBoth) {
    Scene s;
    engine::Game& g = s.g();
    open_about_window(g);
    s.h.step();
    auto& cursor = *g.find<obj_mouse_cursor>();
    s.h.move(kCloseX, kCloseY);
    s.h.step();
    EXPECT_EQ(cursor.image_index, 1);
    // Still inside the window but off the button, so the picture has to go back.
    s.h.move(512, 384);
    s.h.step();
    EXPECT_EQ(cursor.image_index, 0);

    s.h.click(kCloseX, kCloseY);
    s.h.step();
    EXPECT_FALSE(g.exists<obj_about_background>());
    EXPECT_FALSE(g.exists<obj_about_exit_icon>());
    EXPECT_EQ(s.h.audio.count("mouse_click"), 1);
    open_about_window(g);
    s.h.step();
    EXPECT_EQ(g.count<obj_about_background>(), 1) << "it opens again";
}

TEST(AboutWindow, CloseButtonGoesWhenItsWindowIsGoneAnyOtherWay) {
    Scene s;
    engine::Game& g = s.g();
    open_about_window(g);
    s.h.step();
    // Only the window is destroyed here; the button has to notice by the next step.
    g.destroy_all<obj_about_background>();
    s.h.step();
    EXPECT_FALSE(g.exists<obj_about_exit_icon>());
}

}  // namespace
