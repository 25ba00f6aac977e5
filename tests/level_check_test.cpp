// The story engine: VPN lifetime and lock, payments, contacts and credentials, messages, toasts
// and pop-ups held until the player leaves the desk, mining, deadline, tutorial start, achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "assets/asset_ids.hpp"
#include "desktop/miner_window.hpp"
#include "desktop/notification.hpp"
#include "engine/files.hpp"
#include "hacking/vpn_switch.hpp"
#include "story/scare_timer.hpp"
#include "story/delivery.hpp"
#include "story/level_check.hpp"
#include "story/message_overlay.hpp"
#include "story/phone.hpp"
#include "shell/start_up.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"
#include "tutorial/tutorial.hpp"

using namespace story_test;
using quenvik::obj_level_check;

namespace {

// A game at the desk with the level check up, plus a room away from the desk.
struct Story : StoryScene {
    // The scene is built with the harness options first and only then put at the desk, so a test's
    // body starts at the desk. A test about anything shown elsewhere has to call go() itself.
    explicit Story(DeskState st = {}, testing_support::HarnessOptions opts = {}) : StoryScene(opts) { desk(st); }
    // Asks for the instance on each call instead of keeping a reference, so a test that destroys
    // the level check gets the new one afterwards.
    obj_level_check& lc() { return quenvik::level_check(g()); }
    // Goes to a room and runs its first frame there.
    void go(std::string_view room) {
        g().goto_room(room);
        step(2);
    }
    // Fires one of the level check's timers on the next frame.
    void fire(int timer) {
        // Timers count frames, so 1 is due in the single step below. Whatever the timer's handler
        // reads must be set up before fire() is called.
        lc().set_timer(timer, 1);
        step();
    }
    int toasts() { return g().count<quenvik::obj_notification_commputer>(); }
};

// ---------------------------------------------------------------- the one instance

TEST(LevelCheck, OneInstanceLivesAcrossRooms) {
    Story s;
    // The count alone would also be 1 if each room made a new instance; the unchanged id shows
    // that the same one was carried along.
    const int id = s.lc().id;
    s.go("computer_screen");
    s.go("HackerRoom");
    s.go("Browsing_screen");
    EXPECT_EQ(s.g().count<obj_level_check>(), 1);
    EXPECT_EQ(s.lc().id, id);
}

TEST(LevelCheck, NewGameAtTheDeskStartsWithTheFirstStagesLifetime) {
    // In the table below, stage 0 gives 180 s and stage 1 gives 780 s, so 780 can only be right if
    // contacts was raised before the lifetime was worked out.
    Story s({.contacts = 0, .intro = 0});
    EXPECT_EQ(s.lc().vpn_time_redo, 780) << "created after the first visit made contacts 1";
}

// ---------------------------------------------------------------- VPN lifetime

struct LifetimeCase {
    // The first three are the globals the lifetime is chosen from; `seconds` is the lifetime
    // expected for them.
    double contacts, call, replay, seconds;
};

class VpnLifetime : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(VpnLifetime, FollowsTheStage) {
    const auto c = GetParam();
    Story s;
    s.gl().contacts = c.contacts;
    s.gl().call = c.call;
    s.gl().replay = c.replay;
    // No row expects 5, so a recompute that left the running countdown alone would fail.
    s.lc().vpn_time = 5;
    // The event runs at once and no step follows, so no frame time has come off the countdown and
    // both values can be compared exactly.
    s.lc().user(obj_level_check::kUserRecomputeVpn);
    EXPECT_EQ(s.lc().vpn_time, c.seconds);
    EXPECT_EQ(s.lc().vpn_time_redo, c.seconds);
}

// The bands are 1 to 2, 3 to 4, 5 to 7 and 8 to 9, with 0 and 10 both at 180 s. In the row {8, 1,
// 2} contacts alone would give 300 s, but `call` makes stage 2 count, which gives 780 s.
INSTANTIATE_TEST_SUITE_P(Stages, VpnLifetime,
                         ::testing::Values(LifetimeCase{0, 0, 0, 180}, LifetimeCase{1, 0, 0, 780},
                                           LifetimeCase{2, 0, 0, 780}, LifetimeCase{3, 0, 0, 600},
                                           LifetimeCase{4, 0, 0, 600}, LifetimeCase{5, 0, 0, 420},
                                           LifetimeCase{6, 0, 0, 420}, LifetimeCase{7, 0, 0, 420},
                                           LifetimeCase{8, 0, 0, 300}, LifetimeCase{9, 0, 0, 300},
                                           LifetimeCase{10, 0, 0, 180},
                                           // A call-back runs at the replayed job's stage.
                                           LifetimeCase{8, 1, 2, 780}, LifetimeCase{8, 1, 4, 600},
                                           LifetimeCase{9, 1, 6, 420},
                                           // `replay` alone means nothing without `call`.
                                           LifetimeCase{9, 0, 1, 300}));

// ---------------------------------------------------------------- VPN cut and lock

TEST(VpnCountdown, CutLocksThenReleasesAndRunsInEveryRoom) {
    Story s({.contacts = 10});  // 180 s stage
    s.go("VPN_tool_room");
    // The tool's own switch and banner.
    auto& sw = *s.g().find<quenvik::obj_turn_on_location>();
    auto& banner = *s.g().find<quenvik::obj_ui_vpn>();
    // The switch has read its saved state before this point, so later checks count from here: one
    // more read when the lock starts and another when it ends.
    const int reads = sw.state_reads;
    s.gl().vpn_on = 1;
    // Less than one frame at 30 frames a second (about 0.033 s), so the single step below runs the
    // countdown out.
    s.lc().vpn_time = 0.02;
    s.step();

    EXPECT_EQ(s.lc().vpn_refresh, 1);
    EXPECT_EQ(s.gl().vpn_on, 0);
    // The cut has to reach the save as well as the globals, because the tool's objects read their
    // state again from there. The default of -1 keeps a missing key from passing as 0.
    EXPECT_EQ(quenvik::read(s.g(), "vpn", -1), 0);
    EXPECT_EQ(quenvik::read(s.g(), "refresh", -1), 1);
    EXPECT_EQ(sw.refresh, 1);
    EXPECT_EQ(sw.state_reads, reads + 1);
    EXPECT_EQ(banner.state_reads, 2);
    // While vpn_refresh is 1, vpn_time holds what is left of the lock, not of a lifetime. The lock
    // is a whole number from 7 to 14, and the frame that starts it takes nothing off.
    const double lock = s.lc().vpn_time;
    EXPECT_GE(lock, 7);
    EXPECT_LE(lock, 14);
    EXPECT_EQ(lock, std::floor(lock)) << "a whole number of seconds";
    ASSERT_EQ(s.toasts(), 1);
    EXPECT_EQ(s.g().find<quenvik::obj_notification_commputer>()->image_index, quenvik::kToastVpnOff);

    // One second more than the longest lock, so whatever length was drawn, it has run out.
    s.h.seconds(15);
    EXPECT_EQ(s.lc().vpn_refresh, 0) << "the lock is over";
    EXPECT_EQ(quenvik::read(s.g(), "refresh", -1), 0);
    EXPECT_EQ(s.gl().vpn_on, 0) << "the VPN stays off until switched on";
    // The lock lasts at least 7 s, so at most about 8 of the 15 s come off the new 180 s lifetime.
    // A value near 172 or above is expected, well clear of the 165 tested here.
    EXPECT_GT(s.lc().vpn_time, 180 - 15);
    EXPECT_EQ(sw.state_reads, reads + 2);
}

TEST(VpnCountdown, CutWhileAlreadyOffStillLocksAndToasts) {
    Story s;
    s.go("computer_screen");
    // The countdown does not depend on the VPN being on: it still runs out, locks the switch and
    // tells the player.
    s.gl().vpn_on = 0;
    s.lc().vpn_time = 0.01;
    s.step();
    EXPECT_EQ(s.lc().vpn_refresh, 1);
    EXPECT_EQ(s.toasts(), 1);
}

TEST(VpnCountdown, RecomputeDuringTheLockKeepsTheLockAndStartsTheNewLifetimeAfterIt) {
    Story s({.contacts = 10});  // 180 s
    s.g().destroy_all<quenvik::obj_scare_timer>();  // minutes without the VPN: keep the agency out of it
    s.lc().vpn_time = 0.01;
    s.step();
    ASSERT_EQ(s.lc().vpn_refresh, 1);
    s.gl().contacts = 8;  // an offer of a 300 s stage accepted during the lock
    // Here the recompute may only change the lifetime that comes next. If it wrote 300 into
    // vpn_time, the lock itself would last 300 s and the wait below would time out.
    s.lc().user(obj_level_check::kUserRecomputeVpn);
    ASSERT_TRUE(s.wait_for([&] { return s.lc().vpn_refresh == 0; }, 14.1)) << "the lock ends within 14 s";
    EXPECT_EQ(quenvik::read(s.g(), "refresh", 1), 0);
    // wait_for stops as the lock ends, so these seconds belong to the new lifetime. With the old
    // 180 s a second cut would have come long before 295.
    s.h.seconds(295);
    EXPECT_EQ(s.lc().vpn_refresh, 0) << "the next cut is the new lifetime after the lock";
    // 295 + 6 = 301 s, just past the new lifetime of 300 s.
    s.h.seconds(6);
    EXPECT_EQ(s.lc().vpn_refresh, 1);
}

TEST(VpnCountdown, AfterARestartDuringALockTheSwitchIsFreeAndTheCountdownStartsFull) {
    Story s({.contacts = 10});
    s.g().destroy_all<quenvik::obj_scare_timer>();
    // Only the saved flag is set. The level check destroyed below takes its own lock state with
    // it, so its successor finds nothing but this leftover in the save.
    quenvik::save(s.g(), 1, "refresh");  // quit during a lock
    s.g().destroy(s.lc());
    s.step();
    auto& fresh = s.lc();
    EXPECT_EQ(fresh.vpn_refresh, 0);
    EXPECT_EQ(fresh.vpn_time, 180);
    EXPECT_EQ(quenvik::read(s.g(), "refresh", 1), 0) << "no lock outlives its game";
    // One second past the full 180 s lifetime of stage 10. A shorter first countdown is already
    // ruled out by the exact check of vpn_time above.
    s.h.seconds(181);
    EXPECT_EQ(fresh.vpn_refresh, 1) << "the first cut after a full lifetime";
}

TEST(VpnCountdown, CutAtTheDeskReplacesAPendingToastKind) {
    Story s;
    // At the desk this request is only held. The cut below then asks for its own kind, and as a
    // single pending kind is kept, the later one wins.
    quenvik::request_toast(s.g(), quenvik::kToastNewContact);
    s.lc().vpn_time = 0.01;
    s.step();
    EXPECT_EQ(s.lc().notification, 1) << "still pending at the desk";
    s.go("computer_screen");
    auto toasts = s.g().all<quenvik::obj_notification_commputer>();
    ASSERT_EQ(toasts.size(), 1u) << "the desk's own VPN toast went with the desk";
    EXPECT_EQ(toasts[0]->image_index, quenvik::kToastVpnOff);
}

// ---------------------------------------------------------------- toasts and pop-ups

TEST(Requests, ToastAndPopupWaitUntilThePlayerLeavesTheDesk) {
    Story s;
    quenvik::request_toast(s.g(), quenvik::kToastNewContact);
    quenvik::request_toast(s.g(), quenvik::kToastFileReceived);
    quenvik::request_popup(s.g(), "Garret: hello", &snd::briefing_sound);
    // Long enough to show that the requests are held for as long as the player stays, not merely
    // delayed by a few frames.
    s.h.seconds(5);
    EXPECT_EQ(s.toasts(), 0);
    EXPECT_FALSE(s.g().exists<quenvik::obj_message_overlay>());

    for (const char* room : {"Shop", "computer_screen"}) {
        SCOPED_TRACE(room);
        // Back to the desk on each pass, so that the requests are made where they are held and the
        // move to `room` is what releases them.
        s.go("HackerRoom");
        quenvik::request_toast(s.g(), quenvik::kToastNewContact);
        quenvik::request_toast(s.g(), quenvik::kToastFileReceived);
        quenvik::request_popup(s.g(), "Garret: hello", &snd::briefing_sound);
        s.step(3);
        // Counted after the requests have been made and have waited three frames. The rise by one
        // below therefore belongs to the pop-up appearing, not to the request.
        const int briefings = s.h.audio.count("briefing_sound");
        s.go(room);
        auto toasts = s.g().all<quenvik::obj_notification_commputer>();
        ASSERT_EQ(toasts.size(), 1u) << "two requests show only the later kind";
        EXPECT_EQ(toasts[0]->image_index, quenvik::kToastFileReceived);
        EXPECT_EQ(toasts[0]->x, 1200);
        EXPECT_EQ(toasts[0]->y, 160);
        auto* pop = s.g().find<quenvik::obj_message_overlay>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->text, "Garret: hello");
        EXPECT_EQ(s.h.audio.count("briefing_sound"), briefings + 1);
        // Both flags must be cleared once shown; left set, they would bring the same toast and
        // pop-up up again.
        EXPECT_EQ(s.lc().notification, 0);
        EXPECT_EQ(s.lc().message_overlay, 0);
    }
}

