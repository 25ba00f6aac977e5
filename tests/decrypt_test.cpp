// The decrypt minigame: start-up, lanes, hits and misses, the meters' outcome and the package it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/asset_ids.hpp"
#include "hacking/decrypt.hpp"
#include "harness.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Enters the board with chosen story state. win starts at 1, so a completed decrypt, which clears
// it, can be told from a failed or abandoned one. setup runs after the defaults and can override
// them, and still early enough for the room's own start to see its values.
struct Board {
    Harness h{make_game, {}};
    explicit Board(double links = 2, std::function<void(engine::Game&)> setup = {}) {
        h.enter("decrypt_exe_room", [&](engine::Game& g) {
            globals(g).links = links;
            globals(g).win = 1;
            if (setup) setup(g);
        });
    }
    engine::Game& g() { return h.g(); }
    // Good only while the board's room is current; after it has been left, find has no background
    // to return.
    obj_decrypt_background& bg() { return *g().find<obj_decrypt_background>(); }
    // Stops the lanes spawning on their own so a test places every circle itself.
    void hold_spawns() {
        // `time` is the lane's countdown to its next circle, so a huge value means none comes
        // during a test.
        for (auto* t : g().all<DecryptTarget>()) t->time = 1e9;
    }
};

TEST(Decrypt, StartUpPlaysItsSoundThenLoadsIntoTheBoard) {
    Harness h{make_game, {}};
    h.enter("decrypt_initialize");
    EXPECT_TRUE(h.audio.played("decrpt_menu_start"));
    // Running totals: no loading at 1.4 s, loading by 1.6 s, still this room at 3.4 s, and the
    // board by 5.7 s. The gaps leave room for a loading time that isn't fixed.
    h.seconds(1.4);
    EXPECT_EQ(h.find<obj_loading_txt>(), nullptr);
    h.seconds(0.2);
    ASSERT_NE(h.find<obj_loading_txt>(), nullptr);
    EXPECT_DOUBLE_EQ(h.find<obj_loading_txt>()->image_speed, 0.12);
    h.seconds(1.8);
    EXPECT_EQ(h.g().room_name(), "decrypt_initialize") << "the loading runs at least 2 s";
    h.seconds(2.3);
    EXPECT_EQ(h.g().room_name(), "decrypt_exe_room");
}

TEST(Decrypt, BandsFollowTheLiveJob) {
    struct Case {
        double links;
        double hit_low, miss_high, speed_one_low;
    };
    // The cases sit at both ends of each band: 1.5 to 3.5, 4 to 5.5 and 6 to 9.5. Half steps
    // belong to the band of the job below them, so 3.5 still plays as the first. Later bands pay
    // less for a hit and cost more for a miss.
    for (const Case& c : {Case{1.5, 10, 10, 4}, Case{3.5, 10, 10, 4}, Case{4, 5, 14, 6}, Case{5.5, 5, 14, 6},
                          Case{6, 4, 16, 8}, Case{9.5, 4, 16, 8}}) {
        auto b = decrypt_band(c.links);
        // Stops the test here if there is no band, since reading an empty optional is undefined.
        ASSERT_TRUE(b.has_value()) << c.links;
        EXPECT_EQ(b->hit_low, c.hit_low) << c.links;
        EXPECT_EQ(b->miss_high, c.miss_high) << c.links;
        EXPECT_EQ(b->speed_one_low, c.speed_one_low) << c.links;
    }
    // At 1 and below there is no band at all, which is why the board in the next test stays empty.
    EXPECT_FALSE(decrypt_band(1).has_value());
    EXPECT_FALSE(decrypt_band(0).has_value());
}

TEST(Decrypt, NothingFallsAtTheFirstJobOrBelow) {
    Board b(1);
    b.h.seconds(10);
    EXPECT_EQ(b.g().count<DecryptCircle>(), 0);
    EXPECT_EQ(b.bg().glitches, 0);
}

