// The VPN tool: the switch, the change-location cycle, the location panel and the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "hacking/vpn_switch.hpp"
#include "hacking/vpn_tool.hpp"
#include "harness.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"

// Setups name only the state they care about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Opens the VPN room on a chosen save and checks that the switch, the location panel, the banner,
// the globals and the save agree. A Vpn writes its setup while entering the room, and the controls
// take their first state from it; the tests then click by coordinates and read the objects'
// fields. The level check shares the state: its vpn_time runs down, cuts the connection and locks
// the switch at the end, and a change of location starts it again.
constexpr double kButtonX = 512, kButtonY = 410;
constexpr double kSwitchX = 503, kSwitchY = 652;

// An empty field leaves the key out of the save, which differs from storing 0: without vpn the
// switch starts on, with vpn 0 it starts off.
struct VpnSetup {
    std::optional<double> vpn, refresh;
    std::optional<std::string> location, ip;
    std::optional<double> intro;
};

struct Vpn {
    Harness h{make_game, {}};
    explicit Vpn(const VpnSetup& s = {}) {
        h.enter("VPN_tool_room", [&](engine::Game& g) {
            if (s.vpn) save(g, *s.vpn, "vpn");
            if (s.refresh) save(g, *s.refresh, "refresh");
            if (s.location) save_string(g, *s.location, "location");
            if (s.ip) save_string(g, *s.ip, "ip address");
            // Set without a test, unlike the saved values: an empty intro clears the tutorial
            // step. It lives in the globals, not in the save.
            globals(g).intro = s.intro;
        });
    }
    engine::Game& g() { return h.g(); }
    Globals& gl() { return globals(h.g()); }
    // These accessors dereference what find returns, so they may be used only while the room holds
    // the object.
    obj_turn_on_location& sw() { return *h.find<obj_turn_on_location>(); }
    obj_locations_text& panel() { return *h.find<obj_locations_text>(); }
    obj_ui_vpn& banner() { return *h.find<obj_ui_vpn>(); }
};

bool ip_well_formed(const std::string& ip) {
    // The length is tested first, so that indexes 3 and 7 exist. In "111.222.333" the dots sit
    // there and the groups start at 0, 4 and 8.
    if (ip.size() != 11 || ip[3] != '.' || ip[7] != '.') return false;
    for (size_t start : {0u, 4u, 8u}) {
        const std::string group = ip.substr(start, 3);
        // Three digits are not enough: each group has to come from the tool's own list.
        if (std::find(kIpGroups.begin(), kIpGroups.end(), group) == kIpGroups.end()) return false;
    }
    return true;
}

TEST(VpnTool, RoomHoldsTheWindowAndItsControls) {
    Vpn v({.intro = 5.98});
    EXPECT_TRUE(v.h.find<obj_VPN_tool_exe>());
    EXPECT_TRUE(v.h.find<obj_change_location_button>());
    EXPECT_TRUE(v.h.find<obj_locations_text>());
    EXPECT_TRUE(v.h.find<obj_turn_on_location>());
    EXPECT_TRUE(v.h.find<obj_ui_vpn>());
    EXPECT_EQ(v.gl().intro, 6) << "opening the program moves the tutorial on";
}

TEST(VpnTool, ControlsShowTheHandCursor) {
    Vpn v;
    for (auto [x, y] : {std::pair{kButtonX, kButtonY}, std::pair{kSwitchX, kSwitchY}}) {
        v.h.move(x, y);
        v.h.step(2);
        EXPECT_EQ(v.h.find<obj_mouse_cursor>()->image_index, 1) << x << "," << y;
        // Moving off the control has to bring frame 0 back, which also gives the second control a
        // plain cursor to start from.
        v.h.move(100, 480);
        v.h.step(2);
        EXPECT_EQ(v.h.find<obj_mouse_cursor>()->image_index, 0);
    }
}

// ---------------------------------------------------------------- switch and banner

