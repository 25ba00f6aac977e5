// The fifth job's sites: the pizzeria with its first-visit scare and hidden developer page, the
// blog behind its hidden link, the code site's denied and granted pages with the clone address,
// and the job's road from the bookmark to the console's clone.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/crumblr.hpp"
#include "browser/dirada.hpp"
#include "browser/hedgies.hpp"
#include "desktop/console.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/exe_manifest.hpp"
#include "shell/fades.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

struct At {
    double x, y;
};
// Placed in this order: menu, not available, about us.
constexpr At kMenuButtons[3] = {{410, 160}, {592, 160}, {774, 160}};
constexpr At kDownload = {512, 672};
constexpr At kHiddenLink = {125, 600};
constexpr At kEnterArea = {850, 740};
// Placed in this order: more posts, and the two that only click.
constexpr At kBlogButtons[3] = {{860, 150}, {600, 150}, {730, 150}};
constexpr At kPostTiles[3] = {{160, 544}, {512, 544}, {864, 544}};
constexpr At kDiradaDownload = {814, 674};
constexpr At kBar = {kAddressBarX + 200, kAddressBarY};
constexpr At kHedgiesEntry = {kBookmarksX + 80, kBookmarksY + 65 + 14};

// The defaults, contacts 5 with scare 0, are the state in which the pizzeria plays its scare.
// Tests about its other pages pass scare = 1 to keep the scare out of their way.
struct State {
    double contacts = 5;
    double package = 0;
    std::string url;
    double scare = 0;
};

struct Sites : StoryScene {
    explicit Sites(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}

    // Enters a site room the way the browser does: with its bar and minimise button.
    void open(const char* room, const State& st = {}) {
        // The values go in through the setup callback, before the first room is entered, so the
        // site room opened afterwards finds them in place when it picks its page.
        h.enter("Browsing_screen", [&](engine::Game& g) {
            auto& gl = globals(g);
            gl.links = 5;
            gl.contacts = st.contacts;
            gl.package = st.package;
            save_string(g, st.url, "url");
            save(g, st.scare, kHedgiesScareKey);
        });
        g().goto_room(room);
        step();
    }
    // Steps until done() holds or the limit is used up. The limit is game time turned into frames
    // at the current speed: 2.1 s at 30 frames a second gives 63 + 1 = 64 steps.
    bool wait_for(const std::function<bool()>& done, double limit_s) {
        const int frames = static_cast<int>(limit_s * g().game_speed()) + 1;
        for (int i = 0; i < frames && !done(); ++i) step();
        // Asked once more because the loop can end on its frame limit without looking at what the
        // last step did.
        return done();
    }
    bool wait_room(std::string_view room, double limit_s) {
        return wait_for([&] { return g().room_name() == room; }, limit_s);
    }
    // The pointer rests on the spot for one frame before the press, so the entity under it can
    // notice it first. A bare click() leaves that frame out.
    void press_at(At a) {
        h.move(a.x, a.y);
        step();
        click(a.x, a.y);
    }
    // The result of find is used unchecked, so a bar must exist: open() gets one by way of
    // Browsing_screen, and a test that takes another road has to create it.
    obj_links_top& bar() { return *g().find<obj_links_top>(); }
    // The image index of the background doubles as the page number. A room with neither background
    // gives -1, so a wait for a page can't be met by accident on the code site.
    int page() {
        if (auto* p = g().find<obj_hedgies_background>()) return static_cast<int>(p->image_index);
        if (auto* p = g().find<obj_crumblr_background>()) return static_cast<int>(p->image_index);
        return -1;
    }
    // Counts from the start of the scene and is not reset by a room change. Where Enter or a
    // button has already clicked, tests compare with a count taken beforehand.
    int clicks() const { return h.audio.count("mouse_click"); }
    std::vector<std::string> desktop_documents() {
        std::vector<std::string> out;
        read_document_list(g(), kDesktopListKey, out);
        return out;
    }
    // The clone address the code page draws, or "".
    std::string drawn_clone() {
        for (const std::string& t : h.texts())
            if (t.starts_with(story::kCloneAddressPrefix)) return t;
        return "";
    }
};

// ---------------------------------------------------------------- pizzeria scare

