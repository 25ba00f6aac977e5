// A new game played by clicks through the real rooms: boot, title, desk, the first call, the
// first two offers, a delivery, the next contact, a call-back and its payment.
#include <gtest/gtest.h>

#include "shell/settings.hpp"
#include "story/level_check.hpp"
#include "story/message_overlay.hpp"
#include "story/phone.hpp"
#include "story/story_content.hpp"
#include <regex>

#include "player/board_player.hpp"
#include "screen_player.hpp"
#include "story_playthrough.hpp"
#include "story_scene.hpp"

using namespace story_test;

namespace {

class StoryPlaythrough : public ::testing::TestWithParam<int> {};

TEST_P(StoryPlaythrough, FirstTwoJobsAndACallBack) {
    Playthrough p;
    auto& g = p.g();
    auto& gl = p.gl();
    // The frame rate comes from the settings file, as for a player.
    quenvik::settings_write(g, "frames", GetParam() == 60 ? 1 : 0);
    p.step();
    ASSERT_EQ(g.game_speed(), GetParam());

    // Boot, title, Start Game, the loading text, the desk.
    ASSERT_TRUE(p.in_room("Title_Screen"));
    p.step();
    ASSERT_TRUE(p.click_entity("StartGame_obj"));
    ASSERT_TRUE(p.in_room("HackerRoom"));
    p.step();
    EXPECT_EQ(gl.contacts, 1);
    EXPECT_EQ(gl.dizozevu, 270);
    ASSERT_EQ(g.count<quenvik::obj_level_check>(), 1);
    const std::string first_user = quenvik::read_string(g, "username", "");
    EXPECT_FALSE(first_user.empty());

    // Decline the call: no tutorial, the miner instead.
    p.click(743, 592);
    EXPECT_FALSE(gl.intro.has_value());
    EXPECT_EQ(quenvik::read(g, "miner", 0), 1);
    EXPECT_TRUE(g.exists<quenvik::obj_phonetab>());

    // Offer 1.
    p.open_offer(1);
    ASSERT_NE(g.find_named("obj_chun_info"), nullptr);
    ASSERT_TRUE(p.click_entity("obj_accept_button"));
    EXPECT_EQ(gl.activate, 1);
    EXPECT_EQ(gl.links, 1);
    EXPECT_EQ(quenvik::read(g, "activate", 0), 1);
    p.step();
    EXPECT_FALSE(g.exists<quenvik::obj_phone>()) << "accepting puts the phone down";

    // The job's own rooms come later: the package is made ready here.
    gl.package = 1;
    const double before = gl.dizozevu;
    p.send_package();
    EXPECT_EQ(gl.activate, 0);
    EXPECT_EQ(gl.package, 0);
    EXPECT_EQ(quenvik::read_string(g, "username", "x"), "");

    // Paid within 1-3 s, then contact 2 within 5-10 s with new credentials and a toast.
    ASSERT_TRUE(p.wait_for([&] { return gl.dizozevu > before; }, 3.2));
    EXPECT_GE(gl.dizozevu - before, 300);
    EXPECT_LE(gl.dizozevu - before, 500);
    EXPECT_EQ(quenvik::read(g, "dizozevu", 0), gl.dizozevu);
    ASSERT_TRUE(p.wait_for([&] { return gl.contacts == 2; }, 10));
    EXPECT_EQ(quenvik::read(g, "contacts", 0), 2);
    EXPECT_FALSE(quenvik::read_string(g, "username", "").empty());
    EXPECT_FALSE(quenvik::read_string(g, "password", "").empty());
    auto& lc = quenvik::level_check(g);
    EXPECT_EQ(lc.notification, 1) << "the toast waits until the player leaves the desk";
    EXPECT_EQ(lc.notification_image, quenvik::kToastNewContact);

    // Call Chun back: job 1 again, paid by the replay table, and no new contact.
    p.open_offer(1);
    ASSERT_TRUE(p.click_entity("obj_call_button"));
    EXPECT_EQ(gl.call, 1);
    EXPECT_EQ(gl.replay, 1);
    EXPECT_EQ(gl.links, 1);
    EXPECT_EQ(gl.activate, 1);
    p.step();
    gl.package = 1;
    const double before_replay = gl.dizozevu;
    p.send_package();
    EXPECT_EQ(gl.call, 0);
    EXPECT_EQ(gl.replay, 0);
    EXPECT_EQ(lc.call, 1) << "the payment reads the copies taken at sending";
    EXPECT_EQ(lc.replay, 1);
    ASSERT_TRUE(p.wait_for([&] { return gl.dizozevu > before_replay; }, 3.2));
    EXPECT_GE(gl.dizozevu - before_replay, 300);
    EXPECT_LE(gl.dizozevu - before_replay, 500);
    p.h.seconds(11);
    EXPECT_EQ(gl.contacts, 2) << "a replay brings nobody new";

    // Offer 2: its briefing waits for the computer.
    p.open_offer(2);
    ASSERT_NE(g.find_named("obj_garret_info"), nullptr);
    ASSERT_TRUE(p.click_entity("obj_accept_button"));
    EXPECT_EQ(gl.links, 2);
    EXPECT_EQ(gl.activate, 1);
    EXPECT_TRUE(p.h.audio.played("garret_audio"));
    EXPECT_EQ(lc.message_overlay, 1);
    p.step(5);
    EXPECT_FALSE(g.exists<quenvik::obj_message_overlay>()) << "never at the desk";

    p.right_click(420, 350);  // the monitor
    ASSERT_TRUE(p.in_room("computer_screen"));
    p.step(2);
    auto* pop = g.find<quenvik::obj_message_overlay>();
    ASSERT_NE(pop, nullptr);
    EXPECT_NE(pop->text.find(std::string(quenvik::story::kTargetEmail)), std::string::npos) << pop->text;
    EXPECT_EQ(lc.message_overlay, 0);
}

// Job 3's briefing holds the router address and nothing else does before the router's page:
// rushing from the monitor into the browser keeps it up, the address is typed from it, and
// once it has gone the phone shows it again, in every language.
TEST_P(StoryPlaythrough, TheBriefingOutlastsARushIntoTheBrowserAndCanBeReadAgain) {
    for (const char* lang : {"en", "es", "fr", "ru"}) {
        SCOPED_TRACE(lang);
        Playthrough p(GetParam());
        auto& g = p.g();
        testing_support::ScreenPlayer eye(p.h);
        p.desk({.contacts = 3, .lang = lang});
        ASSERT_TRUE(open_offer_by_sight(p, eye, "Nick"));
        ASSERT_TRUE(p.click_entity("obj_accept_button"));
        p.step();
        p.right_click(420, 350);  // the monitor
        ASSERT_TRUE(p.in_room("computer_screen"));
        // The browser at once, before the pop-up has even slid in.
        auto* browser = g.find_named("obj_browser");
        ASSERT_NE(browser, nullptr);
        p.right_click(browser->x, browser->y);
        ASSERT_TRUE(p.in_room("Browsing_screen"));
        const std::regex router(R"(\b(\d{3}\.\d{3}\.[A-Z]{2}\d{2}\.[A-Z]{2}\d)\b)");
        ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.recall(router).has_value(); }, 3))
            << "the briefing is still up in the browser";
        ASSERT_TRUE(g.exists<quenvik::obj_message_overlay>());

        // Typed into the home page's field, then its go button.
        const std::string address = *eye.recall(router);
        eye.type_seen(address);
        ASSERT_TRUE(eye.click_picture("spr_search_button"));
        ASSERT_TRUE(p.in_room("vadid_login"));

        // The pop-up runs its course, then the desk puts it away for good.
        p.h.seconds(quenvik::obj_message_overlay::kShowSeconds + 1.5);
        EXPECT_FALSE(g.exists<quenvik::obj_message_overlay>());
        p.click(quenvik::kCloseX, quenvik::kCloseY);
        ASSERT_TRUE(p.in_room("computer_screen"));
        p.right_click(600, 420);  // the desktop itself leaves for the desk
        ASSERT_TRUE(p.in_room("HackerRoom"));

        // Nick's entry on the phone now reads the briefing again.
        testing_support::ScreenPlayer fresh(p.h);
        ASSERT_TRUE(open_offer_by_sight(p, fresh, "Nick"));
        p.step();
        fresh.look();
        EXPECT_EQ(fresh.recall(router), address) << "the phone shows the router address again";
        EXPECT_TRUE(fresh.has_seen(quenvik::story::briefing_text(3, lang).substr(0, 12)));
    }
}

