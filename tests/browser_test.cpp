// The browser: typed-address routing, bookmarks, the text field, the address bar's copy, and
// the minimise, close and back buttons with the two rooms they keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "browser/qd_bank.hpp"
#include "engine/registry.hpp"
#include "desktop/keyboards.hpp"
#include "desktop/notification.hpp"
#include "engine/input.hpp"
#include "shell/room_order.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_links_top;
using quenvik::obj_user_input;

namespace {

// Where the home page's controls stand.
constexpr double kGoX = 746, kGoY = 400;
// The text field, which opens the on-screen keyboard when clicked.
constexpr double kFieldX = 500, kFieldY = 400;
constexpr double kPanelX = 110, kPanelY = 125;  // the panel's heading, clear of every entry
constexpr double kEntryX = 100;
// A point 14 below the top of the first entry. Adding an entry's offset from the top hits that
// entry: the second, at 35, is clicked at kEntryY0 + 35.
constexpr double kEntryY0 = quenvik::kBookmarksY + 14;

// Fixture for the browser's rooms, with waits counted in frames and the controls that most tests
// share.
struct Browser : StoryScene {
    explicit Browser(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}
    // Checks before each step and once more after the last, so a condition met on the final frame
    // still counts. At 60 frames per second a limit of 0.2 s allows 12 steps.
    bool wait_for(const std::function<bool()>& done, double limit_s) {
        const int frames = static_cast<int>(limit_s * g().game_speed());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Waits for the next room change, at most the longest page delay and a frame or two.
    std::string next_room(double limit_s = 2.2) {
        // Compares room names, so a reload of the same room goes unseen. When time runs out it
        // returns the room it started in, which is how the tests show that a control did nothing.
        const std::string from = g().room_name();
        wait_for([&] { return g().room_name() != from; }, limit_s);
        return g().room_name();
    }
    // Opens the home page for the given job. The extra set-up runs after links is set and within
    // the same callback, so it can add to the globals or replace them.
    void home(double links, const std::function<void(engine::Game&)>& more = {}) {
        h.enter("Browsing_screen", [&](engine::Game& g) {
            quenvik::globals(g).links = links;
            if (more) more(g);
        });
    }
    // Null where the room has no bar. The tests use this both to check that the bar is there and
    // to check that it has gone.
    obj_links_top* bar() { return g().find<obj_links_top>(); }
    int clicks() const { return h.audio.count("mouse_click"); }
};

// ---------------------------------------------------------------- typed addresses

TEST(BrowserRouting, TheFieldTakesOnlyTheRunningJobsAddress) {
    // A job by its links value, the text typed and the room it must lead to.
    struct Case {
        double links;
        std::string typed;
        const char* room;
    };
    // Kept as strings, so that the near misses below are built from the real addresses and follow
    // them if they change.
    const std::string razu(quenvik::story::kRazudideAddress), server(quenvik::story::kServerAddress),
        router(quenvik::story::kRouterAddress);
    // Each address counts only during its own job; 3.5 still takes the router's. The server's
    // address ends in a slash: without it the address is accepted, with a second one it is
    // refused. Razudide's has none, and adding one is an error.
    const std::vector<Case> cases = {
        {1, razu, "Razudide"},
        {1, "WWW.RAZUDIDE.COM", "not_available"},  // case counts
        {1, razu + " ", "not_available"},          // so does length
        {1, "https://" + razu, "not_available"},   // typed addresses carry no scheme
        {2, std::string(quenvik::story::kDorudazAddress), "Dorudaz_page"},
        {2, razu, "not_available"},  // another job's address
        {3, router, "vadid_login"},
        {3.5, router, "vadid_login"},
        {4, std::string(quenvik::story::kBlackmailAddress), "black_mail"},
        {6, std::string(quenvik::story::kQdBankAddress), "qd_bank"},
        {7, server, "ruv_server"},
        {9, server, "ruv_server"},
        {7, server.substr(0, server.size() - 1), "ruv_server"},  // a missing closing slash is no error
        {9, server.substr(0, server.size() - 1), "ruv_server"},
        {7, server + "/", "not_available"},
        {1, razu + "/", "not_available"},  // nor does a slash the address lacks count
        {5, "My Creation", "start_up_screen"},
        {8, "My Creation", "start_up_screen"},
        {10, "My Creation", "start_up_screen"},
        {2.5, "My Creation", "start_up_screen"},
        {5, server, "not_available"},
        {0, "", "not_available"},  // empty field, expected "My Creation"
    };
    for (const Case& c : cases) {
        // A new browser for each case, because a go press leaves the page and works only once.
        Browser b;
        b.home(c.links);
        b.h.type(c.typed);
        b.h.click(kGoX, kGoY);
        EXPECT_EQ(b.next_room(), c.room) << "links " << c.links << " typed '" << c.typed << "'";
    }
}

// Follows one press through its stages: the page stays at first, is emptied after half a second,
// and only then does the room change.
TEST(BrowserRouting, LeavingEmptiesThePageThenChangesRoom) {
    Browser b;
    b.home(1);
    b.h.type(std::string(quenvik::story::kRazudideAddress));
    b.h.click(kGoX, kGoY);
    EXPECT_EQ(b.clicks(), 1);
    ASSERT_TRUE(b.g().exists<quenvik::obj_home_screen_browser>()) << "the page stays for half a second";
    b.h.seconds(0.5);
    EXPECT_FALSE(b.g().exists<quenvik::obj_home_screen_browser>());
    EXPECT_FALSE(b.g().exists<obj_user_input>());
    EXPECT_FALSE(b.g().exists<quenvik::obj_links>());
    EXPECT_FALSE(b.g().exists<quenvik::obj_razudide_link>());
    // Unlike the rest of the page the button still exists at this point, but it is invisible and
    // takes no further press.
    auto* go = b.g().find<quenvik::obj_search_button>();
    ASSERT_NE(go, nullptr) << "the pressed control only hides";
    EXPECT_FALSE(go->visible);
    // Aimed at the spot where the button was. The count stays at 1, so the hidden button neither
    // sounds nor acts again.
    b.h.click(kGoX, kGoY);
    EXPECT_EQ(b.clicks(), 1) << "one press only";
    EXPECT_EQ(b.next_room(), "Razudide");
}

// Forty letters are typed and the first thirty kept. The caret is drawn after the text but is not
// part of it, so it takes no room from the limit.
TEST(BrowserField, KeepsTheFirstThirtyCharactersAndShowsACaret) {
    Browser b;
    b.home(1);
    b.h.type(std::string(40, 'x'));
    b.step();
    EXPECT_EQ(b.g().input().typed(), std::string(30, 'x'));
    auto* f = b.g().find<obj_user_input>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(b.wait_for([&] { return f->blinking == 1; }, 1));
    // The phase has only just changed, so one more frame is run before the drawn text is checked.
    b.step();
    EXPECT_TRUE(b.h.drew_text(std::string(30, 'x') + "|"));
    EXPECT_TRUE(b.wait_for([&] { return f->blinking == 0; }, 1)) << "the caret blinks";
}

// Repeats whole strings, so a character of several bytes is never split by the test itself. A
// count of zero or less gives an empty string.
std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Decodes and encodes again: a string cut inside a character is expected to come back different.
bool valid_utf8(const std::string& s) { return engine::utf8_encode(engine::utf8_decode(s)) == s; }

// Typed Cyrillic takes two bytes a letter, an emoji four: the field counts letters and never
// cuts one in half.
TEST(BrowserField, KeepsItsLimitInCharactersNeverSplittingOne) {
    struct Case {
        const char* what;
        double links;  // the job whose page holds the field
        const char* room;
        std::string typed;
        size_t limit;
    };
    // In the second case 2 + 27 = 29 letters leave room for exactly one emoji, and the other four
    // are dropped whole. In the third, thirty pairs make 60 characters; 50 are kept, which is 25
    // pairs or 75 bytes, so a limit counted in bytes would fail.
    const std::vector<Case> cases = {
        {"Cyrillic on the home page", 1, nullptr, repeat("ж", 40), 30},
        {"a four-byte character at the cut", 1, nullptr, "ab" + repeat("ж", 27) + repeat("😀", 5), 30},
        {"mixed text on the bank's wider field", 6, "qd_bank", repeat("я1", 30), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Browser b;
        b.home(c.links);
        if (c.room) {
            b.g().goto_room(c.room);
            b.step();
            // The bank's field is not there at first. The pointer rests on the login link for a
            // frame, then the click brings up the form, which may take a while.
            b.h.move(quenvik::kQdLoginLinkX, quenvik::kQdLoginLinkY);
            b.step();
            b.h.click(quenvik::kQdLoginLinkX, quenvik::kQdLoginLinkY);
            ASSERT_TRUE(b.wait_for([&] { return b.g().exists<obj_user_input>(); }, 2.5));
        }
        // Typed only after the field exists, because a new field empties the typed text.
        b.h.type(c.typed);
        // Gives the field a chance to cut the text before it is read.
        b.step(2);
        const std::string& kept = b.g().input().typed();
        EXPECT_TRUE(valid_utf8(kept)) << kept;
        EXPECT_EQ(engine::utf8_length(kept), c.limit);
        // The text must be kept from its start: later characters are refused and do not push out
        // earlier ones.
        EXPECT_EQ(kept, engine::utf8_substr(c.typed, 0, c.limit));
    }
}

// Keys pressed on the drawn keyboard obey the same limit as typed ones. Twenty-nine letters leave
// one place, so "q" is the thirtieth and "w" and "e" are refused.
TEST(BrowserField, TheDrawnKeyboardStopsAtTheLimitAfterCyrillic) {
    Browser b({.os = engine::OsType::Android});
    b.home(1);
    b.h.click(kFieldX, kFieldY);
    b.step();
    // The click on the field above has created it.
    auto* kb = b.g().find<quenvik::obj_onscreen_keyboard>();
    ASSERT_NE(kb, nullptr);
    b.h.type(repeat("щ", 29));
    for (std::string_view letter : {"q", "w", "e"}) {
        // Searches all rows for the key with this letter and clicks its centre. Key positions are
        // relative to the keyboard, so its own x and y are added.
        for (int r = 0; r < quenvik::obj_onscreen_keyboard::kRows; ++r)
            for (const auto& k : quenvik::obj_onscreen_keyboard::row(r))
                if (k.kind == quenvik::KeyKind::Character && k.normal == letter)
                    b.h.click(kb->x + k.x + k.w / 2, kb->y + k.y + quenvik::obj_onscreen_keyboard::kKeyHeight / 2);
        b.step();
    }
    EXPECT_EQ(b.g().input().typed(), repeat("щ", 29) + "q");
    b.step();
    EXPECT_TRUE(b.h.drew_text(repeat("щ", 29) + "q"));
}

// The expected text depends on the room: some rooms take a fixed one, others the saved password or
// user name, and a room that asks for nothing gives an empty string.
TEST(BrowserField, ExpectsWhatItsRoomAsksFor) {
    struct Case {
        const char* room;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"dorudaz_login", std::string(quenvik::story::kTargetEmail)},
        {"dorudaz_password", "hunter22"},
        {"dorudaz_recover", std::string(quenvik::story::kRecoveryEmail)},
        {"vadid_login", "ghostuser"},
        {"black_mail", "ghostuser"},
        {"qd_bank", "ghostuser"},
        {"riddle_website", "5840796254"},
        {"Razudide", ""},
    };
    for (const Case& c : cases) {
        Browser b;
        // The saves are written on entry, before the field is created, since the field reads them
        // at that moment. The leftover text is there to show that creation clears it.
        b.h.enter(c.room, [](engine::Game& g) {
            quenvik::save_string(g, "hunter22", "password");
            quenvik::save_string(g, "ghostuser", "username");
            g.input().typed() = "left over";
        });
        // Created directly, so the test need not click through each page to its form.
        auto& f = b.g().create<obj_user_input>(300, 300);
        EXPECT_EQ(f.text, c.expected) << c.room;
        EXPECT_EQ(f.password, "hunter22");
        EXPECT_EQ(f.depth, 2);
        EXPECT_EQ(b.g().input().typed(), "") << "each form starts empty";
    }
}

TEST(BrowserField, AClickOpensTheOnScreenKeyboardOnce) {
    // The keyboard is made by name; without its class the field only plays its sounds.
    const int made = engine::EntityRegistry::known("obj_onscreen_keyboard") ? 1 : 0;
    Browser b;
    b.home(1);
    b.h.click(kFieldX, kFieldY);
    EXPECT_EQ(b.clicks(), 1);
    EXPECT_EQ(b.h.audio.count("phone_grab"), 1);
    ASSERT_EQ(b.g().count_named("obj_onscreen_keyboard"), made);
    if (made == 0) return;
    // The second press still clicks, but the keyboard is already open, so no other is made and its
    // opening sound is not repeated.
    b.h.click(kFieldX, kFieldY);
    EXPECT_EQ(b.clicks(), 2);
    EXPECT_EQ(b.h.audio.count("phone_grab"), 1) << "no second keyboard";
    EXPECT_EQ(b.g().count_named("obj_onscreen_keyboard"), 1);
}

// ---------------------------------------------------------------- bookmarks

TEST(BrowserBookmarks, EntriesShowFromTheirJobAndActOnlyDuringIt) {
    // Class names with their offsets below the top entry. The order matters: shown, live_a, live_b
    // and the list of rooms all refer to it by index.
    const std::vector<std::pair<const char*, double>> entries = {
        {"obj_razudide_link", 0},     {"obj_dorudaz_link", 35}, {"obj_hedgies_link", 65},
        {"obj_freesoftware_link", 95}, {"obj_sailorbay_link", 125}, {"obj_ruv_link", 155},
        {"obj_myforums_link", 185},
    };
    struct Case {
        double links;
        int shown;         // entries from the top
        int live_a, live_b;  // entries that act (-1: none)
    };
    // An entry can be shown and still be dead. With links at 7 six entries are shown and the last
    // two act; at 9 the same six are shown and none does.
    const std::vector<Case> cases = {
        {0, 0, -1, -1}, {1, 1, 0, -1}, {2, 2, 1, -1},  {3, 2, -1, -1}, {5, 3, 2, -1},
        {6, 4, 3, -1},  {7, 6, 4, 5},  {9, 6, -1, -1}, {10, 7, 6, -1},
    };
    const char* rooms[] = {"Razudide", "Dorudaz_page", "hedgies_pizzeria", "freesoftware",
                           "Sailor_bay", "ruv_page_new", "file_hosting"};
    for (const Case& c : cases) {
        // A new browser for each pair of job and entry, 9 * 7 = 63 in all, because a live entry
        // leaves the page.
        for (int i = 0; i < 7; ++i) {
            Browser b;
            b.home(c.links);
            const bool shown = i < c.shown;
            ASSERT_EQ(b.g().count_named(entries[i].first), shown ? 1 : 0) << "links " << c.links << " " << entries[i].first;
            if (!shown) continue;
            // Not null here, since the count above was just asserted to be 1.
            engine::Entity* e = b.g().find_named(entries[i].first);
            EXPECT_EQ(e->x, quenvik::kBookmarksX);
            EXPECT_EQ(e->y, quenvik::kBookmarksY + entries[i].second);
            b.h.click(kEntryX, kEntryY0 + entries[i].second);
            const bool live = i == c.live_a || i == c.live_b;
            if (live) {
                EXPECT_EQ(b.clicks(), 1);
                EXPECT_EQ(b.next_room(), rooms[i]) << "links " << c.links;
            } else {
                EXPECT_EQ(b.clicks(), 0) << "links " << c.links << " " << entries[i].first;
                // Waits out the full limit, so an entry that left late would be noticed too.
                EXPECT_EQ(b.next_room(), "Browsing_screen") << "a dead entry does nothing";
                EXPECT_TRUE(b.g().exists<quenvik::obj_home_screen_browser>());
            }
        }
    }
}

// A click on the panel beside its entries goes through the same emptying as a link but leads back
// to the home page, which must come back complete and without doubled controls.
TEST(BrowserBookmarks, ThePanelItselfReloadsTheHomePage) {
    Browser b;
    b.home(1);
    b.g().input().typed() = "abc";
    b.h.click(kPanelX, kPanelY);
    EXPECT_EQ(b.clicks(), 1);
    b.h.seconds(0.5);
    EXPECT_FALSE(b.g().exists<quenvik::obj_razudide_link>());
    // next_room cannot be used, because the room keeps its name. The return of the page's own
    // object shows that the reload is done.
    b.wait_for([&] { return b.g().exists<quenvik::obj_home_screen_browser>(); }, 2.2);
    EXPECT_EQ(b.g().room_name(), "Browsing_screen");
    EXPECT_EQ(b.g().count<quenvik::obj_razudide_link>(), 1) << "the page is rebuilt";
    EXPECT_EQ(b.g().input().typed(), "");
    EXPECT_EQ(b.g().count<obj_links_top>(), 1) << "the bar is not doubled";
    EXPECT_EQ(b.g().count<quenvik::obj_minimize_icon>(), 1);
}

// ---------------------------------------------------------------- address bar

TEST(BrowserAddressBar, CopiesOnlyCopyablePagesAndMarksTheExtraStep) {
    // Right clicks on the bar go through four states in turn: the home page, a copyable address
    // with the extra mark, one without it, and a point off the bar.
    Browser b;
    b.home(1);
    auto& gl = b.gl();
    obj_links_top* bar = b.bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text, quenvik::story::kBrowserHomeAddress);
    EXPECT_EQ(bar->x, quenvik::kAddressBarX);
    EXPECT_EQ(bar->y, quenvik::kAddressBarY);
    const double bx = quenvik::kAddressBarX + 200, by = quenvik::kAddressBarY;