TEST(HedgiesScare, PlaysOnceAtContactFive) {
    struct Case {
        double contacts, scare;
        bool plays;
    };
    // The scare wants contact 5 exactly: 4, 6 and even 5.5 leave it out, and so does a saved flag
    // of 1.
    for (const Case& c : std::vector<Case>{{5, 0, true}, {5, 1, false}, {4, 0, false}, {6, 0, false}, {5.5, 0, false}}) {
        Sites s;
        s.open("hedgies_pizzeria", {.contacts = c.contacts, .scare = c.scare});
        auto* page = s.g().find<obj_hedgies_background>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->glitch, c.plays ? 1 : 0) << c.contacts << " " << c.scare;
        EXPECT_EQ(s.h.audio.played("scream_sound"), c.plays);
        // 1.2 seconds outlast the scare. The flag, the achievement, the document and the
        // notification are checked after it because they belong to its end, not to its start.
        s.h.seconds(1.2);
        EXPECT_EQ(page->glitch, 0);
        // Without a scare the flag must keep the value that open() saved. The fallback of -1
        // matches neither 0 nor 1, so a missing key fails the check.
        EXPECT_EQ(read(s.g(), kHedgiesScareKey, -1), c.plays ? 1 : c.scare);
        EXPECT_EQ(s.h.platform.achievements().unlocked("MISSION_5_PACKAGE"), c.plays);
        EXPECT_EQ(s.desktop_documents().size(), c.plays ? 1u : 0u);
        EXPECT_EQ(s.g().count_named("obj_notification_commputer"), c.plays ? 1 : 0) << "file received";
    }
}

TEST(HedgiesScare, LeavesTheListingsImportLinesAndPlaysNoMoreAfterwards) {
    Sites s;
    s.open("hedgies_pizzeria");
    ASSERT_EQ(s.g().find<obj_hedgies_background>()->glitch, 1);
    s.h.seconds(1.2);
    const std::string doc = hedgies_scare_document();
    ASSERT_EQ(s.desktop_documents(), std::vector<std::string>{doc});
    EXPECT_EQ(read_string(s.g(), kDownloadKey, ""), doc);
    // In the document the last two imports share a line, while the activation listing gives each
    // its own. The two texts are therefore checked separately instead of one being searched for in
    // the other.
    EXPECT_TRUE(doc.ends_with("\nimport exe.core\nimport crux import node.pulse")) << doc;
    EXPECT_TRUE(std::string_view(kActivationListing).starts_with("import exe.core\nimport crux\nimport node.pulse\n"));
    EXPECT_LT(doc.find("scared"), doc.find("import")) << "the AI's note comes first";
    // The note speaks to the player, not to the job-5 contact.
    EXPECT_NE(doc.find("don't be scared, user."), std::string::npos) << doc;
    EXPECT_EQ(doc.find("afton"), std::string::npos) << doc;

    // Going to the blog and back builds a new pizzeria page, which has only the saved flag to tell
    // it that the scare is over. The sound count of 1 below is still the one from the first visit.
    s.g().goto_room("crumblr");
    s.step();
    s.g().goto_room("hedgies_pizzeria");
    s.step();
    EXPECT_EQ(s.g().find<obj_hedgies_background>()->glitch, 0);
    s.h.seconds(1.2);
    EXPECT_EQ(s.h.audio.count("scream_sound"), 1);
    EXPECT_EQ(s.desktop_documents().size(), 1u);
}

TEST(HedgiesScare, LeavingDuringItPutsItOffToTheNextVisit) {
    Sites s;
    s.open("hedgies_pizzeria");
    // Half a second is inside the scare, which is still running when the close button leads to the
    // desktop.
    s.h.seconds(0.5);
    s.click(kCloseX, kCloseY);
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    // This second would be enough for the rest of the scare, so it shows that nothing finishes it
    // from outside the room: the flag stays 0 and no document arrives.
    s.h.seconds(1);
    EXPECT_EQ(read(s.g(), kHedgiesScareKey, -1), 0);
    EXPECT_TRUE(s.desktop_documents().empty());
    s.g().goto_room("hedgies_pizzeria");
    s.step();
    EXPECT_EQ(s.g().find<obj_hedgies_background>()->glitch, 1);
    s.h.seconds(1.2);
    EXPECT_EQ(read(s.g(), kHedgiesScareKey, -1), 1);
}

// ---------------------------------------------------------------- pizzeria pages

