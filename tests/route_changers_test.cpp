// Path switchers and portals: arrows and keys, the routes they send a virus onto on every
// layout, and the portals' sparkle.
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/particles.hpp"
#include "hack_scene.hpp"

using namespace quenvik;
using namespace hack_test;

namespace {

// ---------------------------------------------------------------- arrows and keys

struct ArrowCase {
    BoardKind kind;
    // Counted within its kind, so layout 0 of the middle board and layout 0 of the hard board are
    // different boards.
    int layout;
    int first, second;  // initial arrows (-1: no second switcher)
};

TEST(PathSwitcher, ArrowsStartOnTheirLayoutsDirectionAndToggleBetweenTheTwoOffered) {
    using enum BoardKind;
    const ArrowCase cases[] = {
        {Middle, 0, kArrowRight, -1}, {Middle, 1, kArrowRight, kArrowUp}, {Middle, 6, kArrowRight, -1},
        {Middle, 7, kArrowRight, kArrowUp}, {Hard, 0, kArrowUp, -1}, {Hard, 1, kArrowUp, kArrowUp},
        {Hard, 2, kArrowRight, -1}, {Hard, 4, kArrowUp, -1}, {Hard, 6, kArrowRight, -1},
    };
    // One scene serves the whole table; enter_layout starts the next board, so the switchers must
    // be looked up again for each case.
    HackScene s;
    for (const auto& c : cases) {
        s.enter_layout(c.kind, c.layout);
        s.h.step(3);
        auto* first = s.h.find<obj_path_switcher>();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->image_index, c.first) << int(c.kind) << "/" << c.layout;
        // The arrow after each of four presses. From a start of right, the list must read other,
        // right, other, right.
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            s.h.key(kSpace);
            s.h.step(3);
            seen.push_back(static_cast<int>(first->image_index));
        }
        EXPECT_NE(seen[0], c.first);
        EXPECT_EQ(seen[1], c.first);
        EXPECT_EQ(seen[2], seen[0]);
        if (c.second >= 0) {
            auto* second = s.h.find<obj_path_switcher_two>();
            EXPECT_EQ(second->image_index, c.second);
            s.h.key(kEnter);
            s.h.step(3);
            EXPECT_NE(second->image_index, c.second) << "enter turns the second switcher";
            // seen[3] is where the fourth space press left the first switcher, so any change since
            // then would be the enter key's doing.
            EXPECT_EQ(first->image_index, seen[3]) << "and only that one";
        }
    }
}

TEST(PathSwitcher, TheBoardRefusesVirusesWhileASwitcherTurns) {
    HackScene s;
    s.enter_layout(BoardKind::Middle, 2);
    // Pressed and released by hand with a single frame between, so the board is looked at while
    // the turn is still under way.
    s.h.key_down(kSpace);
    s.h.step();
    s.h.key_up(kSpace);
    EXPECT_EQ(s.board()->available, 0);
    s.send_red();
    EXPECT_EQ(s.count<obj_normal_virus>(), 0) << "refused";
    EXPECT_EQ(s.board()->normal_choose, 1) << "the selection waits";
    // Long enough for the turn to finish and the board to open again.
    s.h.seconds(0.4);
    EXPECT_EQ(s.board()->available, 1);
    // Only the release is repeated. The virus chosen before the refusal is still selected, so it
    // goes onto the board without being picked again.
    s.release_over_board();
    EXPECT_EQ(s.count<obj_normal_virus>(), 1);
}

TEST(PathSwitcher, ATouchOnASwitcherPressesItsKeyUntilTheRoomEnds) {
    HackScene s;
    s.enter_layout(BoardKind::Hard, 1);
    auto& input = s.g().input();
    // This layout has two switchers, and each brings one touch key.
    EXPECT_EQ(input.virtual_key_count(), 2u);
    auto* first = s.h.find<obj_path_switcher>();
    s.h.step(2);
    const double before = first->image_index;
    s.h.click(first->x, first->y);
    s.h.step(2);
    EXPECT_NE(first->image_index, before);
    // The back button on the strip leaves the room, which has to take the touch keys with it.
    s.h.click(kStripX, kBackY);
    EXPECT_EQ(input.virtual_key_count(), 0u) << "no stray keys in the rooms after";
}

