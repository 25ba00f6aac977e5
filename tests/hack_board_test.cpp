// The hack room: which board and layout, deployment, the counters and back button, the result
// screens, and a whole hack from the hacking tool to a win and to a loss.
#include <cmath>
#include <set>

#include "assets/asset_ids.hpp"
#include "hack_scene.hpp"
#include "hacking/hack_results.hpp"
#include "hacking/hacking_tool.hpp"
#include "tutorial/tutorial.hpp"

using namespace quenvik;
using namespace hack_test;

namespace {

// ---------------------------------------------------------------- boards and layouts

struct LinksCase {
    // Compared as a whole set, so a board that is missing fails the case just as an extra one
    // does.
    double links;
    std::set<BoardKind> boards;
};

// Feeds both values of the coin to board_for_links and collects the answers. One member in the set
// means the coin makes no difference: 3.5 gives Easy either way, while 4 can give Easy or Middle.
TEST(HackBoard, TheJobChoosesTheBoard) {
    using enum BoardKind;
    // The last two rows lie outside the run from 1 to 9, and both 0 and 10 fall to Hard rather
    // than to the nearest board.
    const LinksCase cases[] = {{1, {Easy}},          {2.5, {Easy}},         {3.5, {Easy}},  {4, {Easy, Middle}},
                               {5.5, {Easy, Middle}}, {6, {Middle, Hard}}, {7, {Middle, Hard}},
                               {8.5, {Middle, Hard}}, {9, {Hard}},         {0, {Hard}},    {10, {Hard}}};
    for (const auto& c : cases) {
        std::set<BoardKind> seen;
        for (bool coin : {false, true}) seen.insert(board_for_links(c.links, coin));
        EXPECT_EQ(seen, c.boards) << "links " << c.links;
    }
    // And the room really makes that board, once.
    HackScene s({.links = 9});
    EXPECT_EQ(s.count<HackBoard>(), 1);
    EXPECT_EQ(s.board()->kind(), Hard);
    EXPECT_EQ(s.board()->depth, obj_microchip::kBoardDepth);
}

TEST(HackBoard, TheTutorialAlwaysMeetsEasyLayoutZero) {
    // The setup's intro is written again on each enter, so every seed below starts from 8.5. The
    // frame stepped after entering has already brought it to 9 here.
    HackScene s({.links = 1, .intro = 8.5});
    EXPECT_EQ(s.gl().intro, 9);
    // With links at 1 the board would be Easy anyway; what the seeds test is that the layout stays
    // 0 whatever the random draw.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        s.enter(seed);
        ASSERT_EQ(s.board()->kind(), BoardKind::Easy);
        EXPECT_EQ(s.board()->path, 0);
        EXPECT_EQ(s.count<obj_shoot_laser_defense>(), 2);
    }
}

TEST(HackBoard, EveryLayoutPutsItsUnitsWhereItsTableSays) {
    HackScene s;
    for (BoardKind kind : {BoardKind::Easy, BoardKind::Middle, BoardKind::Hard}) {
        for (int layout = 0; layout < layout_count(kind); ++layout) {
            // Tries seeds from 1 upwards until the room comes up with this kind and layout, so it
            // also shows that each layout can be reached by chance.
            s.enter_layout(kind, layout);
            const BoardLayout want = board_layout(kind, layout);
            // Units are matched by index, so they must be listed in the order of the table. The
            // size check leaves only this lambda when it fails, which keeps the loop from reading
            // past the end while the other unit types are still compared.
            auto same = [&](auto units, std::span<const engine::Vec2> at) {
                ASSERT_EQ(units.size(), at.size()) << int(kind) << "/" << layout;
                for (size_t i = 0; i < at.size(); ++i) {
                    EXPECT_EQ(units[i]->x, at[i].x);
                    EXPECT_EQ(units[i]->y, at[i].y);
                }
            };
            same(s.all<obj_shoot_laser_defense>(), want.towers);
            same(s.all<obj_wall_defense>(), want.walls);
            same(s.all<obj_blue_portal>(), want.blue_portals);
            same(s.all<obj_red_portal>(), want.red_portals);
            EXPECT_EQ(s.count<obj_path_switcher>(), want.switcher ? 1 : 0);
            EXPECT_EQ(s.count<obj_path_switcher_two>(), want.switcher_two ? 1 : 0);
            EXPECT_EQ(s.board()->image_index, layout) << "the picture shows the layout";
            // front() needs at least one tower, so a layout without towers would break this line.
            const double tower_depth = s.all<obj_shoot_laser_defense>().front()->depth;
            if (kind == BoardKind::Easy) {
                // On the Easy board the towers of layouts 4 to 7 stand at depth 0 and those of
                // layouts 0 to 3 at some other depth.
                EXPECT_EQ(tower_depth == 0, layout >= 4);
            }
        }
    }
}