TEST(Requests, PopupWithoutASoundKeepsTheDefault) {
    Story s;
    s.go("computer_screen");
    // Away from the desk nothing is held back, so one step is enough to show the pop-up and play
    // its sound.
    quenvik::request_popup(s.g(), "hi");
    s.step();
    EXPECT_TRUE(s.h.audio.played("message_sound"));
}

TEST(Requests, CallSoundPlaysWithACallToast) {
    Story s;
    s.go("computer_screen");
    s.fire(obj_level_check::kTimerCallSound);
    EXPECT_TRUE(s.h.audio.played("call_sound"));
    // The timer's frame plays the sound and asks for the toast; this further step lets the request
    // be shown.
    s.step();
    ASSERT_EQ(s.toasts(), 1);
    EXPECT_EQ(s.g().find<quenvik::obj_notification_commputer>()->image_index, quenvik::kToastCall);
}

// ---------------------------------------------------------------- payment

struct PayCase {
    // `call` and `replay` are the values the level check copied at sending, while `contacts` is
    // the global. The payment must lie from `low` to `high`, both included.
    double call, replay, contacts;
    int low, high;
};

class Payment : public ::testing::TestWithParam<PayCase> {};

TEST_P(Payment, PaysByTheCopiesTakenAtSending) {
    const auto c = GetParam();
    Story s({.contacts = c.contacts, .dizozevu = 1000});
    // The send has already reset the globals; only the copies remember a replay.
    s.gl().call = 0;
    // Together with `call` above this makes the globals disagree with the copies, so a payment
    // worked out from the globals would fail the replay rows.
    s.gl().replay = 0;
    s.lc().call = c.call;
    s.lc().replay = c.replay;
    s.click(kPhoneTabX, kPhoneTabY);  // the label stands on the raised phone
    // The id is kept rather than a reference, so that the lookup after the payment can tell
    // whether the label still exists.
    const int label = s.g().create<quenvik::obj_send_text>(kPhoneX, kPhoneY, -1).id;
    s.fire(obj_level_check::kTimerPayment);
    const double paid = s.gl().dizozevu - 1000;
    EXPECT_GE(paid, c.low);
    EXPECT_LE(paid, c.high);
    EXPECT_EQ(paid, std::floor(paid));
    // The new balance has to be saved in the same step; otherwise quitting right after a job would
    // lose the pay.
    EXPECT_EQ(quenvik::read(s.g(), "dizozevu", -1), s.gl().dizozevu);
    EXPECT_TRUE(s.h.audio.played("cash_recieved")) << "also when nothing is paid";
    auto* shown = s.g().by_id_as<quenvik::obj_send_text>(label);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->package, "Sent");
}