struct SwitchCase {
    // The first two fields go into the save, the rest is expected. The frame runs opposite to the
    // state: 0 is on and 1 is off, for the switch and the banner alike.
    std::optional<double> vpn, refresh;
    int frame, refresh_field;
    double vpn_on;
    const char* banner;
};

class VpnSwitchState : public testing::TestWithParam<SwitchCase> {};

TEST_P(VpnSwitchState, CreationReadsTheSavedState) {
    const SwitchCase& c = GetParam();
    Vpn v({.vpn = c.vpn, .refresh = c.refresh});
    EXPECT_EQ(v.sw().image_index, c.frame);
    EXPECT_EQ(v.sw().refresh, c.refresh_field);
    EXPECT_EQ(v.gl().vpn_on, c.vpn_on);
    EXPECT_EQ(v.banner().text, c.banner);
    EXPECT_EQ(v.banner().image_index, c.frame);
}

// The rows show that refresh sets only the lock: with vpn at 0 the frame, the global and the
// banner are the same whether refresh is missing or 1.
INSTANTIATE_TEST_SUITE_P(
    Saved, VpnSwitchState,
    testing::Values(SwitchCase{{}, {}, 0, 0, 1, "Your privacy is protected"},  // a new game: on
                    SwitchCase{0, {}, 1, 0, 0, "You are currently vunerable"},
                    SwitchCase{0, 1, 1, 1, 0, "You are currently vunerable"},
                    SwitchCase{1, 0, 0, 0, 1, "Your privacy is protected"}));

TEST(VpnSwitch, ToggleFlipsAtOnceWithoutSavingAndFadesTheBannerIn) {
    Vpn v({.intro = 6.7});
    // At 0.03 a frame the banner needs 34 frames to reach full alpha, so 40 steps are enough, and
    // the value has to stop at 1.
    v.h.step(40);
    ASSERT_DOUBLE_EQ(v.banner().image_alpha, 1);
    // Drops the sounds logged so far, so that the check below can only see this click.
    v.h.audio.clear_log();
    v.h.click(kSwitchX, kSwitchY);
    EXPECT_EQ(v.sw().image_index, obj_turn_on_location::kFrameOff);
    EXPECT_EQ(v.gl().vpn_on, 0);
    EXPECT_TRUE(v.h.audio.played("phone_click"));
    EXPECT_EQ(v.banner().text, "You are currently vunerable");
    EXPECT_LT(v.banner().image_alpha, 0.1) << "the banner fades in again";
    // The setup stored no vpn value, so getting the default back proves the click wrote none.
    EXPECT_EQ(read(v.g(), "vpn", -1), -1) << "only the close button saves the switch";
    EXPECT_EQ(v.gl().intro, 6.8);

    v.h.click(kSwitchX, kSwitchY);
    EXPECT_EQ(v.gl().vpn_on, 1);
    EXPECT_EQ(v.banner().text, "Your privacy is protected");
    // 0.03 a frame at 60 frames per second too.
    v.g().set_game_speed(60);
    const double before = v.banner().image_alpha;
    // A step scaled to the frame rate would add only half as much here.
    v.h.step();
    EXPECT_NEAR(v.banner().image_alpha, before + obj_ui_vpn::kFadeStep, 1e-9);
}

TEST(VpnSwitch, LockedSwitchIgnoresClicksButTheTutorialMovesOn) {
    Vpn v({.vpn = 0, .refresh = 1, .intro = 6.7});
    // The switch is off already, so its frame alone proves little; the silence and the unchanged
    // global show that the click was ignored.
    v.h.audio.clear_log();
    v.h.click(kSwitchX, kSwitchY);
    EXPECT_EQ(v.sw().image_index, obj_turn_on_location::kFrameOff);
    EXPECT_EQ(v.gl().vpn_on, 0);
    EXPECT_FALSE(v.h.audio.played("phone_click"));
    EXPECT_EQ(v.gl().intro, 6.8);
}