// The numbered list: each layout's main path where the scripts say, its branches right after it.
TEST(HackRoutes, MainPathsAndTheirBranchesStandInOneNumberedList) {
    // Indexes into the one list. A jump leaves room for branches: Middle layout 1 is at 10 and
    // layout 2 at 13, so 11 and 12 belong to layout 1. The Easy paths run on without gaps.
    const int easy[] = {0, 1, 2, 3, 4, 5, 6, 7}, middle[] = {8, 10, 13, 15, 17, 19, 21, 23},
              hard[] = {26, 30, 35, 39, 42, 46, 50};
    for (int l = 0; l < 8; ++l) EXPECT_EQ(get_path(l), easy[l]);
    for (int l = 0; l < 8; ++l) EXPECT_EQ(get_path_different(l), middle[l]);
    for (int l = 0; l < 7; ++l) EXPECT_EQ(get_path_hard(l), hard[l]);

    // Both bounds are strict: a branch may share an index neither with its own main path nor with
    // that of the next layout.
    auto inside = [](std::string_view branch, int main, int next) {
        const int i = hack_path_index(branch);
        EXPECT_GT(i, main) << branch;
        EXPECT_LT(i, next) << branch;
    };
    // A set, so a branch used twice counts once and the total below then falls short of the list's
    // length.
    std::set<int> branches;
    for (int l = 0; l < 8; ++l) {
        // The last Middle layout has no Middle path after it; its branches end where the Hard
        // paths begin, at 26.
        const int next = l < 7 ? middle[l + 1] : hard[0];
        for (const auto& r : {first_switcher_route(1, l), second_switcher_route(1, l)})
            if (!r.branch.empty()) inside(r.branch, middle[l], next), branches.insert(hack_path_index(r.branch));
    }
    for (int l = 0; l < 7; ++l) {
        // The last Hard layout runs to the end of the list, so its branches lie between 50 and
        // kHackPathCount.
        const int next = l < 6 ? hard[l + 1] : kHackPathCount;
        for (auto name : {first_switcher_route(2, l).branch, second_switcher_route(2, l).branch, blue_portal_route(l),
                          red_portal_route(l)})
            if (!name.empty()) inside(name, hard[l], next), branches.insert(hack_path_index(name));
    }
    // The gaps are exactly the branches: main paths plus branches fill the list.
    EXPECT_EQ(branches.size() + 8 + 8 + 7, static_cast<size_t>(kHackPathCount));
    for (int i = 0; i < kHackPathCount; ++i) EXPECT_GE(hack_path(i).points.size(), 2u) << hack_path_name(i);
}

// ---------------------------------------------------------------- deploying

TEST(HackDeploy, OneReleaseWithAllThreeSelectedSendsAllThree) {
    HackScene s({.shootVirus = 2, .wallVirus = 2});
    // Red has to be clicked first, because choosing it clears a helper selection made earlier.
    s.click_red();
    s.click_yellow();
    s.click_blue();
    EXPECT_EQ(s.board()->normal_choose, 1);
    EXPECT_EQ(s.count<Virus>(), 0) << "clicking the buttons sends nothing";
    // Drops the sounds logged so far, so the three counted below come from the release alone.
    s.h.audio.clear_log();
    s.release_over_board();
    EXPECT_EQ(s.count<obj_normal_virus>(), 1);
    EXPECT_EQ(s.count<obj_shoot_laser_virus>(), 1);
    EXPECT_EQ(s.gl().shootVirus, 1);
    EXPECT_EQ(s.gl().wallVirus, 1);
    // A virus may deploy with either sound, so only the sum is fixed. The third sound and
    // wallVirus falling to 1 stand for the blue virus, which is not counted by type here.
    EXPECT_EQ(s.h.audio.count("virus_deploy_sound") + s.h.audio.count("virus_deploy_sound_two"), 3);
    EXPECT_EQ(s.board()->normal_choose, 0);
    EXPECT_EQ(s.h.find<obj_normal_virus_selection>()->image_index, 0);
    EXPECT_EQ(s.board()->shoot_choose, 1) << "yellow and blue stay selected";
    // Counts live in memory until the room is left.
    EXPECT_EQ(read(s.g(), "shootVirus", -1), -1);
}