TEST(HedgiesPages, MenuButtonsOpenTheirPagesAndStay) {
    struct Case {
        int button, page;
        const char* path;
    };
    for (const Case& c : std::vector<Case>{{0, obj_hedgies_background::kMenu, "/menu"},
                                           {1, obj_hedgies_background::kNotAvailable, "/not_available"},
                                           {2, obj_hedgies_background::kAboutUs, "/about_us"}}) {
        Sites s;
        s.open("hedgies_pizzeria", {.scare = 1});
        EXPECT_TRUE(s.bar().text.ends_with("/main"));
        EXPECT_TRUE(s.bar().text.starts_with("https//:www.")) << "the malformed scheme";
        s.press_at(kMenuButtons[c.button]);
        // The button is still waiting to act on the first press, so this one makes no sound and
        // the count stays at 1.
        s.click(kMenuButtons[c.button].x, kMenuButtons[c.button].y);
        EXPECT_EQ(s.clicks(), 1) << "the second press waits for the first";
        ASSERT_TRUE(s.wait_for([&] { return s.page() == c.page; }, 2.1)) << c.path;
        EXPECT_TRUE(s.bar().text.ends_with(c.path)) << s.bar().text;
        // Changing the page must neither remove the menu buttons nor place a second set over them.
        EXPECT_EQ(s.g().count<obj_hedgies_menu_button>(), 3);
        // Acting frees the button again.
        s.press_at(kMenuButtons[0]);
        EXPECT_EQ(s.clicks(), 2);
        // For the first case the page is already the menu, so this wait ends without a step and
        // the click count above is what proves the button works again.
        ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kMenu; }, 2.1));
    }
}

TEST(HedgiesPages, EnterOpensTheDeveloperPageFromAnyPage) {
    Sites s;
    s.open("hedgies_pizzeria", {.scare = 1});
    s.press_at(kMenuButtons[2]);
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kAboutUs; }, 2.1));
    // The menu button has clicked already, so the Enters are counted from here.
    const int before = s.clicks();
    s.h.key(SDLK_RETURN);
    s.h.key(SDLK_RETURN);
    EXPECT_EQ(s.clicks(), before + 2) << "every Enter clicks";
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kDeveloper; }, 3.1));
    EXPECT_TRUE(s.bar().text.ends_with("/developer"));
    // Both Enters clicked, but the second came during the first one's wait and must not build the
    // page twice. One download button and one hidden link are the sign of that.
    EXPECT_EQ(s.g().count<obj_hedgies_download>(), 1) << "one wait, one page";
    const auto links = s.g().all<obj_invisible_squar>();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_DOUBLE_EQ(links[0]->image_xscale, 1.65625);

    // Shown again over itself, the page adds another button and link.
    s.h.key(SDLK_RETURN);
    // The page number is kDeveloper before and after, so it can't tell when the second showing
    // happens. The number of download buttons going from 1 to 2 can.
    ASSERT_TRUE(s.wait_for([&] { return s.g().count<obj_hedgies_download>() == 2; }, 3.1));
    EXPECT_EQ(s.g().count<obj_invisible_squar>(), 2);

    s.press_at(kMenuButtons[0]);
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kMenu; }, 2.1));
    // One more frame before counting. Both sets of button and link, the doubled one included, must
    // be gone once another page is shown.
    s.step();
    EXPECT_EQ(s.g().count<obj_hedgies_download>(), 0);
    EXPECT_EQ(s.g().count<obj_invisible_squar>(), 0);
}

TEST(HedgiesPages, TheCornerAreaStandsForEnterUntilTheRoomEnds) {
    Sites s;
    s.open("hedgies_pizzeria", {.scare = 1});
    s.click(kEnterArea.x, kEnterArea.y);
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kDeveloper; }, 3.1));
    s.g().goto_room("crumblr");
    s.step();
    // The area works by way of a virtual key held by the input, which outlives the room. If it
    // stayed registered, a click in that corner would still act as Enter on other sites.
    EXPECT_EQ(s.g().input().virtual_key_count(), 0u);
}

