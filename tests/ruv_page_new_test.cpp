// The agency's new page: its pages and buttons, and job 7's certificate, got by uploading the
// agent record through the file picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/ruv_page_new.hpp"
#include "browser/ruv_site.hpp"
#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "desktop/notification.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

// The height of the buttons on the welcome page and also of those on the about page; only the x
// values differ.
constexpr double kWelcomeY = 448;
constexpr double kWelcomeX[] = {160, 512, 864};
constexpr double kAboutX[] = {256, 800};
constexpr double kBackIconX = 115, kBackIconY = 145;
constexpr double kUploadX = 138 + 100, kUploadY = 424;
constexpr double kDownloadX = 512, kDownloadY = 640;
// The RUV entry in the browser's list of bookmarks, placed relative to the top of that list.
constexpr double kRuvEntryY = kBookmarksY + 14 + 155;

using Docs = std::vector<std::string>;

// Drives the page through real clicks. The helpers build on each other: open comes first,
// to_certificate_page starts from the welcome page, and pick needs the certificate page.
struct NewPage : StoryScene {
    // Clicks and lets the longest page delay pass.
    void press(double x, double y) {
        click(x, y);
        h.seconds(2.1);
    }

    // Through the browser's RUV bookmark, live while job 7 runs; `folder` is the HardDisk folder.
    void open(const Docs& folder = {}) {
        // The counts and the folder are written in the callback while the browser room is being
        // entered, so they belong to this visit and not to a default save.
        h.enter("Browsing_screen", [&](engine::Game& g) {
            globals(g).contacts = 7;
            globals(g).links = 7;
            write_document_list(g, kDiskFolderKey, folder);
        });
        h.click(100, kRuvEntryY);
        wait_for([&] { return g().room_name() == "ruv_page_new"; }, 3);
        // A failed ASSERT in a helper leaves only that helper; the test that called it carries on.
        ASSERT_EQ(g().room_name(), "ruv_page_new");
    }
    double page() { return g().find<obj_ruv_webpage_background>()->image_index; }
    std::string address() { return g().find<obj_links_top>()->text; }
    // The third welcome button opens the about page with links, whose second button opens the
    // certificate page.
    void to_certificate_page() {
        press(kWelcomeX[2], kWelcomeY);
        press(kAboutX[1], kWelcomeY);
        ASSERT_EQ(page(), obj_ruv_webpage_background::kServerCertificate);
    }
    // The picker as the player works it: open, HardDisk, right-click the document, Select, the bar.
    void pick(size_t n) {
        click(kUploadX, kUploadY);
        auto* disk = g().find<obj_harddisk_icon>();
        ASSERT_NE(disk, nullptr) << "the upload field opens the file finder";
        click(disk->x, disk->y);
        auto docs = g().all<obj_file_shortcut>();
        // Guards the index below: a folder with one document allows only n = 0.
        ASSERT_GT(docs.size(), n);
        right_click(docs[n]->x, docs[n]->y);
        for (auto* option : g().all<obj_rightclick_options_icon>())
            if (option->text == "Select") {
                click(option->x, option->y);
                // Leaves the loop at once, so pointers gathered before the click are not used
                // after it.
                break;
            }
        auto* bar = g().find<obj_file_select_ext>();
        // The bar is missing if no Select option was found above, so that failure is reported
        // here.
        ASSERT_NE(bar, nullptr);
        click(bar->x + 100, bar->y);
    }
    // Reads the saved list anew on each call, so a test sees the latest download; it comes back
    // empty if nothing was received.
    Docs desktop_list() {
        Docs d;
        read_document_list(g(), kDesktopListKey, d);
        return d;
    }
    // Counts the toasts that exist at this moment and show the given kind, not those that came and
    // went earlier.
    int toasts_of(int kind) {
        int n = 0;
        for (auto* t : g().all<obj_notification_commputer>())
            if (t->image_index == kind) ++n;
        return n;
    }
};

