// The agency's tracking: the two stages of rolls, the VPN cut, the caught countdown, the scare a
// catch picks and what each one sets up, and the binary-face flash.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "assets/asset_ids.hpp"
#include "desktop/ai_popups.hpp"
#include "hacking/vpn_switch.hpp"
#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "shell/surface_glitch.hpp"
#include "story/ai_scares.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Timers count steps, so the tests turn seconds into steps with this: 24 seconds are 720.
constexpr double kFps = 30;

// A game in otherwise empty rooms with one tracker in it. The fixed default seed makes the random
// rolls the same on each run.
struct Tracker {
    Harness h;
    int id = 0;
    explicit Tracker(double contacts, std::string_view room = "Browsing_screen", uint64_t seed = 12345)
        : h(testing_support::all_rooms_empty(), options(seed)) {
        // The contacts are set while the room is entered, before the tracker is created, so it
        // finds the story's progress in place from its first step.
        h.enter(room, [&](engine::Game& g) { globals(g).contacts = contacts; });
        id = h.g().create<obj_scare_timer>(0, 0, 0).id;
    }
    static testing_support::HarnessOptions options(uint64_t seed) {
        testing_support::HarnessOptions o;
        o.seed = seed;
        return o;
    }
    engine::Game& g() { return h.g(); }
    Globals& gl() { return globals(h.g()); }
    // Which scare a catch from the desk led to, read from the scene it left.
    int scare_seen() {
        if (g().room_name() == "jump_scare") return 0;
        // -1 means the catch changed to neither of the expected rooms. That also happens when
        // scare 2 starts on a website, which is why this helper fits catches from the desk.
        if (g().room_name() != "computer_screen") return -1;
        auto* overlay = g().find<obj_surface_glitch>();
        // Scare 3 is told by the missing overlay; scares 1 and 2 both have one and differ in its
        // glitch value.
        if (!overlay) return 3;
        return overlay->glitch == 1 ? 2 : 1;
    }
    // Looked up by id on each call, because a catch destroys the tracker and a kept pointer would
    // then dangle.
    obj_scare_timer* timer() { return g().by_id_as<obj_scare_timer>(id); }
    // Sets timer n to its last step and runs that step, so it goes off now and not after its real
    // delay. The tracker must still exist.
    void fire(int n) {
        timer()->set_timer(n, 1);
        h.step();
    }
};

TEST(ScareTimer, DelaysShrinkAsTheStoryAdvances) {
    struct Row {
        double contacts;
        std::optional<ScareDelays> delays;
    };
    // The rows sit on both sides of the changes: 3 and 4, 5 and 6, 7 and 8. Outside 1 to 10 there
    // are no delays at all.
    const Row rows[] = {
        {0, std::nullopt},         {1, ScareDelays{24, 30, 40, 50}}, {3, ScareDelays{24, 30, 40, 50}},
        {4, ScareDelays{12, 24, 24, 30}}, {5, ScareDelays{12, 24, 24, 30}}, {6, ScareDelays{6, 12, 12, 24}},
        {7, ScareDelays{6, 12, 12, 24}},  {8, ScareDelays{4, 10, 6, 12}},   {10, ScareDelays{4, 10, 6, 12}},
        {11, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.contacts);
        Tracker t(r.contacts);
        t.h.step();
        auto* st = t.timer();
        if (!r.delays) {
            EXPECT_FALSE(st->timer_running(obj_scare_timer::kTimerFirstStage));
            // 90 seconds is far longer than the longest first delay in the table, 30 seconds, so a
            // roll would have shown by then.
            t.h.seconds(90);
            EXPECT_EQ(t.timer()->time, 0) << "no roll ever happens";
            continue;
        }
        const ScareDelays& d = *r.delays;
        EXPECT_GE(st->random1, d.first_low);
        EXPECT_LE(st->random1, d.first_high);
        EXPECT_GE(st->random2, d.second_low);
        EXPECT_LE(st->random2, d.second_high);
        // One step has already run and may have counted, hence the -1: with 1 contact the timer
        // lies between 719 and 900 steps.
        EXPECT_GE(st->timer(obj_scare_timer::kTimerFirstStage), d.first_low * kFps - 1);
        EXPECT_LE(st->timer(obj_scare_timer::kTimerFirstStage), d.first_high * kFps);
        EXPECT_FALSE(st->timer_running(obj_scare_timer::kTimerSecondStage));
    }
}