// In {1, 5, 8} contacts alone would pay 4000 to 8000, but the replay of job 5 pays 1200 to 2000.
// The two scales differ at 6: as a replay it pays 1200 to 2000, as the current stage 2000 to 4000.
// Stage 10 pays nothing. Each row makes one draw, so it checks the range and not that both ends
// can come up.
INSTANTIATE_TEST_SUITE_P(Table, Payment,
                         ::testing::Values(PayCase{1, 1, 7, 300, 500}, PayCase{1, 4, 9, 300, 500},
                                           PayCase{1, 5, 8, 1200, 2000}, PayCase{1, 6, 7, 1200, 2000},
                                           PayCase{0, 0, 1, 300, 500}, PayCase{0, 0, 4, 300, 500},
                                           PayCase{0, 0, 5, 1200, 2000}, PayCase{0, 0, 6, 2000, 4000},
                                           PayCase{0, 0, 7, 2000, 4000}, PayCase{0, 0, 8, 4000, 8000},
                                           PayCase{0, 0, 9, 4000, 8000}, PayCase{0, 0, 10, 0, 0},
                                           // The copy of `replay` counts only with the copy of `call`.
                                           PayCase{0, 6, 9, 4000, 8000}));

TEST(Payment, MovesTheTutorialOnFromItsWaitingStage) {
    // 12.94 is the value at which the tutorial waits for the money; the payment timer itself has
    // to move it on to 13.
    Story s({.contacts = 1, .intro = 12.94});
    s.fire(obj_level_check::kTimerPayment);
    EXPECT_EQ(s.gl().intro, 13);
}