TEST(HedgiesPages, DownloadGoesStraightToTheCodeSiteOnce) {
    Sites s;
    s.open("hedgies_pizzeria", {.scare = 1});
    s.h.key(SDLK_RETURN);
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kDeveloper; }, 3.1));
    // Taken after the Enter that opened the page, since that one clicked too.
    const int before = s.clicks();
    s.press_at(kDownload);
    s.click(kDownload.x, kDownload.y);
    EXPECT_EQ(s.clicks(), before + 1) << "a second click during the wait changes nothing";
    EXPECT_FALSE(s.g().exists<obj_fade_cutscene>());
    ASSERT_TRUE(s.wait_room("dirada", 2.1));
    // Staying as long again as the change was allowed to take shows that the ignored second click
    // has not left another room change behind.
    s.h.seconds(2.1);
    EXPECT_EQ(s.g().room_name(), "dirada");
    EXPECT_FALSE(s.g().exists<obj_fade_cutscene>()) << "no fade";
}

TEST(HedgiesPages, TheDevelopersHiddenLinkLeadsToTheBlog) {
    Sites s;
    s.open("hedgies_pizzeria", {.scare = 1});
    s.h.key(SDLK_RETURN);
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kDeveloper; }, 3.1));
    s.press_at(kHiddenLink);
    ASSERT_TRUE(s.wait_room("crumblr", 2.1));
    s.step();
    EXPECT_EQ(s.page(), obj_crumblr_background::kFirstPost);
}

// ---------------------------------------------------------------- blog

TEST(Crumblr, OnlyTheMorePostsButtonOpensAPage) {
    Sites s;
    s.open("crumblr");
    EXPECT_TRUE(s.bar().text.starts_with("https://"));
    EXPECT_TRUE(s.bar().text.ends_with("/post/049490"));
    const auto buttons = s.g().all<obj_crumblr_button>();
    ASSERT_EQ(buttons.size(), 3u);
    // The buttons come in the order of kBlogButtons, so image 2 is the one that opens more posts,
    // and images 0 and 1 are the two that only click.
    EXPECT_EQ(buttons[0]->image_index, 2);
    EXPECT_EQ(buttons[1]->image_index, 0);
    EXPECT_EQ(buttons[2]->image_index, 1);

    s.press_at(kBlogButtons[1]);
    s.press_at(kBlogButtons[2]);
    EXPECT_EQ(s.clicks(), 2);
    // The wait is as long as the limit given to the working button below, so a delayed page change
    // from either of these two would show up here.
    s.h.seconds(2.1);
    EXPECT_EQ(s.page(), obj_crumblr_background::kFirstPost);

    s.press_at(kBlogButtons[0]);
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_crumblr_background::kMorePosts; }, 2.1));
    EXPECT_TRUE(s.bar().text.ends_with("/more_post"));
    EXPECT_EQ(s.g().count<obj_crumblr_post>(), 3);
}

TEST(Crumblr, EveryTileOpensItsPost) {
    const char* paths[3] = {"/post/887878", "/post/887_o", "/post/9633_pe"};
    for (int tile = 0; tile < 3; ++tile) {
        Sites s;
        s.open("crumblr");
        s.press_at(kBlogButtons[0]);
        ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_crumblr_background::kMorePosts; }, 2.1));
        s.press_at(kPostTiles[tile]);
        // The posts follow the first page and the list in the numbering: tile 0 opens page 2, tile
        // 1 page 3 and tile 2 page 4.
        ASSERT_TRUE(s.wait_for([&] { return s.page() == tile + 2; }, 2.1));
        EXPECT_TRUE(s.bar().text.ends_with(paths[tile])) << s.bar().text;
        EXPECT_EQ(s.g().count<obj_crumblr_post>(), 0);
    }
}

// ---------------------------------------------------------------- code site

TEST(Dirada, AccessOnlyWithTheExtraPackage) {
    struct Case {
        double package;
        bool granted;
    };
    // Access hangs on 5.5, not on having reached 5 or on any half: 5 and 4.5 are both denied.
    for (const Case& c : std::vector<Case>{{0, false}, {5, false}, {4.5, false}, {5.5, true}}) {
        Sites s;
        s.open("dirada", {.package = c.package, .url = "w3-0p"});
        auto* page = s.g().find<obj_dirada>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->image_index, c.granted ? obj_dirada::kGranted : obj_dirada::kDenied) << c.package;
        EXPECT_EQ(s.bar().text, c.granted ? story::kDiradaProjectAddress : story::kDiradaProjectHackAddress);
        EXPECT_EQ(s.bar().copy, c.granted ? 0 : 1);
        EXPECT_EQ(s.g().count<obj_dirada_download>(), c.granted ? 1 : 0);
        s.step();
        EXPECT_EQ(s.drawn_clone(), c.granted ? clone_address("w3-0p") : "");
        // The same right click is made on both pages. Where copy is 1 it takes the address,
        // setting hack and saving "extra"; on the granted page copy is 0 and both stay 0.
        s.right_click(kBar.x, kBar.y);
        EXPECT_EQ(s.gl().hack, c.granted ? 0 : 1);
        EXPECT_EQ(read(s.g(), "extra", 0), c.granted ? 0 : 1);
    }
    EXPECT_NE(story::kDiradaProjectHackAddress.find("@hack"), std::string_view::npos);
}

