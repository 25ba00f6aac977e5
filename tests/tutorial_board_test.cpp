// The tutorial's hack as its notes tell it: two yellow viruses sent where the pointer points, the
// red one when the note says the path is clear (8 to 12 s after the first yellow).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "hack_scene.hpp"
#include "player/board_player.hpp"
#include "shell/quenvik.hpp"
#include "tutorial/tutorial.hpp"

using namespace hack_test;

namespace {

// Whether a tower at t can shoot at some point of the route.
bool reaches(const engine::Path& route, const player::Seen& t) {
    const double length = route.length();
    for (double d = 0; d <= length; d += 2) {
        const engine::Vec2 p = route.at(d / length);
        const double dx = std::max(0.0, std::abs(p.x - t.x) - 30), dy = std::max(0.0, std::abs(p.y - t.y) - 30);
        if (std::hypot(dx, dy) < 100) return true;
    }
    return false;
}

}  // namespace

TEST(TutorialBoard, TwoYellowsClearThePathBeforeTheNoteAndTheRedThenWins) {
    for (int fps : {30, 60})
        for (uint64_t seed = 1; seed <= 8; ++seed)
            for (double note : {8.0, 12.0}) {
                // The tutorial's shop leaves exactly the two yellow viruses it has the player buy.
                HackScene s({.contacts = 1, .shootVirus = 2, .intro = 9, .game_speed = fps, .seed = seed});
                player::BoardPlayer p(s.g(), s.h.renderer);
                ASSERT_EQ(p.view().layout, 0);
                ASSERT_EQ(p.view().board, "spr_easy_path_one");
                const engine::Path& road = quenvik::hack_path(quenvik::get_path(0));
                player::TutorialOptions o;
                o.red_when = [&](const player::BoardView&) {
                    return p.first_helper_at() >= 0 && p.seconds() - p.first_helper_at() >= note;
                };
                bool clear = true;
                o.red_when = [&, when = o.red_when](const player::BoardView& v) {
                    if (!when(v)) return false;
                    for (const player::Seen& t : v.towers) clear = clear && !reaches(road, t);
                    return true;
                };
                const player::BoardResult r = p.play_tutorial(o);
                const std::string at = std::to_string(fps) + " fps, seed " + std::to_string(seed) + ", note at " +
                                       std::to_string(note);
                EXPECT_EQ(r.yellows, 2) << at;
                EXPECT_TRUE(clear) << at << ": a defence can still shoot at the road";
                EXPECT_TRUE(r.won) << at;
            }
}

namespace {

// Where a sprite of that name was drawn in the last frame, if it was.
std::optional<engine::Vec2> drawn(const engine::RecordingRenderer& r, std::string_view name) {
    for (const engine::DrawCall& c : r.last_frame())
        if (c.kind == engine::DrawCall::Kind::Sprite && c.name == name) return engine::Vec2{c.x, c.y};
    return std::nullopt;
}

}  // namespace

// The path-clear note stands over the board; closing it by its exit sends nothing, whatever is chosen.
TEST(TutorialBoard, ClosingTheNoteOverTheBoardSendsNoVirus) {
    struct Case {
        const char* name;
        double yellows;  // in hand when the board opens
        bool red;        // the red chosen before the note is closed
    };
    // A failed assertion ends only its own case.
    auto play = [](const Case& c) {
        testing_support::Harness h(quenvik::make_game, {});
        h.enter("cryptonic", [&](engine::Game& g) {
            auto& gl = quenvik::globals(g);
            gl.links = gl.contacts = 1;  // the first job
            gl.intro = 9;
            gl.shootVirus = c.yellows;
            g.random().seed(3);
            g.create<quenvik::obj_tutorial>(0, 0);
        });
        h.step();
        player::BoardPlayer p(h.g(), h.renderer);
        ASSERT_EQ(p.view().board, "spr_easy_path_one") << c.name;
        ASSERT_TRUE(p.view().yellow_button) << c.name;
        p.click(p.view().yellow_button->x, p.view().yellow_button->y);
        p.wait(1);  // the pointer moves on to the board
        const auto pointer = drawn(h.renderer, "spr_clickhere");
        ASSERT_TRUE(pointer) << c.name;
        p.click(pointer->x, pointer->y);
        p.wait_seconds(0.5);
        p.click(pointer->x, pointer->y);
        ASSERT_TRUE(p.wait_until([&](const player::BoardView&) { return drawn(h.renderer, "spr_tut_note").has_value(); }, 13))
            << c.name << ": the note that the path is clear";
        if (c.red) {
            p.click(p.view().red_button->x, p.view().red_button->y);
            p.wait(1);
        }
        const int yellows = p.view().yellow_count;
        const auto exit = drawn(h.renderer, "spr_tutnote_exit");
        ASSERT_TRUE(exit) << c.name;
        ASSERT_TRUE(quenvik::path_present(h.g())->contains_point(exit->x, exit->y)) << "the exit stands over the board";
        p.click(exit->x, exit->y);
        p.wait(2);
        EXPECT_FALSE(drawn(h.renderer, "spr_tut_note")) << c.name << ": the note is closed";
        EXPECT_TRUE(p.view().reds.empty()) << c.name;
        EXPECT_EQ(p.view().yellow_count, yellows) << c.name;
        if (!c.red) return;
        // The red goes where the pointer then points, and the hack is won.
        const auto next = drawn(h.renderer, "spr_clickhere");
        ASSERT_TRUE(next) << c.name;
        p.click(next->x, next->y);
        EXPECT_TRUE(p.wait_until([](const player::BoardView& v) { return v.won || v.lost; }, 60));
        EXPECT_TRUE(p.view().won) << c.name;
    };
    for (const Case& c : {Case{"red chosen", 2, true}, Case{"a spare yellow chosen", 3, false}}) play(c);
}