TEST(Payment, OnStageNineDisarmsTheDeadline) {
    Story s({.contacts = 9});
    // With 64 s on the clock, the one frame that fire() runs cannot use the timer up. If it is no
    // longer running, the payment stopped it.
    s.lc().set_timer(obj_level_check::kTimerJob9Deadline, s.lc().seconds(64));
    s.fire(obj_level_check::kTimerPayment);
    EXPECT_FALSE(s.lc().timer_running(obj_level_check::kTimerJob9Deadline));
}

TEST(Deadline, DeletesTheSaveAndGoesToTheJumpScare) {
    Story s({.contacts = 9});
    // A key outside the few that are written back after the player is caught. Its absence at the
    // end shows that the save was deleted, which `contacts` could not show.
    quenvik::save(s.g(), 9, "links");
    ASSERT_TRUE(engine::file_exists(quenvik::save_path(s.g())));
    s.lc().set_timer(obj_level_check::kTimerJob9Deadline, s.lc().seconds(64));
    // One second short of the 64 s deadline; the two seconds further down take the total to 65.
    s.h.seconds(63);
    EXPECT_EQ(s.g().room_name(), "HackerRoom");
    s.h.seconds(2);
    EXPECT_EQ(s.g().room_name(), "jump_scare");
    // The save went; the caught screen's death reset wrote back only the four counters.
    EXPECT_EQ(quenvik::read(s.g(), "links", -1), -1);
    EXPECT_EQ(quenvik::read(s.g(), "contacts", -1), 9);
}

