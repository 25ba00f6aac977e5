// Cool Games: the pointer maze (its corridor, starting, failing, finishing), the jump scare that
// opens Free Software's hidden offers, the broken games and the hidden way to the forum.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "browser/browser.hpp"
#include "browser/cool_games.hpp"
#include "browser/free_software.hpp"
#include "shell/mouse_cursor.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

// The corridor's middle from the start to the flag, in room coordinates.
const std::vector<std::pair<double, double>> kRoute = {{259, 549}, {259, 640}, {420, 640}, {420, 470},
                                                        {560, 470}, {560, 640}, {720, 640}, {720, 400},
                                                        {300, 400}, {300, 298}, {697, 298}};
// A sure miss: the first test proves this point is off the corridor, and later tests lean on that.
constexpr double kWallX = 200, kWallY = 470;  // between the blind alley and the start

// Puts the browser on the game's page with story state the test controls. The helpers look
// instances up anew on each call, because a run, a page change or a room change replaces them.
struct Games : StoryScene {
    explicit Games(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}
    void open() {
        // The globals are set before the jump to cool_games, so the page is built with no intro
        // step pending and links at 6. The step after goto_room gives the new room a frame before
        // a test looks anything up.
        h.enter("Browsing_screen", [](engine::Game& g) {
            globals(g).intro.reset();
            globals(g).links = 6;
        });
        g().goto_room("cool_games");
        step();
    }
    obj_maze* maze() { return g().find<obj_maze>(); }
    double cursor_alpha() { return g().find<obj_mouse_cursor>()->image_alpha; }
    int page() { return static_cast<int>(g().find<obj_cool_games_background>()->image_index); }
    // The pointer gets a frame at the spot before the button goes down, so a click is never judged
    // from where the pointer was last.
    void start_at(double x, double y) {
        h.move(x, y);
        step();
        click(x, y);
    }
    // The pointer glides along the route, a few pixels a frame, up to point `last` or the scare.
    void walk(size_t last) {
        // Begins at index 1 because the pointer must already stand on point 0. With `last` 0 the
        // loop does nothing, which the leg 0 case of the wall test uses.
        for (size_t i = 1; i <= last && i < kRoute.size(); ++i) {
            auto [x0, y0] = kRoute[i - 1];
            auto [x1, y1] = kRoute[i];
            // Rounding up keeps each move at 6 pixels or less: the first leg is 91 long, so n is
            // 16 and a frame moves about 5.7. At k = n the pointer lands exactly on the route
            // point, so the dot's position can be compared with it.
            const int n = static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0) / 6));
            for (int k = 1; k <= n; ++k) {
                h.move(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n);
                step();
                if (g().exists<obj_maze_jumpscare>()) return;
            }
        }
    }
    // The room is checked before each step, so the result is 0 if it is already the current one.
    // At 30 frames a second a limit of 3.5 gives 105 frames, and a room first seen at i = 90
    // returns 3.0. A room that never comes gives -1, which fails the callers' range checks.
    double until_room(std::string_view room, double limit_s) {
        const int frames = static_cast<int>(limit_s * g().game_speed());
        for (int i = 0; i <= frames; ++i) {
            if (g().room_name() == room) return static_cast<double>(i) / g().game_speed();
            step();
        }
        return -1;
    }
};

