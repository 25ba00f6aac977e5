// File Zippy and Media Ice: the host's pages and buttons, its sign-in that always fails, the
// hidden way into Media Ice, the scare and its one document.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/file_zippy.hpp"
#include "browser/riddle_sites.hpp"
#include "browser/vevuro.hpp"
#include "desktop/documents.hpp"
#include "desktop/exe_manifest.hpp"
#include "engine/list_text.hpp"
#include "shell/fades.hpp"
#include "story/level_check.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

// Where the player clicks.
constexpr double kSignInX = 960, kSignInY = 197;
constexpr double kTileY = 263;
// Indexed from the left: tile 0 opens the upload page, tile 1 the FAQ, tiles 2 and 3 the same
// not-available page.
constexpr double kTileX[] = {124, 367, 652, 911};
constexpr double kGoBackX = 80, kGoBackY = 210;
constexpr double kBoxX = 397, kBoxY = 575;
constexpr double kRobotX = 512, kRobotY = 690;
constexpr double kBrowseX = 515, kBrowseY = 430;
// At x = 720 the click lands 62 px into the square, whose right edge is at 658 + 106 = 764.
constexpr double kMediaIceLinkX = 720, kMediaIceLinkY = 580;  // the square reaches 106 px right of 658
constexpr double kDownloadX = 512, kDownloadY = 560;

// Hides the base open() so that a test names just the room; the second argument is fixed at 1.
// page() asks the game afresh on each call, so it follows a page turn without the test storing
// anything.
struct Zippy : SiteScene {
    explicit Zippy(testing_support::HarnessOptions opts = {}) : SiteScene(opts) {}
    void open(const char* room) { SiteScene::open(room, 1); }
    int page() { return zippy_page(g()); }
};

// Each row starts a new scene, so no page or pending delay carries over from the row before. The
// objects looked for tell the pages apart: the box and the robot button mean sign-in, the browse
// icon upload, the invisible square the FAQ, and none of these the not-available page.
TEST(FileZippy, HomeButtonsOpenTheirPages) {
    struct Case {
        double x, y;
        int page;
        const char* path;
    };
    for (const Case& c : std::vector<Case>{{kSignInX, kSignInY, kZippySignIn, "/signin"},
                                           {kTileX[0], kTileY, kZippyUpload, "/upload_file"},
                                           {kTileX[1], kTileY, kZippyFaq, "/faq"},
                                           {kTileX[2], kTileY, kZippyNotAvailable, "/not_available"},
                                           {kTileX[3], kTileY, kZippyNotAvailable, "/not_available"}}) {
        Zippy s;
        s.open("file_zippy");
        EXPECT_EQ(s.address(), kFileZippyAddress);
        s.press(c.x, c.y);
        EXPECT_EQ(s.sounds("mouse_click"), 1);
        // The page turns some time after the click. The sound is therefore checked before this
        // wait and the page after it; 2.1 s is long enough for the longest delay.
        s.wait(2.1);
        EXPECT_EQ(s.page(), c.page) << c.path;
        EXPECT_EQ(s.address(), std::string(kFileZippyAddress) + c.path);
        EXPECT_EQ(s.g().room_name(), "file_zippy") << "pages turn inside the room";
        // One more frame before the objects are counted, since they are expected to match the new
        // page a step after its number has changed.
        s.step();
        EXPECT_FALSE(s.g().exists<obj_home_zippy_icon>()) << c.path;
        EXPECT_FALSE(s.g().exists<obj_signin_zippy>()) << c.path;
        EXPECT_EQ(s.g().count<obj_goback_zippy>(), 1) << c.path;
        EXPECT_EQ(s.g().exists<obj_checkbox_zippy>(), c.page == kZippySignIn) << c.path;
        EXPECT_EQ(s.g().exists<obj_not_robot_file_zippy>(), c.page == kZippySignIn) << c.path;
        EXPECT_EQ(s.g().exists<obj_browse_file_zippy_icon>(), c.page == kZippyUpload) << c.path;
        EXPECT_EQ(s.g().exists<obj_invisible_squar>(), c.page == kZippyFaq) << c.path;
    }
}

// Eight clicks 0.4 s apart span 3.2 s, more than the 2.1 s that is enough for a single click. If a
// click left the running delay alone, the first one would turn the page inside the loop.
TEST(FileZippy, EveryClickArmsTheDelayAfresh) {
    Zippy s;
    s.open("file_zippy");
    // Clicking faster than the shortest delay, for longer than the longest one, holds the page.
    for (int i = 0; i < 8; ++i) {
        s.press(kTileX[1], kTileY);
        s.wait(0.4);
        // Stops at the first failure, because on another page the remaining presses would no
        // longer hit the FAQ tile.
        ASSERT_EQ(s.page(), kZippyHome) << "click " << i;
    }
    EXPECT_EQ(s.sounds("mouse_click"), 8);
    // With no further click to restart it, the delay armed by the eighth click runs out here.
    s.wait(2.1);
    EXPECT_EQ(s.page(), kZippyFaq);
}