    b.right_click(bx, by);
    b.step();
    EXPECT_EQ(gl.hack, 0) << "the home page is not copyable";
    EXPECT_EQ(b.g().count<quenvik::obj_notification_commputer>(), 0);

    // The last argument marks the address as an extra step, and that mark is saved when the
    // address is copied. Setting the address alone changes nothing yet.
    quenvik::set_copyable_address(b.g(), "https://x/h@ck", true);
    b.right_click(bx, by);
    b.step();
    EXPECT_EQ(gl.hack, 1);
    EXPECT_EQ(bar->extra, 1);
    EXPECT_EQ(quenvik::read(b.g(), "extra", 0), 1);
    EXPECT_EQ(b.g().count<quenvik::obj_notification_commputer>(), 1);

    quenvik::set_copyable_address(b.g(), "https://y/h@ck");
    // Put back to 0, so that the 1 below must come from the second copy.
    gl.hack = 0;
    b.right_click(bx, by);
    b.step();
    EXPECT_EQ(gl.hack, 1);
    EXPECT_EQ(quenvik::read(b.g(), "extra", 0), 1) << "a copy without the mark keeps the saved mark";
    EXPECT_EQ(b.g().count<quenvik::obj_notification_commputer>(), 2) << "every copy tells the player";
    // Two copies, two sounds: the refused click on the home page was silent.
    EXPECT_EQ(b.h.audio.count("keyboard_click"), 2);