TEST(RuvNewPage, WelcomeButtonsOpenTheirPagesAndBackReturns) {
    struct Case {
        int button;
        int page;
        const char* address;
        int about_buttons;
    };
    const Case cases[] = {
        {0, obj_ruv_webpage_background::kHome, "https//www.ruv.gov/home", 0},
        {1, obj_ruv_webpage_background::kAbout, "https//www.ruv.gov/about", 0},
        {2, obj_ruv_webpage_background::kAboutWithLinks, "https//www.ruv.gov/about", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button gets its own scene, so it is pressed from a freshly opened welcome page.
        NewPage s;
        s.open();
        EXPECT_EQ(s.address(), "https//www.ruv.gov/welcome/guest_/0394932");
        EXPECT_FALSE(s.g().exists<obj_ruv_back_icon>()) << "no back button on the welcome page";
        EXPECT_EQ(s.g().count<obj_ruv_home_icon>(), 3);
        s.press(kWelcomeX[c.button], kWelcomeY);
        EXPECT_EQ(s.page(), c.page);
        EXPECT_EQ(s.address(), c.address);
        EXPECT_EQ(s.g().count<obj_ruv_home_icon>(), 0);
        EXPECT_EQ(s.g().count<obj_ruv_about_icon>(), c.about_buttons);
        EXPECT_EQ(s.g().find<obj_links_top>()->copy, 0);
        s.press(kBackIconX, kBackIconY);
        EXPECT_EQ(s.page(), obj_ruv_webpage_background::kWelcome);
        EXPECT_EQ(s.g().count<obj_ruv_home_icon>(), 3);
    }
}

TEST(RuvNewPage, EveryClickRestartsTheDelayAndTheButtonActsOnce) {
    NewPage s;
    s.open();
    // Opening the page already clicked a bookmark, so clicks are counted from here.
    const int before = s.h.audio.count("mouse_click");
    s.click(kWelcomeX[0], kWelcomeY);
    auto* home = s.g().all<obj_ruv_home_icon>().front();
    // Click again a few frames before the first delay would end.
    const int left = static_cast<int>(home->timer(0));
    // Keeps left - 4 at three frames or more, so there is a real wait before the second click.
    ASSERT_GT(left, 6);
    s.step(left - 4);
    s.click(kWelcomeX[0], kWelcomeY);
    EXPECT_EQ(s.h.audio.count("mouse_click"), before + 2) << "each release clicks";
    // These four frames complete the first delay. With 60 frames left, 56 passed before the second
    // click and 4 after it, so a delay that had not restarted would have turned the page by now.
    s.step(4);
    EXPECT_EQ(s.page(), obj_ruv_webpage_background::kWelcome) << "the second click started the wait again";
    s.h.seconds(2);
    EXPECT_EQ(s.page(), obj_ruv_webpage_background::kHome);
    // A button that acted twice could leave two back icons.
    EXPECT_EQ(s.g().count<obj_ruv_back_icon>(), 1);
}

TEST(RuvNewPage, TheArticleButtonShowsTheArticleLastSaved) {
    NewPage s;
    s.open();
    // Stands for an article opened earlier. The value 2 must come through the link unchanged.
    save(s.g(), 2, "article");
    s.press(kWelcomeX[2], kWelcomeY);
    s.press(kAboutX[0], kWelcomeY);
    ASSERT_EQ(s.g().room_name(), "Articles");
    auto* article = s.g().find<obj_AI_creation_article>();
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->image_index, 2) << "the link sets no article of its own";
}

// ---------------------------------------------------------------- the certificate

TEST(RuvCertificate, TheUnchangedRecordGivesTheCertificateOnceInTheList) {
    NewPage s;
    s.open({"shopping list", std::string(story::kAgentRecord)});
    // A document already on the desktop shows whether the certificate is added to the list or
    // replaces it.
    write_document_list(s.g(), kDesktopListKey, {"note"});
    s.to_certificate_page();
    EXPECT_EQ(s.address(), "https//www.ruv.gov/certificate/upload=true/waiting/3938_2o");
    s.pick(1);
    EXPECT_FALSE(s.g().exists<obj_file_finder_background>()) << "choosing closes the finder";
    auto* field = s.g().find<obj_ruv_upload_icon>();
    ASSERT_NE(field, nullptr);
    // The field holds the full text although the page draws a short label; the download compares
    // the text, so a shortened one would fail.
    EXPECT_EQ(field->text, story::kAgentRecord) << "the whole document, not its label";
    s.step();
    EXPECT_TRUE(s.h.drew_text("RUV .xhj"));

    s.press(kDownloadX, kDownloadY);
    EXPECT_EQ(s.desktop_list(), (Docs{"note", std::string(story::kServerCertificate)}));
    EXPECT_EQ(read_string(s.g(), kDownloadKey, ""), story::kServerCertificate);
    EXPECT_EQ(s.toasts_of(kToastFileReceived), 1);

    // Puts the certificate first, so that a second download must move it. Left in place or added
    // again, the list would not match.
    write_document_list(s.g(), kDesktopListKey, {std::string(story::kServerCertificate), "note"});
    s.press(kDownloadX, kDownloadY);
    EXPECT_EQ(s.desktop_list(), (Docs{"note", std::string(story::kServerCertificate)})) << "moved last, not doubled";
}

