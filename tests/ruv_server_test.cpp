// The agency's server page (jobs 7 and 9: denied until remote connect reached it, the copyable
// server, the denied request, the file archive and its deadline) and the file-hosting forum
// whose upload ends the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "browser/file_hosting.hpp"
#include "browser/ruv_server.hpp"
#include "desktop/ai_popups.hpp"
#include "desktop/warning_box.hpp"
#include "story/endings.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;
using testing_support::HarnessOptions;

namespace {

// Click points for the mouse helpers below. The go, download and go-back spots are literals tied
// to the page layouts, while the rest are offsets from shared constants and move with them.
constexpr double kGoX = 746, kGoY = 400;
constexpr double kBarX = kAddressBarX + 200, kBarY = kAddressBarY;
constexpr double kDownloadX = 160, kDownloadY = 736;
constexpr double kGoBackX = 640, kGoBackY = 512;
constexpr double kForumsEntryY = kBookmarksY + 14 + 185;

// A plain helper, not a gtest fixture class: each test builds its own, so a loop over cases or
// seeds can start a fresh game per pass.
struct Site : StoryScene {
    explicit Site(HarnessOptions opts = {}) : StoryScene(opts) {}
    // Clicks and lets the longest page delay pass.
    void press(double x, double y) {
        click(x, y);
        // 2.1 s is a 2 s delay plus slack. Use click instead of press where a test must catch the
        // frame on which a page changes, because this wait would run past it.
        h.seconds(2.1);
    }

