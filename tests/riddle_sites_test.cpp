// The road to remote connect: Zodaza Zer's products, the riddle's answer and Giga's download;
// and Zodaza Zer's EXE-file document.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/riddle_sites.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

// kProductY is indexed by product: 0 is the row for remote connect, 1 the row for the exe file,
// the same numbers Case::product uses below.
constexpr double kProductX = 512, kProductY[] = {512, 576};
constexpr double kDownloadX = 340, kDownloadY = 359;
constexpr double kProductBackX = 96, kProductBackY = 704;
constexpr double kFieldX = 400, kFieldY = 425;
constexpr double kRiddleDownloadX = 702, kRiddleDownloadY = 425;
constexpr double kBoxX = 352, kBoxY = 500;
constexpr double kGigaDownloadX = 512, kGigaDownloadY = 590;

// Takes harness options so the end-to-end test can choose its game speed; the other tests use the
// defaults.
struct Road : SiteScene {
    explicit Road(testing_support::HarnessOptions opts = {}) : SiteScene(opts) {}
    // The call must name SiteScene, because this open hides the inherited one and an unqualified
    // call would recurse into itself.
    void open(const char* room, double links = 7) { SiteScene::open(room, links); }
    int page() { return zodaza_page(g()); }
};

TEST(ZodazaZer, ProductsOpenTheirPagesAndBackReturnsHome) {
    struct Case {
        int product;
        int page;
        const char* path;
    };
    for (const Case& c : std::vector<Case>{{0, kZodazaRemote, "product/download=true/remoconnect"},
                                           {1, kZodazaExe, "product/download_==true/exe_file"}}) {
        // A new scene for each product, so the click count at the end starts from zero.
        Road s;
        s.open("Sailor_bay");
        EXPECT_EQ(s.address(), std::string(kZodazaHost) + "home");
        s.press(kProductX, kProductY[c.product]);
        // The page is read only after 2.1 seconds, which gives the delayed page change time to
        // happen.
        s.wait(2.1);
        EXPECT_EQ(s.page(), c.page);
        EXPECT_EQ(s.address(), std::string(kZodazaHost) + c.path);
        EXPECT_EQ(s.g().count<obj_sailor_bay_text>(), 0);
        EXPECT_EQ(s.g().count<obj_sailor_bay_download>(), 1);
        EXPECT_EQ(s.g().count<obj_sailor_bay_back_icon>(), 1);
        s.press(kProductBackX, kProductBackY);
        s.wait(2.1);
        EXPECT_EQ(s.page(), kZodazaHome);
        // One more frame runs before the home page's objects are counted, while the page number is
        // read straight after the wait.
        s.step();
        EXPECT_EQ(s.g().count<obj_sailor_bay_text>(), 2);
        // Counts cannot be negative, so a sum of zero means both the download button and the back
        // icon are gone.
        EXPECT_EQ(s.g().count<obj_sailor_bay_download>() + s.g().count<obj_sailor_bay_back_icon>(), 0);
        // One click for the product and one for the back icon.
        EXPECT_EQ(s.sounds("mouse_click"), 2);
    }
}

TEST(ZodazaZer, RemoteConnectAlwaysLeadsToTheMirrorLinks) {
    // The default 7, none, a fraction and a number above 7: the download leads to the same room
    // whatever the count of links.
    for (double links : {7.0, 0.0, 3.5, 9.0}) {
        Road s;
        s.open("Sailor_bay", links);
        s.press(kProductX, kProductY[0]);
        s.wait(2.1);
        s.press(kDownloadX, kDownloadY);
        s.wait(2.1);
        EXPECT_EQ(s.g().room_name(), "mirror_links") << links;
    }
}