TEST(FileZippy, EveryEntryPostsTheAchievement) {
    Zippy s(touch_options());
    // Signing in comes before the room is entered, so that the first entry is counted along with
    // the second.
    s.h.platform.achievements().sign_in();
    s.open("file_zippy");
    s.press(kTileX[1], kTileY);
    s.wait(2.1);
    s.press(kGoBackX, kGoBackY);
    s.wait(2.1);
    EXPECT_EQ(s.page(), kZippyHome);
    // One unlock comes from open() and one from the return to the home page. The turn to the FAQ
    // adds none, as it stays inside the room.
    EXPECT_EQ(s.unlocks("HIDDEN_WEBSITE_FILE_ZIPPY"), 2) << "the go-back's reload counts as an entry";

    // The default options, without a sign-in, must record the achievement as well.
    Zippy desk;
    desk.open("file_zippy");
    EXPECT_TRUE(desk.h.platform.achievements().unlocked("HIDDEN_WEBSITE_FILE_ZIPPY"));
}

TEST(FileZippy, TheRobotCheckNeedsTheBoxAndAlwaysFails) {
    Zippy s;
    s.open("file_zippy");
    s.press(kSignInX, kSignInY);
    s.wait(2.1);
    ASSERT_EQ(s.page(), kZippySignIn);
    // These two pointers are good while the sign-in page stands. After the go-back below, the
    // objects are looked up again instead of reusing them.
    auto* robot = s.g().find<obj_not_robot_file_zippy>();
    auto* box = s.g().find<obj_checkbox_zippy>();
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(box, nullptr);
    // Opening the page has already made a click sound, so the later counts are relative to this
    // one.
    const int clicks = s.sounds("mouse_click");

    s.press(kRobotX, kRobotY);
    s.wait(2.1);
    EXPECT_EQ(s.sounds("mouse_click"), clicks) << "a clear box: the button does nothing";
    EXPECT_EQ(robot->click, 0);
    EXPECT_EQ(robot->image_index, 0);

    s.press(kBoxX, kBoxY);
    EXPECT_EQ(box->click, 1);
    s.press(kRobotX, kRobotY);
    s.press(kRobotX, kRobotY);
    // The box and the first press on the robot button make one sound each; the second press on the
    // button is silent.
    EXPECT_EQ(s.sounds("mouse_click"), clicks + 2) << "used at the first click";
    EXPECT_EQ(robot->click, 1);
    EXPECT_EQ(robot->image_index, 0) << "the check fails only after the delay";
    s.wait(2.1);
    EXPECT_EQ(robot->image_index, 1);
    EXPECT_EQ(s.sounds("error_beep"), 1);

    // Used: neither another click nor ticking the box again brings it back.
    s.press(kBoxX, kBoxY);
    // Two presses leave the box ticked, so the silence of the robot button below comes from its
    // being used and not from a clear box. The presses themselves sound, which takes the total
    // from clicks + 2 to clicks + 4.
    s.press(kBoxX, kBoxY);
    EXPECT_EQ(box->click, 1);
    s.press(kRobotX, kRobotY);
    s.wait(2.1);
    EXPECT_EQ(s.sounds("error_beep"), 1);
    EXPECT_EQ(s.sounds("mouse_click"), clicks + 4);
    EXPECT_EQ(s.g().room_name(), "file_zippy");

    // Going back rebuilds the room: the sign-in page starts clear again.
    s.press(kGoBackX, kGoBackY);
    s.wait(2.1);
    EXPECT_EQ(s.page(), kZippyHome);
    s.press(kSignInX, kSignInY);
    s.wait(2.1);
    ASSERT_NE(s.g().find<obj_not_robot_file_zippy>(), nullptr);
    EXPECT_EQ(s.g().find<obj_not_robot_file_zippy>()->image_index, 0);
    EXPECT_EQ(s.g().find<obj_checkbox_zippy>()->click, 0);
}