// ---------------------------------------------------------------- routes, end to end

struct RouteCase {
    BoardKind kind;
    int layout;
    // Which switchers should divert on this run; set_switch turns them to match before the virus
    // is sent.
    bool divert_first, divert_second;
    // The names of the roads the virus should take, in order, beginning with the layout's main
    // road.
    std::vector<std::string> trail;
};

// Each kind of board has its own function from layout to path number; the number then gives the
// road's name, the form in which trails are compared.
std::string main_name(BoardKind kind, int layout) {
    const int i = kind == BoardKind::Easy ? get_path(layout)
                  : kind == BoardKind::Middle ? get_path_different(layout)
                                              : get_path_hard(layout);
    return std::string(hack_path_name(i));
}

// Whether a road's last point lies on one of these portals.
bool ends_in(std::string_view road, std::span<const engine::Vec2> portals) {
    // The road must have at least one point, since back() on an empty list is undefined.
    const engine::Vec2 end = hack_path(road).points.back();
    for (engine::Vec2 p : portals)
        if (std::hypot(end.x - p.x, end.y - p.y) < 40) return true;
    // Within 40 units counts as in the portal: an end 30 across and 20 down is about 36 away and
    // matches, 30 and 30 is about 42 and does not. With no portals the answer is false.
    return false;
}

// What a virus should follow: the branch where a switcher diverts; on the hard board, from a
// road that ends in a blue portal, on through the blue and then the red portal.
std::vector<RouteCase> every_route() {
    std::vector<RouteCase> out;
    // Easy boards are given no switcher or portal cases, so each layout has one run along its main
    // road.
    for (int l = 0; l < layout_count(BoardKind::Easy); ++l) out.push_back({BoardKind::Easy, l, false, false, {main_name(BoardKind::Easy, l)}});
    for (BoardKind kind : {BoardKind::Middle, BoardKind::Hard}) {
        const int board = static_cast<int>(kind);
        for (int l = 0; l < layout_count(kind); ++l)
            for (bool d1 : {false, true})
                for (bool d2 : {false, true}) {
                    const auto second = second_switcher_route(board, l);
                    // Without a second switcher, turning it would only repeat the run before. A
                    // layout with one switcher gives two cases, one with both gives four.
                    if (d2 && second.branch.empty()) continue;
                    RouteCase c{kind, l, d1, d2, {main_name(kind, l)}};
                    // A second switcher stands past the first: on the middle board on the road
                    // the first lets by, on the hard board on the first's branch.
                    if (d1) {
                        // On the middle board the trail ends with this branch even if the second
                        // switcher is set to divert, because the virus no longer passes it.
                        c.trail.emplace_back(first_switcher_route(board, l).branch);
                        if (d2 && kind == BoardKind::Hard) c.trail.emplace_back(second.branch);
                    } else if (d2 && kind == BoardKind::Middle) {
                        // On the hard board a second switcher set to divert adds nothing when the
                        // first lets the virus by, so the trail stays the main road alone.
                        c.trail.emplace_back(second.branch);
                    }
                    const BoardLayout b = board_layout(kind, l);
                    // Tests the last road after the switchers have had their say, since a branch
                    // may lead to a portal where the main road does not, or the other way round.
                    if (kind == BoardKind::Hard && ends_in(c.trail.back(), b.blue_portals)) {
                        c.trail.emplace_back(blue_portal_route(l));
                        // Asked only after the blue portal's road was added, because a red portal
                        // acts only on a virus that has entered a blue one.
                        if (ends_in(c.trail.back(), b.red_portals)) c.trail.emplace_back(red_portal_route(l));
                    }
                    out.push_back(c);
                }
    }
    return out;
}