TEST_P(StoryPlaythrough, FromTheScreenAlone) {
    ScreenPlaythrough p(GetParam());
    auto& g = p.g();
    auto& eye = p.eye;
    quenvik::settings_write(g, "frames", GetParam() == 60 ? 1 : 0);
    p.step();
    ASSERT_TRUE(p.in_room("Title_Screen"));
    p.step();
    ASSERT_TRUE(p.click_entity("StartGame_obj"));
    ASSERT_TRUE(p.in_room("HackerRoom"));
    p.step();
    p.click(743, 592);  // decline the call: no tutorial

    // Job 1: the plan page of Razudide.
    {
        SCOPED_TRACE("job 1");
        ASSERT_NO_FATAL_FAILURE(p.buy_helpers());
        ASSERT_NO_FATAL_FAILURE(p.accept("Chun"));
        ASSERT_NO_FATAL_FAILURE(p.to_computer());
        ASSERT_NO_FATAL_FAILURE(p.open_browser());
        ASSERT_NO_FATAL_FAILURE(p.go("Razudide", "Razudide"));  // its bookmark
        ASSERT_NO_FATAL_FAILURE(p.go("JOIN FREE", "Razudide_choose_plan"));
        ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
        ASSERT_NO_FATAL_FAILURE(p.hack_and_decrypt(1));
        ASSERT_NO_FATAL_FAILURE(p.read_package());
        EXPECT_TRUE(eye.has_seen("Username:")) << "the free account";
        ASSERT_NO_FATAL_FAILURE(p.to_desk());
        ASSERT_NO_FATAL_FAILURE(p.deliver());
    }

    // Job 2: Garret's mail account from his briefing, typed on the login page; the recovery page
    // hacked for the password; the inbox's attachment hacked for the package.
    {
        SCOPED_TRACE("job 2");
        ASSERT_NO_FATAL_FAILURE(p.buy_helpers());
        ASSERT_NO_FATAL_FAILURE(p.accept("Garret"));
        ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
        const auto email = eye.recall(std::regex(R"(([a-z.]+@dorudaz\.com))"));
        ASSERT_TRUE(email.has_value()) << "the briefing names the account";
        // From the desktop to the password page, by the account's address.
        auto to_password_page = [&] {
            ASSERT_NO_FATAL_FAILURE(p.open_browser());
            ASSERT_NO_FATAL_FAILURE(p.go("Dorudaz", "Dorudaz_page"));
            ASSERT_NO_FATAL_FAILURE(p.go("Log in", "dorudaz_login"));
            eye.type_seen(*email);
            ASSERT_NO_FATAL_FAILURE(p.go("Continue", "dorudaz_password"));
        };
        ASSERT_NO_FATAL_FAILURE(to_password_page());
        ASSERT_NO_FATAL_FAILURE(p.go("Forgot password?", "dorudaz_recover"));
        ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
        ASSERT_NO_FATAL_FAILURE(p.hack_and_decrypt(2.5));
        ASSERT_NO_FATAL_FAILURE(p.read_package());
        const auto password = p.package_shows(std::regex(R"(Password:\s*(\S+))"));
        ASSERT_TRUE(password.has_value()) << "the package shows the password";

        // The inbox: the mail with the scans, its attachment, and the download's address.
        ASSERT_NO_FATAL_FAILURE(to_password_page());
        eye.type_seen(*password);
        ASSERT_NO_FATAL_FAILURE(p.go("Log in", "dorudaz_email"));
        ASSERT_TRUE(eye.click_text("the scans you wanted"));
        ASSERT_TRUE(p.wait_for([&] { return eye.click_picture("spr_dorudaz_document"); }, 2.5)) << "no attachment";
        ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.sees("h@ck") || eye.sees("@hack"); }, 2.5));
        ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
        ASSERT_NO_FATAL_FAILURE(p.restock());
        ASSERT_NO_FATAL_FAILURE(p.hack_and_decrypt(2));
        ASSERT_NO_FATAL_FAILURE(p.read_package());
        ASSERT_NO_FATAL_FAILURE(p.to_desk());
        ASSERT_NO_FATAL_FAILURE(p.deliver());
    }

    // Job 3: the console bought for Nick's router; its user name from the console, the login's
    // password stage hacked for the router's password, and the router's system page.
    {
        SCOPED_TRACE("job 3");
        ASSERT_NO_FATAL_FAILURE(p.buy_program("spr_buyconsole_button"));
        ASSERT_NO_FATAL_FAILURE(p.buy_helpers());
        ASSERT_NO_FATAL_FAILURE(p.accept("Nick"));
        ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
        const auto router = eye.recall(std::regex(R"(\b(\d{3}\.\d{3}\.[A-Z]{2}\d{2}\.[A-Z]{2}\d)\b)"));
        ASSERT_TRUE(router.has_value()) << "the briefing names the router";

        ASSERT_TRUE(eye.right_click_picture("spr_console_shortcut"));
        ASSERT_TRUE(p.in_room("console"));
        p.step(2);
        ASSERT_NO_FATAL_FAILURE(p.command({"/help"}));
        ASSERT_NO_FATAL_FAILURE(p.command({"/ipConnect ", *router}));
        ASSERT_NO_FATAL_FAILURE(p.command({"/getUser ", *router}));
        const auto user = eye.recall(std::regex(R"(The Username for this current network is (\S+))"));
        ASSERT_TRUE(user.has_value()) << "the console names the router's user";
        ASSERT_NO_FATAL_FAILURE(p.close_window());

        // The router's login: the user name, then its password stage's address copied.
        auto to_password_stage = [&] {
            ASSERT_NO_FATAL_FAILURE(p.open_browser());
            eye.type_seen(*router);
            ASSERT_TRUE(eye.click_picture("spr_search_button"));
            ASSERT_TRUE(p.until_room("vadid_login", 5));
            p.step(2);
            eye.type_seen(*user);
            ASSERT_TRUE(eye.click_picture("spr_login_vadid_button"));
            ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.sees("h@ck") || eye.sees("@hack"); }, 2.5))
                << "no password stage";
        };
        ASSERT_NO_FATAL_FAILURE(to_password_stage());
        ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
        ASSERT_NO_FATAL_FAILURE(p.restock());
        ASSERT_NO_FATAL_FAILURE(p.hack_and_decrypt(3.5));
        ASSERT_NO_FATAL_FAILURE(p.read_package());
        const auto password = p.package_shows(std::regex(R"(Router Password:\s*(\S+))"));
        ASSERT_TRUE(password.has_value()) << "the package shows the router's password";
        ASSERT_NO_FATAL_FAILURE(to_password_stage());
        eye.type_seen(*password);
        ASSERT_TRUE(eye.click_picture("spr_login_vadid_button"));
        ASSERT_TRUE(p.until_room("vadid_system", 5)) << g.room_name();
        // Its More Info page leads to the agency's site and the AI: where this player stops for now.
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StoryPlaythrough, ::testing::Values(30, 60));

}  // namespace