TEST(FileZippy, TheBrowseButtonDoesNothing) {
    Zippy s;
    s.open("file_zippy");
    s.press(kTileX[0], kTileY);
    s.wait(2.1);
    ASSERT_EQ(s.page(), kZippyUpload);
    const int clicks = s.sounds("mouse_click");
    s.press(kBrowseX, kBrowseY);
    // Longer than the 2.1 s a page turn may take, so an effect that came late would show up too.
    s.wait(2.5);
    EXPECT_EQ(s.sounds("mouse_click"), clicks);
    EXPECT_EQ(s.page(), kZippyUpload);
    EXPECT_EQ(s.g().room_name(), "file_zippy");
    EXPECT_TRUE(s.desktop_documents().empty());
}

// Media Ice entered straight, as its hidden link does.
TEST(MediaIce, TheScareArmsTheOneDownload) {
    // The visit has two phases, and the same button behaves differently in each: while glitch is 1
    // a press just makes its sound, and once the scare has ended a press delivers the document.
    Zippy s;
    s.open("media_ice");
    auto* bg = s.g().find<obj_mediaice_background>();
    auto* dl = s.g().find<obj_media_ice_download>();
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(dl, nullptr);
    EXPECT_EQ(s.address(), kMediaIceAddress);
    EXPECT_EQ(bg->glitch, 1);
    EXPECT_EQ(s.sounds("scream_sound"), 1);

    // During the scare the button only clicks.
    s.press(kDownloadX, kDownloadY);
    EXPECT_EQ(s.sounds("mouse_click"), 1);
    s.wait(1.2);
    EXPECT_EQ(bg->glitch, 0);
    // Despite its name the flag is 1 before anything has been downloaded: the end of the scare
    // sets it, and the list of documents is still empty two lines below.
    EXPECT_EQ(dl->is_downloaded, 1);
    // The scare is saved once it has run its course, which is what later visits go by.
    EXPECT_EQ(read(s.g(), "media scare", 0), 1);
    EXPECT_TRUE(s.desktop_documents().empty());

    s.press(kDownloadX, kDownloadY);
    s.wait(1.1);
    // The second press after the scare still clicks, making three sounds with the one during the
    // scare, but it delivers nothing: one document and one received entry remain.
    s.press(kDownloadX, kDownloadY);
    s.wait(1.1);
    EXPECT_EQ(s.desktop_documents(), std::vector<std::string>{media_ice_document()});
    EXPECT_EQ(read_string(s.g(), kDownloadKey, ""), media_ice_document());
    EXPECT_EQ(s.received.size(), 1u);
    EXPECT_EQ(s.sounds("mouse_click"), 3);
}

TEST(MediaIce, LaterVisitsDependOnHowTheFirstEnded) {
    struct Case {
        const char* how;
        double stay_s;
        int scares_again;
    };
    // Leaving at 0.5 s cuts the scare short, so the next visit repeats it and arms the button: two
    // screams, one document. Leaving at 2 s lets it finish, so the next visit is quiet and its
    // button gives nothing: one scream, no document. That is why scares_again also serves as the
    // expected number of documents.
    for (const Case& c : std::vector<Case>{{"left during the scare", 0.5, 1}, {"left after it, no download", 2, 0}}) {
        Zippy s;
        s.open("media_ice");
        s.wait(c.stay_s);
        // Going through another room makes the return a real entry, with a newly built background
        // and button.
        s.g().goto_room("file_zippy");
        s.step();
        s.g().goto_room("media_ice");
        s.step();
        EXPECT_EQ(s.sounds("scream_sound"), 1 + c.scares_again) << c.how;
        EXPECT_EQ(s.g().find<obj_mediaice_background>()->glitch, c.scares_again) << c.how;
        s.wait(1.2);
        s.press(kDownloadX, kDownloadY);
        s.wait(1.5);
        EXPECT_EQ(s.desktop_documents().size(), static_cast<size_t>(c.scares_again)) << c.how;
        // Both rows end at 1: the first through the repeated scare, the second through the
        // original one.
        EXPECT_EQ(read(s.g(), "media scare", 0), 1) << c.how;
    }
}

