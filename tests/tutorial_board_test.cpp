// The tutorial's hack as its notes tell it: two yellow viruses sent where the pointer points, the
// red one when the note says the path is clear (8 to 12 s after the first yellow).
#include <gtest/gtest.h>

#include <cmath>

#include "hack_scene.hpp"
#include "player/board_player.hpp"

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