TEST(VpnSwitch, LevelCheckCutAndLockEndShowInTheOpenTool) {
    Vpn v;
    auto& lc = level_check(v.g());
    v.h.step();
    // Shorter than one frame at 30 or 60 frames per second, so the next step uses it up.
    lc.vpn_time = 0.01;
    v.h.step();
    EXPECT_EQ(v.sw().refresh, 1);
    EXPECT_EQ(v.sw().image_index, obj_turn_on_location::kFrameOff);
    EXPECT_EQ(v.banner().text, "You are currently vunerable");
    v.h.click(kSwitchX, kSwitchY);
    EXPECT_EQ(v.gl().vpn_on, 0) << "locked during the lock period";

    // Outlasts the lock. The VPN itself stays off: a click toggles, so ending at 1 below means it
    // was still off before the click.
    v.h.seconds(15);
    EXPECT_EQ(v.sw().refresh, 0);
    v.h.click(kSwitchX, kSwitchY);
    EXPECT_EQ(v.gl().vpn_on, 1) << "the player switches it on again";
}

// ---------------------------------------------------------------- change location

TEST(VpnChangeLocation, FiveClicksCycleBackWithANewIpEachTime) {
    Vpn v({.intro = 6.5});
    auto& lc = level_check(v.g());
    v.h.step();
    ASSERT_EQ(v.panel().country, "Canada");
    std::set<std::string> ips;
    for (size_t i = 1; i <= kVpnLocations.size(); ++i) {
        // Lowered before each click, as a restart would not show on a lifetime that was still
        // nearly full.
        lc.vpn_time = 3;
        v.h.click(kButtonX, kButtonY);
        // The panel starts at index 0, so click i shows entry i; with five locations the fifth
        // click gives 5 % 5 = 0, Canada again.
        const VpnLocation& want = kVpnLocations[i % kVpnLocations.size()];
        EXPECT_EQ(v.panel().country, want.country) << "click " << i;
        EXPECT_EQ(v.panel().city, want.city);
        EXPECT_EQ(v.gl().location, want.country);
        EXPECT_TRUE(ip_well_formed(v.panel().ip_address)) << v.panel().ip_address;
        EXPECT_EQ(read_string(v.g(), "ip address", ""), v.panel().ip_address);
        EXPECT_EQ(read_string(v.g(), "location", ""), want.country);
        // The margin of one second covers the frames that pass during the click.
        EXPECT_GT(lc.vpn_time, lc.vpn_time_redo - 1) << "the lifetime restarts";
        ips.insert(v.panel().ip_address);
    }
    EXPECT_EQ(v.panel().refresh, 0) << "the index wrapped from 4 to 0";
    // Addresses are drawn at random, so one repeat among the five is tolerated.
    EXPECT_GE(ips.size(), 4u) << "each click draws a new address";
    // Five clicks move the tutorial one step only, from 6.5 to 6.6.
    EXPECT_EQ(v.gl().intro, 6.6);
}

TEST(VpnChangeLocation, ResetsTheAgencysTracking) {
    Vpn v;
    auto& tracker = v.g().create<obj_scare_timer>(0, 0);
    // Puts the tracker in mid-pursuit, with nonzero fields and a running timer, so that the
    // cleared state below is the click's doing.
    tracker.time = 3;
    tracker.decide = 1;
    tracker.scare = 2;
    tracker.set_timer(obj_scare_timer::kTimerSecondStage, 500);
    v.h.click(kButtonX, kButtonY);
    EXPECT_EQ(tracker.decide, 0);
    EXPECT_EQ(tracker.scare, 0);
    EXPECT_FALSE(tracker.timer_running(obj_scare_timer::kTimerSecondStage));
}

struct BlockedCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    VpnSetup setup;
};

class VpnChangeLocationBlocked : public testing::TestWithParam<BlockedCase> {};

