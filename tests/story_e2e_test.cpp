// A new game played by clicks through the real rooms: boot, title, desk, the first call, the
// first two offers, a delivery, the next contact, a call-back and its payment.
#include <gtest/gtest.h>

#include "shell/settings.hpp"
#include "story/level_check.hpp"
#include "story/message_overlay.hpp"
#include "story/phone.hpp"
#include "story/story_content.hpp"
#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

#include "player/board_player.hpp"
#include "screen_player.hpp"
#include "story_late_jobs.hpp"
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
    auto& gl = p.gl();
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
        p.step(2);

        // More Info: the little mark beside "Maintained by:" leads to the agency's site.
        ASSERT_TRUE(eye.click_text("More Info"));
        ASSERT_TRUE(eye.wait_to_see("Maintained by:", 3));
        const auto maintained = eye.all_showing("Maintained by:");
        ASSERT_FALSE(maintained.empty());
        ASSERT_TRUE(p.click_where_the_pointer_turns(maintained[0].x, maintained[0].x + 400, maintained[0].y))
            << "nothing on the maintainer's line takes a click";
        ASSERT_TRUE(p.until_room("RUV_Page", 5)) << g.room_name();
        p.step(2);

        // The agency's AI project; interacting lets the AI loose. It locks the browser while it
        // talks, cuts the VPN, and then comes for the computer.
        ASSERT_TRUE(eye.click_text("AI Project"));
        ASSERT_TRUE(p.wait_for_picture("spr_interact_button", 3));
        ASSERT_TRUE(eye.click_picture("spr_interact_button"));
        ASSERT_TRUE(p.wait_for([&] { return eye.sees("EXTERMINATING"); }, 80)) << "the AI never showed itself";
        ASSERT_TRUE(p.wait_for_picture("spr_x_butrton", 5)) << "the browser stays locked";
        ASSERT_NO_FATAL_FAILURE(p.close_window());

        // The console's help listed a check and a restore: the way to drive it out.
        ASSERT_TRUE(eye.has_seen("/systemCheck: Checks For Threats"));
        ASSERT_NO_FATAL_FAILURE(p.open_console());
        ASSERT_NO_FATAL_FAILURE(p.command({"/systemCheck"}));
        ASSERT_NO_FATAL_FAILURE(p.command({"/systemRestore"}));
        EXPECT_TRUE(eye.sees("has been deleted, restoring to previous version"));
        ASSERT_TRUE(p.until_room("HackerRoom", 20)) << g.room_name();
        ASSERT_TRUE(p.wait_for([&] { return gl.contacts == 4; }, 25)) << "contact 4 never came";
        p.step(2);
    }

    // Job 4: the market from JP's briefing; its hidden prompt, where Chun's tip says, hacked for
    // the member name; the disk restore bought in the black sales and run on the desktop.
    {
        SCOPED_TRACE("job 4");
        ASSERT_NO_FATAL_FAILURE(p.buy_helpers());
        ASSERT_NO_FATAL_FAILURE(p.accept("JP"));
        ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
        const auto market = eye.recall(std::regex(R"(market: (www\.[a-z]+\.com))"));
        ASSERT_TRUE(market.has_value()) << "the briefing names the market";
        ASSERT_TRUE(eye.has_seen("click the right side of the site"));
        auto to_prompt = [&] {
            ASSERT_NO_FATAL_FAILURE(p.open_browser());
            eye.type_seen(*market);
            ASSERT_TRUE(eye.click_picture("spr_search_button"));
            ASSERT_TRUE(p.until_room("black_mail", 5)) << g.room_name();
            p.step(2);
            eye.click_at(925, 275);  // the page's right side
            ASSERT_TRUE(eye.wait_to_see("MEMBERS ONLY", 2)) << "no prompt on the right side";
        };
        ASSERT_NO_FATAL_FAILURE(to_prompt());
        ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
        ASSERT_NO_FATAL_FAILURE(p.hack_and_decrypt(4.5));
        ASSERT_NO_FATAL_FAILURE(p.read_package());
        const auto member = p.package_shows(std::regex(R"(Blackmail Username:\s*(\S+))"));
        ASSERT_TRUE(member.has_value()) << "the package shows the market's user name";

        // The restore costs 100 DZV: the miner pays for it when the helpers took everything.
        if (gl.dizozevu < 100) {
            ASSERT_NO_FATAL_FAILURE(p.collect_coins(100));
        }
        ASSERT_NO_FATAL_FAILURE(to_prompt());
        eye.type_seen(*member);
        ASSERT_TRUE(eye.click_picture("spr_enter_prompt_blackmail"));
        ASSERT_TRUE(p.until_room("black_mail_blacksales", 5)) << g.room_name();
        p.step(2);
        ASSERT_TRUE(eye.click_text("DISK RESTORE"));
        ASSERT_TRUE(p.wait_for_picture("spr_buy_blackmail", 3));
        const double before = gl.dizozevu;
        ASSERT_TRUE(eye.click_picture("spr_buy_blackmail"));
        ASSERT_TRUE(p.wait_for([&] { return gl.dizozevu < before; }, 3)) << "the restore was not bought";
        ASSERT_NO_FATAL_FAILURE(p.close_window());

        // The program: a wait, then clicks on its panel until the disk is restored.
        ASSERT_TRUE(p.wait_for_picture("spr_diskrestore_shortcut", 2));
        ASSERT_TRUE(eye.right_click_picture("spr_diskrestore_shortcut"));
        ASSERT_TRUE(p.until_room("disk_restore", 5));
        ASSERT_TRUE(p.wait_for([&] { return eye.sees("Ready"); }, 25)) << "the restore never got ready";
        for (int i = 0; i < 40 && !eye.sees("System has been restored"); ++i) {
            if (!eye.click_picture("spr_diskrestore_stopped_working")) {
                ASSERT_TRUE(eye.click_picture("spr_diskrestore_clean"));
            }
            p.step(3);
        }
        ASSERT_TRUE(p.wait_for([&] { return eye.sees("System has been restored"); }, 3));
        ASSERT_NO_FATAL_FAILURE(p.close_window());
        ASSERT_NO_FATAL_FAILURE(p.to_desk());
        ASSERT_NO_FATAL_FAILURE(p.deliver());
    }

    // Job 5: the pizzeria's developer page behind the Enter key, its download to the code site,
    // the denied page hacked open, and the repository cloned in the console with the address the
    // open page shows.
    {
        SCOPED_TRACE("job 5");
        ASSERT_NO_FATAL_FAILURE(p.buy_helpers());
        ASSERT_NO_FATAL_FAILURE(p.accept("Afton"));
        ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
        ASSERT_TRUE(eye.has_seen("behind the Enter key")) << "the briefing names the key";
        auto to_code_site = [&] {
            ASSERT_NO_FATAL_FAILURE(p.open_browser());
            ASSERT_NO_FATAL_FAILURE(p.go("Hedgies Pizzeria", "hedgies_pizzeria"));
            p.step(static_cast<int>(2 * g.game_speed()));  // the page settles
            eye.key(SDLK_RETURN);
            ASSERT_TRUE(p.wait_for_picture("spr_hedgies_download", 5)) << "no developer page behind Enter";
            ASSERT_TRUE(eye.click_picture("spr_hedgies_download"));
            ASSERT_TRUE(p.until_room("dirada", 5)) << g.room_name();
            p.step(2);
        };
        ASSERT_NO_FATAL_FAILURE(to_code_site());
        ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
        ASSERT_NO_FATAL_FAILURE(p.hack_and_decrypt(5.5));
        ASSERT_NO_FATAL_FAILURE(p.read_package());
        ASSERT_TRUE(eye.has_seen("is now availble")) << "the package says the project is open";

        ASSERT_NO_FATAL_FAILURE(to_code_site());
        const std::regex clone_address(R"((https:[a-z]\S+))");
        ASSERT_TRUE(p.wait_for([&] { eye.look(); return eye.recall(clone_address).has_value(); }, 2))
            << "the open project shows no address: " << p.on_screen();
        const std::string clone = *eye.recall(clone_address);
        ASSERT_NO_FATAL_FAILURE(p.close_window());
        ASSERT_NO_FATAL_FAILURE(p.open_console());
        ASSERT_NO_FATAL_FAILURE(p.command({"/jitClone ", clone}));
        EXPECT_TRUE(eye.sees("Download Complete")) << p.on_screen();
        ASSERT_NO_FATAL_FAILURE(p.close_window());
        ASSERT_NO_FATAL_FAILURE(p.to_desk());
        ASSERT_NO_FATAL_FAILURE(p.deliver());
    }

    // Job 6: the bank cracker found behind the free-software site's mirrors and its maze, fed the
    // computer's account and ID; the bank's user name tried from its three candidates, the
    // password stage hacked; the download lets the AI loose, and the console's upload escapes it.
    {
        SCOPED_TRACE("job 6");
        ASSERT_NO_FATAL_FAILURE(p.accept("Donny"));
        ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
        const auto bank = eye.recall(std::regex(R"(site: (www\.[a-z]+\.com))"));
        ASSERT_TRUE(bank.has_value()) << "the briefing names the bank";
        ASSERT_TRUE(eye.has_seen("behind its \"mirrors\" link"));
        // Read: a click puts the briefing away, so it hides no bookmark.
        ASSERT_TRUE(eye.click_text("Donny:"));
        ASSERT_TRUE(p.wait_for([&] { return !eye.sees("Donny:"); }, 3)) << "the briefing stays";

        // What the cracker asks for: the computer's account from the console, its ID from About.
        ASSERT_NO_FATAL_FAILURE(p.open_console());
        ASSERT_NO_FATAL_FAILURE(p.command({"/help2"}));
        ASSERT_NO_FATAL_FAILURE(p.command({"/getInfo"}));
        const auto account = eye.recall(std::regex(R"(USERNAME: (\S+))"));
        const auto account_password = eye.recall(std::regex(R"(PASSWORD: (\S+))"));
        ASSERT_TRUE(account && account_password) << "the console shows no account";
        ASSERT_NO_FATAL_FAILURE(p.close_window());
        ASSERT_TRUE(eye.click_picture("spr_about_icon"));
        ASSERT_TRUE(p.wait_for([&] { return eye.sees("Computer ID:"); }, 2));
        const auto computer_id = eye.recall(std::regex(R"(Computer ID:\s+(\S+))"));
        ASSERT_TRUE(computer_id.has_value()) << "the about window shows no ID";
        ASSERT_TRUE(eye.click_picture("spr_about_exit_icon"));
        p.step(2);

        // The free-software site: its mirrors, the games mirror, the maze, the hidden offers.
        ASSERT_NO_FATAL_FAILURE(p.open_browser());
        ASSERT_NO_FATAL_FAILURE(p.go("Free Software", "freesoftware"));
        ASSERT_NO_FATAL_FAILURE(p.go("mirrors", "mirror_links"));
        ASSERT_NO_FATAL_FAILURE(p.go("Cool Games", "cool_games"));
        ASSERT_NO_FATAL_FAILURE(p.walk_the_maze("#3b2a63"));
        ASSERT_TRUE(p.until_room("freesoftware", 10)) << "the maze's end leads nowhere: " << g.room_name();
        p.step(2);
        ASSERT_TRUE(eye.sees("HIDDEN BEST OFFERS"));
        ASSERT_TRUE(eye.click_text("Bank Cracker"));
        ASSERT_TRUE(p.wait_for([&] { return eye.sees("BUY NOW"); }, 3));
        const auto price = eye.recall(std::regex(R"((\d+) Dizozevu)"));
        ASSERT_TRUE(price.has_value());
        if (gl.dizozevu < std::stod(*price)) {
            // Short of it: the miner's coins, and back to the offers.
            ASSERT_NO_FATAL_FAILURE(p.close_window());
            ASSERT_NO_FATAL_FAILURE(p.collect_coins(std::stod(*price) - gl.dizozevu));
            ASSERT_NO_FATAL_FAILURE(p.open_browser());
            ASSERT_NO_FATAL_FAILURE(p.go("Free Software", "freesoftware"));
            ASSERT_TRUE(eye.click_text("Bank Cracker"));
            ASSERT_TRUE(p.wait_for([&] { return eye.sees("BUY NOW"); }, 3));
        }
        ASSERT_TRUE(eye.click_text("BUY NOW"));
        ASSERT_TRUE(p.wait_for([&] { return eye.sees("OWNED"); }, 3)) << "not bought with " << gl.dizozevu;
        ASSERT_NO_FATAL_FAILURE(p.close_window());
        ASSERT_NO_FATAL_FAILURE(p.to_desk());
        ASSERT_NO_FATAL_FAILURE(p.buy_helpers());
        ASSERT_NO_FATAL_FAILURE(p.to_computer());

        // The cracker: three candidates for the bank's user name.
        auto crack = [&]() -> std::vector<std::string> {
            std::vector<std::string> names;
            EXPECT_TRUE(p.wait_for_picture("spr_bankcracker_shortcut", 2));
            EXPECT_TRUE(eye.right_click_picture("spr_bankcracker_shortcut"));
            p.step(2);
            p.fill_box_under("Username", *account);
            p.fill_box_under("Password", *account_password);
            p.fill_box_under("Computer ID", *computer_id);
            EXPECT_TRUE(eye.click_text("Crack"));
            EXPECT_TRUE(p.wait_for([&] { return eye.sees("-Progam Complete."); }, 40)) << p.on_screen();
            for (const auto& t : eye.all_showing("Three Possible Usernames:")) {
                std::istringstream lines(t.text.substr(t.text.find("Three Possible Usernames:")));
                std::string line;
                std::getline(lines, line);
                for (int i = 0; i < 3 && std::getline(lines, line); ++i) names.push_back(line);
            }
            EXPECT_TRUE(eye.click_picture("spr_bankcracker_exit"));
            p.step(2);
            return names;
        };
        const std::vector<std::string> candidates = crack();
        ASSERT_EQ(candidates.size(), 3u) << p.on_screen();

        // The bank's login, a candidate at a time. Its page warns that two misses in a row change
        // the name, so after a miss the player leaves and comes back to a fresh login.
        auto to_user_stage = [&] {
            ASSERT_NO_FATAL_FAILURE(p.open_browser());
            eye.type_seen(*bank);
            ASSERT_TRUE(eye.click_picture("spr_search_button"));
            ASSERT_TRUE(p.until_room("qd_bank", 5)) << g.room_name();
            p.step(2);
            ASSERT_TRUE(eye.click_text("Log in"));
            ASSERT_TRUE(p.wait_for([&] { return eye.sees("Step 1 of 2"); }, 3));
        };
        auto try_name = [&](const std::string& name) {
            eye.type_seen(name);
            EXPECT_TRUE(eye.click_text("Next")) << p.on_screen();
            return p.wait_for([&] { return eye.sees("Step 2 of 2"); }, 3);
        };
        std::string user;
        for (size_t i = 0; i < candidates.size() && user.empty(); ++i) {
            if (std::find(candidates.begin(), candidates.begin() + static_cast<long>(i), candidates[i]) !=
                candidates.begin() + static_cast<long>(i))
                continue;  // tried already
            ASSERT_NO_FATAL_FAILURE(to_user_stage());
            if (try_name(candidates[i])) {
                user = candidates[i];
            } else {
                EXPECT_TRUE(eye.sees("Incorrect User")) << p.on_screen();
                ASSERT_NO_FATAL_FAILURE(p.close_window());
            }
        }
        ASSERT_FALSE(user.empty()) << "no candidate was the bank's user";
        EXPECT_TRUE(eye.has_seen("Two failed attempts reset it"));
        ASSERT_NO_FATAL_FAILURE(p.copy_address_and_close());
        ASSERT_NO_FATAL_FAILURE(p.hack_and_decrypt(6.5));
        ASSERT_NO_FATAL_FAILURE(p.read_package());
        const auto password = p.package_shows(std::regex(R"(Passs?word:\s*(\S+))"));
        ASSERT_TRUE(password.has_value()) << "the package shows the bank password";

        // Logged in: the transactions' download, and the AI's attack.
        ASSERT_NO_FATAL_FAILURE(to_user_stage());
        ASSERT_TRUE(try_name(user));
        eye.type_seen(*password);
        ASSERT_TRUE(eye.click_text("Log in"));
        ASSERT_TRUE(p.wait_for([&] { return eye.sees("Account activity"); }, 3)) << p.on_screen();
        ASSERT_TRUE(eye.click_text("Download"));
        ASSERT_TRUE(p.wait_for([&] { return eye.sees("Downloading statement"); }, 3));
        ASSERT_TRUE(p.wait_for_picture("spr_x_butrton", 80)) << "the browser stays locked";
        EXPECT_TRUE(eye.has_seen("internet")) << "the contact's warning never came";
        ASSERT_NO_FATAL_FAILURE(p.close_window());
        ASSERT_NO_FATAL_FAILURE(p.keep_vpn_on());  // the warning said the VPN is off

        // Everything up to the internet: the console's server and upload, from its second help.
        ASSERT_NO_FATAL_FAILURE(p.open_console());
        ASSERT_NO_FATAL_FAILURE(p.command({"/connectServer"}));
        ASSERT_NO_FATAL_FAILURE(p.command({"/diskUpload ", "TRUE"}));
        EXPECT_TRUE(eye.sees("Uploading Information")) << p.on_screen();
        ASSERT_TRUE(p.until_room("Black_Screen_Good", 20)) << g.room_name() << ": " << p.on_screen();
        ASSERT_TRUE(p.until_room("HackerRoom", 120)) << g.room_name();
        ASSERT_TRUE(p.wait_for([&] { return gl.contacts == 7; }, 25)) << "contact 7 never came";
        p.step(2);
    }

    // Jobs 7 to 10, by the same player with what the first six left.
    {
        SCOPED_TRACE("job 7");
        HackLog log;
        bool won = false;
        ASSERT_NO_FATAL_FAILURE(play_job_7(p, log, won));
        report("job 7", p, log);
        ASSERT_TRUE(won) << "every board of job 7 was lost";
    }
    // The save as job 7 left it, for the other ending.
    const std::string after_job_7 = read_save(p);
    // Job 9 ends with the key's boards given up, in the wipe when the archive's minute ran out,
    // or delivered: then job 10's upload ends the game.
    Job9 outcome = Job9::GaveUp;
    ASSERT_NO_FATAL_FAILURE(play_job_8_to_the_end(p, outcome));
    EXPECT_EQ(outcome, Job9::Delivered) << "the upload ending was not reached";
    ASSERT_NO_FATAL_FAILURE(play_job_8_left_too_late(GetParam(), after_job_7));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StoryPlaythrough, ::testing::Values(30, 60));

}  // namespace
