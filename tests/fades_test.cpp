// Fades through black, the restart, and hidden links.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/mouse_cursor.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Runs the fades, the restart and the hidden links in a game of empty rooms, so that nothing but
// the entities a test creates can act. The tests step frame by frame and read the fade's progress
// from the alpha of the black rectangle drawn. A fade changes rooms at full black, the restart
// clears the game there, and a hidden link picks its target by the room it stands in. The credits
// screen is the exception: there the link opens a web page and the room stays.
const char* const kRoomNames[] = {"first",        "a",           "b",
                                  "vadid_system", "RUV_Page",    "hedgies_pizzeria",
                                  "crumblr",      "Razudide_choose_plan", "file_zippy",
                                  "media_ice",    "freesoftware", "mirror_links",
                                  "cool_games",   "vevuro",      "Articles",
                                  "credits_screen"};

// The order of the names matters: obj_fade is expected to lead from "a" to "b", and the restart to
// end in "first". Insert new rooms so that these neighbours stay as they are.
Harness::Factory factory() { return testing_support::empty_rooms_game({std::begin(kRoomNames), std::end(kRoomNames)}); }

// Alpha of the fade's black in the last frame drawn, -1 when none was drawn.
double black_alpha(const Harness& h) {
    // Takes the first match in drawing order. Rectangles that are no overlay, or whose far corner
    // falls short of (1024, 768), are passed over, so a small black shape is not mistaken for the
    // fade.
    for (auto& c : h.renderer.last_frame())
        if (c.kind == engine::DrawCall::Kind::Rect && c.overlay && c.color == engine::colors::black &&
            c.x2 >= 1024 && c.y2 >= 768)
            return c.alpha;
    return -1;
}

struct FadeScene {
    Harness h{factory(), {}};
    FadeScene() { h.enter("a"); }
    int room(const char* name) { return h.g().room_index(name); }
};

TEST(FadeCutscene, DarkensTwentyFramesChangesRoomClearsTwentyFramesAndGoes) {
    FadeScene s;
    ASSERT_TRUE(fade_to_room(s.h.g(), s.room("b")));
    auto* f = s.h.find<obj_fade_cutscene>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->my_room, s.room("b"));

    // Each frame adds 1/20, so 19 frames give 0.95 and the old room is still there.
    s.h.step(19);
    EXPECT_EQ(s.h.g().room_name(), "a");
    EXPECT_NEAR(black_alpha(s.h), 0.95, 1e-9);
    // While it runs, `next_room` reads undefined even right after someone sets it.
    globals(s.h.g()).next_room = s.room("first");
    // The twentieth frame reaches 20/20 = 1 and changes the room in the same step, which hides the
    // change under full black. The fade goes by its own my_room, so the "first" set just above
    // does not divert it.
    s.h.step();
    EXPECT_FALSE(globals(s.h.g()).next_room.has_value());
    EXPECT_EQ(s.h.g().room_name(), "b");
    EXPECT_DOUBLE_EQ(black_alpha(s.h), 1);

    // Clearing mirrors the darkening: 1 - 19/20 = 0.05 is left after 19 frames, and the fade
    // removes itself on the next one.
    s.h.step(19);
    ASSERT_TRUE(s.h.g().exists<obj_fade_cutscene>());
    EXPECT_NEAR(black_alpha(s.h), 0.05, 1e-9);
    s.h.step();
    EXPECT_FALSE(s.h.g().exists<obj_fade_cutscene>());
    EXPECT_EQ(s.h.g().room_name(), "b");
}

TEST(FadeCutscene, SecondFadeIsNotStartedAndTheFirstKeepsItsRoom) {
    FadeScene s;
    EXPECT_FALSE(fade_running(s.h.g()));
    EXPECT_TRUE(fade_to_room(s.h.g(), s.room("b")));
    s.h.step(5);
    EXPECT_TRUE(fade_running(s.h.g()));
    EXPECT_FALSE(fade_to_room(s.h.g(), s.room("Articles")));
    EXPECT_EQ(s.h.g().count<obj_fade_cutscene>(), 1);
    // With the 5 frames before, this makes 25: past the room change at 20 and short of the end at
    // 40.
    s.h.step(20);
    EXPECT_EQ(s.h.g().room_name(), "b");
}

TEST(FadeCutscene, UndefinedNextRoomQuitsAtOnce) {
    FadeScene s;
    globals(s.h.g()).next_room.reset();
    // Made directly and not through fade_to_room(), with next_room already reset, so the fade has
    // no room to go to. One step is enough to quit, without the twenty frames of darkening.
    s.h.g().create<obj_fade_cutscene>(0, 0);
    s.h.step();
    EXPECT_TRUE(s.h.g().quitting());
}

TEST(Fade, GoesToTheNextRoomInOrder) {
    FadeScene s;
    s.h.g().create<obj_fade>(0, 0, kFadeDepth);
    s.h.step(20);
    EXPECT_EQ(s.h.g().room_name(), "b");
    s.h.step(20);
    EXPECT_FALSE(s.h.g().exists<obj_fade>());
}

