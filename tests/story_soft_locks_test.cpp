// The story cannot be locked out of its ending, lose a delivered job or kill the player unfairly:
// deliveries and their next contact, quits and relaunches, the VPN lock and the agency's catch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/notification.hpp"
#include "hacking/vpn_switch.hpp"
#include "player/board_player.hpp"
#include "screen_player.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/message_overlay.hpp"
#include "story_player.hpp"
#include "tutorial/tutorial.hpp"

using namespace story_test;

namespace {

// A job under way whose package is ready to send.
SavedKeys job_done(int contact) {
    return {{"contacts", contact}, {"links", contact}, {"activate", 1}, {"package", contact}};
}

// ---------------------------------------------------------------- the next contact

TEST(NextContact, ADeliveredOfferWaitsForTheNextContactAndTheLastJobEndsTheContacts) {
    auto p = launch_saved(job_done(9));
    auto& gl = p->gl();
    ASSERT_EQ(gl.contacts, 9);
    ASSERT_TRUE(p->send_package());
    EXPECT_EQ(gl.activate, 0);
    // Before the next contact arrives the delivered offer cannot be taken again.
    ASSERT_TRUE(p->accept(9));
    EXPECT_EQ(gl.activate, 0) << "offer 9 re-accepted";
    p->lower_phone();
    ASSERT_TRUE(p->wait_for([&] { return gl.contacts == 10; }, 11));
    ASSERT_TRUE(p->accept(10));
    EXPECT_EQ(gl.activate, 1) << "the last offer is open";
    EXPECT_EQ(gl.links, 10);
    p->lower_phone();

    // Whatever is sent on the last job, nobody comes after contact 10.
    gl.package = 10;
    ASSERT_TRUE(p->send_package());
    p->h.seconds(12);
    EXPECT_EQ(gl.contacts, 10);
    EXPECT_EQ(quenvik::read(p->g(), "contacts", 0), 10);
}

TEST(NextContact, AQuitRightAfterADeliveryStillBringsTheNextContact) {
    auto p = launch_saved(job_done(3));
    ASSERT_TRUE(p->send_package());
    p->h.seconds(2);  // paid, and quit before the next contact calls
    ASSERT_EQ(p->gl().contacts, 3);

    StoryPlayer again(p.get());
    ASSERT_TRUE(again.boot_to_desk());
    auto& gl = again.gl();
    EXPECT_EQ(gl.contacts, 3);
    EXPECT_EQ(gl.activate, 0);
    ASSERT_TRUE(again.accept(3));
    EXPECT_EQ(gl.activate, 0) << "the delivered job cannot be taken again";
    again.lower_phone();
    ASSERT_TRUE(again.wait_for([&] { return gl.contacts == 4; }, 11)) << "the next contact is lost";
    EXPECT_EQ(quenvik::read(again.g(), "contacts", 0), 4);
    EXPECT_FALSE(quenvik::read_string(again.g(), "username", "").empty()) << "with the new job's account";
    ASSERT_TRUE(again.accept(4));
    EXPECT_EQ(gl.activate, 1);
    EXPECT_EQ(gl.links, 4);

    // It came once: a further relaunch brings nobody new.
    again.h.seconds(1);
    StoryPlayer third(&again);
    ASSERT_TRUE(third.boot_to_desk());
    third.h.seconds(12);
    EXPECT_EQ(third.gl().contacts, 4);
}

// ---------------------------------------------------------------- the VPN lock

// Quit during a lock: the save holds the lock and the VPN off.
TEST(VpnLock, ARelaunchAfterAQuitDuringTheLockStartsUnlocked) {
    auto p = launch_saved({{"contacts", 2}, {"refresh", 1}, {"vpn", 0}});
    ASSERT_TRUE(p->to_desktop());
    ASSERT_TRUE(p->vpn_tool());
    p->step(2);
    ASSERT_TRUE(p->click_entity("obj_turn_on_location"));
    EXPECT_EQ(p->gl().vpn_on, 1) << "the switch is locked after the relaunch";
    p->h.seconds(20);
    EXPECT_FALSE(p->caught());
}

// A player who switches the VPN on as soon as the switch allows, or a moment later, is never
// caught: the lock ends, then at least two seconds to act, then the catch.
TEST(VpnLock, APlayerWhoSwitchesOnWithinTwoSecondsOfTheLockIsNeverCaught) {
    for (double react_s : {0.0, 1.8})
        for (uint64_t epoch : {1'800'000'000ull, 1'800'000'777ull, 1'800'003'131ull, 1'800'011'000ull,
                               1'800'020'020ull, 1'800'099'999ull}) {
            SCOPED_TRACE(testing::Message() << "epoch " << epoch << ", reacting after " << react_s << " s");
            auto p = launch_saved({{"contacts", 10}}, epoch);
            ASSERT_TRUE(p->to_desktop());
            ASSERT_TRUE(p->vpn_tool());
            auto* sw = p->g().find<quenvik::obj_turn_on_location>();
            ASSERT_NE(sw, nullptr);
            const engine::Rect r = sw->bbox();
            const double x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            p->h.move(x, y);
            int cuts = 0, prev_refresh = 0, free_frames = 0;
            for (int frame = 0; frame < 200 * 30 && !p->caught(); ++frame) {
                const int refresh = quenvik::level_check(p->g()).vpn_refresh;
                if (refresh == 1 && prev_refresh == 0) ++cuts;
                prev_refresh = refresh;
                free_frames = refresh == 0 && p->gl().vpn_on == 0 ? free_frames + 1 : 0;
                if (free_frames > react_s * 30) {
                    p->h.press(x, y);
                    p->step();
                    p->h.release(x, y);
                }
                p->step();
            }
            EXPECT_GE(cuts, 1) << "the lifetime ran out";
            EXPECT_FALSE(p->caught());
        }
}

// ---------------------------------------------------------------- the agency's catch

// Chun's job called back late in the story, when the agency looks often, by a player who minds
// the VPN: checked before every hack and decrypt, and again at once on coming back from them.
struct LateCallBack {
    StoryPlayer& p;
    testing_support::ScreenPlayer eye{p.h};
    double react_s = 0;           // how long the player looks at the hacking tool before going
    int off_after_board = 0, off_after_decrypt = 0;  // the VPN found down on coming back