// ---------------------------------------------------------------- next contact

// Whether a password is three fragments of the first `n` of the table.
bool made_of_fragments(const std::string& p, size_t n = quenvik::kPasswordFragments.size()) {
    // The password is compared with the fragments joined in threes, repeats allowed, so it need
    // not be cut up and fragments of different lengths cause no trouble. The work grows with the
    // cube of `n`.
    const auto& f = quenvik::kPasswordFragments;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            for (size_t c = 0; c < n; ++c)
                if (p == std::string(f[a]) + std::string(f[b]) + std::string(f[c])) return true;
    return false;
}

// `before` is the value of contacts before the arrival, so the message listed in a row belongs to
// contact `before` + 1.
struct ArrivalCase {
    double before;
    std::string queued;  // message class queued, "" none
    double low, high;    // its delay
};

class Arrival : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(Arrival, RaisesContactsDrawsCredentialsAndQueues) {
    const auto c = GetParam();
    Story s({.contacts = c.before});
    // Credentials are drawn only where the saved one is empty, so both are blanked first.
    // Otherwise the checks below could be looking at older ones.
    quenvik::save_string(s.g(), "", "username");
    quenvik::save_string(s.g(), "", "password");
    // Starts at 1 so that the reset to 0 is visible. Only the arrival of contact 9, the row with 8
    // before, clears it; in the other rows it must still be 1.
    quenvik::save(s.g(), 1, "remo connect");
    s.fire(obj_level_check::kTimerNextContact);

    EXPECT_EQ(s.gl().contacts, c.before + 1);
    EXPECT_EQ(quenvik::read(s.g(), "contacts", -1), c.before + 1);
    EXPECT_TRUE(s.h.audio.played("mission_notification"));
    EXPECT_EQ(s.lc().notification, 1);
    EXPECT_EQ(s.lc().notification_image, quenvik::kToastNewContact);

    const std::string user = quenvik::read_string(s.g(), "username", "");
    const auto& names = quenvik::kTargetUserNames;
    EXPECT_NE(std::find(names.begin(), names.end(), user), names.end()) << user;
    const std::string pass = quenvik::read_string(s.g(), "password", "");
    EXPECT_GE(pass.size(), 6u);
    EXPECT_LE(pass.size(), 30u);
    EXPECT_TRUE(made_of_fragments(pass)) << pass;

    const bool queued = s.lc().timer_running(obj_level_check::kTimerMessage);
    EXPECT_EQ(queued, !c.queued.empty());
    if (queued) {
        EXPECT_EQ(s.lc().object, c.queued);
        // The timer holds frames; dividing by 30 turns them into seconds.
        const double secs = s.lc().timer(obj_level_check::kTimerMessage) / 30;
        // A frame may already have come off the drawn delay, about 0.033 s, so the lower bound
        // gets a little slack. The upper one needs none, as the timer only runs down.
        EXPECT_GE(secs, c.low - 0.05);
        EXPECT_LE(secs, c.high);
    }
    EXPECT_EQ(quenvik::read(s.g(), "remo connect", -1), c.before + 1 == 9 ? 0 : 1);
}

// The row with 3 before raises contacts to 4 and must queue obj_ch_message 5 to 8 s ahead. Only
// the arrivals of contacts 4, 5 and 6 queue a message here; for the rest the message timer must
// stay stopped.
INSTANTIATE_TEST_SUITE_P(Contacts, Arrival,
                         ::testing::Values(ArrivalCase{1, "", 0, 0}, ArrivalCase{2, "", 0, 0},
                                           ArrivalCase{3, "obj_ch_message", 5, 8},
                                           ArrivalCase{4, "obj_jp_message", 5, 15},
                                           ArrivalCase{5, "obj_nuhc_message", 5, 8}, ArrivalCase{6, "", 0, 0},
                                           ArrivalCase{8, "", 0, 0}, ArrivalCase{9, "", 0, 0}));