TEST(ScareTimer, AHitOpensTheSecondStageAMissRollsTheFirstAgain) {
    Tracker t(4);
    t.h.step();
    bool hit = false, miss = false;
    // The outcome is random, so the roll is repeated until both results have been seen, with 100
    // tries as the limit.
    for (int i = 0; i < 100 && !(hit && miss); ++i) {
        t.fire(obj_scare_timer::kTimerFirstStage);
        auto* st = t.timer();
        ASSERT_GE(st->time, 0);
        if (st->decide == 1) {
            hit = true;
            EXPECT_EQ(st->time, 3);
            EXPECT_FALSE(st->timer_running(obj_scare_timer::kTimerFirstStage));
            EXPECT_GE(st->timer(obj_scare_timer::kTimerSecondStage), 24 * kFps - 1);
            EXPECT_LE(st->timer(obj_scare_timer::kTimerSecondStage), 30 * kFps);
            // Takes the hit back and stops the second stage, so that the next pass rolls the first
            // stage again.
            st->time = st->decide = 0;
            st->set_timer(obj_scare_timer::kTimerSecondStage, -1);
        } else {
            miss = true;
            EXPECT_EQ(st->time, 0);
            EXPECT_TRUE(st->timer_running(obj_scare_timer::kTimerFirstStage));
        }
    }
    EXPECT_TRUE(hit);
    EXPECT_TRUE(miss);
}

TEST(ScareTimer, SecondStageCutsTheVpnOrFallsBackToTheFirst) {
    // At the desk the toast request waits in the level check.
    Tracker t(8, "HackerRoom");
    auto& lc = level_check(t.g());
    auto& vpn_switch = t.g().create<obj_turn_on_location>(0, 0, 0);
    auto& banner = t.g().create<obj_ui_vpn>(0, 0, 0);
    t.h.step();
    bool cut = false, missed = false;
    for (int i = 0; i < 100 && !(cut && missed); ++i) {
        auto* st = t.timer();
        // Restores the state after a first-stage hit on each pass, since the previous outcome may
        // have changed it.
        st->time = 3;
        st->decide = 1;
        t.gl().vpn_on = 1;
        lc.notification = 0;
        const int reads = vpn_switch.state_reads, banner_reads = banner.state_reads;
        // Empties the log so that a warning sound from an earlier pass cannot count for this one.
        t.h.audio.clear_log();
        t.fire(obj_scare_timer::kTimerSecondStage);
        st = t.timer();
        if (st->scare == 3) {
            cut = true;
            EXPECT_EQ(t.gl().vpn_on, 0);
            // The default is 1, so the 0 has to come from the save: the cut is stored, not just
            // set in the globals.
            EXPECT_EQ(read(t.g(), "vpn", 1), 0);
            EXPECT_TRUE(t.h.audio.played("warning_sound"));
            EXPECT_EQ(lc.notification_image, kToastVpnOff);
            EXPECT_EQ(lc.notification, 1);
            EXPECT_EQ(vpn_switch.state_reads, reads + 1) << "the VPN tool shows the cut";
            EXPECT_EQ(banner.state_reads, banner_reads + 1);
            // The rolls go on every second-stage delay.
            EXPECT_EQ(st->decide, 1);
            EXPECT_TRUE(st->timer_running(obj_scare_timer::kTimerSecondStage));
            // The caught countdown runs while the VPN is off. It is stopped here so that no catch
            // leaves the room and destroys the tracker in the middle of the loop.
            st->set_timer(obj_scare_timer::kTimerCaught, -1);
        } else {
            missed = true;
            EXPECT_EQ(st->scare, 0);
            EXPECT_EQ(st->decide, 0);
            EXPECT_EQ(st->time, 0);
            EXPECT_EQ(t.gl().vpn_on, 1);
            EXPECT_FALSE(st->timer_running(obj_scare_timer::kTimerSecondStage));
            EXPECT_TRUE(st->timer_running(obj_scare_timer::kTimerFirstStage));
        }
    }
    EXPECT_TRUE(cut);
    EXPECT_TRUE(missed);
}