    void home(double links, double server, double package = 0) {
        h.enter("Browsing_screen", [&](engine::Game& g) {
            auto& gl = globals(g);
            // Contacts stays 9 for links 7, 7.5 and 8 too, so differences between those cases come
            // from links and the saved "ruv server" value alone.
            gl.contacts = links == 10 ? 10 : 9;
            gl.links = links;
            gl.package = package;
            gl.activate = 1;
            save(g, server, "ruv server");
        });
        level_check(g());
    }
    // The server page as the player reaches it: its address typed into the browser.
    void server(double links, double server, double package = 0) {
        // The state is saved in the browser room first, then the address is typed and submitted.
        // An ASSERT in a void helper leaves only the helper, so after a failure here the calling
        // test still runs on.
        home(links, server, package);
        h.type(std::string(story::kServerAddress));
        click(kGoX, kGoY);
        ASSERT_TRUE(wait_for([&] { return g().room_name() == "ruv_server"; }, 3));
    }
    // Looks the bar up again at each call, so a room change cannot leave a stale reference behind.
    // Like page(), it dereferences the result of find and needs a room where the object exists.
    obj_links_top& bar() { return *g().find<obj_links_top>(); }
    double page() { return g().find<obj_ruv_server_background>()->image_index; }
};

// ---------------------------------------------------------------- server page

TEST(RuvServer, TheConnectionAndTheJobDecideThePage) {
    // The address expected when the server page writes none of its own.
    const std::string home(story::kBrowserHomeAddress);
    struct Case {
        double server, links;
        double page;
        std::string address;
        int copy;
        bool download;
    };
    // With the saved connection at 0 the denied page shows whatever the job. With it at 1 the
    // server page shows, and links then picks the extras: 7 makes the address copyable, 9 brings
    // the download button, 8 and 7.5 bring neither.
    const std::vector<Case> cases = {
        {0, 7, 0, "https://ERROR_RESPONSE_CODE==DENIED", 0, false},
        {0, 9, 0, "https://ERROR_RESPONSE_CODE==DENIED", 0, false},
        {1, 7, 1, std::string(story::kRuvServerHackAddress), 1, false},
        {1, 9, 1, "https://www.ruv.gov/server/", 0, true},
        {1, 8, 1, home, 0, false},    // no address of its own
        {1, 7.5, 1, home, 0, false},  // after the hack
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ruv server " << c.server << ", links " << c.links);
        Site s;
        s.home(c.links, c.server);
        // Jumps to the room without typing an address, so the bar still holds the home address in
        // the rows where the page leaves it alone. The step gives the room change a frame before
        // anything is read.
        s.g().goto_room("ruv_server");
        s.step();
        EXPECT_EQ(s.page(), c.page);
        EXPECT_EQ(s.bar().text, c.address);
        EXPECT_EQ(s.bar().copy, c.copy);
        EXPECT_EQ(s.bar().show_extra, 0);
        EXPECT_EQ(s.g().exists<obj_ruv_server_download>(), c.download);
    }
}

// A right click on the bar is the copy: it sets hack to 1. Reading "extra" with default 0 accepts
// both an unsaved mark and a saved 0.
TEST(RuvServer, Job7CopiesTheServerWithoutTheExtraMark) {
    Site s;
    s.server(7, 1);
    s.right_click(kBarX, kBarY);
    EXPECT_EQ(s.gl().hack, 1);
    EXPECT_EQ(read(s.g(), "extra", 0), 0);
    s.click(kCloseX, kCloseY);
    s.step();
    EXPECT_EQ(s.g().room_name(), "computer_screen");
}

// With package left at 0 the download request is refused, and that refusal page becomes the thing
// to copy. Going back has to undo all of it: address, copy flag, extra flag and buttons.
TEST(RuvServer, WithoutTheKeyTheDownloadIsDeniedAndBackLeavesNothingToCopy) {
    Site s;
    s.server(9, 1);
    s.press(kDownloadX, kDownloadY);
    EXPECT_EQ(s.page(), obj_ruv_server_background::kDeniedRequest);
    EXPECT_EQ(s.bar().text, story::kRuvServerDeniedHackAddress);
    EXPECT_EQ(s.bar().copy, 1);
    EXPECT_EQ(s.bar().show_extra, 1);
    EXPECT_FALSE(s.g().exists<obj_ruv_server_download>());
    ASSERT_TRUE(s.g().exists<obj_ruv_server_goback>());
    // The saved "extra" mark is checked after the right click, with show_extra already set on the
    // bar. This is the counterpart of the job 7 copy, which must leave the mark at 0.
    s.right_click(kBarX, kBarY);
    EXPECT_EQ(s.gl().hack, 1);
    EXPECT_EQ(read(s.g(), "extra", 0), 1) << "the denied request is the extra step";

    s.press(kGoBackX, kGoBackY);
    EXPECT_EQ(s.page(), obj_ruv_server_background::kServer);
    EXPECT_EQ(s.bar().text, "https://www.ruv.gov/server/");
    EXPECT_EQ(s.bar().copy, 0);
    EXPECT_EQ(s.bar().show_extra, 0);
    EXPECT_FALSE(s.g().exists<obj_ruv_server_goback>());
    // Counted, not just tested for existence, so a second download button created on the way back
    // would show up.
    EXPECT_EQ(s.g().count<obj_ruv_server_download>(), 1);

    s.press(kDownloadX, kDownloadY);
    EXPECT_EQ(s.page(), obj_ruv_server_background::kDeniedRequest) << "denied again while package is not 9.5";
}

TEST(RuvServer, LeavingTheRoomClearsTheCopy) {
    Site s;
    s.server(9, 1);
    s.press(kDownloadX, kDownloadY);
    ASSERT_EQ(s.bar().copy, 1);
    // Leaves by a direct room change and not by the go-back button, so the flags have to be
    // cleared by the departure itself.
    s.g().goto_room("Browsing_screen");
    s.step();
    EXPECT_EQ(s.bar().copy, 0);
    EXPECT_EQ(s.bar().show_extra, 0);
}

TEST(RuvArchive, CopyableOnlyAfterTheErrorBoxAndTheMessage) {
    // The delays are drawn at random, so several seeds are tried. The box comes 2 to 5 s after the
    // archive shows and the message 2 to 4 s after the box, which puts the copy 4 to 9 s after the
    // archive.
    for (uint64_t seed : {1u, 99u, 31337u}) {
        SCOPED_TRACE(seed);
        HarnessOptions opts;
        opts.seed = seed;
        Site s(opts);
        s.server(9, 1, 9.5);
        // A click with a wait, not press, so that the frame count is taken as the archive appears
        // and the delays are measured from there.
        s.click(kDownloadX, kDownloadY);
        ASSERT_TRUE(s.wait_for([&] { return s.page() == obj_ruv_server_background::kArchive; }, 2.1));
        const uint64_t shown = s.g().frame_count();
        const double fps = s.g().game_speed();
        EXPECT_EQ(s.bar().text, story::kArchiveAddress);
        EXPECT_EQ(s.bar().copy, 0);

        ASSERT_TRUE(s.wait_for([&] { return s.g().exists<obj_warning>(); }, 5.1));
        const double box_at = (s.g().frame_count() - shown) / fps;
        // The 0.05 s margin absorbs rounding to whole frames: at 30 frames per second it is one
        // and a half frames.
        EXPECT_GE(box_at, 2 - 0.05);
        EXPECT_EQ(s.g().find<obj_warning>()->text, "ERROR\nERROR");
        EXPECT_EQ(s.bar().copy, 0) << "not yet";

        ASSERT_TRUE(s.wait_for([&] { return s.bar().copy == 1; }, 4.1));
        const double copy_at = (s.g().frame_count() - shown) / fps;
        EXPECT_GE(copy_at, 4 - 0.05);
        EXPECT_LE(copy_at, 9 + 0.05);
        EXPECT_GE(copy_at - box_at, 2 - 0.05);
        EXPECT_EQ(s.bar().text, story::kArchiveHackAddress);
        EXPECT_EQ(s.bar().show_extra, 0);
        // This count must come before the loop below, which would pass without checking anything
        // if the sound had not been logged.
        EXPECT_EQ(s.h.audio.count("chun_mission_9"), 1);
        for (auto& p : s.h.audio.log) {
            if (p.name == "chun_mission_9") {
                EXPECT_EQ(p.priority, 50);
            }
        }
        const auto& lc = level_check(s.g());
        // Timers count frames, so 64 s at 30 frames per second is 1920. It is read as soon as the
        // copy opens, so it must still be full to within one frame.
        EXPECT_NEAR(lc.timer(obj_level_check::kTimerJob9Deadline), 64 * fps, 1);
    }
}

TEST(RuvArchive, ChunWritesInTheSystemsLanguage) {
    // Both "es" and the regional "es-MX" get the Spanish text. French and Russian fall back to
    // English.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Chun: The RUV found me"}, {"es", "Chun: La RUV me encontró"},
        {"es-MX", "Chun: La RUV me encontró"}, {"fr", "Chun: The RUV found me"}, {"ru", "Chun: The RUV found me"}};
    for (auto [os, start] : cases) {
        SCOPED_TRACE(os);
        Site s;
        s.h.platform.language = os;
        s.server(9, 1, 9.5);
        s.gl().lang = "fr";  // the game's own language does not count
        s.click(kDownloadX, kDownloadY);
        // The archive takes about 2 s to show and the message at most 9 s more, about 11 s in all,
        // so 12 s covers the slowest draw.
        ASSERT_TRUE(s.wait_for([&] { return s.bar().copy == 1; }, 12));
        const auto& lc = level_check(s.g());
        // rfind with position 0 tests for a prefix, so the rest of the message may change without
        // breaking this.
        EXPECT_EQ(lc.message_text.rfind(start, 0), 0u) << lc.message_text;
        EXPECT_TRUE(s.h.audio.played("chun_archive_message")) << "the pop-up came up with its own sound";
    }
}