TEST(ZodazaZer, TheExeFileIsGivenOncePerSave) {
    Road s;
    s.open("Sailor_bay");
    s.press(kProductX, kProductY[1]);
    s.wait(2.1);
    s.press(kDownloadX, kDownloadY);
    s.wait(2.1);
    // Comparing the whole list checks both that the document arrived and that nothing else came
    // with it.
    EXPECT_EQ(s.desktop_documents(), std::vector<std::string>{zodaza_document()});
    EXPECT_EQ(read_string(s.g(), kDownloadKey, ""), zodaza_document());
    // This saved value has to outlast the room, since the later visit below depends on it to
    // withhold a second copy.
    EXPECT_EQ(read(s.g(), "zodaza zer", 0), 1);
    EXPECT_EQ(s.received.size(), 1u);
    // The download leaves the player on the product page, so the same button can be pressed again
    // without finding the product first.
    EXPECT_EQ(s.g().room_name(), "Sailor_bay");

    s.press(kDownloadX, kDownloadY);
    s.wait(2.1);
    s.g().goto_room("Sailor_bay");  // and a later visit
    s.step();
    // Entering the room anew starts at the home page, so the product has to be opened again before
    // its download button is there.
    s.press(kProductX, kProductY[1]);
    s.wait(2.1);
    s.press(kDownloadX, kDownloadY);
    s.wait(2.1);
    // Three downloads were pressed over two visits, and there is still one document and one toast.
    EXPECT_EQ(s.desktop_documents().size(), 1u);
    EXPECT_EQ(s.received.size(), 1u);
}

TEST(RiddleWebsite, OnlyTheExactAnswerOpensGiga) {
    // The near misses are built from the story's own answer, so they follow it if it changes; only
    // the one with a wrong digit is spelled out. That one ends in 3 where the answer ends in 4.
    const std::string answer(story::kRiddleAnswer);
    struct Case {
        const char* what;
        std::string typed;
        bool opens;
    };
    for (const Case& c : std::vector<Case>{{"the answer", answer, true},
                                           {"an extra digit", answer + "4", false},
                                           {"a trailing blank", answer + " ", false},
                                           {"a leading blank", " " + answer, false},
                                           {"one digit wrong", "5840796253", false},
                                           {"nothing", "", false}}) {
        // Text typed in one case would spoil the next, so each gets its own scene.
        Road s;
        s.open("riddle_website");
        s.press(kFieldX, kFieldY);
        s.h.type(c.typed);
        s.press(kRiddleDownloadX, kRiddleDownloadY);
        s.wait(2.1);
        EXPECT_EQ(s.g().room_name(), c.opens ? "giga_website" : "riddle_website") << c.what;
        if (!c.opens) {
            EXPECT_EQ(s.g().input().typed(), c.typed) << "the typed text stays: " << c.what;
        }
    }
}

TEST(RiddleWebsite, AWrongAnswerCanBeMendedAndTriedAgain) {
    Road s;
    s.open("riddle_website");
    EXPECT_EQ(s.address(), kRiddleAddress);
    // The field is not pressed first here, so the page has to take typing as soon as it opens. The
    // blank at the end makes the answer wrong by one character.
    s.h.type(std::string(story::kRiddleAnswer) + " ");
    s.press(kRiddleDownloadX, kRiddleDownloadY);
    s.wait(2.1);
    ASSERT_EQ(s.g().room_name(), "riddle_website");
    EXPECT_EQ(s.sounds("error_beep"), 0) << "no message for a wrong answer";
    // One backspace removes just the blank. This works only because the refused text was left in
    // the field.
    s.h.key(SDLK_BACKSPACE);
    s.press(kRiddleDownloadX, kRiddleDownloadY);
    s.wait(2.1);
    EXPECT_EQ(s.g().room_name(), "giga_website");
}

TEST(Giga, TheDownloadWantsTheBoxTicked) {
    Road s;
    s.open("giga_website");
    EXPECT_EQ(s.address(), kGigaAddress);
    // The box is still unticked, so the refusal has to come with the click itself; no time passes
    // before the beep is checked.
    s.press(kGigaDownloadX, kGigaDownloadY);
    EXPECT_EQ(s.sounds("error_beep"), 1) << "at once";
    // Longer than the longest download wait, so an unlock that was merely late would show up here.
    s.wait(5.5);
    EXPECT_EQ(read(s.g(), "remo connect", 0), 0);

    s.press(kBoxX, kBoxY);
    EXPECT_EQ(s.g().find<obj_giga_textbox>()->check, 1);
    s.press(kBoxX, kBoxY);
    EXPECT_EQ(s.g().find<obj_giga_textbox>()->check, 0);
    // The third press leaves the box ticked, after 0 to 1, 1 to 0 and 0 to 1 again.
    s.press(kBoxX, kBoxY);
    s.press(kGigaDownloadX, kGigaDownloadY);
    s.wait(1.9);
    EXPECT_EQ(read(s.g(), "remo connect", 0), 0) << "the wait is at least two seconds";
    // With the 1.9 seconds before it this makes 5.1, enough for the longest wait.
    s.wait(3.2);
    EXPECT_EQ(read(s.g(), "remo connect", 0), 1);
    EXPECT_EQ(s.received.size(), 1u);
    EXPECT_EQ(s.sounds("error_beep"), 1);
    // The refused download, three presses on the box and the accepted download: a refused press
    // clicks too.
    EXPECT_EQ(s.sounds("mouse_click"), 5);

    // Unlocked already: the next download ends in a beep and no new toast.
    s.press(kGigaDownloadX, kGigaDownloadY);
    s.wait(5.1);
    EXPECT_EQ(s.sounds("error_beep"), 2);
    EXPECT_EQ(s.received.size(), 1u);
}