TEST(HackDeploy, ChoosingTheRedEndsTheHelpersSelection) {
    HackScene s({.shootVirus = 2, .wallVirus = 2});
    // The reverse of the order in the test above: helpers first, then red, which leaves red as the
    // sole selection.
    s.click_yellow();
    s.click_blue();
    s.click_red();
    EXPECT_EQ(s.h.find<obj_shoot_laser_selection>()->image_index, 0);
    EXPECT_EQ(s.h.find<obj_disable_tower_virus_selection>()->image_index, 0);
    s.release_over_board();
    EXPECT_EQ(s.count<obj_normal_virus>(), 1);
    EXPECT_EQ(s.count<obj_shoot_laser_virus>() + s.count<obj_disable_tower_virus>(), 0);
    EXPECT_EQ(s.gl().shootVirus, 2) << "no helper spent";
    EXPECT_EQ(s.gl().wallVirus, 2);
}

TEST(HackDeploy, YellowKeepsSendingWhileTheCountLasts) {
    HackScene s({.shootVirus = 3});
    s.click_yellow();
    EXPECT_EQ(s.h.find<obj_shoot_laser_selection>()->image_index, 1);
    int sent = 0;
    // One release more than there are viruses. The count goes 3, 2, 1, 0, and the fourth release
    // adds nothing.
    for (int i = 0; i < 4; ++i) {
        s.release_over_board();
        sent = static_cast<int>(s.g().count<obj_shoot_laser_virus>());
    }
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(s.gl().shootVirus, 0);
    EXPECT_EQ(s.h.find<obj_shoot_laser_selection>()->image_index, 0);
}

TEST(HackDeploy, ButtonsWithoutVirusesDoNotToggle) {
    // The default setup holds 0 of both helper viruses.
    HackScene s;
    s.h.audio.clear_log();
    s.click_yellow();
    s.click_blue();
    EXPECT_EQ(s.board()->shoot_choose, 0);
    EXPECT_EQ(s.board()->disable_choose, 0);
    EXPECT_FALSE(s.h.audio.played("select_sound"));
    s.release_over_board();
    EXPECT_EQ(s.count<Virus>(), 0);
}

TEST(HackDeploy, RedIsOneAtATimeButItsButtonStillMovesTheTutorial) {
    HackScene s({.intro = 9.6});
    s.send_red();
    ASSERT_EQ(s.count<obj_normal_virus>(), 1);
    EXPECT_EQ(s.gl().intro, 9.7);
    // Put back by hand so that the next click can be seen to move it again while the first red
    // virus is still on the board.
    s.gl().intro = 9.6;
    s.click_red();
    EXPECT_EQ(s.gl().intro, 9.7);
    EXPECT_EQ(s.board()->normal_choose, 0) << "locked while a red virus is on the board";
    s.release_over_board();
    EXPECT_EQ(s.count<obj_normal_virus>(), 1);
}

TEST(HackDeploy, TutorialStagesMoveOnTheEasyBoard) {
    HackScene s({.shootVirus = 1, .intro = 9.1});
    // Made after the room is entered, since both the board and the tutorial are needed to carry
    // the stages on.
    auto& tutorial = s.g().create<obj_tutorial>(0, 0);
    // The board moves each stage on; the tutorial answers 9.2 and 9.9 in the same frame.
    s.click_yellow();
    // Two moves in one click: the board takes 9.1 to 9.2 and the tutorial takes that to 9.3.
    EXPECT_EQ(s.gl().intro, 9.3);
    s.release_over_board();
    EXPECT_EQ(s.gl().intro, 9.4);
    // Between 8 and 12 seconds at 30 frames a second, so 238 to 360 frames, with two frames of
    // slack at the low end for time already run off.
    EXPECT_GE(tutorial.timer(0), 8 * 30 - 2);
    EXPECT_LE(tutorial.timer(0), 12 * 30);
    s.gl().intro = 9.8;
    s.send_red();
    // Again two moves: sending the red virus gives 9.9, which the tutorial turns into 9.91.
    EXPECT_EQ(s.gl().intro, 9.91);
}