TEST(Decrypt, CirclesFallDownTheirLanesAtTheBandsSpeed) {
    // vspeed is in pixels a frame, so it must halve when the frame rate doubles: 8 at 30 frames
    // and 4 at 60 are both 240 pixels a second. For job 7 the allowed range is 8 to 12, or 4 to 6
    // at 60. The 1e-9 only absorbs rounding.
    for (int speed : {30, 60}) {
        Harness h{make_game, {}};
        h.enter("decrypt_exe_room", [&](engine::Game& g) {
            globals(g).links = 7;
            g.set_game_speed(speed);
        });
        h.seconds(3);
        auto circles = h.g().all<DecryptCircle>();
        ASSERT_FALSE(circles.empty()) << speed;
        const double r = speed == 60 ? 2 : 1;
        for (auto* c : circles) {
            EXPECT_EQ(c->x, kDecryptLanes[static_cast<size_t>(c->lane)].spawn_x);
            EXPECT_GE(c->vspeed, 8 / r - 1e-9) << speed;
            EXPECT_LE(c->vspeed, 12 / r + 1e-9) << speed;
        }
    }
}

TEST(Decrypt, AReleaseWithNothingOnTheTargetIsAMissOnEveryLaneAndBand) {
    struct Band {
        double links, low, high;
    };
    for (const Band& band : {Band{2, 4, 10}, Band{4.5, 7, 14}, Band{8, 9, 16}}) {
        // A new board for each lane, so the glitches read below come from one miss and not from a
        // sum.
        for (const DecryptLane& lane : kDecryptLanes) {
            Board b(band.links);
            b.hold_spawns();
            // Counted beforehand so that the check is for exactly one more failure sound, whatever
            // was played earlier.
            const size_t fails = static_cast<size_t>(b.h.audio.count("decrypt_button_failed"));
            b.h.key(lane.key);
            EXPECT_GE(b.bg().glitches, band.low) << band.links;
            EXPECT_LE(b.bg().glitches, band.high) << band.links;
            EXPECT_EQ(b.bg().progress, 0);
            EXPECT_EQ(static_cast<size_t>(b.h.audio.count("decrypt_button_failed")), fails + 1);
        }
    }
}

TEST(Decrypt, AHitRemovesOnlyTheNearestCircleOfItsLane) {
    Board b(2);
    b.hold_spawns();
    auto* target = b.g().find<obj_buttom_two>();
    // Both circles are within reach of the target, 5 below and 30 above, as the second key press
    // proves by taking the far one. The first press must therefore choose by distance. The circle
    // in lane one sits level with the target and must survive, because the key plays lane two
    // alone.
    auto& near = b.g().create<obj_tab_circle_two>(target->x, target->y + 5);
    auto& far = b.g().create<obj_tab_circle_two>(target->x, target->y - 30);
    auto& other_lane = b.g().create<obj_tab_circle_one>(kDecryptLanes[0].spawn_x, target->y);
    // Ids are copied because a hit destroys the circle and leaves its reference dangling.
    const int near_id = near.id, far_id = far.id, other_id = other_lane.id;
    b.h.key(SDLK_s);
    EXPECT_FALSE(b.g().exists(near_id));
    EXPECT_TRUE(b.g().exists(far_id));
    EXPECT_TRUE(b.g().exists(other_id));
    EXPECT_GE(b.bg().progress, 10);
    EXPECT_LE(b.bg().progress, 15);
    EXPECT_EQ(b.bg().glitches, 0);
    EXPECT_TRUE(b.h.audio.played("decrypt_button_success"));
    b.h.key(SDLK_s);
    EXPECT_FALSE(b.g().exists(far_id));
    // Two hits of at least 10 each.
    EXPECT_GE(b.bg().progress, 20);
}

TEST(Decrypt, HoldingAKeyCountsOnlyOnRelease) {
    Board b(2);
    b.hold_spawns();
    b.h.key_down(SDLK_d);
    // Ten frames with the key down must cost nothing; otherwise holding a key would count a miss
    // on every frame.
    b.h.step(10);
    EXPECT_EQ(b.bg().glitches, 0);
    b.h.key_up(SDLK_d);
    b.h.step();
    EXPECT_GT(b.bg().glitches, 0);
}