TEST(Dirada, CloneAddressIsTheCodeSitesHostWithoutWww) {
    // The page's host, "https:" without slashes, then the project word and the suffix.
    const std::string_view page = story::kDiradaProjectAddress;
    const std::string host(page.substr(std::string_view("https://www.").size(),
                                       page.find('/', 12) - std::string_view("https://www.").size()));
    EXPECT_EQ(clone_address("983-X"), "https:" + host + "/z.o.d.u/983-X");
    // The player has to type the whole command, so the console's input limit must hold the command
    // word, the space and the address together.
    EXPECT_LE(("/jitClone " + clone_address("983-X")).size(), obj_console::kMaxInput);
}

TEST(Dirada, TheSuffixIsDrawnOncePerLaunch) {
    Sites s;
    s.open("dirada", {.package = 5.5});
    const std::string url = read_string(s.g(), "url", "");
    EXPECT_NE(std::find(kRepositorySuffixes.begin(), kRepositorySuffixes.end(), url), kRepositorySuffixes.end()) << url;
    EXPECT_EQ(s.g().find<obj_dirada>()->url, url);
    // A new draw could hit the same suffix by chance, so a single return visit would prove little.
    // Four of them make a redraw on entry much harder to miss.
    for (int visit = 0; visit < 4; ++visit) {
        s.g().goto_room("crumblr");
        s.step();
        s.g().goto_room("dirada");
        s.step(2);
        EXPECT_EQ(read_string(s.g(), "url", ""), url) << "kept within the launch";
        EXPECT_EQ(s.drawn_clone(), clone_address(url));
    }
}

TEST(Dirada, TheDownloadOnlyClicksAndLeavingEndsTheCopy) {
    Sites s;
    s.open("dirada", {.package = 5.5, .url = "eg-we"});
    s.press_at(kDiradaDownload);
    s.press_at(kDiradaDownload);
    // Unlike the pizzeria's buttons, this one doesn't wait after a press, so both presses click.
    EXPECT_EQ(s.clicks(), 2);
    s.h.seconds(2.1);
    EXPECT_EQ(s.g().room_name(), "dirada");

    // A second scene, this time on the denied page, because only there does the bar start with
    // copy at 1. The bar itself lives on into the next room, where both of its flags must be back
    // at 0.
    Sites d;
    d.open("dirada");
    ASSERT_EQ(d.bar().copy, 1);
    d.g().goto_room("crumblr");
    d.step();
    EXPECT_EQ(d.bar().copy, 0);
    EXPECT_EQ(d.bar().show_extra, 0);
}

// ---------------------------------------------------------------- the fifth job

struct ConsoleAt : Sites {
    using Sites::Sites;
    // Goes from a site to the console by way of the desktop. It returns nothing because the ASSERT
    // macros need a void function, and a failure ends this helper but not the test that called it.
    // Both callers save "console" as 1 beforehand.
    void to_console() {
        click(kCloseX, kCloseY);
        ASSERT_EQ(g().room_name(), "computer_screen");
        step();
        auto* shortcut = g().find<obj_console_shortcut>();
        ASSERT_NE(shortcut, nullptr);
        h.move(shortcut->x, shortcut->y);
        step();
        right_click(shortcut->x, shortcut->y);
        step();
        ASSERT_EQ(g().room_name(), "console");
    }
    // Needs the console room, since the console is looked up unchecked. key() runs a frame on the
    // press and one on the release, so the command has been handled when its result is read.
    std::string run(const std::string& line) {
        h.type(line);
        h.key(SDLK_RETURN);
        return g().find<obj_console>()->commandResult;
    }
};