TEST(Arrival, StartUpDrawsFromTheFirstPartOfTheSameTables) {
    // A fixed seed, so the hundred draws are the same in each run.
    engine::Random rnd(7);
    const auto& names = quenvik::kTargetUserNames;
    const auto first_names = names.begin() + quenvik::kStartUpUserNames;
    for (int i = 0; i < 100; ++i) {
        const std::string user = quenvik::draw_target_username(rnd);
        // The search ends at first_names, so a name from the later part of the table is reported
        // as not found even though the table holds it.
        EXPECT_NE(std::find(names.begin(), first_names, user), first_names) << user;
        const std::string pass = quenvik::draw_target_password(rnd);
        EXPECT_TRUE(made_of_fragments(pass, quenvik::kStartUpFragments)) << pass;
    }
}

TEST(Arrival, KeepsCredentialsThatAreStillSet) {
    Story s;
    quenvik::save_string(s.g(), "admin", "username");
    // Only the password is empty. Each credential is judged by itself, so a name that is still set
    // must not keep the password from being drawn.
    quenvik::save_string(s.g(), "", "password");
    s.fire(obj_level_check::kTimerNextContact);
    EXPECT_EQ(quenvik::read_string(s.g(), "username", ""), "admin");
    EXPECT_FALSE(quenvik::read_string(s.g(), "password", "").empty());
}

TEST(Arrival, EachContactDrawsAfresh) {
    Story s({.contacts = 1});
    std::set<std::string> seen;
    // Eight arrivals take contacts from 1 to 9. Both credentials are emptied each time, since they
    // would otherwise be kept.
    for (int i = 0; i < 8; ++i) {
        quenvik::save_string(s.g(), "", "username");
        quenvik::save_string(s.g(), "", "password");
        s.fire(obj_level_check::kTimerNextContact);
        seen.insert(quenvik::read_string(s.g(), "username", "") + "/" + quenvik::read_string(s.g(), "password", ""));
    }
    // Random draws may repeat, so eight different pairs cannot be demanded. More than four is
    // enough to rule out one pair being handed out again and again.
    EXPECT_GT(seen.size(), 4u);
}

// ---------------------------------------------------------------- messages

TEST(Messages, ArrivalCountsStoresAndTellsThePhone) {
    Story s({.contacts = 4, .messages = 1});
    // The count and the list are stored separately, so the one earlier message has to be set up in
    // both.
    quenvik::write_message_list(s.g(), {"obj_chun_message"});
    s.click(kPhoneTabX, kPhoneTabY);  // raise the phone
    auto* phone = s.g().find<quenvik::obj_phone>();
    ASSERT_NE(phone, nullptr);
    quenvik::queue_message(s.g(), "obj_ch_message", 2);
    s.h.seconds(2.1);

    EXPECT_EQ(s.gl().messages, 2);
    EXPECT_EQ(quenvik::read(s.g(), "messages", -1), 2);
    EXPECT_TRUE(s.h.audio.played("messages_notification_sound"));
    EXPECT_EQ(s.lc().notification_image, quenvik::kToastNewMessage);
    const std::vector<std::string> want = {"obj_chun_message", "obj_ch_message"};
    EXPECT_EQ(quenvik::read_message_list(s.g()), want);
    // The phone was raised before the message came. It can hold the new entry, added at the end,
    // only if the arrival made it load the list again.
    EXPECT_EQ(phone->messageList, want) << "the phone re-read the list";
}

TEST(Messages, ASecondRequestReplacesThePendingOne) {
    Story s({.contacts = 5});
    // Due at 10 s. The second request at 3 s replaces it and is due at 43 s; the clock stops at 44
    // s. Were both kept, the list would have two entries and the count would be 2.
    quenvik::queue_message(s.g(), "obj_jp_message", 10);
    s.h.seconds(3);
    quenvik::queue_message(s.g(), "obj_nuhc_message", 40);
    s.h.seconds(41);
    EXPECT_EQ(quenvik::read_message_list(s.g()), std::vector<std::string>{"obj_nuhc_message"});
    EXPECT_EQ(s.gl().messages, 1);
}