TEST(Decrypt, TouchingALanesKeyAreaPlaysAsItsKey) {
    Board b(2);
    b.hold_spawns();
    auto* target = b.g().find<obj_buttom_three>();
    const int circle = b.g().create<obj_tab_circle_three>(target->x, target->y).id;
    const engine::Rect area = kDecryptLanes[2].touch;
    // The point is 10 pixels inside the area's top left corner. Press and release each get their
    // own frame, since the lane plays on the release, just as it does with the key.
    b.h.press(area.left + 10, area.top + 10);
    b.h.step();
    b.h.release(area.left + 10, area.top + 10);
    b.h.step();
    EXPECT_FALSE(b.g().exists(circle));
    EXPECT_GT(b.bg().progress, 0);
    EXPECT_EQ(b.g().input().virtual_key_count(), 3u);
    // The key areas belong to the input and not to the room's instances, so leaving the room has
    // to remove them explicitly; left behind, they would turn touches on the next screen into key
    // presses.
    b.g().goto_room("quenvik_room");
    b.h.step();
    EXPECT_EQ(b.g().input().virtual_key_count(), 0u) << "the key areas go with the board";
}

TEST(Decrypt, ALostCircleAddsGlitchesWithoutAnyKey) {
    Board b(2);
    b.hold_spawns();
    // Starts 45 pixels below the room's bottom edge and falls 4 a frame, so after three steps it
    // is 57 below. The loss has to happen by then.
    auto& c = b.g().create<obj_tab_circle_one>(kDecryptLanes[0].spawn_x, b.g().room_height() + 45);
    c.vspeed = 4;
    const int id = c.id;
    b.h.step(3);
    EXPECT_FALSE(b.g().exists(id));
    EXPECT_GE(b.bg().glitches, 1);
    EXPECT_LE(b.bg().glitches, 20);
    EXPECT_TRUE(b.h.audio.played("decrypt_button_failed"));
}

TEST(Decrypt, SameClockSecondRepeatsTheLanesDraws) {
    Board b(5);
    b.h.clock.local = {2026, 12, 31, 13, 17, 0, 4};
    auto* lane1 = b.g().find<obj_buttom_one>();
    b.h.step();
    // Taken after one step on the fixed clock, so both differences below cover steps within the
    // same second. Each step takes one random draw off `time`; with the same seed the draws are
    // equal, and so are the differences.
    const double t0 = lane1->time;
    b.h.step();
    const double t1 = lane1->time;
    b.h.step();
    EXPECT_NEAR(t0 - t1, t1 - lane1->time, 1e-9) << "re-seeded from the same second, the draw repeats";
}

// The package left is the stage plus 0.5 if the extra address was copied: contacts 2 with extra 1
// gives 2.5. With call set, replay stands in for contacts, so 3 gives 3.5. Stage 0 and half stages
// start from the package already there: 4 stays 4, or becomes 4.5 with the extra.
struct Outcome {
    const char* name;
    double contacts, call, replay, package;
    int extra;
    double expected_package;
    bool anonymous_message;
};