TEST(RuvArchive, LeavingBeforeTheMessageStartsNoDeadline) {
    Site s;
    s.server(9, 1, 9.5);
    // At 2.1 s after the click the archive is up, but the message needs at least 4 s from the
    // archive's appearance, so closing now comes before it.
    s.press(kDownloadX, kDownloadY);
    ASSERT_EQ(s.page(), obj_ruv_server_background::kArchive);
    s.click(kCloseX, kCloseY);
    // Longer than the 9 s the message can take, so a timer that survived the room change would
    // have fired by now.
    s.h.seconds(12);
    EXPECT_FALSE(level_check(s.g()).timer_running(obj_level_check::kTimerJob9Deadline));
    EXPECT_FALSE(s.h.audio.played("chun_mission_9"));
}

// Job 9 by clicks: the denied download, its copy, then (the hack and decrypt giving package
// 9.5) the archive, its copy, and the race against the deadline.
TEST(Job9, TheArchiveRaceIsWonOnlyByTheJob9Payment) {
    struct Case {
        const char* name;
        double paid_contact;  // 0: nothing sent
        bool wiped;
    };
    // The rows share every step up to the payment. The wrong contact must end like no payment at
    // all, which shows that the deadline looks at who was paid for.
    const Case cases[] = {{"sent in time", 9, false}, {"nothing sent", 0, true}, {"another job paid", 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Site s;
        s.server(9, 1);
        s.press(kDownloadX, kDownloadY);
        s.right_click(kBarX, kBarY);
        ASSERT_EQ(read(s.g(), "extra", 0), 1);
        // The hack and the decrypt of the denied request.
        s.gl().package = 9.5;
        // Cleared by hand so that the later check proves something: the denied copy has already
        // set the mark to 1, and only a 0 here can reveal the archive copy setting it again.
        save(s.g(), 0, "extra");
        // The denied page has no download button, so going back must precede the second request.
        s.press(kGoBackX, kGoBackY);
        s.press(kDownloadX, kDownloadY);
        ASSERT_EQ(s.page(), obj_ruv_server_background::kArchive);
        ASSERT_TRUE(s.wait_for([&] { return s.bar().copy == 1; }, 10));
        // Reset for the same reason: the first copy left hack at 1, and the next check would pass
        // without a second one.
        s.gl().hack = 0;
        s.right_click(kBarX, kBarY);
        EXPECT_EQ(s.gl().hack, 1);
        EXPECT_EQ(read(s.g(), "extra", 0), 0) << "the archive carries no extra mark";

        s.h.seconds(30);
        if (c.paid_contact != 0) {
            // What the phone's send does: the payment, for the contact the delivery was for.
            s.gl().contacts = c.paid_contact;
            auto& lc = level_check(s.g());
            lc.call = 0;
            // One frame is enough to let the payment run. It reads the contact set just above, so
            // contacts has to be assigned first.
            lc.set_timer(obj_level_check::kTimerPayment, 1);
        }
        // 30 and 33 s make 63 s since the message, just short of the 64 s deadline. The 2 s that
        // follow pass it, so the two checks sit on either side.
        s.h.seconds(33);
        EXPECT_EQ(s.g().room_name(), "ruv_server") << "still inside the minute";
        s.h.seconds(2);
        EXPECT_EQ(s.g().room_name() == "jump_scare", c.wiped);
        // The -1 default tells a deleted save from a kept one: the connection was saved as 1, so
        // -1 comes back only when the key is gone.
        EXPECT_EQ(read(s.g(), "ruv server", -1) == -1, c.wiped) << "the wipe deletes the save";
    }
}

// ---------------------------------------------------------------- file-hosting forum

struct Forum : Site {
    // Through the browser's forums bookmark, live in job 10.
    void open() {
        home(10, 1);
        // Created by hand so that the flood has a tracker to remove. A later check that it is gone
        // would otherwise prove nothing.
        g().create<obj_scare_timer>(0, 0, 0);
        click(100, kForumsEntryY);
        ASSERT_TRUE(wait_for([&] { return g().room_name() == "file_hosting"; }, 3));
    }
    double page() { return g().find<obj_file_hosting_background>()->image_index; }
    obj_file_hosting_browse* browse() { return g().find<obj_file_hosting_browse>(); }
    obj_file_hosting_upload* upload() { return g().find<obj_file_hosting_upload>(); }
    void to_upload_page() {
        press(847, 367);
        ASSERT_EQ(page(), obj_file_hosting_background::kUpload);
    }
    // Chooses the file and clicks upload.
    void start_upload() {
        open();
        to_upload_page();
        // press for the file field, because the name takes up to 2 s to appear and upload ignores
        // clicks until then. The upload itself is a plain click, so callers can time from it.
        press(300, 448);
        click(512, 704);
    }
};

TEST(Forum, TopicsAreNotUpAndContinueLeadsToTheUpload) {
    for (double x : {96.0, 320.0, 544.0}) {
        SCOPED_TRACE(x);
        // A fresh game for each topic, since the click takes the player out of the forum.
        Forum f;
        f.open();
        EXPECT_EQ(f.bar().text, "https//www.leakvault.net/home");
        EXPECT_EQ(f.g().count<obj_file_hosting_icon>(), 3);
        f.press(x, 384);
        EXPECT_EQ(f.g().room_name(), "not_available");
    }
    Forum f;
    f.open();
    f.to_upload_page();
    EXPECT_EQ(f.bar().text, "https//www.leakvault.net/upload/document==ready");
    EXPECT_EQ(f.g().count<obj_file_hosting_icon>(), 0);
    EXPECT_FALSE(f.g().exists<obj_file_hosting_continue>());
    EXPECT_TRUE(f.browse() && f.upload());
}

TEST(Forum, TheUploadWaitsForTheFileName) {
    Forum f;
    f.open();
    f.to_upload_page();
    // Upload is tried twice too early: first with no file chosen, then while the field still shows
    // its waiting text. Both must leave start at 0.
    f.press(512, 704);
    EXPECT_EQ(f.upload()->start, 0) << "nothing chosen";
    f.click(300, 448);
    EXPECT_EQ(f.browse()->text, "UPLOADING FILES");
    f.step();
    // Checks the drawn frame as well as the stored text, hence the step before it.
    EXPECT_TRUE(f.h.drew_text("UPLOADING FILES"));
    f.click(512, 704);
    EXPECT_EQ(f.upload()->start, 0) << "still choosing";
    f.h.seconds(2.1);
    EXPECT_EQ(f.browse()->text, "RUV_exposing_files.far");
    EXPECT_TRUE(f.h.drew_text("RUV_exposing_files.far"));
}

TEST(Forum, TheUploadFloodsTheScreenThenTheSkullEndsTheGame) {
    Forum f;
    f.start_upload();
    // Taken right after the upload click, before any waiting, because the 10 s to the skull are
    // measured from here.
    const uint64_t clicked = f.g().frame_count();
    EXPECT_EQ(f.upload()->start, 1);
    ASSERT_TRUE(f.wait_for([&] { return f.g().exists<obj_download_failed>(); }, 2.1));
    EXPECT_TRUE(f.h.audio.played("error_beep"));
    EXPECT_FALSE(f.g().exists<obj_x_butrton>());
    EXPECT_FALSE(f.g().exists<obj_back_button>());
    EXPECT_FALSE(f.g().exists<obj_scare_timer>());
    EXPECT_TRUE(f.g().exists<obj_minimize_icon>()) << "only minimise is left";
    // A snapshot of the flood. Only its size is used later, to show that the number of windows has
    // not grown.
    const auto windows = f.g().all<obj_download_failed>();
    EXPECT_GE(windows.size(), 15u);
    EXPECT_LE(windows.size(), 20u);
    for (auto* w : windows) {
        EXPECT_TRUE(w->x >= 50 && w->x <= 1000 && w->y >= 50 && w->y <= 700) << w->x << "," << w->y;
        EXPECT_EQ(w->sprite, &spr::spr_download_failed);
    }

    // Browsing again during the upload shows the name again but starts nothing new. The
    // windows swarm over the page: click where the field still shows.
    double free_x = -1;
    for (double x = 230; x < 700 && free_x < 0; x += 5)
        if (f.g().at_point<obj_download_failed>(x, 448).empty()) free_x = x;
    if (free_x > 0) {
        f.click(free_x, 448);
        EXPECT_EQ(f.browse()->text, "UPLOADING FILES");
        f.h.seconds(2.1);
        EXPECT_EQ(f.browse()->text, "RUV_exposing_files.far");
    }
    // Fires the button's event directly, so a window lying over it cannot swallow the click. A
    // second run would arm the failure timer again.
    f.upload()->user(0);
    EXPECT_FALSE(f.upload()->timer_running(obj_file_hosting_upload::kTimerFailures)) << "the upload runs once";
    f.h.seconds(2.1);
    EXPECT_LE(f.g().all<obj_download_failed>().size(), windows.size());

    ASSERT_TRUE(f.wait_for([&] { return f.g().exists<obj_skull_final>(); }, 10));
    // Counted from the upload click, not from the flood, with 0.1 s of tolerance.
    EXPECT_NEAR((f.g().frame_count() - clicked) / double(f.g().game_speed()), 10, 0.1);
    EXPECT_TRUE(f.h.platform.achievements().unlocked("TAKE_DOWN_RUV"));
    auto* skull = f.g().find<obj_skull_final>();
    EXPECT_EQ(skull->x, 512);
    EXPECT_EQ(skull->y, 384);
    EXPECT_TRUE(f.wait_for([&] { return f.g().room_name() == "end_game_screen"; }, 10));
}

// Once the skull shows, no browser control is left to leave the ending by: clicks where the
// minimise button was do nothing through the skull, the end screen and the credits.
TEST(Forum, TheEndingKeepsNoBrowserControl) {
    Forum f;
    f.start_upload();
    ASSERT_TRUE(f.wait_for([&] { return f.g().exists<obj_skull_final>(); }, 10.1));
    // Listed in the order the ending visits them. The first matches at once, because the skull
    // appears in the forum room itself.
    for (const char* room : {"file_hosting", "end_game_screen", "end_credits"}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(f.wait_for([&] { return f.g().room_name() == room; }, 40));
        f.step(2);
        EXPECT_FALSE(f.g().exists<obj_minimize_icon>());
        // The address bar is checked only once the forum room is left. string_view makes this
        // compare text and not pointers.
        if (std::string_view(room) != "file_hosting") {
            EXPECT_FALSE(f.g().exists<obj_links_top>());
        }
        f.h.move(kMinimizeX, kMinimizeY);
        f.click(kMinimizeX, kMinimizeY);
        f.step();
        EXPECT_EQ(f.g().room_name(), room);
    }
}

TEST(Forum, LeavingBeforeTheSkullEndsTheUpload) {
    Forum f;
    f.start_upload();
    // Minimises right after the upload click, before the flood, so both the windows and the skull
    // are still pending.
    f.click(kMinimizeX, kMinimizeY);
    f.step();
    ASSERT_EQ(f.g().room_name(), "computer_screen");
    // Outlasts the 10 s at which the skull would have come.
    f.h.seconds(11);
    EXPECT_FALSE(f.g().exists<obj_skull_final>());
    EXPECT_FALSE(f.g().exists<obj_download_failed>());
    EXPECT_FALSE(f.h.platform.achievements().unlocked("TAKE_DOWN_RUV"));
    f.g().goto_room("file_hosting");
    f.step();
    EXPECT_EQ(f.page(), obj_file_hosting_background::kHome) << "the next visit starts afresh";
}

}  // namespace
