// The Vevuro forum: its posts and back button, the recordings, the article links, and the creepy
// site's one document; the forum found through the Cool Games hidden link.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "browser/cool_games.hpp"
#include "browser/vevuro.hpp"
#include "desktop/documents.hpp"
#include "shell/fades.hpp"
#include "story/level_check.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

// Drives the forum and the creepy site with simulated clicks and keys, then checks the page, the
// objects in the room, the saved values and the sounds. Each test builds its own Forum, opens a
// room and presses at one of the coordinates below. A press on the forum acts only after a delay,
// so a wait has to follow before the result is read. The end-to-end test at the bottom chains the
// same presses into one walk, so a coordinate changed here moves it too.
constexpr double kPostX = 380;
// Indexed by post, top to bottom; entry k has to stay in step with kPaths in the first test, and
// opens page k + 1.
constexpr double kPostY[] = {242, 342, 442, 542, 642};
constexpr double kForumBackX = 352, kForumBackY = 737;
// Same order as kRecordings in the play button test.
constexpr double kPlayX[] = {79, 263, 427, 601};
constexpr double kPlayY = 426;
constexpr double kLinkX = 352;
// The first two lead to articles 1 and 2, the third to the creepy site.
constexpr double kLinkY[] = {320, 375, 430};
constexpr double kEnterKeyX = 974, kEnterKeyY = 434;

struct Forum : SiteScene {
    explicit Forum(testing_support::HarnessOptions opts = {}) : SiteScene(opts) {}
    // Hides the base's open, so tests name only a room; more receives the game and can put values
    // into its save.
    void open(const char* room, const std::function<void(engine::Game&)>& more = {}) {
        SiteScene::open(room, 6, more);
    }
    // Opens post k from the list and waits for it.
    void open_post(int k) {
        // The list has to be showing. k counts from 0: open_post(3) presses at (380, 542) and
        // lands on page 4.
        press(kPostX, kPostY[k]);
        wait(2.1);
    }
    int page() { return vevuro_page(g()); }
};

TEST(Vevuro, EachPostOpensItsPageWithOneBackButton) {
    const char* const kPaths[] = {"archived/cool_games", "archived/ruv_audio_files", "archived/virus_prototypes",
                                  "archived/old_articles", "archived/exe_controversy"};
    for (int k = 0; k < 5; ++k) {
        // A new scene for each post, so nothing left by one post can satisfy the checks of the
        // next.
        Forum s;
        s.open("vevuro");
        EXPECT_EQ(s.address(), std::string(kVevuroHost) + "archived_co?");
        EXPECT_EQ(s.g().count<obj_vevuro_post>(), 5);
        s.open_post(k);
        EXPECT_EQ(s.page(), k + 1);
        EXPECT_EQ(s.address(), std::string(kVevuroHost) + kPaths[k]);
        EXPECT_EQ(s.g().count<obj_vevuro_post>(), 0) << "the list's entries leave with the list";
        // The long wait would expose a back button that is created again while the post stays
        // open; the exact count of 1 depends on it.
        s.wait(5);
        EXPECT_EQ(s.g().count<obj_vevuro_back>(), 1) << "however long the post stays open";
        // Only post 1 carries recordings and only post 3 carries links; the other posts must have
        // neither.
        EXPECT_EQ(s.g().count<obj_audio_vevuro>(), k == 1 ? 4 : 0);
        EXPECT_EQ(s.g().count<obj_vevuro_link>(), k == 3 ? 3 : 0);

        s.press(kForumBackX, kForumBackY);
        s.wait(2.1);
        EXPECT_EQ(s.page(), kVevuroList);
        // The counts are read one step after the page value, which leaves the post's objects a
        // frame to go and the list's entries a frame to return.
        s.step();
        EXPECT_EQ(s.g().count<obj_vevuro_back>(), 0);
        EXPECT_EQ(s.g().count<obj_audio_vevuro>() + s.g().count<obj_vevuro_link>(), 0);
        EXPECT_EQ(s.g().count<obj_vevuro_post>(), 5);
        EXPECT_EQ(s.g().room_name(), "vevuro");
    }
}