TEST(Decrypt, ACompletedDecryptLeavesTheStagesPackage) {
    const Outcome cases[] = {
        {"whole stage", 1, 0, 0, 0, 0, 1, false},
        {"extra address copied", 2, 0, 0, 0, 1, 2.5, false},
        {"router password queues the anonymous message", 3, 0, 0, 0, 1, 3.5, true},
        {"callback takes the replayed job", 7, 1, 3, 0, 1, 3.5, false},
        {"stage 0 keeps the package", 0, 0, 0, 4, 0, 4, false},
        {"half stage keeps it but for the extra", 4.5, 0, 0, 4, 1, 4.5, false},
    };
    for (const Outcome& c : cases) {
        Board b(2, [&](engine::Game& g) {
            auto& gl = globals(g);
            gl.contacts = c.contacts, gl.call = c.call, gl.replay = c.replay, gl.package = c.package;
            // The extra is kept in the save and not in the globals, so it has to be written there
            // to be found at the end.
            save(g, c.extra, "extra");
        });
        b.hold_spawns();
        // One hit is worth at least 10 here, so 99 is sure to pass 100 and show the clamp.
        b.bg().progress = 99;
        b.g().create<obj_tab_circle_one>(b.g().find<obj_buttom_one>()->x, b.g().find<obj_buttom_one>()->y);
        b.h.key(SDLK_a);
        EXPECT_EQ(b.bg().progress, 100) << c.name << ": clamped";
        EXPECT_TRUE(b.h.audio.played("decrpty_success")) << c.name;
        // Nothing is settled while the end is still showing. The outcome is written on leaving at
        // about 6 s, between this check and the one 0.2 s later.
        b.h.seconds(5.9);
        EXPECT_EQ(b.g().room_name(), "decrypt_exe_room") << c.name;
        EXPECT_EQ(globals(b.g()).win, 1) << c.name;
        b.h.seconds(0.2);
        engine::Game& g = b.g();
        EXPECT_EQ(g.room_name(), "quenvik_room") << c.name;
        EXPECT_EQ(globals(g).win, 0) << c.name;
        EXPECT_EQ(globals(g).package, c.expected_package) << c.name;
        // The result must be in the save as well as in the globals. The fallback of -1 tells a
        // value that was never written from a real 0.
        EXPECT_EQ(read(g, "package", -1), c.expected_package) << c.name;
        EXPECT_EQ(read(g, "win", -1), 0) << c.name;
        EXPECT_EQ(read(g, "extra", -1), 0) << c.name;
        auto& lc = level_check(g);
        EXPECT_EQ(lc.notification_image, kToastDecrypted) << c.name;
        EXPECT_EQ(lc.object == "obj_anonymous_message", c.anonymous_message) << c.name;
        if (c.anonymous_message) {
            // The message is due 2 to 6 seconds later, 60 to 180 frames at 30 a second. The timer
            // may have started up to 0.2 s, or 6 frames, before this check, so the lower bound
            // gives 7 frames away.
            EXPECT_GE(lc.timer(obj_level_check::kTimerMessage), 2 * 30 - 7) << c.name;
            EXPECT_LE(lc.timer(obj_level_check::kTimerMessage), 6 * 30) << c.name;
        }
    }
}

TEST(Decrypt, AFailedDecryptOrTheExitLeavesEverythingAsItWas) {
    // Chosen so that a completed decrypt would change everything checked: the package would go
    // from 1 to 3.5, win and extra to 0, and the anonymous message would be queued.
    auto setup = [](engine::Game& g) {
        globals(g).contacts = 3;
        globals(g).package = 1;
        save(g, 1, "extra");
    };
    auto unchanged = [](engine::Game& g, const char* how) {
        EXPECT_EQ(g.room_name(), "quenvik_room") << how;
        EXPECT_EQ(globals(g).win, 1) << how;
        EXPECT_EQ(globals(g).package, 1) << how;
        EXPECT_EQ(read(g, "extra", -1), 1) << how;
        // exists is asked first, so level_check is called only when there is one to look at.
        EXPECT_FALSE(g.exists<obj_level_check>() && level_check(g).object == "obj_anonymous_message") << how;
    };
    {
        Board b(2, setup);
        b.hold_spawns();
        // A miss in this band costs at least 4, so one key press fills the meter and must stop at
        // 100.
        b.bg().glitches = 99.5;
        b.h.key(SDLK_s);
        EXPECT_EQ(b.bg().glitches, 100);
        EXPECT_TRUE(b.h.audio.played("decrpty_failed"));
        b.h.seconds(6.1);
        unchanged(b.g(), "failed");
    }
    {
        Board b(2, setup);
        auto* exit = b.g().find<obj_decrypt_exit>();
        // The exit leaves within a step or so, without the 6 s wait that follows a full meter.
        b.h.click(exit->x, exit->y);
        b.h.step();
        unchanged(b.g(), "exit");
    }
}