TEST(CoolGamesMaze, TheRouteRunsInsideTheCorridorFromStartToFlag) {
    Games s;
    s.open();
    const obj_maze& m = *s.maze();
    EXPECT_EQ(m.x, kMazeX);
    EXPECT_EQ(m.y, kMazeY);
    const engine::Rect pic = m.bbox();
    // The corridor's rectangles are relative to the picture's top left corner, hence the
    // comparison with its width and height, whereas corridor_touches takes room coordinates.
    for (const engine::Rect& c : kMazeCorridor) {
        EXPECT_GE(c.left, 0);
        EXPECT_GE(c.top, 0);
        EXPECT_LE(c.right, pic.width());
        EXPECT_LE(c.bottom, pic.height());
    }
    // One pixel stands for the pointer, so a point passes only if the corridor really covers it
    // and not merely its surroundings.
    auto on = [&](double x, double y) { return m.corridor_touches({x, y, x + 1, y + 1}); };
    EXPECT_TRUE(on(kMazeStartX, kMazeStartY));
    EXPECT_TRUE(on(kMazeFinishX, kMazeFinishY));
    // Tries 21 points on each leg, both ends included. The longest, from x 720 to 300, is sampled
    // every 21 pixels. If the corridor's rectangles change, this fails before the walking tests
    // do, and with the coordinates of the gap.
    for (size_t i = 1; i < kRoute.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            const double x = kRoute[i - 1].first + (kRoute[i].first - kRoute[i - 1].first) * k / 20;
            const double y = kRoute[i - 1].second + (kRoute[i].second - kRoute[i - 1].second) * k / 20;
            EXPECT_TRUE(on(x, y)) << x << "," << y;
        }
    EXPECT_FALSE(on(kWallX, kWallY));
}

TEST(CoolGamesMaze, OnlyAClickOnTheCorridorStartsIt) {
    Games s;
    s.open();
    s.start_at(kWallX, kWallY);
    EXPECT_EQ(s.maze()->image_index, 0);
    EXPECT_FALSE(s.g().exists<obj_maze_player>());

    s.start_at(kMazeStartX, kMazeStartY);
    EXPECT_EQ(s.maze()->image_index, 1);
    auto* player = s.g().find<obj_maze_player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->x, kMazeStartX);
    EXPECT_EQ(player->y, kMazeStartY);
    EXPECT_DOUBLE_EQ(player->image_yscale, 0.8);
    auto* flag = s.g().find<obj_maze_finish>();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->x, kMazeFinishX);
    EXPECT_EQ(flag->y, kMazeFinishY);
    EXPECT_EQ(s.cursor_alpha(), 0) << "the dot stands for the pointer";

    // The count must stay at exactly 1: 2 would mean the click started a second run, 0 that it
    // ended the first.
    s.start_at(kMazeStartX, kMazeStartY + 20);
    EXPECT_EQ(s.g().count<obj_maze_player>(), 1) << "a running maze ignores further clicks";
    EXPECT_EQ(s.g().count<obj_maze_finish>(), 1);
}

TEST(CoolGamesMaze, LeavingTheCorridorAnywhereStartsItOver) {
    struct Case {
        size_t leg;    // how far along the route the dot got
        double x, y;   // the wall the pointer then touches
    };
    // Each wall point lies in a gap between stretches of the route: (350, 540), for example, is
    // between the columns at x 259 and 420. The pointer jumps there in a single frame from the
    // route point it had reached.
    for (const Case& c : std::vector<Case>{{0, kWallX, kWallY},
                                           {2, 350, 540},
                                           {4, 490, 560},
                                           {6, 640, 540},
                                           {8, 500, 345},
                                           {9, 230, 350}}) {
        Games s;
        s.open();
        s.start_at(kMazeStartX, kMazeStartY);
        s.walk(c.leg);
        ASSERT_TRUE(s.g().exists<obj_maze_player>()) << c.leg;
        // Shows that the dot followed the pointer all the way, so the failure below comes from the
        // wall and not from a run that ended earlier.
        EXPECT_EQ(s.g().find<obj_maze_player>()->x, kRoute[c.leg].first);
        s.h.move(c.x, c.y);
        s.step();
        EXPECT_EQ(s.maze()->image_index, 0) << c.leg;
        EXPECT_FALSE(s.g().exists<obj_maze_player>()) << c.leg;
        EXPECT_FALSE(s.g().exists<obj_maze_finish>()) << c.leg;
        EXPECT_EQ(s.cursor_alpha(), 1) << c.leg;
        // Back on the corridor, nothing runs until the next click.
        s.h.move(kRoute[c.leg].first, kRoute[c.leg].second);
        s.step(3);
        EXPECT_FALSE(s.g().exists<obj_maze_player>()) << c.leg;
    }
}

