// Touch display scaling, the tilt camera and the small shared utilities.
#include <gtest/gtest.h>

#include <memory>

#include "assets/asset_ids.hpp"
#include "harness.hpp"
#include "shell/display.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Builds a game with a single room 2048 wide, twice the usual 1024 view, so that the tilt camera
// has space to move. View 1 is made visible because that is the view the camera shifts.
Harness::Factory wide_room_factory() {
    return [](engine::Backends b, uint64_t seed) {
        engine::RoomDef r;
        r.name = "panorama";
        r.width = 2048;
        r.views[1].visible = true;
        auto g = std::make_unique<engine::Game>(b, game_assets(), std::vector<engine::RoomDef>{r}, seed);
        g->set_state(std::make_unique<Globals>());
        return g;
    };
}

// The display's size in pixels, then the view size expected from it.
struct FitCase {
    int w, h, view_w, view_h;
};

class DisplayFitTable : public ::testing::TestWithParam<FitCase> {};

// In the landscape rows taller than 720 the height comes down to 720 and the width follows the
// display's shape: 2400 x 1080 gives 720 * 2400 / 1080 = 1600. The 800 x 480 display and the
// portrait ones keep their own size. The port stays at the full display size, so the smaller
// picture is scaled up on showing.
TEST_P(DisplayFitTable, ViewKeepsTheDisplaysAspectAroundTheBaseSize) {
    auto c = GetParam();
    Harness h{wide_room_factory(), {.os = engine::OsType::Android}};
    h.platform.display_w = c.w;
    h.platform.display_h = c.h;
    h.step();
    scr_width_height(h.g());
    const engine::View& v = h.g().view(0);
    EXPECT_EQ(v.w, c.view_w);
    EXPECT_EQ(v.h, c.view_h);
    EXPECT_EQ(v.port_w, c.w);
    EXPECT_EQ(v.port_h, c.h);
    EXPECT_EQ(h.renderer.application_width(), c.view_w);
    EXPECT_EQ(h.renderer.application_height(), c.view_h);
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayFitTable,
                         ::testing::Values(FitCase{2400, 1080, 1600, 720}, FitCase{1080, 2400, 1080, 2400},
                                           FitCase{3000, 2000, 1080, 720}, FitCase{800, 480, 800, 480},
                                           FitCase{480, 800, 480, 800}, FitCase{1024, 768, 960, 720}));

// The boot room fits the display; every room after it draws its 1024 x 768 view into a surface of
// the same 4:3, which the window shows letterboxed instead of stretched to the display's shape.
TEST(DisplayFit, EveryLaterRoomKeepsTheCanvasProportions) {
    struct Case {
        int display_w, display_h;
        int boot_w, boot_h;  // the fitted boot view and surface
        int room_w, room_h;  // every later room's surface
    };
    // The 4:3 surface is the largest that fits in the boot surface. In 1600 x 720 the height
    // limits it, giving 720 * 4 / 3 = 960 wide. In 1080 x 2400 the width does, giving 1080 * 3 / 4
    // = 810 high.
    const Case cases[] = {{2400, 1080, 1600, 720, 960, 720}, {1080, 2400, 1080, 2400, 1080, 810},
                          {1024, 768, 960, 720, 960, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.display_w) + "x" + std::to_string(c.display_h));
        Harness h{[](engine::Backends b, uint64_t seed) {
                      std::vector<engine::RoomDef> rooms(2);
                      rooms[0].name = "boot";
                      // Only the boot room calls the fitting. The second room has no creation
                      // code, so its surface has to follow from what was set up here.
                      rooms[0].creation_code = [](engine::Game& g) { scr_width_height(g); };
                      rooms[1].name = "desk";
                      auto g = std::make_unique<engine::Game>(b, game_assets(), std::move(rooms), seed);
                      g->set_state(std::make_unique<Globals>());
                      return g;
                  },
                  {.os = engine::OsType::Android}};
        h.platform.display_w = c.display_w;
        h.platform.display_h = c.display_h;
        h.enter("boot");
        EXPECT_EQ(h.renderer.application_width(), c.boot_w);
        EXPECT_EQ(h.renderer.application_height(), c.boot_h);
        h.enter("desk");
        EXPECT_EQ(h.g().view(0).w, 1024);
        EXPECT_EQ(h.g().view(0).h, 768);
        EXPECT_EQ(h.renderer.application_width(), c.room_w);
        EXPECT_EQ(h.renderer.application_height(), c.room_h);
    }
}

TEST(Blink, TogglesZeroAndOneAndPassesAnythingElse) {
    const double cases[][2] = {{0, 1}, {1, 0}, {0.5, 0.5}, {-1, -1}, {2, 2}};
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(blink(in), out) << in;
}

// The value is in seconds, not in milliseconds or frames: about 0.0333 at 30 frames per second and
// half that at 60.
TEST(DeltaTime, IsTheFrameTimeInSeconds) {
    for (int fps : {30, 60}) {
        Harness h{wide_room_factory(), {.game_speed = fps}};
        h.step(3);
        EXPECT_NEAR(get_deltatime(h.g()), 1.0 / fps, 1e-9) << fps;
    }
}

// The direction of the tilt counts and its strength doesn't: 0.4 moves the view by the full 27
// pixels, from 512 to 539, and -7 moves it by the same amount to 485.
struct TiltCase {
    const char* name;
    double tilt_y;
    double camera_x;  // the camera entity's x; rest is camera_x - 512
    double settled;   // view 1's x after a long while
};

class TiltCamera : public ::testing::TestWithParam<TiltCase> {};

TEST_P(TiltCamera, SettlesTwentySevenPixelsTowardTheTiltWithinTheRoom) {
    auto c = GetParam();
    Harness h{wide_room_factory(), {}};
    h.step();
    // Starts the view at its rest position, so the distance travelled comes from the tilt alone.
    h.g().view(1).x = c.camera_x - 512;
    h.g().create<camera_obj>(c.camera_x, 0);
    h.g().input().set_tilt(0, c.tilt_y, 0);
    // The check is on the resting place and not on the path, so the view gets 300 steps to come to
    // a stop.
    h.step(300);
    EXPECT_NEAR(h.g().view(1).x, c.settled, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Tilts, TiltCamera,
                         ::testing::Values(TiltCase{"level", 0, 1024, 512}, TiltCase{"right", 0.4, 1024, 539},
                                           TiltCase{"left", -7, 1024, 485},
                                           // At the room's left edge the pull back can't go below 0.
                                           TiltCase{"edge", -1, 512, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AgencyLogo, ShowsItsPictureAtDepthTwo) {
    Harness h{wide_room_factory(), {}};
    h.step();
    // No depth is passed in, so the 2 checked below is the one the logo sets for itself. The step
    // after it is needed for the picture to be drawn.
    auto& logo = h.g().create<obj_RUV_logo>(832, 608);
    EXPECT_DOUBLE_EQ(logo.depth, 2);
    h.step();
    EXPECT_TRUE(h.renderer.drew_sprite("spr_RUV_logo"));
}

}  // namespace