    // The same x but well below the bar. The address is still copyable, so only the position can
    // stop this click.
    b.right_click(quenvik::kAddressBarX + 200, 300);  // off the bar
    b.step();
    EXPECT_EQ(b.g().count<quenvik::obj_notification_commputer>(), 2);
}

// Touch systems use a different gesture: a single tap and the right button must both leave hack at
// 0, and only two quick taps copy.
TEST(BrowserAddressBar, ADoubleTapCopiesOnTouchSystems) {
    Browser b;
    b.home(1);
    b.g().input().set_touch(true);
    quenvik::set_copyable_address(b.g(), "https://x/h@ck");
    const double bx = quenvik::kAddressBarX + 200, by = quenvik::kAddressBarY;
    b.click(bx, by);
    EXPECT_EQ(b.gl().hack, 0) << "one tap is not a copy";
    b.right_click(bx, by);
    EXPECT_EQ(b.gl().hack, 0) << "nor is the right button on a touch system";
    // Keeps the single tap above from being paired with the double tap that follows.
    b.h.seconds(1);
    b.h.double_tap(bx, by);
    EXPECT_EQ(b.gl().hack, 1);
}

TEST(BrowserAddressBar, TheCopyMovesTheTutorialOn) {
    Browser b;
    b.home(1, [](engine::Game& g) { quenvik::globals(g).intro = 7.8; });
    quenvik::set_copyable_address(b.g(), "https://x/h@ck");
    b.right_click(quenvik::kAddressBarX + 200, quenvik::kAddressBarY);
    // Both values are plain literals and no sum is formed, so comparing them exactly holds.
    EXPECT_EQ(b.gl().intro, 7.85);
}

// ---------------------------------------------------------------- window buttons

TEST(BrowserButtons, MinimiseKeepsThePageAndTheDesktopTabReopensIt) {
    // Minimising stores the number of the current room in browse, and the desktop's tab leads back
    // to it. The bar and the button must vanish on the desktop and come back exactly once with the
    // page.
    Browser b;
    b.h.enter("Browsing_screen", [](engine::Game& g) { quenvik::globals(g).links = 1; });
    b.h.type(std::string(quenvik::story::kRazudideAddress));
    b.h.click(kGoX, kGoY);
    ASSERT_EQ(b.next_room(), "Razudide");
    b.h.click(quenvik::kMinimizeX, quenvik::kMinimizeY);
    // A much shorter limit than for a link: minimising does not go through the page delay.
    ASSERT_EQ(b.next_room(0.2), "computer_screen");
    EXPECT_EQ(b.gl().browse, quenvik::room_number("Razudide"));
    b.step();
    EXPECT_FALSE(b.g().exists<obj_links_top>()) << "the bar stays out of the desktop";
    EXPECT_FALSE(b.g().exists<quenvik::obj_minimize_icon>());
    ASSERT_EQ(b.g().count_named("obj_minimize_tab"), 1);
    engine::Entity* tab = b.g().find_named("obj_minimize_tab");
    b.h.click(tab->x, tab->y);
    ASSERT_EQ(b.next_room(0.2), "Razudide");
    ASSERT_NE(b.bar(), nullptr);
    // The bar shows the page's own address again, so it is set anew when the room returns.
    EXPECT_EQ(b.bar()->text, quenvik::story::kRazudideHomeAddress);
    EXPECT_EQ(b.g().count<quenvik::obj_minimize_icon>(), 1);
}

// "My Creation" starts the game over: the browser's bar and minimise button stay behind, and a
// click where minimise was does nothing on the boot and title screens.
TEST(BrowserButtons, TheirControlsLeaveWithTheBrowserThroughBootAndTitle) {
    Browser b;
    b.home(5);
    b.h.type(std::string(quenvik::kHomeSecretEntry));
    b.h.click(kGoX, kGoY);
    ASSERT_EQ(b.next_room(), "start_up_screen");
    // The boot room is already there, so its wait ends at once. The title comes by itself, which
    // is why the limit is as long as 30 s.
    for (const char* room : {"start_up_screen", "Title_Screen"}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(b.wait_for([&] { return b.g().room_name() == room; }, 30));
        b.h.click(quenvik::kMinimizeX, quenvik::kMinimizeY);
        EXPECT_FALSE(b.g().exists<obj_links_top>());
        EXPECT_FALSE(b.g().exists<quenvik::obj_minimize_icon>());
        EXPECT_NE(b.g().room_name(), "computer_screen");
    }
    // Runs on for a while, so that a change of room set off late by the click would still be
    // caught.
    b.step(30);
    EXPECT_EQ(b.g().room_name(), "Title_Screen");
}

// Closing sets browse to 22, except in the tool rooms, which leave the 24 given here. Only the VPN
// room also writes the VPN state, the job and the location to the save.
TEST(BrowserButtons, CloseForgetsTheBrowserPageButNotTheToolsAndSavesTheVpn) {
    struct Case {
        const char* room;
        bool keeps;
    };
    for (const Case& c : std::vector<Case>{{"Razudide", false}, {"Browsing_screen", false}, {"package_room", false},
                                           {"VPN_tool_room", true}, {"quenvik_room", true}}) {
        Browser b;
        b.h.enter(c.room);
        // After the room's own start-up, which may read these from the save.
        auto& gl = b.gl();
        gl.browse = 24;
        gl.links = 3;
        gl.vpn_on = 0;
        gl.location = "Norway";
        // The room's own close button where it has one.
        auto* x = b.g().find<quenvik::obj_x_butrton>();
        // Not every room here builds a close button at once, so one is created where none is
        // found.
        if (!x) x = &b.g().create<quenvik::obj_x_butrton>(quenvik::kCloseX, quenvik::kCloseY, 1);
        const int before = b.clicks();
        b.h.click(x->x, x->y);
        EXPECT_EQ(b.g().room_name(), "computer_screen") << c.room;
        EXPECT_EQ(b.gl().browse, c.keeps ? 24 : 22) << c.room;
        EXPECT_EQ(b.clicks(), before + 1);
        const bool vpn = std::string_view(c.room) == "VPN_tool_room";
        quenvik::SaveBatch s(b.g());
        EXPECT_EQ(s.exists("vpn"), vpn) << c.room;
        if (vpn) {
            // Each fallback differs from the expected value, 1 against 0 here and 0 against 3 for
            // the job, so a missing entry cannot pass for a saved one.
            EXPECT_EQ(s.read("vpn", 1), 0);
            EXPECT_EQ(s.read("links", 0), 3);
            EXPECT_EQ(s.read_string("location", ""), "Norway");
        }
    }
}

// Four tutorial stages move on when the browser is closed. The last pair, 7 to 7, stands for the
// other stages, which must stay as they are.
TEST(BrowserButtons, CloseMovesOneTutorialStage) {
    const std::vector<std::pair<double, double>> stages = {{6.9, 6.95}, {7.9, 7.92}, {12.1, 12.2}, {12.5, 12.6},
                                                           {7, 7}};
    for (auto [from, to] : stages) {
        Browser b;
        b.home(1, [from](engine::Game& g) { quenvik::globals(g).intro = from; });
        b.h.click(quenvik::kCloseX, quenvik::kCloseY);
        EXPECT_EQ(b.gl().intro, to) << from;
    }
}

TEST(BrowserButtons, BackReturnsHomeThenAlternatesBetweenTwoPages) {
    Browser b;
    b.home(1);
    b.h.click(kEntryX, kEntryY0);
    ASSERT_EQ(b.next_room(), "Razudide");
    b.h.click(quenvik::kBackX, quenvik::kBackY);
    EXPECT_EQ(b.clicks(), 2);
    ASSERT_EQ(b.next_room(), "Browsing_screen") << "back from the first page goes home";

    b.h.click(kEntryX, kEntryY0);
    ASSERT_EQ(b.next_room(), "Razudide");
    // Goes there directly, which gives the browser a second page to remember without filling in a
    // form.
    b.g().goto_room("Razudide_signup");
    b.step();
    const char* expect[] = {"Razudide", "Razudide_signup", "Razudide"};
    // Back swaps the current page with the one before it and keeps no longer history, so from the
    // signup page three presses give Razudide, signup, Razudide.
    for (const char* room : expect) {
        b.h.click(quenvik::kBackX, quenvik::kBackY);
        // Were this press counted separately, it would swap the pages once more and lead back to
        // the page just left.
        b.h.click(quenvik::kBackX, quenvik::kBackY);  // a second press waits with the first
        ASSERT_EQ(b.next_room(), room);
    }
}

// ---------------------------------------------------------------- not-available page

// A wrong address and a dead link both end on the page; it names itself in the bar and the
// player leaves it by back, to where they came from, or by close, to the desktop.
TEST(BrowserNotAvailable, ShowsItsAddressAndLeavesByBackAndByClose) {
    struct Case {
        const char* name;
        bool by_close;
        bool from_plan;  // by the plan page's dead link, else by a wrong address typed at home
    };
    for (const Case& c : std::vector<Case>{{"BackHome", false, false},
                                           {"CloseHome", true, false},
                                           {"BackToThePlans", false, true}}) {
        Browser b;
        if (c.from_plan) {
            b.home(1);
            b.g().goto_room("Razudide_choose_plan");
            b.step();
            // Jumps from the plan page straight to the missing one, so the plan page is the one
            // that back must return to.
            b.g().goto_room("not_available");  // where its basic plan leads
            b.step(2);
        } else {
            b.home(1);
            // The right address without its last letter, so it matches no page.
            b.h.type("www.razudide.co");
            b.h.click(kGoX, kGoY);
            ASSERT_EQ(b.next_room(), "not_available") << c.name;
            b.step();
        }
        ASSERT_NE(b.bar(), nullptr) << c.name;
        EXPECT_EQ(b.bar()->text, quenvik::kNotAvailableAddress) << c.name;
        // This page offers nothing to copy.
        EXPECT_EQ(b.bar()->copy, 0);
        EXPECT_TRUE(b.h.drew_text(quenvik::kNotAvailableAddress)) << c.name;
        if (c.by_close) {
            b.h.click(quenvik::kCloseX, quenvik::kCloseY);
            EXPECT_EQ(b.g().room_name(), "computer_screen") << c.name;
            EXPECT_EQ(b.gl().browse, 22) << "closing forgets the page";
        } else {
            b.h.click(quenvik::kBackX, quenvik::kBackY);
            // Back returns to the page the player came from, and is not a fixed way home.
            EXPECT_EQ(b.next_room(), c.from_plan ? "Razudide_choose_plan" : "Browsing_screen") << c.name;
        }
    }
}

}  // namespace