TEST(CoolGamesMaze, TheFlagSpringsTheScareAndOpensTheHiddenOffers) {
    Games s;
    s.open();
    s.start_at(kMazeStartX, kMazeStartY);
    // The last index is the flag's. walk returns as soon as the scare exists, so the checks below
    // see its first frame.
    s.walk(kRoute.size() - 1);
    EXPECT_FALSE(s.g().exists<obj_maze_player>());
    auto* scare = s.g().find<obj_maze_jumpscare>();
    ASSERT_NE(scare, nullptr);
    EXPECT_EQ(scare->x, kMazeScareX);
    EXPECT_EQ(scare->y, kMazeScareY);
    EXPECT_EQ(scare->depth, -10);
    EXPECT_TRUE(s.h.audio.played("lady_screaming"));
    EXPECT_EQ(s.cursor_alpha(), 1);
    EXPECT_EQ(read(s.g(), "free software", 0), 0);

    // The limit is longer than the scare, so a late change is measured and reported as a time,
    // while -1 means it never came.
    const double t = s.until_room("freesoftware", 3.5);
    EXPECT_NEAR(t, kMazeScareSeconds, 0.1);
    EXPECT_EQ(read(s.g(), "free software", 0), 1);
    s.step();
    EXPECT_EQ(static_cast<int>(s.g().find<obj_freesoftware_background>()->image_index), kFsOffers);
    EXPECT_EQ(s.g().count<obj_freesoftware_product>(), 2);
    EXPECT_EQ(s.cursor_alpha(), 1) << "the pointer is back on the next site";
}

TEST(CoolGamesMaze, LeavingDuringTheScareKeepsTheOffersHidden) {
    Games s;
    s.open();
    s.start_at(kMazeStartX, kMazeStartY);
    s.walk(kRoute.size() - 1);
    ASSERT_TRUE(s.g().exists<obj_maze_jumpscare>());
    s.step(30);
    s.click(kMinimizeX, kMinimizeY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    // Longer than the 3.5 s the test above allows the scare, so a room change still pending from
    // it would have happened by now.
    s.h.seconds(4);
    EXPECT_EQ(s.g().room_name(), "computer_screen");
    EXPECT_EQ(read(s.g(), "free software", 0), 0);
}

TEST(CoolGames, EveryOtherGameIsBrokenAndBackBringsAFreshMaze) {
    for (int game = 0; game < 3; ++game) {
        Games s;
        s.open();
        s.start_at(kMazeStartX, kMazeStartY);
        const double bx = kGameButtonX[static_cast<size_t>(game)];
        s.h.move(bx, kGameButtonY);  // off the corridor: the run ends
        s.step();
        s.click(bx, kGameButtonY);
        s.h.seconds(2.1);
        ASSERT_EQ(s.page(), kCgBroken) << game;
        EXPECT_EQ(s.g().find<obj_links_top>()->text, cool_games_address(kCgBroken));
        // Everything belonging to the maze page has to go, or a leftover maze could still start
        // under the broken game's page.
        for (auto cls : {"obj_maze", "obj_maze_player", "obj_maze_finish", "obj_cool_games_icon"})
            EXPECT_EQ(s.g().count_named(cls), 0) << cls;
        EXPECT_EQ(s.g().count<obj_cool_games_back>(), 1);

        s.h.move(kCgBackX, kCgBackY);
        s.step();
        s.click(kCgBackX, kCgBackY);
        s.h.seconds(2.1);
        ASSERT_EQ(s.page(), kCgMaze);
        EXPECT_EQ(s.g().count<obj_maze>(), 1);
        EXPECT_EQ(s.maze()->image_index, 0) << "a new maze, waiting";
        EXPECT_EQ(s.g().count<obj_cool_games_icon>(), 3);
        EXPECT_EQ(s.g().count<obj_cool_games_back>(), 0);
    }
}

TEST(CoolGames, TheHiddenCornerLeadsToTheForum) {
    Games s;
    s.open();
    s.h.move(kCgHiddenX + 10, kCgHiddenY + 10);
    s.step();
    s.click(kCgHiddenX + 10, kCgHiddenY + 10);
    // Must be above 0: -1 means the forum never opened.
    EXPECT_GT(s.until_room("vevuro", 2.1), 0);
}

}  // namespace
