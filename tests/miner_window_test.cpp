// The coin miner's window: its rate lines, the countdown and the total as the level check
// mines, collecting into the balance, dragging, the shop and closing.
#include <gtest/gtest.h>

#include <string>

#include "desktop/miner_window.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_vazedirminer_background;
using quenvik::obj_vazedirminer_collect;
using quenvik::obj_vazedirminer_exit;
using quenvik::obj_vazedirminer_update;

namespace {

// Runs the miner's window against a real level check, which holds the mined stock and adds to it
// once a minute whether or not a window is open. MinerScene saves the miner's values, has the
// level check reload them and moves to the computer screen; open() then creates the window, and
// press_part() clicks one of its buttons. The tests compare the drawn text, the saved values and
// the copies held by the window, the level check and the globals, which must agree after each
// action.
constexpr double kWindowX = 512, kWindowY = 384;
constexpr double kTitleX = 400, kTitleY = 170;  // on the window's title bar

// The stock is what has been mined but not collected, mine_time is the coins added per minute, and
// balance is what the player already owns.
struct MinerScene : StoryScene {
    explicit MinerScene(double stock = 0, double mine_time = 80, double balance = 500) {
        desk({.dizozevu = balance}, [&](engine::Game& g) {
            quenvik::save(g, 1, "miner");
            quenvik::save(g, mine_time, "mineTime");
            quenvik::save(g, stock, "hixmine");
        });
        // Removed so that no scare timer runs during tests that let a minute or more go by.
        g().destroy_all<quenvik::obj_scare_timer>();
        // Has to follow the saves, since this is what makes the level check take up the stock and
        // rate written above.
        quenvik::level_check(g()).user(quenvik::obj_level_check::kUserReloadMiner);
        g().goto_room("computer_screen");
        step(2);
    }
    obj_vazedirminer_background& open() {
        auto& w = g().create<obj_vazedirminer_background>(kWindowX, kWindowY, 1);
        // The step gives the window a frame to draw, so callers can check its text straight away.
        step();
        return w;
    }
    quenvik::obj_level_check& lc() { return quenvik::level_check(g()); }
    // Returns void because ASSERT_NE needs that. A missing part ends only this helper, so the
    // calling test goes on, already marked as failed.
    template <class T>
    void press_part() {
        auto* p = g().find<T>();
        ASSERT_NE(p, nullptr);
        click(p->x, p->y);
    }
};

struct RateCase {
    double mine_time;
    const char *per30, *per5, *per1;
};

class MinerRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(MinerRates, WindowShowsTheRateOverThreeSpans) {
    const RateCase& c = GetParam();
    MinerScene s(5, c.mine_time);
    auto& w = s.open();
    EXPECT_TRUE(s.h.drew_text(c.per30));
    EXPECT_TRUE(s.h.drew_text(c.per5));
    EXPECT_TRUE(s.h.drew_text(c.per1));
    EXPECT_TRUE(s.h.drew_text("Total: 5"));
    // The three percentages are not fixed values, so the test checks only their range and that the
    // number drawn is the one the window holds.
    for (int v : {w.percentage, w.discount, w.rate}) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 99);
        EXPECT_TRUE(s.h.drew_text(std::to_string(v) + "%"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, MinerRates,
    ::testing::Values(RateCase{80, "2400 Coins Per 30 Minutes", "400 Coins Per 5 Minutes", "80 Coins Per Minute"},
                      RateCase{125, "3750 Coins Per 30 Minutes", "625 Coins Per 5 Minutes", "125 Coins Per Minute"},
                      // Shown with two decimals; 0.1 * 30 misses 3 only by rounding.
                      RateCase{0.1, "3 Coins Per 30 Minutes", "0.50 Coins Per 5 Minutes", "0.10 Coins Per Minute"}));

TEST(MinerWindow, CountdownRunsDownAndATickUpdatesTheTotalAtOnce) {
    MinerScene s(5, 80);
    s.open();
    // Either number is right, depending on whether the countdown has already lost a fraction of a
    // second.
    EXPECT_TRUE(s.h.drew_text("Time Left For Collecting: 59 Seconds") ||
                s.h.drew_text("Time Left For Collecting: 60 Seconds"));
    // The odd half second keeps the checks away from a change of number: about 39.5 seconds
    // remain, shown as 39. After 39 more, about 0.5 remains, shown as 0 with no coins added yet,
    // and one further second passes the minute, so 5 + 80 = 85.
    s.h.seconds(20.5);
    EXPECT_TRUE(s.h.drew_text("Time Left For Collecting: 39 Seconds"));
    s.h.seconds(39);
    EXPECT_TRUE(s.h.drew_text("Time Left For Collecting: 0 Seconds"));
    EXPECT_TRUE(s.h.drew_text("Total: 5"));
    s.h.seconds(1);
    EXPECT_TRUE(s.h.drew_text("Total: 85"));
    EXPECT_TRUE(s.h.drew_text("Time Left For Collecting: 59 Seconds") ||
                s.h.drew_text("Time Left For Collecting: 60 Seconds"));
}

struct CollectCase {
    double stock;
    double balance_after;
    bool sounds;
};

class MinerCollect : public ::testing::TestWithParam<CollectCase> {};

TEST_P(MinerCollect, CollectMovesTheStockIntoTheBalance) {
    const CollectCase& c = GetParam();
    MinerScene s(c.stock, 80, 500);
    auto& w = s.open();
    // Drops sounds from the scene's setup, so those checked below can only come from the press.
    s.h.audio.clear_log();
    s.press_part<obj_vazedirminer_collect>();
    EXPECT_EQ(s.gl().dizozevu, c.balance_after);
    // The default of -1 shows whether the balance was written at all: an empty stock saves
    // nothing, while 85 on top of 500 saves 585.
    EXPECT_EQ(quenvik::read(s.g(), "dizozevu", -1), c.sounds ? c.balance_after : -1);
    // In the window and the level check this field is the uncollected stock, while in the globals
    // the same name is the balance. Both copies and the saved hixmine must be 0, or the coins
    // could be collected again.
    EXPECT_EQ(w.dizozevu, 0);
    EXPECT_EQ(s.lc().dizozevu, 0);
    EXPECT_EQ(quenvik::read(s.g(), "hixmine", -1), 0);
    EXPECT_EQ(s.h.audio.played("vazedir_collect_sound"), c.sounds);
    EXPECT_EQ(s.h.audio.played("mouse_click"), c.sounds);
    EXPECT_TRUE(s.h.drew_text("Total: 0"));
}

INSTANTIATE_TEST_SUITE_P(Stocks, MinerCollect,
                         ::testing::Values(CollectCase{0, 500, false}, CollectCase{85, 585, true}));

TEST(MinerWindow, CollectingTwiceAddsTheStockOnce) {
    MinerScene s(40, 80, 100);
    s.open();
    s.press_part<obj_vazedirminer_collect>();
    s.press_part<obj_vazedirminer_collect>();
    // 100 + 40 once; a second payout would give 180.
    EXPECT_EQ(s.gl().dizozevu, 140);
}

TEST(MinerWindow, DraggedWindowBringsItsButtonsAlongAndForward) {
    MinerScene s;
    auto& w = s.open();
    s.h.press(kTitleX, kTitleY);
    s.step();
    // Five moves of 8 by 4, each with its own step, carry the window 40 right and 20 down.
    for (int i = 1; i <= 5; ++i) {
        s.h.move(kTitleX + 8 * i, kTitleY + 4 * i);
        s.step();
    }
    s.h.release(kTitleX + 40, kTitleY + 20);
    s.step();
    EXPECT_EQ(w.x, kWindowX + 40);
    EXPECT_EQ(w.y, kWindowY + 20);
    auto* up = s.g().find<obj_vazedirminer_update>();
    auto* ex = s.g().find<obj_vazedirminer_exit>();
    auto* co = s.g().find<obj_vazedirminer_collect>();
    // The offsets are from the window's centre, so the buttons have to be placed again whenever it
    // moves.
    EXPECT_EQ(up->x, w.x - 224);
    EXPECT_EQ(up->y, w.y + 192);
    EXPECT_EQ(ex->x, w.x + 291);
    EXPECT_EQ(ex->y, w.y - 208);
    EXPECT_EQ(co->x, w.x + 83);
    EXPECT_EQ(co->y, w.y + 194);
    EXPECT_EQ(w.depth, -800) << "a grabbed window stays on its own layer, in front";
    for (double d : {up->depth, ex->depth, co->depth}) EXPECT_EQ(d, -900);
}

TEST(MinerWindow, CloseRemovesTheWindowAndItsButtonsWhileMiningGoesOn) {
    MinerScene s(5, 80);
    s.open();
    s.press_part<obj_vazedirminer_exit>();
    auto& g = s.g();
    EXPECT_EQ(g.count<obj_vazedirminer_background>(), 0);
    EXPECT_EQ(g.count<obj_vazedirminer_update>(), 0);
    EXPECT_EQ(g.count<obj_vazedirminer_exit>(), 0);
    EXPECT_EQ(g.count<obj_vazedirminer_collect>(), 0);
    // Just over a minute holds exactly one tick, 5 + 80, made with no window open.
    s.h.seconds(61);
    EXPECT_EQ(quenvik::read(g, "hixmine", -1), 85);
    auto& again = s.open();
    EXPECT_EQ(again.dizozevu, 85) << "a reopened window reads the stock mined meanwhile";
}

TEST(MinerWindow, UpdateGoesToTheShop) {
    MinerScene s;
    s.open();
    s.press_part<obj_vazedirminer_update>();
    s.step();
    EXPECT_EQ(s.g().room_name(), "Shop");
    EXPECT_TRUE(s.h.audio.played("mouse_click"));
}

}  // namespace