// ---------------------------------------------------------------- counters, back button, overlay

TEST(HackRoom, CountersFollowTheCountsAndBackLeavesWithThemSaved) {
    // The two counts differ, so neither counter's text can pass for the other's.
    HackScene s({.shootVirus = 4, .wallVirus = 7});
    EXPECT_TRUE(s.h.drew_text("4"));
    EXPECT_TRUE(s.h.drew_text("7"));
    s.click_yellow();
    s.release_over_board();
    // Draws a frame with the lowered count before the text is looked for.
    s.h.step();
    EXPECT_TRUE(s.h.drew_text("3"));
    // Cleared first, so the 1 read after the click must come from leaving by the back button.
    s.gl().hack = 0;
    s.h.click(kStripX, kBackY);
    EXPECT_EQ(s.g().room_name(), "quenvik_room");
    EXPECT_EQ(s.gl().hack, 1);
    EXPECT_EQ(read(s.g(), "shootVirus", -1), 3);
    EXPECT_EQ(read(s.g(), "wallVirus", -1), 7);
    EXPECT_TRUE(s.h.audio.played("mouse_click"));
}

TEST(HackRoom, TheWholeRoomShowsThroughTheScanlines) {
    HackScene s;
    // The first application surface drawn with the scanlines decides: its shader must also have
    // been given the surface's real width, or the result is false.
    auto shaded = [&] {
        for (const auto& d : s.h.renderer.last_frame())
            if (d.kind == engine::DrawCall::Kind::AppSurface && d.shader == engine::ShaderKind::Scanlines)
                return d.params.resolution_w == static_cast<float>(s.g().renderer().application_width());
        return false;
    };
    EXPECT_TRUE(shaded());
    s.g().renderer().lose_surfaces();
    s.h.step();
    EXPECT_TRUE(shaded()) << "a lost surface is made again";
}

// ---------------------------------------------------------------- result screens

struct ResultCase {
    double links, extra, want_links;
};

TEST(HackResult, AWonHackGainsTheHalfStepUnlessTheExtraAddressWasHacked) {
    // A whole step gains a half, as 1 becomes 1.5 and 7 becomes 7.5. With extra at 1 the 2 stays,
    // 2.5 already has its half, and 0 is left alone.
    const ResultCase cases[] = {{1, 0, 1.5}, {2, 1, 2}, {7, 0, 7.5}, {2.5, 0, 2.5}, {0, 0, 0}};
    for (const auto& c : cases) {
        testing_support::Harness h(make_game, {});
        h.enter("hack_successful", [&](engine::Game& g) {
            globals(g).links = c.links;
            globals(g).hack = 1;
            globals(g).shootVirus = 2;
            save(g, c.extra, "extra");
        });
        EXPECT_EQ(globals(h.g()).win, 1);
        EXPECT_EQ(read(h.g(), "win", 0), 1);
        EXPECT_TRUE(h.audio.played("hack_success_sound"));
        h.seconds(1);
        EXPECT_EQ(h.g().room_name(), "hack_successful") << "the picture plays first";
        // Steps at most 200 frames, so a screen that never leaves fails the test instead of
        // hanging it.
        ASSERT_TRUE([&] {
            for (int i = 0; i < 200 && h.g().room_name() != "quenvik_room"; ++i) h.step();
            return h.g().room_name() == "quenvik_room";
        }());
        EXPECT_TRUE(h.audio.played("glitch_short_sound"));
        EXPECT_EQ(globals(h.g()).links, c.want_links) << c.links;
        // Checked in the save as well as in memory, since the two are written separately.
        EXPECT_EQ(read(h.g(), "links", -1), c.want_links);
        EXPECT_EQ(globals(h.g()).hack, 0);
        EXPECT_EQ(read(h.g(), "shootVirus", -1), 2);
    }
}

