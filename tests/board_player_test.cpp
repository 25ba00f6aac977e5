// The scripted player reads the hack board and the decrypt from the drawn frame and plays them
// to their end by clicks and keys.
#include <gtest/gtest.h>

#include "hack_scene.hpp"
#include "player/board_player.hpp"

using namespace hack_test;

TEST(BoardPlayer, ReadsTheBoardFromTheDrawnFrame) {
    // The counts differ from each other, so a reader that mixed up the two helpers would be
    // noticed below.
    HackScene s({.shootVirus = 3, .wallVirus = 2});
    s.enter_layout(quenvik::BoardKind::Middle, 1);
    const auto v = player::BoardView::read(s.h.renderer);
    // The sprite's name says easy although a Middle board was entered. The view reports the name
    // as drawn, so the test expects it unchanged.
    EXPECT_EQ(v.board, "spr_easy_path_different");
    EXPECT_EQ(v.layout, 1);
    EXPECT_EQ(v.towers.size(), 8u);
    EXPECT_EQ(v.walls.size(), 2u);
    EXPECT_EQ(v.switchers.size(), 2u);
    EXPECT_EQ(v.yellow_count, 3);
    EXPECT_EQ(v.blue_count, 2);
    // Must hold before the frame is read, since yellow_button is dereferenced next.
    ASSERT_TRUE(v.red_button && v.yellow_button && v.blue_button);
    EXPECT_EQ(v.yellow_button->frame, 0);
}

// Only yellow helpers are in stock, so none can be blue. Price and stock are both checked against
// the player's own count: 5 yellows would cost 5 * kYellowPrice and leave 35 of 40.
TEST(BoardPlayer, WinsTheFirstEasyLayoutWithYellowHelpers) {
    HackScene s({.contacts = 1, .shootVirus = 40});
    s.enter_layout(quenvik::BoardKind::Easy, 0);
    player::BoardPlayer p(s.g(), s.h.renderer);
    const player::BoardResult r = p.play();
    EXPECT_TRUE(r.won);
    EXPECT_GT(r.yellows, 0);
    EXPECT_EQ(r.blues, 0);
    EXPECT_EQ(r.price, r.yellows * player::kYellowPrice);
    EXPECT_EQ(s.gl().shootVirus, 40 - r.yellows) << "every helper it counts was spent";
    EXPECT_LT(r.towers_left, r.towers) << "the helpers took down the defence on the road";
}

TEST(BoardPlayer, RedAloneIsShotDown) {
    HackScene s({.contacts = 5});
    s.enter_layout(quenvik::BoardKind::Easy, 2);
    player::BoardPlayer p(s.g(), s.h.renderer);
    // Without helpers the red virus goes alone, and the board must end as lost, not merely as
    // unfinished.
    const player::BoardResult r = p.play({.use_helpers = false});
    EXPECT_TRUE(r.lost);
    EXPECT_EQ(r.yellows + r.blues, 0);
}

TEST(DecryptPlayer, CompletesTheDecryptByKeys) {
    for (int fps : {30, 60}) {
        testing_support::Harness h{quenvik::make_game, {.game_speed = fps}};
        h.enter("decrypt_exe_room", [&](engine::Game& g) {
            g.set_game_speed(fps);
            quenvik::globals(g).links = 6;
            quenvik::globals(g).win = 1;
        });
        h.step();  // the room's first drawn frame
        player::DecryptPlayer d(h.g(), h.renderer);
        // The lanes are read from the drawn frame, so the step above has to come first.
        ASSERT_EQ(d.view().lanes.size(), 3u);
        const player::DecryptResult r = d.play();
        EXPECT_TRUE(r.complete) << fps;
        EXPECT_FALSE(r.failed) << fps;
        EXPECT_GT(r.presses, 0) << fps;
    }
}