TEST(Restart, AtFullBlackRestartsTheGameInTheFirstRoom) {
    FadeScene s;
    s.h.g().create<obj_restart>(0, 0);
    // Gives the final count of zero something to prove besides the restart's own removal.
    ensure_cursor(s.h.g());
    // Flushes made before the restart are set aside, so that exactly one more is asked for.
    int flushes = s.h.renderer.flushes;
    s.h.step(19);
    EXPECT_EQ(s.h.g().room_name(), "a");
    s.h.step();
    EXPECT_EQ(s.h.g().room_name(), "first");
    EXPECT_EQ(s.h.renderer.flushes, flushes + 1);
    // Every entity went, persistent ones and the restart itself included.
    EXPECT_EQ(s.h.g().instance_count(), 0u);
}

struct LinkCase {
    const char* room;
    const char* destination;
};

class HiddenLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(HiddenLink, ClickedTwiceLeadsOnceToItsRoomAfterAPause) {
    auto [from, to] = GetParam();
    Harness h{factory(), {}};
    h.enter(from);
    ensure_cursor(h.g());
    auto& link = h.g().create<obj_invisible_squar>(100, 100);
    link.image_xscale = 4;  // 128 x 32
    // The scaled link spans x 100 to 228, so 200 hits it, while the unscaled one would end at 132.
    // The hit test has to take the scale into account.
    h.click(200, 110);
    EXPECT_EQ(link.click, 1);
    // This second click also lands on the link, but it neither sounds again nor starts a second
    // change.
    h.click(120, 120);
    EXPECT_EQ(h.audio.count("mouse_click"), 1);
    EXPECT_EQ(h.g().room_name(), from);  // the pause is at least half a second
    h.seconds(2);
    EXPECT_EQ(h.g().room_name(), to);
    EXPECT_FALSE(h.renderer.drew_sprite("spr_invisible_squar"));
}

// The room names serve as test names, so each must be unique in this list and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rooms, HiddenLink,
                         ::testing::Values(LinkCase{"vadid_system", "RUV_Page"},
                                           LinkCase{"hedgies_pizzeria", "crumblr"},
                                           LinkCase{"Razudide_choose_plan", "file_zippy"},
                                           LinkCase{"file_zippy", "media_ice"},
                                           LinkCase{"freesoftware", "mirror_links"},
                                           LinkCase{"cool_games", "vevuro"},
                                           LinkCase{"a", "Articles"}),
                         [](const auto& info) { return std::string(info.param.room); });

TEST(HiddenLinkHover, HoverSetsTheCursorFrame) {
    Harness h{factory(), {}};
    h.enter("a");
    auto& cursor = ensure_cursor(h.g());
    h.g().create<obj_invisible_squar>(100, 100);
    h.move(110, 110);
    h.step();
    EXPECT_EQ(cursor.image_index, 1);
    h.move(300, 300);
    h.step();
    EXPECT_EQ(cursor.image_index, 0);
}

// centre_requests counts only the requests made in the two steps after the click. page_opens is
// the answer the platform gives when asked to open the page.
struct PrivacyCase {
    const char* name;
    engine::OsType os;
    bool fullscreen_before;
    bool fullscreen_after;
    int centre_requests;
    bool page_opens = true;
};

class PrivacyLink : public ::testing::TestWithParam<PrivacyCase> {};

TEST_P(PrivacyLink, OnTheCreditsScreenOpensThePageAndLeavesFullScreenOnDesktop) {
    const auto& c = GetParam();
    Harness h{factory(), {.os = c.os}};
    h.platform.is_fullscreen = c.fullscreen_before;
    h.platform.url_ok = c.page_opens;
    h.enter("credits_screen");
    h.g().create<obj_invisible_squar>(100, 100);
    h.click(110, 110);
    // Asked right after the click, as this link has no pause. The request is recorded even in the
    // case where no browser comes up.
    ASSERT_EQ(h.platform.opened_urls.size(), 1u);
    EXPECT_EQ(h.platform.opened_urls[0], Config{}.privacy_policy_url);
    // In a window of its own: 200 high, fixed size, no scroll bars.
    ASSERT_EQ(h.platform.opened_windows.size(), 1u);
    EXPECT_EQ(h.platform.opened_windows[0].height, 200);
    EXPECT_FALSE(h.platform.opened_windows[0].resizable);
    EXPECT_FALSE(h.platform.opened_windows[0].scrollbars);
    EXPECT_EQ(h.platform.is_fullscreen, c.fullscreen_after);
    // Taken after the click, so the window has to be centred in a later step than the one that
    // leaves full screen.
    int before = h.platform.centre_requests;
    h.step(2);
    EXPECT_EQ(h.platform.centre_requests - before, c.centre_requests);
    // Three seconds would outlast the pause of an ordinary hidden link, so a room change would
    // show here.
    h.seconds(3);
    EXPECT_EQ(h.g().room_name(), "credits_screen");
    EXPECT_EQ(h.audio.count("mouse_click"), 0);
}

// Full screen is left, and the window centred, only when all three hold: a desktop system, full
// screen beforehand, and a page that opened. Three of the cases each lack one of these.
INSTANTIATE_TEST_SUITE_P(Systems, PrivacyLink,
                         ::testing::Values(PrivacyCase{"windowed", engine::OsType::Linux, false, false, 0},
                                           PrivacyCase{"full_screen", engine::OsType::Windows, true, false, 1},
                                           PrivacyCase{"touch", engine::OsType::Android, true, true, 0},
                                           // No browser came up: nothing to make room for.
                                           PrivacyCase{"no_browser", engine::OsType::Windows, true, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