TEST(Vevuro, EveryEntryPostsTheAchievement) {
    Forum s(touch_options());
    // Signed in before the room opens, because the first entry has to be counted as well.
    s.h.platform.achievements().sign_in();
    s.open("vevuro");
    s.g().goto_room("Browsing_screen");
    s.step();
    s.g().goto_room("vevuro");
    s.step();
    // One unlock from open and one from coming back: it is posted on each entry, not once per
    // save.
    EXPECT_EQ(s.unlocks("VEVURO"), 2);
}

TEST(Vevuro, APlayButtonSilencesEverythingThenPlaysItsRecording) {
    const engine::SoundDef* const kRecordings[] = {&snd::vevuro_recording_one, &snd::vevuro_recording_two,
                                                   &snd::vevuro_recording_three, &snd::vevuro_recording_four};
    for (int k = 0; k < 4; ++k) {
        Forum s;
        s.open("vevuro");
        s.open_post(1);
        s.h.audio.play(snd::creepy_ambient_music, 5, true, 1);
        // Picks a recording other than the one under test; for k = 3 the index wraps to 0.
        s.h.audio.play(*kRecordings[(k + 1) % 4], 10, false, 1);
        s.press(kPlayX[k], kPlayY);
        // The two waits bracket the delay: nothing has stopped after 0.45 s, and the switch is
        // complete after 1.05 s.
        s.wait(0.45);
        EXPECT_TRUE(s.h.audio.is_playing(snd::creepy_ambient_music)) << "not before the delay";
        s.wait(0.6);
        EXPECT_FALSE(s.h.audio.is_playing(snd::creepy_ambient_music)) << k;
        EXPECT_FALSE(s.h.audio.is_playing(*kRecordings[(k + 1) % 4])) << "another recording stops too";
        EXPECT_TRUE(s.h.audio.is_playing(*kRecordings[k])) << k;
        EXPECT_EQ(s.h.audio.count(kRecordings[k]->name), 1);
    }
}

TEST(Vevuro, LeavingThePostEndsAPendingPlay) {
    Forum s;
    s.open("vevuro");
    s.open_post(1);
    // The back button's delay and the play button's overlap; the back press comes first and the
    // play press keeps being re-armed until the list is shown.
    s.press(kForumBackX, kForumBackY);
    // At most eight rounds of 0.3 s, about 2.4 s, which is enough for the back press to act. The
    // condition is tested before each press, so the last press still falls on the post's page.
    for (int i = 0; i < 8 && s.page() != kVevuroList; ++i) {
        s.press(kPlayX[0], kPlayY);
        s.wait(0.3);
    }
    ASSERT_EQ(s.page(), kVevuroList);
    // Longer than the 1.05 s within which a play press takes effect, so a play that survived the
    // page change would be heard by now.
    s.wait(1.5);
    EXPECT_FALSE(s.h.audio.played("vevuro_recording_one"));
}

TEST(Vevuro, OldArticleLinks) {
    struct Case {
        int link;
        const char* room;
        double article;
    };
    for (const Case& c : std::vector<Case>{{0, "Articles", 1}, {1, "Articles", 2}, {2, "Creepy_Website", 7}}) {
        Forum s;
        // 7 is a value neither article link writes: reading 1 or 2 proves the link stored it, and
        // 7 proves the creepy link left it alone.
        s.open("vevuro", [](engine::Game& g) { save(g, 7, "article"); });
        s.open_post(3);
        s.press(kLinkX, kLinkY[c.link]);
        s.wait(2.1);
        EXPECT_EQ(s.g().room_name(), c.room) << c.link;
        EXPECT_EQ(read(s.g(), "article", -1), c.article) << c.link;
    }
}