// Turns a switcher until its arrow does (or does not) divert.
void set_switch(HackScene& s, PathSwitcher* sw, int divert, bool want, int key) {
    // Layouts without this switcher pass null and need no turning.
    if (!sw) return;
    // Presses only if the arrow's state differs from the wanted one. If it diverts and want is
    // false, true differs from false and one press is enough, as the arrow has just two positions.
    if ((static_cast<int>(sw->image_index) == divert) != want) {
        s.h.key(key);
        s.h.step(3);
    }
    // The board refuses viruses during a turn, so this has to pass before one is sent.
    s.h.seconds(0.5);
}

TEST(HackRoutes, ARedVirusReachesTheChipOnEveryRouteOfEveryLayout) {
    HackScene s(durable_fast());
    for (const RouteCase& c : every_route()) {
        s.enter_layout(c.kind, c.layout);
        s.h.step(3);
        const int board = static_cast<int>(c.kind);
        set_switch(s, s.h.find<obj_path_switcher>(), first_switcher_route(board, c.layout).divert, c.divert_first, kSpace);
        set_switch(s, s.h.find<obj_path_switcher_two>(), second_switcher_route(board, c.layout).divert, c.divert_second,
                   kEnter);
        s.send_red();
        std::vector<std::string> trail;
        int portal = 0;
        // The limit of 3000 frames ends the run if the virus gets stuck; otherwise the loop stops
        // when the board's room is left.
        for (int i = 0; i < 3000 && s.g().room_name() == "cryptonic"; ++i) {
            // Looked up afresh each frame, because the virus may be gone by the next one.
            if (const auto* v = s.h.find<obj_normal_virus>()) {
                const std::string now(route_of(*v));
                // A road is noted only when it differs from the last one noted, so many frames on
                // one road give one entry.
                if (!now.empty() && (trail.empty() || trail.back() != now)) trail.push_back(now);
                // Kept outside the loop, as the virus can no longer be asked once the room has
                // changed.
                portal = v->portal;
            }
            s.h.step();
        }
        const std::string what = std::to_string(board) + "/" + std::to_string(c.layout) + " switches " +
                                 std::to_string(c.divert_first) + std::to_string(c.divert_second);
        EXPECT_EQ(s.g().room_name(), "hack_successful") << what;
        EXPECT_EQ(trail, c.trail) << what;
        // A red portal sets this back to 0. Here the trail ends on the blue portal's road, so the
        // mark must still be 1.
        if (c.kind == BoardKind::Hard && c.layout == 3 && c.trail.back() == blue_portal_route(3)) {
            EXPECT_EQ(portal, 1) << "no red portal brings it back";
        }
    }
}

// ---------------------------------------------------------------- switcher rules on one virus

struct Spot : HackScene {
    // Keeps the paths for as long as the scene lives. Each is allocated on its own, so its address
    // holds when the vector grows.
    std::vector<std::unique_ptr<engine::Path>> routes;
    using HackScene::HackScene;
    // A red virus moving right along y from x.
    obj_normal_virus& red_along(double x, double y) {
        // Made directly instead of being sent through the board, so it has no layout road and
        // route_of gives an empty name until something reroutes it.
        auto& v = g().create<obj_normal_virus>(0, 0);
        routes.push_back(std::make_unique<engine::Path>());
        routes.back()->points = {{x, y}, {x + 200, y}};
        v.path_start(*routes.back(), 2, engine::PathEnd::Stop, true);
        return v;
    }
};

TEST(PathSwitcher, ASecondSwitcherMetFirstDivertsNothing) {
    Spot s(durable_fast());
    s.enter_layout(BoardKind::Hard, 1);  // its second switcher diverts as it stands
    auto* second = s.h.find<obj_path_switcher_two>();
    // Starts 60 units to the left and moves right, straight onto the second switcher without
    // having met the first.
    auto& v = s.red_along(second->x - 60, second->y);
    s.h.step(60);
    EXPECT_EQ(route_of(v), "") << "still on its own route";
    EXPECT_EQ(v.change, 0);
}