TEST(Messages, DamagedSavedListStartsAfresh) {
    Story s;
    // This text does not read back as a list. The arrival must then start from an empty one, so
    // the entry inside it is dropped and only the new message remains.
    quenvik::save_string(s.g(), "L9\nobj_chun_message\n", "message list");
    quenvik::queue_message(s.g(), "obj_jp_message", 1);
    s.h.seconds(1.1);
    EXPECT_EQ(quenvik::read_message_list(s.g()), std::vector<std::string>{"obj_jp_message"});
}

// ---------------------------------------------------------------- mining

class Mining : public ::testing::TestWithParam<int> {};

TEST_P(Mining, TicksEverySixtySecondsOfRealTime) {
    // The minute is real time: 1800 frames at a game speed of 30 and 3600 at 60. A tick counted in
    // a fixed number of frames would fail one of the two.
    Story s({}, {.game_speed = GetParam()});
    s.g().destroy_all<quenvik::obj_scare_timer>();
    quenvik::save(s.g(), 1, "miner");
    quenvik::save(s.g(), 80, "mineTime");
    quenvik::save(s.g(), 5, "hixmine");
    // The level check works from its own copies of these keys, so after they are saved behind its
    // back it has to be told to load them.
    s.lc().user(obj_level_check::kUserReloadMiner);
    ASSERT_EQ(s.lc().mine_bought, 1);
    EXPECT_EQ(s.lc().dizozevu, 5);
    s.go("computer_screen");
    auto& window = s.g().create<quenvik::obj_vazedirminer_background>(0, 0);

    s.h.seconds(59);
    EXPECT_EQ(s.lc().dizozevu, 5);
    // `wait` is the seconds left to the next tick: 60 - 59 = 1. The slack covers the two frames
    // spent on changing rooms.
    EXPECT_NEAR(s.lc().wait, 1, 0.1);
    s.h.seconds(1.5);
    // At 60.5 s one tick has come: 5 + 80 = 85. The balance is saved and the open window refreshed
    // once in the same tick.
    EXPECT_EQ(s.lc().dizozevu, 85);
    EXPECT_EQ(quenvik::read(s.g(), "hixmine", -1), 85);
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_NEAR(s.lc().wait, 60, 1);

    quenvik::save(s.g(), 120, "mineTime");  // a firmware update
    // The new rate counts from the next tick once it has been reloaded. About 60 s later that tick
    // adds 120: 85 + 120 = 205.
    s.lc().user(obj_level_check::kUserReloadMiningRate);
    s.h.seconds(60);
    EXPECT_EQ(s.lc().dizozevu, 205);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Mining, ::testing::Values(30, 60));

TEST(Mining, NothingWithoutTheMiner) {
    Story s;
    s.h.seconds(70);
    EXPECT_EQ(s.lc().mine_bought, 0);
    EXPECT_EQ(s.lc().dizozevu, 0);
    // Without the miner the countdown does not run at all, so a miner bought later starts with a
    // full minute.
    EXPECT_EQ(s.lc().wait, 60);
}

// ---------------------------------------------------------------- tutorial start

TEST(TutorialStart, BeginsOnlyFromStageZero) {
    for (std::optional<double> intro : {std::optional<double>(0), std::optional<double>(), std::optional<double>(3)}) {
        Story s({.contacts = 1, .intro = intro});
        // The tab is removed first, so one found afterwards must have been made by the tutorial's
        // start.
        s.g().destroy_all<quenvik::obj_phonetab>();
        s.fire(obj_level_check::kTimerTutorialStart);
        // An empty optional is unequal to any value, so an unset stage counts as "not begun", just
        // like stage 3.
        const bool began = intro == 0.0;
        EXPECT_EQ(s.g().exists<quenvik::obj_tutorial>(), began);
        EXPECT_EQ(s.g().exists<quenvik::obj_phonetab>(), began);
        if (began) {
            EXPECT_EQ(s.gl().intro, 1.5) << "the controller performs stage 1 in the same frame";
            auto* tab = s.g().find<quenvik::obj_phonetab>();
            EXPECT_EQ(tab->x, 807);
            EXPECT_EQ(tab->y, 695);
        } else {
            // Both sides are optionals, so for the unset case this also checks that the timer has
            // not written a stage.
            EXPECT_EQ(s.gl().intro, intro);
        }
    }
}

// ---------------------------------------------------------------- achievements

struct AchievementCase {
    engine::OsType os;
    bool signed_in;
    std::string expect;  // the history line, "" when nothing is posted
};

class Achievement : public ::testing::TestWithParam<AchievementCase> {};