TEST(Decrypt, TheEndStopsTheBoardShowsTheWordsAndGlitchesBeforeLeaving) {
    Board b(2);
    b.h.seconds(4);  // circles on their way
    ASSERT_GT(b.g().count<DecryptCircle>(), 0);
    // No hit is needed: the meter is checked on every step, so setting it is enough to end the
    // game.
    b.bg().progress = 100;
    b.h.step();
    EXPECT_EQ(b.g().count<DecryptCircle>(), 0) << "deactivated";
    EXPECT_EQ(b.g().count<DecryptTarget>(), 0) << "deactivated";
    const double glitches = b.bg().glitches;
    b.h.key(SDLK_a);
    EXPECT_EQ(b.bg().glitches, glitches) << "keys are ignored after the end";
    b.h.seconds(1);
    int letters = 0;
    // The end words are drawn one letter at a time at height 300, the first at x 170 and the next
    // 40 further right. Picking out single characters at that height skips the meters' texts.
    for (const auto& d : b.h.renderer.last_frame())
        if (d.kind == engine::DrawCall::Kind::Text && d.y == 300 && d.text.size() == 1) {
            ++letters;
            if (d.x == 170) { EXPECT_EQ(d.text, "D"); }
            if (d.x == 170 + 40) { EXPECT_EQ(d.text, "E"); }
        }
    // A little over 4, because the steps before the one-second wait count too. A letter shows once
    // `time` passes its index, so at 4.4 the letters 0 to 4 are drawn, and rounding up gives 5.
    const double t = b.g().find<display_progress>()->time;
    EXPECT_NEAR(t, 4.4, 0.2) << "4 a second";
    EXPECT_EQ(letters, static_cast<int>(std::ceil(t))) << "letters fade in a quarter second apart";
    EXPECT_TRUE(b.h.drew_text("Progress:100%"));
    EXPECT_FALSE(b.h.audio.played("glitch_short_sound"));
    // 5.6 s after the end began: late enough for the glitch, but before the room is left at about
    // 6 s, when there would be no board frame to inspect.
    b.h.seconds(4.6);
    EXPECT_TRUE(b.h.audio.played("glitch_short_sound"));
    bool glitched = false;
    for (const auto& d : b.h.renderer.last_frame())
        if (d.overlay && d.kind == engine::DrawCall::Kind::Surface) glitched = true;
    EXPECT_TRUE(glitched);
}

TEST(Decrypt, BothMetersFullInOneFrameCountsAsCompleted) {
    // Stage 5 with no package and win at 1, so both values checked at the end can only come from
    // the completed outcome.
    Board b(2, [](engine::Game& g) { globals(g).contacts = 5; });
    b.hold_spawns();
    b.bg().progress = 100;
    b.bg().glitches = 100;
    b.h.step();
    // Both ends announce themselves, so the sounds don't tell which one counted; the package and
    // win do.
    EXPECT_TRUE(b.h.audio.played("decrpty_success"));
    EXPECT_TRUE(b.h.audio.played("decrpty_failed"));
    b.h.seconds(6.1);
    EXPECT_EQ(b.g().room_name(), "quenvik_room");
    EXPECT_EQ(globals(b.g()).package, 5);
    EXPECT_EQ(globals(b.g()).win, 0);
}

TEST(Decrypt, MetersShowTwoDecimalsAndTheTutorialMovesOn) {
    Board b(2, [](engine::Game& g) { globals(g).intro = 10.5; });
    // The room moved the intro on by itself as it started: no step has been run by the test yet.
    EXPECT_EQ(globals(b.g()).intro, 11.0);
    b.hold_spawns();
    b.bg().progress = 12.345;
    b.bg().glitches = 7;
    b.h.step();
    // Rounded to two decimals, and a whole number is shown without any, as the 7 below.
    EXPECT_TRUE(b.h.drew_text("Progress:12.35%"));
    EXPECT_TRUE(b.h.drew_text("Glitches:7%"));
}

}  // namespace