TEST(Dirada, ACloneAddressFromAnEarlierLaunchFails) {
    ConsoleAt s;
    s.open("dirada", {.package = 5.5, .url = "old-1"});
    const std::string old = s.drawn_clone();
    // The start-up room plays the part of a new launch within the same scene, keeping the save
    // folder and with it whatever the room doesn't clear.
    s.g().goto_room("start_up_screen");
    s.step(2);
    EXPECT_EQ(read_string(s.g(), "url", "?"), "") << "a launch forgets the suffix";
    save(s.g(), 1, "console");
    // The globals are set after the start-up room has run, so that nothing it does to them can
    // decide which page the code site shows.
    s.gl().package = 5.5;
    s.gl().links = 5;
    s.gl().contacts = 5;
    // This road doesn't pass through Browsing_screen, so the bar that the code site and bar() rely
    // on is made by hand.
    s.g().create<obj_links_top>(kAddressBarX, kAddressBarY);
    s.g().goto_room("dirada");
    s.step(2);
    const std::string fresh = s.drawn_clone();
    ASSERT_NE(fresh, "");
    EXPECT_NE(fresh, old);
    s.to_console();
    EXPECT_EQ(s.run("/jitClone " + old), "Not a valid address, is your depository correct?");
    // A refused address must not use up the package, or the right address tried next would have
    // nothing to fetch. The accepted one then takes it from 5.5 to 5.
    EXPECT_EQ(s.gl().package, 5.5);
    EXPECT_EQ(s.run("/jitClone " + fresh), "Your depository is downloading...\nDownload Complete");
    EXPECT_EQ(s.gl().package, 5);
}

class Job5EndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(Job5EndToEnd, FromTheBookmarkToTheClonedRepository) {
    testing_support::HarnessOptions opts;
    opts.game_speed = GetParam();
    ConsoleAt s(opts);
    s.h.enter("Browsing_screen", [&](engine::Game& g) {
        // Set again here because start-up applies the rate from the settings, which would replace
        // the one given in the options. wait_for() reads the game's speed, so its limits stay the
        // same in seconds at both rates.
        g.set_game_speed(GetParam());
        auto& gl = globals(g);
        gl.contacts = gl.links = 5;
        gl.activate = 1;
        gl.package = 0;
        save(g, 1, "console");
    });
    s.press_at(kHedgiesEntry);
    ASSERT_TRUE(s.wait_room("hedgies_pizzeria", 2.2));
    // The scare has to run to its end before the page is left, or its document would not be on the
    // desktop yet.
    s.h.seconds(1.2);  // the scare
    EXPECT_EQ(s.desktop_documents().size(), 1u);

    s.h.key(SDLK_RETURN);
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kDeveloper; }, 3.1));
    s.press_at(kDownload);
    ASSERT_TRUE(s.wait_room("dirada", 2.1));
    s.step();
    EXPECT_EQ(s.drawn_clone(), "") << "denied";
    s.right_click(kBar.x, kBar.y);
    EXPECT_EQ(s.gl().hack, 1);
    EXPECT_EQ(read(s.g(), "extra", 0), 1);

    // The hack and the decrypt of the denied page give package 5.5.
    s.gl().package = 5.5;
    // Back leads to the pizzeria, where the developer page has to be opened by Enter once more.
    // The scare is already saved as played, so there is none to sit through this time.
    s.press_at({kBackX, kBackY});
    ASSERT_TRUE(s.wait_room("hedgies_pizzeria", 2.1));
    s.h.key(SDLK_RETURN);
    ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_hedgies_background::kDeveloper; }, 3.1));
    s.press_at(kDownload);
    ASSERT_TRUE(s.wait_room("dirada", 2.1));
    s.step();
    const std::string clone = s.drawn_clone();
    ASSERT_EQ(clone, clone_address(read_string(s.g(), "url", "")));

    s.to_console();
    EXPECT_EQ(s.run("/jitClone " + clone), "Your depository is downloading...\nDownload Complete");
    EXPECT_EQ(s.gl().package, 5);
    // The clone settles both counters at once: package drops from 5.5 to 5, and links moves up
    // from 5 to 5.5.
    EXPECT_EQ(s.gl().links, 5.5);
}

// The whole road is run at both rates, so a wait counted in frames instead of seconds would miss
// its limit or its moment in one of them.
INSTANTIATE_TEST_SUITE_P(FrameRates, Job5EndToEnd, ::testing::Values(30, 60));

}  // namespace