TEST_P(Achievement, PostsToTheSystemsStore) {
    const auto c = GetParam();
    Story s({}, {.os = c.os});
    auto& store = s.h.platform.achievements();
    if (c.signed_in) store.sign_in();
    quenvik::post_achievement(s.g(), "MISSION_8");
    // Posting the same achievement again must be harmless. The checks look at the first history
    // line and the unlocked state, so they say nothing about whether a second line is added.
    quenvik::post_achievement(s.g(), "MISSION_8");
    if (c.expect.empty()) {
        EXPECT_TRUE(store.history().empty());
    } else {
        ASSERT_FALSE(store.history().empty());
        EXPECT_EQ(store.history().front(), c.expect);
        // "unlock " is seven characters long, so what remains is the id that was posted.
        EXPECT_TRUE(store.unlocked(c.expect.substr(7)));
    }
}

// The desktop rows post under the plain name without signing in. Android and iOS share one id, and
// on iOS without a sign-in nothing is posted.
INSTANTIATE_TEST_SUITE_P(Systems, Achievement,
                         ::testing::Values(AchievementCase{engine::OsType::Linux, false, "unlock MISSION_8"},
                                           AchievementCase{engine::OsType::Windows, false, "unlock MISSION_8"},
                                           AchievementCase{engine::OsType::Android, true, "unlock CgkIqv7n4sAXEAIQCA"},
                                           AchievementCase{engine::OsType::IOS, true, "unlock CgkIqv7n4sAXEAIQCA"},
                                           AchievementCase{engine::OsType::IOS, false, ""}));

TEST(Achievement, TheSixteenthStatCountUnlocks) {
    Story s;
    auto& store = s.h.platform.achievements();
    // The achievement comes first and the stat that counts towards it second. Fifteen counts must
    // leave it locked, the sixteenth unlocks it.
    for (int i = 1; i <= 15; ++i) quenvik::count_achievement_stat(s.g(), "WALL_DEFENSE_DESTROYER", "WALL_CHANGE");
    EXPECT_EQ(store.stat("WALL_CHANGE"), 15);
    EXPECT_FALSE(store.unlocked("WALL_DEFENSE_DESTROYER"));
    quenvik::count_achievement_stat(s.g(), "WALL_DEFENSE_DESTROYER", "WALL_CHANGE");
    EXPECT_EQ(store.stat("WALL_CHANGE"), 16);
    EXPECT_TRUE(store.unlocked("WALL_DEFENSE_DESTROYER"));
}

// Stands in for the hack board's wall on the board as it stands.
class obj_wall_defense : public quenvik::Object {
    // The class is local to these tests, so the level check cannot refer to this type. The entity
    // name given here must stay the one it looks for on the board.
    ENGINE_ENTITY(obj_wall_defense)
};

TEST(Achievement, SecurityCountsOnlyWhatIsGone) {
    Story s;
    auto& store = s.h.platform.achievements();
    s.g().create<obj_wall_defense>(0, 0);
    s.lc().user(obj_level_check::kUserSecurityAchievements);
    EXPECT_EQ(store.stat("SHOOT_CHANGE"), 1);
    EXPECT_EQ(store.stat("WALL_CHANGE"), 0);
    // The total counts only when the whole board is gone: the wall still stands, so neither its
    // own count nor the total may rise.
    EXPECT_EQ(store.stat("SECURITY_CHANGE"), 0);
}

TEST(Achievement, SecurityCountsFollowTheBoardAndUseTouchIdsOnBothPhones) {
    for (auto os : {engine::OsType::Linux, engine::OsType::Android, engine::OsType::IOS}) {
        Story s({}, {.os = os});
        auto& store = s.h.platform.achievements();
        store.sign_in();
        s.lc().user(obj_level_check::kUserSecurityAchievements);  // an empty board: all three
        if (os == engine::OsType::Linux) {
            EXPECT_EQ(store.stat("SHOOT_CHANGE"), 1);
            EXPECT_EQ(store.stat("WALL_CHANGE"), 1);
            EXPECT_EQ(store.stat("SECURITY_CHANGE"), 1);
        } else {
            // Both phones count steps under store ids where the desktop counts named stats. The
            // check of the plain name further down makes sure that it is not used there as well.
            EXPECT_EQ(store.steps("CgkIqv7n4sAXEAIQCg"), 1);
            EXPECT_EQ(store.steps("CgkIqv7n4sAXEAIQCw"), 1);
            EXPECT_EQ(store.steps("CgkIqv7n4sAXEAIQDA"), 1);
            EXPECT_EQ(store.steps("SECURITY_BUSTER"), 0);
        }
    }
}

}  // namespace