    bool room(std::string_view name, double limit_s = 10) { return p.in_room(name, limit_s); }
    bool open(std::string_view cls, std::string_view to) {
        if (!p.click_entity(cls, true) || !room(to)) return false;
        p.step(2);
        return true;
    }
    bool press(std::string_view cls) {
        const bool found = p.click_entity(cls);
        p.step();
        return found;
    }
    bool buy_helpers() {
        p.raise_phone();
        p.click(kPhoneX - 2, kContactsTabY);
        p.step();
        if (!press("obj_shop_contact") || !room("Shop")) return false;
        p.step(2);
        for (int i = 0; i < 40 && p.gl().dizozevu >= player::kYellowPrice; ++i) press("obj_buyvirus_button");
        return press("obj_back_button_shop") && room("HackerRoom");
    }
    // From the hacking tool: the VPN tool, the switch when it shows off, and back. `from` names
    // where the player comes back from, if anywhere.
    bool mind_the_vpn(std::string_view from = {}) {
        if (!from.empty()) p.h.seconds(react_s);
        if (!press("obj_x_butrton") || !room("computer_screen")) return false;
        if (!open("obj_vpn_shortcut", "VPN_tool_room")) return false;
        eye.look();
        if (eye.sees("OFF")) {
            if (from == "board") ++off_after_board;
            if (from == "decrypt") ++off_after_decrypt;
            // During a lock the switch waits; the player keeps trying.
            for (int tries = 0; !eye.sees("ON"); ++tries) {
                if (tries == 40 || !eye.click_text("OFF")) return false;
                p.h.seconds(0.4);
            }
        }
        return press("obj_x_butrton") && room("computer_screen") && open("obj_quenvik_tool", "quenvik_room");
    }
    bool start(std::string_view to) {
        if (!press("obj_get_ip_button") || !press("obj_hack_button")) return false;
        if (!room(to, 20)) return false;
        p.step(2);
        return true;
    }
};

// The VPN tool cannot be reached from the hack board, the decrypt or the rooms that lead to and
// from them. The agency may still cut the VPN there, but its catch waits: a player who goes to the
// VPN tool as soon as the hacking tool is back on screen is never caught.
TEST(AgencyCatch, WaitsForThePlayerToComeBackFromTheBoardAndTheDecrypt) {
    struct Run {
        uint64_t epoch;
        double react_s;
    };
    int off_after_board = 0, off_after_decrypt = 0;
    // Clocks on which the agency cuts the VPN during a board and during a decrypt, twice each.
    for (const Run& c : {Run{1'800'000'000ull, 0}, Run{1'800'001'777ull, 1}, Run{1'800'007'108ull, 0},
                         Run{1'800'012'439ull, 1}}) {
        SCOPED_TRACE(testing::Message() << "epoch " << c.epoch << ", going after " << c.react_s << " s");
        auto sp = launch_saved({{"contacts", 10}, {"dizozevu", 900}}, c.epoch);
        StoryPlayer& p = *sp;
        LateCallBack run{p};
        run.react_s = c.react_s;
        ASSERT_TRUE(run.buy_helpers());
        ASSERT_TRUE(p.open_offer(1));
        ASSERT_TRUE(p.click_entity("obj_call_button"));
        p.lower_phone();
        ASSERT_EQ(p.gl().call, 1);
        ASSERT_TRUE(p.to_desktop());
        p.step(2);
        ASSERT_TRUE(run.open("obj_browser", "Browsing_screen"));
        ASSERT_TRUE(run.press("obj_razudide_link") && run.room("Razudide"));
        p.step(2);
        ASSERT_TRUE(run.press("obj_joinfree_razudide") && run.room("Razudide_choose_plan"));
        p.step(2);
        ASSERT_TRUE(p.click_entity("obj_links_top", true));
        p.step();
        ASSERT_EQ(p.gl().hack, 1);
        ASSERT_TRUE(run.press("obj_x_butrton") && run.room("computer_screen"));
        ASSERT_TRUE(run.open("obj_quenvik_tool", "quenvik_room"));
        ASSERT_TRUE(run.mind_the_vpn());

        for (int attempt = 0; attempt < 4 && p.gl().package != 1; ++attempt) {
            const bool board = p.gl().win != 1;
            if (board) {
                ASSERT_TRUE(p.click_entity("obj_website_square", true));
                ASSERT_TRUE(run.start("cryptonic")) << p.g().room_name();
                player::BoardOptions all_in;
                all_in.give_up_after = 9;
                player::BoardPlayer(p.g(), p.h.renderer).play(all_in);
            } else {
                ASSERT_TRUE(run.start("decrypt_exe_room")) << p.g().room_name();
                player::DecryptPlayer(p.g(), p.h.renderer).play();
            }
            const auto where = [&] { return (p.caught() ? "caught in " : "stuck in ") + p.g().room_name(); };
            ASSERT_TRUE(run.room("quenvik_room", 30)) << where();
            ASSERT_TRUE(run.mind_the_vpn(board ? "board" : "decrypt")) << where();
            ASSERT_FALSE(p.caught());
        }
        EXPECT_EQ(p.gl().package, 1) << "the job was not done";
        off_after_board += run.off_after_board;
        off_after_decrypt += run.off_after_decrypt;
    }
    EXPECT_GE(off_after_board, 1) << "the agency never cut the VPN while the player was on the board";
    EXPECT_GE(off_after_decrypt, 1) << "the agency never cut the VPN while the player was decrypting";
}

// ---------------------------------------------------------------- held toasts and pop-ups

TEST(HeldRequests, WaitThroughScareAndCaughtRoomsForAnOrdinaryOne) {
    for (const char* scare_room : {"GameOver", "jump_scare", "black_screen", "Title_Screen"}) {
        SCOPED_TRACE(scare_room);
        auto p = launch_saved({{"contacts", 2}});
        ASSERT_TRUE(p->accept(2));  // its call toast and briefing wait for the computer
        p->step();
        // Caught at the desk before going there.
        p->g().goto_room(scare_room);
        p->step(3);
        EXPECT_FALSE(p->g().exists<quenvik::obj_notification_commputer>());
        EXPECT_FALSE(p->g().exists<quenvik::obj_message_overlay>());
        p->g().goto_room("computer_screen");
        p->step(3);
        EXPECT_TRUE(p->g().exists<quenvik::obj_notification_commputer>()) << "the toast was used up";
        EXPECT_TRUE(p->g().exists<quenvik::obj_message_overlay>()) << "the pop-up was used up";
    }
}



// ---------------------------------------------------------------- a restart at every stage

// From the desk after a relaunch the story can still go on to its ending: a contact on its way
// arrives, the VPN can be switched on before the agency catches the player, and the newest
// contact's job is running or can be taken.
void expect_story_goes_on(StoryPlayer& p) {
    auto& gl = p.gl();
    ASSERT_GE(gl.contacts, 1);
    ASSERT_LE(gl.contacts, 10);
    p.wait_for([&] { return !quenvik::next_contact_coming(p.g()); }, 11);
    EXPECT_FALSE(quenvik::next_contact_coming(p.g()));

    ASSERT_TRUE(p.to_desktop());
    ASSERT_TRUE(p.vpn_tool());
    p.step(2);
    if (gl.vpn_on == 0) {
        ASSERT_TRUE(p.click_entity("obj_turn_on_location"));
    }
    EXPECT_EQ(gl.vpn_on, 1) << "the VPN cannot be switched on";
    ASSERT_TRUE(p.click_entity("obj_x_butrton"));
    ASSERT_TRUE(p.in_room("computer_screen", 2));
    p.step(2);
    p.right_click(620, 560);  // the desktop, clear of every icon: back to the desk
    ASSERT_TRUE(p.in_room("HackerRoom", 2));
    p.step(2);
    EXPECT_FALSE(p.caught());

    if (gl.activate == 0) {
        ASSERT_TRUE(p.accept(static_cast<int>(gl.contacts)));
        EXPECT_EQ(gl.activate, 1) << "the newest offer cannot be taken";
    }
    EXPECT_TRUE(gl.links == gl.contacts || gl.call == 1) << "the running job is not the newest";
}

struct RestartCase {
    const char* name;
    SavedKeys saved;                                // the game as saved before the session
    std::function<void(StoryPlayer&)> before_quit;  // what the player did before quitting
};

TEST(RestartAtEveryStage, TheStoryCanStillReachItsEnding) {
    std::vector<RestartCase> cases;
    cases.push_back({"a new game", {}, {}});
    for (int c = 1; c <= 10; ++c) cases.push_back({"", {{"contacts", c}}, {}});
    cases.push_back({"VPN on", {{"contacts", 4}, {"vpn", 1}}, {}});
    cases.push_back({"VPN off", {{"contacts", 4}, {"vpn", 0}}, {}});
    cases.push_back({"VPN locked", {{"contacts", 4}, {"vpn", 0}, {"refresh", 1}}, {}});
    cases.push_back({"a job running", {{"contacts", 6}, {"links", 6}, {"activate", 1}}, {}});
    for (int c : {3, 9}) {
        cases.push_back({"a delivery pending", job_done(c), [](StoryPlayer& p) {
                             ASSERT_TRUE(p.send_package());
                             p.h.seconds(2);
                         }});
    }
    cases.push_back({"a briefing pending", {{"contacts", 2}}, [](StoryPlayer& p) {
                         ASSERT_TRUE(p.accept(2));
                         p.step();
                         ASSERT_EQ(quenvik::level_check(p.g()).message_overlay, 1);
                     }});
    cases.push_back({"the tutorial running", {}, [](StoryPlayer& p) {
                         // The first call answered instead of declined: the tutorial follows it.
                         p.h.seconds(3);
                         ASSERT_TRUE(p.g().exists<quenvik::obj_tutorial>() || p.gl().intro.has_value());
                         p.h.seconds(30);
                     }});
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << (c.saved.empty() ? 0 : c.saved[0].second));
        std::unique_ptr<StoryPlayer> first;
        if (std::string_view(c.name) == "the tutorial running") {
            first = std::make_unique<StoryPlayer>();
            first->step();
            ASSERT_TRUE(first->in_room("Title_Screen"));
            first->step();
            ASSERT_TRUE(first->click_entity("StartGame_obj"));
            ASSERT_TRUE(first->in_room("HackerRoom"));
            first->step(2);
            engine::Entity* answer = nullptr;
            for (auto* e : first->g().all<engine::Entity>())
                if (e->object_name() == "obj_answer_phone" && e->image_index >= 1) answer = e;
            ASSERT_NE(answer, nullptr);
            first->click(answer->x, answer->y);
        } else {
            first = launch_saved(c.saved);
        }
        if (c.before_quit) c.before_quit(*first);
        if (testing::Test::HasFatalFailure()) return;
        StoryPlayer again(first.get());
        ASSERT_TRUE(again.boot_to_desk());
        expect_story_goes_on(again);
    }
}

}  // namespace