TEST(CreepyWebsite, EnterGivesTheDocumentOncePerSave) {
    Forum s;
    s.open("Creepy_Website");
    EXPECT_EQ(s.address(), kCreepyAddress);
    s.h.key(SDLK_a);
    EXPECT_TRUE(s.desktop_documents().empty()) << "only Enter";
    s.h.key(SDLK_RETURN);
    s.wait(0.5);
    EXPECT_EQ(s.desktop_documents(), std::vector<std::string>{creepy_document()});
    // The gift leaves several traces besides the desktop document: the saved name, the flag and
    // one received entry.
    EXPECT_EQ(read_string(s.g(), kDownloadKey, ""), creepy_document());
    EXPECT_EQ(read(s.g(), "hidden website", 0), 1);
    EXPECT_EQ(s.received.size(), 1u);

    s.h.key(SDLK_RETURN);
    s.wait(0.5);
    EXPECT_EQ(s.desktop_documents().size(), 1u) << "a second Enter gives nothing";

    // A later visit: no key area, and Enter does nothing.
    s.g().goto_room("vevuro");
    s.step();
    EXPECT_EQ(s.g().input().virtual_key_count(), 0u) << "the key area goes with the room";
    s.g().goto_room("Creepy_Website");
    s.step();
    // The document is already in the save, so no key area is made; on a first visit with touch the
    // count is 1, as the next test shows.
    EXPECT_EQ(s.g().input().virtual_key_count(), 0u);
    s.h.key(SDLK_RETURN);
    s.wait(0.5);
    EXPECT_EQ(s.desktop_documents().size(), 1u);
    EXPECT_EQ(s.received.size(), 1u);
}

TEST(CreepyWebsite, TheKeyAreaActsAsEnterOnTouch) {
    Forum s(touch_options());
    s.open("Creepy_Website");
    ASSERT_EQ(s.g().input().virtual_key_count(), 1u);
    s.h.click(kEnterKeyX, kEnterKeyY);
    s.step();
    EXPECT_EQ(s.desktop_documents(), std::vector<std::string>{creepy_document()});
    // Neither a click off the key area nor a second one on it may add a document.
    s.h.click(200, 300);  // elsewhere on the page
    s.h.click(kEnterKeyX, kEnterKeyY);
    s.step();
    EXPECT_EQ(s.desktop_documents().size(), 1u);
}

// Found as a player finds it: the hidden square on the games page, the forum, its old articles and
// the creepy site's Enter.
class VevuroEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(VevuroEndToEnd, FromTheGamesPageToTheCreepyDocument) {
    testing_support::HarnessOptions opts;
    // The rate has to be in the options before the scene is built. The waits are in seconds, so
    // the same figures serve 30 and 60 frames per second.
    opts.game_speed = GetParam();
    Forum s(opts);
    s.open("cool_games");
    // The games page's own hidden link.
    s.press(kCgHiddenX + 10, kCgHiddenY + 10);
    s.wait(2.1);
    // ASSERT rather than EXPECT: every later press uses coordinates that mean something only in
    // the right room.
    ASSERT_EQ(s.g().room_name(), "vevuro");
    s.open_post(3);
    ASSERT_EQ(s.page(), kVevuroArticles);
    s.press(kLinkX, kLinkY[2]);
    s.wait(2.1);
    ASSERT_EQ(s.g().room_name(), "Creepy_Website");
    s.h.key(SDLK_RETURN);
    s.wait(1);
    EXPECT_EQ(s.desktop_documents(), std::vector<std::string>{creepy_document()});
    EXPECT_EQ(s.received.size(), 1u);
    // Back to the forum with the browser's back button: the list again, the achievement again.
    s.press(quenvik::kBackX, quenvik::kBackY);
    s.wait(2.1);
    EXPECT_EQ(s.g().room_name(), "vevuro");
    EXPECT_EQ(s.page(), kVevuroList);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, VevuroEndToEnd, ::testing::Values(30, 60));

}  // namespace