TEST(ScareTimer, CaughtCountdownRunsOnlyWhileTheVpnIsOff) {
    // With 0 contacts no rolls happen, so what follows depends on the VPN state alone.
    Tracker t(0);
    t.gl().vpn_on = 0;
    t.h.step();
    auto* st = t.timer();
    ASSERT_TRUE(st->timer_running(obj_scare_timer::kTimerCaught));
    const double first = st->timer(obj_scare_timer::kTimerCaught);
    EXPECT_GE(first, 10 * kFps - 1);
    EXPECT_LE(first, 14 * kFps);
    t.h.seconds(5);
    t.gl().vpn_on = 1;
    t.h.step();
    EXPECT_FALSE(st->timer_running(obj_scare_timer::kTimerCaught)) << "back on in time";
    t.gl().vpn_on = 0;
    t.h.step();
    // A countdown that merely went on would have at most 420 - 150 = 270 steps left after the five
    // seconds; at least 299 shows a new one.
    EXPECT_GE(st->timer(obj_scare_timer::kTimerCaught), 10 * kFps - 1) << "a fresh countdown";
    // With no contacts no roll happens, yet the countdown still catches: death 0.
    t.h.seconds(14.1);
    EXPECT_EQ(t.g().room_name(), "jump_scare");
    EXPECT_FALSE(t.g().exists<obj_scare_timer>());
}

TEST(ScareTimer, TheScareIsDrawnByTheReplayedJobOnAReplay) {
    struct Case {
        double call, replay, contacts;
        std::optional<int> top;
    };
    // With call at 0 the contacts decide: 1 and 3 give 2, 4 and 10 give 3, and replay is ignored.
    // With call at 1 the replay number decides, and 0 gives no choice.
    const Case cases[] = {{0, 0, 0, std::nullopt}, {0, 0, 1, 2}, {0, 0, 3, 2}, {0, 0, 4, 3}, {0, 0, 10, 3},
                          {1, 2, 8, 2},            {1, 7, 2, 3}, {1, 0, 8, std::nullopt}, {0, 2, 8, 3}};
    for (const Case& c : cases) EXPECT_EQ(death_choices(c.call, c.replay, c.contacts), c.top) << c.replay;

    // Many catches on a replay of job 2: never the broken screen.
    bool saw_two = false;
    // The scare is random, so 40 seeds are tried. With 8 contacts and no replay the top would be
    // 3, so a 3 turning up here would mean the replay was not heeded.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Tracker t(8, "HackerRoom", seed);
        t.gl().call = 1;
        t.gl().replay = 2;
        t.fire(obj_scare_timer::kTimerCaught);
        const int death = t.scare_seen();
        EXPECT_GE(death, 0);
        EXPECT_LE(death, 2);
        // Scare 2 must occur at least once, which shows the upper end can be reached.
        saw_two |= death == 2;
    }
    EXPECT_TRUE(saw_two);
}

TEST(ScareTimer, EachScareSetsUpItsSceneAndEveryScareTimerGoes) {
    struct Case {
        int death;
        const char* from;
        const char* lands;
    };
    const Case cases[] = {{0, "computer_screen", "jump_scare"},     {1, "Browsing_screen", "computer_screen"},
                          {2, "HackerRoom", "computer_screen"},     {2, "Shop", "computer_screen"},
                          {2, "Razudide", "Razudide"},              {3, "HackerRoom", "computer_screen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.death) + " from " + c.from);
        // No contacts: the catch keeps the scare already chosen.
        Tracker t(0, c.from);
        // A second tracker, to show that a catch removes them all and not just the one that
        // caught.
        t.g().create<obj_scare_timer>(0, 0, 0);
        t.timer()->death = c.death;
        t.g().audio().play(snd::glitch_short_sound, 1, true);
        t.fire(obj_scare_timer::kTimerCaught);
        // fire() has already run one step; this second one lets the scene the catch asked for
        // settle before it is examined.
        t.h.step();
        EXPECT_EQ(t.g().room_name(), c.lands);
        EXPECT_FALSE(t.g().exists<obj_scare_timer>());
        EXPECT_FALSE(t.h.audio.is_playing(snd::glitch_short_sound)) << "all sound stops";
        // Scare 0 leaves access unsaved, so the default 0 comes back; the other three store 1.
        EXPECT_EQ(read(t.g(), "access", 0), c.death == 0 ? 0 : 1);
        auto* overlay = t.g().find<obj_surface_glitch>();
        if (c.death == 1) {
            EXPECT_TRUE(t.h.audio.is_playing(snd::ai_laugh_backwards));
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->glitch, 0);
            // Two steps have run since the catch, hence the -2: the overlay shows for 178 to 300
            // steps.
            EXPECT_GE(overlay->timer(obj_surface_glitch::kTimerShow), 6 * kFps - 2);
            EXPECT_LE(overlay->timer(obj_surface_glitch::kTimerShow), 10 * kFps);
            EXPECT_GE(overlay->timer(obj_surface_glitch::kTimerMorePopups), 6 * kFps - 2);
            EXPECT_LE(overlay->timer(obj_surface_glitch::kTimerMorePopups), 15 * kFps);
            EXPECT_GE(overlay->timer(obj_surface_glitch::kTimerFaceJumpScare), 15 * kFps - 2);
            EXPECT_LE(overlay->timer(obj_surface_glitch::kTimerFaceJumpScare), 25 * kFps);
        } else if (c.death == 2) {
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->glitch, 1);
            EXPECT_EQ(overlay->my_room, 11);
            EXPECT_GE(overlay->timer(obj_surface_glitch::kTimerShutDown), 2 * kFps - 2);
            EXPECT_LE(overlay->timer(obj_surface_glitch::kTimerShutDown), 6 * kFps);
        } else {
            EXPECT_EQ(overlay, nullptr);
        }
    }
}