// The documents of the hidden sites are pieces of the EXE listing: their code must read as the
// listing reads, except for the one line each piece changes.
TEST(HiddenSiteDocuments, PiecesAgreeWithTheActivationListing) {
    // Splits at line feeds and keeps empty lines, so "a\n" gives "a" and "". The loop condition
    // allows at == size for the sake of that last empty piece, and a text without any line feed
    // comes back as one line.
    const auto lines_of = [](std::string_view text) {
        std::vector<std::string> out;
        std::string t(text);
        size_t at = 0;
        while (at <= t.size()) {
            const size_t nl = t.find('\n', at);
            out.push_back(t.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
            if (nl == std::string::npos) break;
            at = nl + 1;
        }
        return out;
    };
    const std::vector<std::string> listing = lines_of(kActivationListing);
    // Whole lines are compared, indentation and tabs included, so a tab in place of a space is
    // enough to make a line count as not listed.
    const auto in_listing = [&](const std::string& line) {
        return std::find(listing.begin(), listing.end(), line) != listing.end();
    };
    struct Case {
        const char* site;
        std::string doc;
        std::vector<std::string> code;       // listing lines the piece must carry, in order
        std::vector<std::string> not_listed;  // its own lines, the header and the changed one
    };
    const std::vector<Case> cases = {
        {"media ice", media_ice_document(),
         {"  int crux;", "  float node;", "  bool alive;", "", "  main() {", "    alive = true;", "    node = 0.25;"},
         {"ERROR 0x3E7: SERVICE PACKAGE INCOMPLETE", "    run(ERR_PACKAGE_NOT_FOUND: argument lost in transfer);"}},
        {"creepy site", creepy_document(),
         {"import exe.core"},
         {"THIS IS THE CODE TO ACTIVATE THE EXE", "import\tcrux", "ERROR: NO MORE INFORMATION AVAILABLE"}},
        {"zodaza zer", zodaza_document(),
         {"  pulse() {", "    node += 0.1;", "    if (node >= 1) {", "      node = 0;", "    }", "    crux = crux + 1;",
          "  }"},
         {"This is a piece of the EXE file document", "    if (node < 0 || node > 1) override(crux);"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> doc = lines_of(c.doc);
        // The carried lines stand in the listing's order.
        auto at = doc.begin();
        // Each search starts just after the previous match. Other lines may stand in between, but
        // a carried line out of order is not found.
        for (const std::string& line : c.code) {
            at = std::find(at, doc.end(), line);
            // Must stop the test here, since moving the iterator past doc.end() would be
            // undefined.
            ASSERT_NE(at, doc.end()) << c.site << ": " << line;
            ++at;
        }
        for (const std::string& line : c.not_listed) {
            EXPECT_NE(std::find(doc.begin(), doc.end(), line), doc.end()) << c.site << ": " << line;
            EXPECT_FALSE(in_listing(line)) << c.site << ": " << line;
        }
        EXPECT_NE(c.doc, kActivationListing) << c.site;
    }
    EXPECT_EQ(media_ice_document().find("run(crux)"), std::string::npos) << "the run call lost its argument";
    // The lines must also be direct neighbours, with the tabbed import between the two plain ones;
    // the search above would accept gaps.
    EXPECT_NE(creepy_document().find("import exe.core\nimport\tcrux\nimport node.pulse"), std::string::npos);
}

// The way a player finds both sites: the Razudide plan page's hidden link, the FAQ's hidden word.
class FileZippyEndToEnd : public ::testing::TestWithParam<int> {};

// Walks through the rooms by clicks alone after the first one, so each hidden link has to work for
// the next step to be reached. The room and page checks are ASSERTs because later coordinates mean
// nothing in the wrong place.
TEST_P(FileZippyEndToEnd, FromThePlanPageToTheMediaIceDocument) {
    testing_support::HarnessOptions opts;
    opts.game_speed = GetParam();
    Zippy s(opts);
    s.open("Razudide_choose_plan");
    s.press(968, 740);  // the footer's copyright mark
    s.wait(2.1);
    ASSERT_EQ(s.g().room_name(), "file_zippy");
    EXPECT_EQ(s.address(), kFileZippyAddress);
    s.press(kTileX[1], kTileY);
    s.wait(2.1);
    ASSERT_EQ(s.page(), kZippyFaq);
    s.press(kMediaIceLinkX, kMediaIceLinkY);
    s.wait(2.1);
    ASSERT_EQ(s.g().room_name(), "media_ice");
    EXPECT_EQ(s.sounds("scream_sound"), 1);
    // Waits out the scare first; a press during it would give no document.
    s.wait(1.2);
    s.press(kDownloadX, kDownloadY);
    s.wait(1.5);
    EXPECT_EQ(s.desktop_documents(), std::vector<std::string>{media_ice_document()});
    EXPECT_EQ(s.received.size(), 1u);
    s.press(kDownloadX, kDownloadY);
    s.wait(1.5);
    EXPECT_EQ(s.desktop_documents().size(), 1u) << "a second click gives nothing";
}

// The waits are in seconds, so the delays have to last equally long at both speeds: 2.1 s is 63
// frames at 30 and 126 at 60.
INSTANTIATE_TEST_SUITE_P(FrameRates, FileZippyEndToEnd, ::testing::Values(30, 60));

}  // namespace