TEST(PathSwitcher, TurningWhileAVirusIsOnItChangesNothingForThatVirus) {
    Spot s(durable_fast());
    s.enter_layout(BoardKind::Middle, 0);  // diverts as it stands
    auto* first = s.h.find<obj_path_switcher>();
    s.h.key(kSpace);  // now straight on
    // Lets the turn finish, so the virus meets a switcher that stands still.
    s.h.seconds(0.5);
    auto& v = s.red_along(first->x - 40, first->y);
    s.h.step(4);
    // The mark is set even though the virus was let by. It shows that contact has happened,
    // without which the turn below would prove nothing.
    ASSERT_EQ(v.change, 1) << "judged on its first frame of contact";
    s.h.key(kSpace);  // diverting again, too late for it
    s.h.step(20);
    EXPECT_EQ(route_of(v), "");
}

// ---------------------------------------------------------------- portals

TEST(Portal, PortalsSparkleWhileTouchedAndHalfASecondMore) {
    Spot s(durable_fast());
    s.enter_layout(BoardKind::Hard, 0);
    auto blues = s.all<obj_blue_portal>();
    auto reds = s.all<obj_red_portal>();
    // Stops the test here if there are fewer, since blues[1] is used below.
    ASSERT_EQ(blues.size(), 2u);
    ASSERT_EQ(blues[0]->system->depth, blues[0]->depth - 1);
    EXPECT_FALSE(blues[0]->sparkling());

    // The second blue portal is used for entering, which leaves the first one quiet for the red
    // portal's check further down.
    auto& v = s.red_along(blues[1]->x - 30, blues[1]->y);
    s.h.step(2);
    EXPECT_EQ(v.portal, 1);
    EXPECT_TRUE(s.h.audio.played("teleport_sound"));
    EXPECT_EQ(route_of(v), blue_portal_route(0));
    EXPECT_TRUE(blues[1]->sparkling());
    s.h.step(10);
    EXPECT_GT(blues[1]->system->count(), 0u);
    // Removing the virus ends the contact; 0.6 seconds then outlasts the half second of sparkle
    // that follows.
    v.destroy();
    s.h.seconds(0.6);
    EXPECT_FALSE(blues[1]->sparkling());

    // A red portal sends an entered virus on and sparkles through the first blue portal.
    auto& w = s.red_along(reds[0]->x - 30, reds[0]->y);
    // Set by hand because this virus did not come through a blue portal, and the red one would
    // otherwise ignore it.
    w.portal = 1;
    s.h.step(2);
    EXPECT_EQ(w.portal, 0);
    EXPECT_EQ(route_of(w), red_portal_route(0));
    EXPECT_TRUE(blues[0]->sparkling());
    const auto& e = blues[0]->system->emitter(blues[0]->emitter);
    // The middle of the emitter's range must be the red portal's x: a range of 90 to 110 would
    // mean a portal at 100. So the blue portal's particles appear at the red one.
    EXPECT_EQ((e.xmin + e.xmax) / 2, reds[0]->x);

    // Leaving the room frees the portals' particles.
    s.h.click(kStripX, kBackY);
    EXPECT_TRUE(s.g().particle_systems().empty());
}

TEST(Portal, ARedPortalIgnoresAVirusThatNeverEntered) {
    Spot s(durable_fast());
    s.enter_layout(BoardKind::Hard, 2);
    auto* red = s.all<obj_red_portal>().front();
    // The same approach as in the test above, but with the portal mark left at 0. Twenty frames is
    // far more than the two that sufficed there.
    auto& v = s.red_along(red->x - 30, red->y);
    s.h.step(20);
    EXPECT_EQ(route_of(v), "");
    EXPECT_EQ(v.portal, 0);
}

}  // namespace