TEST(ScareTimer, ShutDownStartedOnAWebsiteKeepsItOnScreenUntilItEnds) {
    Tracker t(0, "Razudide");
    t.timer()->death = 2;
    t.fire(obj_scare_timer::kTimerCaught);
    // Still below the shortest shutdown of 2 seconds, so the website must be on screen whatever
    // delay was drawn.
    t.h.seconds(1.9);
    EXPECT_EQ(t.g().room_name(), "Razudide");
    // Together that makes 6.1 seconds, past the longest shutdown of 6, and the game is in room 11,
    // the one the overlay keeps in my_room.
    t.h.seconds(4.2);
    EXPECT_EQ(t.g().room(), 11);
    EXPECT_TRUE(t.h.audio.played("boot_off_sound"));
}

TEST(ScareTimer, BinaryFaceFlashWaitsUntilThePlayerLeavesTheDesk) {
    Tracker t(0, "HackerRoom");
    t.timer()->is_jumpscare = 1;
    // The request stays pending at the desk: ten steps neither clear it nor show the face.
    t.h.step(10);
    EXPECT_EQ(t.timer()->is_jumpscare, 1);
    EXPECT_FALSE(t.g().exists<obj_ai_binary_face>());
    t.g().goto_room("computer_screen");
    t.h.step(2);
    // The flag is cleared when the face appears, so one request gives one flash.
    EXPECT_EQ(t.timer()->is_jumpscare, 0);
    auto* face = t.g().find<obj_ai_binary_face>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->x, 512);
    EXPECT_EQ(face->y, 384);
    EXPECT_EQ(face->glitch, 1);
    EXPECT_EQ(face->option, 0);
    EXPECT_DOUBLE_EQ(face->image_speed, 0.5);
    EXPECT_GE(face->image_index, 5);
    // A second flash while one shows adds none.
    t.timer()->on_user(obj_scare_timer::kUserBinaryFace);
    EXPECT_EQ(t.g().count<obj_ai_binary_face>(), 1);
}

TEST(ScareTimer, SummoningTheFaceFillsThePopupsCountUnlessTheFaceIsHere) {
    {
        Tracker t(3, "computer_screen");
        auto* st = t.timer();
        t.g().create<obj_AI_face>(512, 384, 0);  // which freezes the tracker
        // Called directly, because a frozen tracker's timers would not go off by themselves.
        st->on_timer(obj_scare_timer::kTimerSummonFace);
        EXPECT_FALSE(t.g().exists<obj_system_stopped>());
    }
    struct Case {
        bool window_up;
        double x;
    };
    // A window that is already up is reused where it stands, at 200; without one a new window
    // appears at 512. Either way there is exactly one.
    for (Case c : {Case{true, 200}, Case{false, 512}}) {
        SCOPED_TRACE(c.window_up);
        Tracker t(3, "computer_screen");
        if (c.window_up) t.g().create<obj_system_stopped>(200, 200, 0);
        t.timer()->on_timer(obj_scare_timer::kTimerSummonFace);
        ASSERT_EQ(t.g().count<obj_system_stopped>(), 1);
        auto* window = t.g().find<obj_system_stopped>();
        EXPECT_EQ(window->x, c.x);
        // The click count is filled to its full amount, as if the player had closed all the
        // popups, so the next step brings the face and removes the window.
        EXPECT_EQ(window->click, window->amount);
        t.h.step();
        EXPECT_TRUE(t.g().exists<obj_AI_face>()) << "the face comes at once";
        EXPECT_FALSE(t.g().exists<obj_system_stopped>());
    }
}

}  // namespace