TEST(RuvCertificate, AnythingButTheExactRecordGivesNothing) {
    std::string changed(story::kAgentRecord);
    // Swaps the last character for E, or for F if it was E already, so the copy differs whatever
    // the record ends with.
    changed[changed.size() - 1] = changed[changed.size() - 1] == 'E' ? 'F' : 'E';
    const std::string trailing = std::string(story::kAgentRecord) + "\n";
    struct Case {
        const char* name;
        Docs folder;  // the first is chosen; empty: nothing chosen
    };
    const std::vector<Case> cases = {
        {"one character changed", {changed}},
        {"a line added", {trailing}},
        {"another document", {"RUV Agent: someone else"}},
        {"nothing chosen", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewPage s;
        s.open(c.folder);
        s.to_certificate_page();
        // With an empty folder there is no shortcut to choose, and the download is pressed with
        // the field blank.
        if (!c.folder.empty()) s.pick(0);
        s.press(kDownloadX, kDownloadY);
        // The desktop list, the saved download and the toast are checked apart, since a refusal
        // must leave no trace in any of them.
        EXPECT_TRUE(s.desktop_list().empty());
        EXPECT_EQ(read_string(s.g(), kDownloadKey, ""), "");
        EXPECT_EQ(s.toasts_of(kToastFileReceived), 0);
    }
}

TEST(RuvCertificate, LeavingTheCertificatePageForgetsTheChosenDocument) {
    NewPage s;
    s.open({std::string(story::kAgentRecord)});
    s.to_certificate_page();
    s.pick(0);
    s.press(kBackIconX, kBackIconY);
    // The back icon returns to the welcome page, so the certificate page is reached by the same
    // two buttons as before.
    s.press(kWelcomeX[2], kWelcomeY);
    s.press(kAboutX[1], kWelcomeY);
    ASSERT_NE(s.g().find<obj_ruv_upload_icon>(), nullptr);
    EXPECT_EQ(s.g().find<obj_ruv_upload_icon>()->text, "");
    // The blank field must count as well as look blank: a download now gives nothing.
    s.press(kDownloadX, kDownloadY);
    EXPECT_TRUE(s.desktop_list().empty());
}

// Job 7 by clicks: a doctored record first, then the record as it came; later, with remote
// connect through, the server page's address is the job's hack target.
TEST(Job7, TheCertificateThenTheServerToHack) {
    std::string doctored(story::kAgentRecord);
    // Changes one letter and keeps the length, so a check of size alone would not notice. The word
    // must be in the record, as replace throws when find has failed.
    doctored.replace(doctored.find("Marcus"), 6, "Markus");
    NewPage s;
    // The doctored record comes first and the true one second, which are the numbers given to pick
    // below.
    s.open({doctored, std::string(story::kAgentRecord)});
    s.to_certificate_page();
    s.pick(0);
    s.press(kDownloadX, kDownloadY);
    EXPECT_TRUE(s.desktop_list().empty()) << "a changed record gives nothing";
    // Choosing again replaces the document in the field, so a refused upload can be put right
    // without leaving the page.
    s.pick(1);
    s.press(kDownloadX, kDownloadY);
    EXPECT_EQ(s.desktop_list(), (Docs{std::string(story::kServerCertificate)}));
    EXPECT_EQ(s.toasts_of(kToastFileReceived), 1);

    // Remote connect reaches the server; the browser then takes its address.
    save(s.g(), 1, "ruv server");
    s.click(kCloseX, kCloseY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    s.g().goto_room("Browsing_screen");
    s.step();
    s.h.type(std::string(story::kServerAddress));
    s.click(746, 400);
    // Polls for up to three seconds, as the browser does not change rooms on the click itself.
    ASSERT_TRUE(s.wait_for([&] { return s.g().room_name() == "ruv_server"; }, 3));
    EXPECT_EQ(s.address(), story::kRuvServerHackAddress);
    // A right click on the address bar takes the address shown there as the target, which sets the
    // hack flag checked next.
    s.right_click(kAddressBarX + 200, kAddressBarY);
    EXPECT_EQ(s.gl().hack, 1);
    EXPECT_EQ(read(s.g(), "extra", 0), 0);
}

}  // namespace