TEST_P(VpnChangeLocationBlocked, OnlyClicks) {
    // Copied because the parameter is const; the tutorial step is the same for every case.
    VpnSetup setup = GetParam().setup;
    setup.intro = 6.5;
    Vpn v(setup);
    auto& lc = level_check(v.g());
    v.h.step();
    lc.vpn_time = 5;
    const std::string ip = v.panel().ip_address;
    v.h.audio.clear_log();
    v.h.click(kButtonX, kButtonY);
    // The blocked button still sounds, unlike the locked switch, which stays silent.
    EXPECT_TRUE(v.h.audio.played("mouse_click"));
    // Time goes on running down during the click, so a value just under 5 is expected; a restart
    // would put it near vpn_time_redo.
    EXPECT_LT(lc.vpn_time, 5) << "the lifetime is not restarted";
    EXPECT_EQ(v.panel().country, "Canada");
    EXPECT_EQ(v.panel().ip_address, ip);
    // The default comes back only if nothing was stored under the key.
    EXPECT_EQ(read_string(v.g(), "location", "unsaved"), "unsaved");
    EXPECT_EQ(v.gl().intro, 6.6) << "the tutorial still moves on";
}

INSTANTIATE_TEST_SUITE_P(Vpn, VpnChangeLocationBlocked,
                         testing::Values(BlockedCase{"Off", {.vpn = 0}},
                                         BlockedCase{"Locked", {.vpn = 1, .refresh = 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- panel

struct PanelCase {
    std::optional<std::string> location;
    const char* city;
    int index;
};

class VpnPanel : public testing::TestWithParam<PanelCase> {};

TEST_P(VpnPanel, FollowsTheStoredLocation) {
    const PanelCase& c = GetParam();
    Vpn v({.location = c.location});
    EXPECT_EQ(v.panel().city, c.city);
    EXPECT_EQ(v.panel().refresh, c.index);
    // The panel shows the stored name even if the list does not know it: "Atlantis" stays as the
    // country, with an empty city and index 0.
    EXPECT_EQ(v.panel().country, c.location.value_or("Canada"));
    EXPECT_EQ(v.panel().ip_address, kDefaultIpAddress);
}

INSTANTIATE_TEST_SUITE_P(Stored, VpnPanel,
                         testing::Values(PanelCase{{}, "Calgary", 0}, PanelCase{"Japan", "Tokyo", 2},
                                         PanelCase{"United States", "New York", 4},
                                         PanelCase{"Atlantis", "", 0}));

TEST(VpnPanel, ChangeFromAnUnknownLocationStartsTheCycle) {
    Vpn v({.location = "Atlantis", .ip = "111.222.333"});
    EXPECT_EQ(v.panel().ip_address, "111.222.333");
    v.h.click(kButtonX, kButtonY);
    // An unknown name counts as index 0, so the first click moves on to index 1, Ecuador, and not
    // to Canada.
    EXPECT_EQ(v.panel().country, "Ecuador");
}

TEST(VpnPanel, CountdownIsUnpaddedMinutesAndSeconds) {
    // Seconds are cut, not rounded: 245.9 is 4 minutes and 5.9 seconds, shown as "4:5", and 59.99
    // stays "0:59".
    const std::pair<double, const char*> cases[] = {
        {600, "10:0"}, {9, "0:9"}, {245.9, "4:5"}, {59.99, "0:59"}, {0, "0:0"}, {780, "13:0"}};
    for (auto [t, want] : cases) EXPECT_EQ(vpn_countdown_text(t), want) << t;

    Vpn v;
    auto& lc = level_check(v.g());
    // The half second is slack for the step that follows: from exactly 125 a single frame would
    // already bring the text to "2:4".
    lc.vpn_time = 125.5;
    v.h.step();
    EXPECT_TRUE(v.h.drew_text("2:5"));
    EXPECT_TRUE(v.h.drew_text("Calgary"));
}

}  // namespace