TEST(HackResult, ALostHackKeepsTheTargetReadyAndSavesNoWin) {
    testing_support::Harness h(make_game, {});
    h.enter("hack_failed", [](engine::Game& g) {
        // Win starts at 1 both in the save and in memory. Memory must drop to 0 while the save
        // keeps its 1, which tells the two apart.
        save(g, 1, "win");
        globals(g).win = 1;
        globals(g).hack = 0;
        globals(g).wallVirus = 5;
    });
    EXPECT_EQ(globals(h.g()).win, 0);
    EXPECT_TRUE(h.audio.played("hack_failed_sound"));
    auto* screen = h.find<obj_hack_unsuccessful>();
    int frames = 0;
    while (screen && screen->glitching == 0 && frames < 200) h.step(), ++frames;
    // 8 / 0.4 is 20 frames, and half a second at 30 frames a second is 15. If the screen was not
    // found the loop never runs and the 0 fails here.
    EXPECT_NEAR(frames, 20 + 15, 1) << "frame 8 at 0.4 a frame, then half a second";
    h.seconds(1);
    EXPECT_EQ(h.g().room_name(), "quenvik_room");
    EXPECT_EQ(globals(h.g()).hack, 1);
    EXPECT_EQ(read(h.g(), "win", 0), 1) << "the lost hack does not write win";
    EXPECT_EQ(read(h.g(), "wallVirus", -1), 5);
}

// ---------------------------------------------------------------- a whole hack

// From the hacking tool's hack button, as a player: paste, get the IP, hack, then play the board.
struct FromTheTool {
    testing_support::Harness h{make_game, {}};
    // The saves are written as the room is entered, before any click, so the hack that follows can
    // read them.
    explicit FromTheTool(std::map<std::string, double> saves) {
        h.enter("quenvik_room", [&](engine::Game& g) {
            globals(g).links = 1;
            globals(g).hack = 1;
            globals(g).contacts = 1;
            for (const auto& [k, v] : saves) save(g, v, k);
        });
        h.right_click(400, 144);  // paste the copied target
        h.click(582, 384);        // get IP
        h.click(569, 621);        // hack
        // Waits up to 20 seconds for the hack room but checks nothing itself; a test has to
        // confirm the room before it plays on.
        for (int i = 0; i < 30 * 20 && h.g().room_name() != "cryptonic"; ++i) h.step();
    }
    // True at once if the room is already the current one; otherwise steps no more than the given
    // number of frames.
    bool until(std::string_view room, int frames) {
        for (int i = 0; i < frames && h.g().room_name() != room; ++i) h.step();
        return h.g().room_name() == room;
    }
};

struct PlayCase {
    // Goes into the save as "normal hp", the one thing that differs between the two playthroughs.
    double red_hp;
    std::string_view outcome;
    double win, links, hack;
};

TEST(HackPlaythrough, TheRedVirusDecidesTheHackAndTheToolTakesItFromThere) {
    // One that nothing stops reaches the chip; one that any shot kills is lost.
    const PlayCase cases[] = {{100000, "hack_successful", 1, 1.5, 0}, {0.5, "hack_failed", 0, 1, 1}};
    for (const auto& c : cases) {
        FromTheTool t({{"normal hp", c.red_hp}});
        ASSERT_EQ(t.h.g().room_name(), "cryptonic");
        t.h.click(kStripX, kRedY);
        t.h.click(kBoardX, kBoardY);
        // Two minutes of game time for the virus to cross or die, then ten seconds for the result
        // screen to return to the main room.
        ASSERT_TRUE(t.until(c.outcome, 30 * 120)) << c.outcome;
        ASSERT_TRUE(t.until("quenvik_room", 30 * 10));
        EXPECT_EQ(globals(t.h.g()).win, c.win);
        EXPECT_EQ(globals(t.h.g()).links, c.links);
        EXPECT_EQ(globals(t.h.g()).hack, c.hack) << "a lost target can be hacked again at once";
        // Gives the hack button a frame to pick its image from the new state.
        t.h.step();
        EXPECT_EQ(t.h.find<obj_hack_button>()->image_index,
                  c.win == 1 ? obj_hack_button::kFrameDecrypt : obj_hack_button::kFrameHack);
    }
}

}  // namespace