TEST(Giga, ASecondClickRestartsTheWait) {
    Road s;
    s.open("giga_website");
    s.press(kBoxX, kBoxY);
    // Clicking faster than the shortest wait, for longer than the longest one: still nothing.
    for (int i = 0; i < 4; ++i) {
        // Four rounds of 1.8 seconds make 7.2, past the longest wait. Had the first click's wait
        // kept running, the unlock would have come inside this loop.
        s.press(kGigaDownloadX, kGigaDownloadY);
        s.wait(1.8);
        ASSERT_EQ(read(s.g(), "remo connect", 0), 0) << i;
    }
    s.wait(5.1);
    EXPECT_EQ(read(s.g(), "remo connect", 0), 1);
    EXPECT_EQ(s.received.size(), 1u) << "one unlock";
    // A wait left over from an earlier click would end after the unlock and beep, as a download
    // does once remote connect is unlocked.
    EXPECT_EQ(s.sounds("error_beep"), 0);
}

// From the desk to the remote-connect shortcut, as a player goes: the browser's Zodaza Zer
// bookmark, the remote-connect product, the mirror links (whose first link opens the riddle), the
// riddle answered wrong and then right, and Giga.
class RiddleEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(RiddleEndToEnd, FromTheBookmarkToTheRemoteConnectShortcut) {
    testing_support::HarnessOptions opts;
    // The speed goes in through the options before the scene is built. The waits below are in
    // seconds, so the same script serves both speeds.
    opts.game_speed = GetParam();
    Road s(opts);
    s.desk({.contacts = 7}, [](engine::Game& g) {
        globals(g).links = 7;
        globals(g).activate = 1;
    });
    s.right_click(420, 350);  // the monitor
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    s.step();
    // Checked before the journey, so that finding the shortcut at the end proves the download put
    // it there.
    EXPECT_FALSE(s.g().exists<obj_remoconnect_shortcut>());
    // The pointer rests on the browser icon for a frame before the right click.
    s.h.move(kShortcutColumnX, kBrowserY);
    s.step();
    s.right_click(kShortcutColumnX, kBrowserY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "Browsing_screen");
    s.press(kBookmarksX + 90, kBookmarksY + 125 + 14);  // Zodaza Zer
    s.wait(2.2);
    ASSERT_EQ(s.g().room_name(), "Sailor_bay");
    s.press(kProductX, kProductY[0]);
    s.wait(2.1);
    s.press(kDownloadX, kDownloadY);
    s.wait(2.1);
    ASSERT_EQ(s.g().room_name(), "mirror_links");
    // The test changes rooms directly here instead of clicking a mirror link, then runs a frame so
    // the riddle page is up before it is pressed.
    s.g().goto_room("riddle_website");
    s.step();

    s.press(kFieldX, kFieldY);
    // The last two digits are swapped. Two backspaces leave 58407962, and typing 54 makes
    // 5840796254, the right answer.
    s.h.type("5840796245");
    s.press(kRiddleDownloadX, kRiddleDownloadY);
    s.wait(2.1);
    ASSERT_EQ(s.g().room_name(), "riddle_website");
    s.h.key(SDLK_BACKSPACE);
    s.h.key(SDLK_BACKSPACE);
    s.h.type("54");
    s.press(kRiddleDownloadX, kRiddleDownloadY);
    s.wait(2.1);
    ASSERT_EQ(s.g().room_name(), "giga_website");

    s.press(kBoxX, kBoxY);
    s.press(kGigaDownloadX, kGigaDownloadY);
    s.wait(5.1);
    EXPECT_EQ(s.received.size(), 1u);
    s.press(kCloseX, kCloseY);
    // The shortcut is looked for only after the desktop has had two frames to set itself up.
    s.step(2);
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    EXPECT_TRUE(s.g().exists<obj_remoconnect_shortcut>());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RiddleEndToEnd, ::testing::Values(30, 60));

}  // namespace
