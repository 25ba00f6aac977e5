// The desktop's start menu: tabs, frame rate, master volume, wallpaper, manual and log out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/desktop.hpp"
#include "desktop/start_menu.hpp"
#include "engine/ini_file.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/scare_timer.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Where the player clicks.
constexpr double kSettingsTab[] = {40, 360}, kChangeTab[] = {40, 460}, kManualTab[] = {40, 560};
constexpr double kFps30[] = {234, 424}, kFps60[] = {350, 424};
// The knob sits at kSliderX plus the volume times kSliderWidth, so x 210 is silent, 410 is full
// volume, and a stored 0.75 puts the knob at 360.
constexpr double kSliderX = 210, kSliderY = 496, kSliderWidth = 200;
constexpr double kLogout[] = {245, 680}, kLogoutConfirm[] = {649, 496}, kLogoutCancel[] = {412, 496};
// Both buttons sit at the same point, so what a click there does depends on the tab shown. The
// matching tab has to be clicked first.
constexpr double kChange[] = {262, 498}, kManualOpen[] = {262, 498};
constexpr double kOutside[] = {700, 120};  // off the panel, clear of every window

// Each test, and each row of a test's table, builds a Desktop of its own, so the steps inside one
// table row start from a new harness and not from what the row before left open.
struct Desktop {
    Harness h{make_game, {}};

    // `setup` is handed on to the harness's `enter`, which lets a test change the game on its way
    // into the room, as the out-of-range wallpaper test does with the save. By default it is an
    // empty function.
    explicit Desktop(const std::function<void(engine::Game&)>& setup = {}) {
        h.enter("computer_screen", setup);
        ensure_cursor(h.g());
        h.step();
    }
    engine::Game& g() { return h.g(); }
    void open_menu() {
        // A second panel is never made here: with the menu already open the call just runs one
        // frame. That frame matters after a creation too, since the tests look for the tabs and
        // their elements straight afterwards.
        if (!g().exists<obj_menu_background>()) g().create<obj_menu_background>(kMenuX, kMenuY, kMenuDepth);
        h.step();
    }
    // `at` is a bare pointer to an x and a y, with no length to check, so it must point at two
    // doubles at least.
    void click(const double* at) { h.click(at[0], at[1]); }
    // The file is loaded again on each call, so a test sees what has reached the disk and not a
    // value the game still holds in memory. The result of `load` is ignored: with no file, the
    // reads below give their fallback.
    engine::IniFile file() const {
        engine::IniFile ini;
        ini.load(h.dir.str() + "settings.ini");
        return ini;
    }
    // The present file is loaded before the one key is changed, so the other settings survive the
    // save. A failed ASSERT_TRUE leaves just this function; the calling test goes on.
    void write_setting(const char* key, double v) {
        engine::IniFile ini = file();
        ini.write_number("settings", key, v);
        ASSERT_TRUE(ini.save(h.dir.str() + "settings.ini"));
    }
    // -99 means the key or the whole file is absent. It lies outside the values these tests store,
    // so it can't be mistaken for a real setting.
    double setting(const char* key) const { return file().read_number("settings", key, -99); }
    bool has_setting(const char* key) const { return file().has("settings", key); }
};

struct TabElements {
    bool settings, change, manual;
};

// For each tab one flag asks whether all its elements exist and a second whether at least one
// does; they agree just when the tab is wholly there or wholly gone. With the slider present but
// the log out button missing, `settings` is false and `any_settings` true, and the test fails here
// whatever the caller expects.
TabElements shown(engine::Game& g) {
    const bool settings = g.exists<obj_settings_info>() && g.exists<obj_30_fps>() && g.exists<obj_60_fps>() &&
                          g.exists<obj_logout>() && g.exists<obj_sound_slider>();
    const bool any_settings = g.exists<obj_settings_info>() || g.exists<obj_30_fps>() || g.exists<obj_60_fps>() ||
                              g.exists<obj_logout>() || g.exists<obj_sound_slider>();
    const bool change = g.exists<obj_change_info>() && g.exists<obj_change_button>();
    const bool any_change = g.exists<obj_change_info>() || g.exists<obj_change_button>();
    const bool manual = g.exists<obj_manual_info>() && g.exists<obj_manual_open_icon>();
    const bool any_manual = g.exists<obj_manual_info>() || g.exists<obj_manual_open_icon>();
    // A tab half shown counts as a fault of its own.
    EXPECT_EQ(settings, any_settings);
    EXPECT_EQ(change, any_change);
    EXPECT_EQ(manual, any_manual);
    return {settings, change, manual};
}

TEST(StartMenu, OpensOnTheSettingsTabWithEveryPartInPlace) {
    Desktop d;
    d.open_menu();
    engine::Game& g = d.g();
    ASSERT_EQ(g.count<obj_menu_background>(), 1);
    EXPECT_EQ(g.find<obj_menu_background>()->depth, 1);
    // A base class pointer lets elements of different types share one table and one loop.
    struct Where {
        engine::Entity* e;
        double x, y;
    };
    const Where parts[] = {
        {g.find<obj_settings_icon>(), 40, 360}, {g.find<obj_change_icon>(), 40, 460},
        {g.find<obj_manual_icon>(), 40, 560},   {g.find<obj_settings_info>(), 215, 514},
        {g.find<obj_30_fps>(), 234, 424},       {g.find<obj_60_fps>(), 350, 424},
        {g.find<obj_sound_slider>(), 210, 496}, {g.find<obj_logout>(), 245, 680},
    };
    for (const Where& w : parts) {
        // This has to be fatal, because the next lines read through the pointer.
        ASSERT_NE(w.e, nullptr);
        EXPECT_EQ(w.e->x, w.x) << w.e->object_name();
        EXPECT_EQ(w.e->y, w.y) << w.e->object_name();
        // A smaller depth is nearer to the player, so 0 puts each element in front of the panel at
        // 1.
        EXPECT_EQ(w.e->depth, 0) << w.e->object_name();
    }
    TabElements t = shown(g);
    EXPECT_TRUE(t.settings);
    EXPECT_FALSE(t.change);
    EXPECT_FALSE(t.manual);
}

TEST(StartMenu, TheStartButtonOpensItAndOneClickOpensItAgainAfterItClosedItself) {
    Desktop d;
    engine::Game& g = d.g();
    auto* button = g.find<obj_menu_icon>();
    ASSERT_NE(button, nullptr);
    // The spot is read from the button itself, so the test follows it wherever the room places it.
    const double at[] = {button->x, button->y};
    struct Step {
        const double* click;
        bool open;
    };
    // The rows run on one desktop and each starts from the state the row before left. The third is
    // the critical one: the panel closed without the button being clicked, and if `is_open` had
    // stayed 1, that single click would be spent on resetting it.
    const Step steps[] = {
        {at, true},
        {kOutside, false},  // the panel closes itself
        {at, true},
        {at, false},  // the button lies outside the panel: the panel, nearer, closes the menu
        {at, true},
    };
    for (const Step& st : steps) {
        d.click(st.click);
        EXPECT_EQ(g.count<obj_menu_background>(), st.open ? 1 : 0);
        EXPECT_EQ(button->is_open, st.open ? 1 : 0);
    }
    d.h.step();
    // A count and not `exists`, because this is the third opening and a tab icon left over from an
    // earlier one would show up as 2.
    EXPECT_EQ(g.count<obj_settings_icon>(), 1);
}

TEST(StartMenu, EachTabShowsOnlyItsOwnElementsOnce) {
    struct Case {
        const char* name;
        std::vector<const double*> clicks;
        TabElements expected;
    };
    // The menu starts on the settings tab, so the way back to it has to pass through another tab
    // first. The last row clicks the tab already shown, which must neither hide its elements nor
    // make them twice.
    const Case cases[] = {
        {"change", {kChangeTab}, {false, true, false}},
        {"manual", {kManualTab}, {false, false, true}},
        {"back to settings", {kManualTab, kSettingsTab}, {true, false, false}},
        {"same tab twice", {kChangeTab, kChangeTab}, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop d;
        d.open_menu();
        for (const double* at : c.clicks) d.click(at);
        TabElements t = shown(d.g());
        EXPECT_EQ(t.settings, c.expected.settings);
        EXPECT_EQ(t.change, c.expected.change);
        EXPECT_EQ(t.manual, c.expected.manual);
        // `shown` can't tell one button from two, hence the count. The bound is 1 and not an exact
        // number because the button is rightly absent on the other tabs.
        EXPECT_LE(d.g().count<obj_change_button>(), 1);
        EXPECT_EQ(d.g().count<obj_menu_background>(), 1) << "a click on a tab keeps the menu open";
    }
}

TEST(StartMenu, ClickOutsideClosesTheMenuButNotItsWindows) {
    Desktop d;
    engine::Game& g = d.g();
    // Without an active scare timer the log out button does nothing, and there would be no dialog
    // to outlive the menu.
    g.create<obj_scare_timer>(0, 0, 0);
    d.open_menu();
    // Log out has to come first: its button belongs to the settings tab and is gone once the
    // manual tab is clicked.
    d.click(kLogout);
    d.click(kManualTab);
    d.click(kManualOpen);
    ASSERT_TRUE(g.exists<obj_logout_background>());
    ASSERT_TRUE(g.exists<obj_manual>());

    d.click(kOutside);
    EXPECT_FALSE(g.exists<obj_menu_background>());
    // The panel is gone as soon as the click returns; its tabs and their elements are checked
    // after one more frame.
    d.h.step();
    EXPECT_FALSE(g.exists<obj_settings_icon>());
    EXPECT_FALSE(g.exists<obj_change_icon>());
    EXPECT_FALSE(g.exists<obj_manual_icon>());
    EXPECT_FALSE(g.exists<obj_manual_info>());
    EXPECT_FALSE(g.exists<obj_manual_open_icon>());
    EXPECT_TRUE(g.exists<obj_manual>());
    EXPECT_EQ(g.count<obj_manual_controls>(), 2);
    EXPECT_TRUE(g.exists<obj_logout_background>());
    EXPECT_EQ(g.count<obj_logout_icon>(), 2);
}

TEST(StartMenu, FrameRateChoice) {
    struct Case {
        const char* name;
        double stored;  // "frames" in the file before; < 0: no file
        int speed;      // the game's speed before
        const double* click;
        int speed_after;
        double stored_after;  // -99: still absent
    };
    const Case cases[] = {
        {"60 from a missing file", -1, 30, kFps60, 60, 1},
        {"back to 30", 1, 60, kFps30, 30, 0},
        // The file decides which one is current: clicking it changes nothing, not even the speed.
        {"60 while 60 is chosen", 1, 30, kFps60, 30, 1},
        {"30 while 30 is chosen", -1, 60, kFps30, 60, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop d;
        // The setting is written before the menu opens. A negative `stored` skips the write, so
        // the click meets a missing file, which counts as 30 frames.
        if (c.stored >= 0) d.write_setting("frames", c.stored);
        // The speed is set apart from the file so that the two can disagree. In the third row the
        // file says 60 and the game runs at 30; the click leaves both as they are.
        d.g().set_game_speed(c.speed);
        d.open_menu();
        d.click(c.click);
        engine::Game& g = d.g();
        EXPECT_EQ(g.game_speed(), c.speed_after);
        EXPECT_EQ(d.setting("frames"), c.stored_after);
        // The tint is expected to follow the file, not the speed. In the last row the game runs at
        // 60, but `stored_after` is -99, so `sixty` is false and the 30 button is the tinted one.
        const bool sixty = (c.stored_after == 1);
        EXPECT_EQ(g.find<obj_60_fps>()->image_blend, sixty ? kChosenTint : engine::colors::white);
        EXPECT_EQ(g.find<obj_30_fps>()->image_blend, sixty ? engine::colors::white : kChosenTint);
        // The click sounds once in every row, even where it changes nothing.
        EXPECT_EQ(d.h.audio.count("mouse_click"), 1);
    }
}

TEST(StartMenu, VolumeKnobDragsTheMasterGainAndIsStoredWhenTheSliderGoes) {
    struct Case {
        const char* name;
        double grab_dx;  // press this far right of the knob
        double drag_to;  // pointer x while held
        bool grabs;
        double value;
    };
    // The value is (pointer x - 210) / 200, held within its range: x 260 gives 0.25, while x 130
    // would give -0.4 and ends at 0. In the last row the press lands at 360 - 120 = 240, on the
    // bar but off the knob, so the later move must leave 0.75 alone.
    const Case cases[] = {
        {"dragged to a quarter", 0, kSliderX + kSliderWidth / 4, true, 0.25},
        {"dragged past the left end", 5, kSliderX - 80, true, 0},
        {"pressed on the bar away from the knob", -120, kSliderX + 10, false, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop d;
        d.write_setting("master volume", 0.75);
        d.open_menu();
        engine::Game& g = d.g();
        auto* slider = g.find<obj_sound_slider>();
        ASSERT_NE(slider, nullptr);
        EXPECT_DOUBLE_EQ(slider->value, 0.75);

        // Press, move and release are sent apart, with a frame after each, so that the slider can
        // take hold before the pointer moves.
        d.h.press(kSliderX + kSliderWidth * 0.75 + c.grab_dx, kSliderY);
        d.h.step();
        EXPECT_EQ(slider->selected, c.grabs ? 1 : 0);
        d.h.move(c.drag_to, kSliderY);
        d.h.step();
        EXPECT_DOUBLE_EQ(slider->value, c.value);
        if (c.grabs) {
            EXPECT_DOUBLE_EQ(d.h.audio.master_gain(), c.value);
        }
        EXPECT_DOUBLE_EQ(d.setting("master volume"), 0.75) << "stored only when the slider goes";

        // Closing the menu while the knob is still held keeps the volume reached.
        g.destroy_all<obj_menu_background>();
        d.h.step(2);
        EXPECT_FALSE(g.exists<obj_sound_slider>());
        EXPECT_DOUBLE_EQ(d.setting("master volume"), c.value);
        // The button is let go after the slider has gone, so the value checked above can't have
        // been stored by the release.
        d.h.release(c.drag_to, kSliderY);
        d.h.step();
    }
}

TEST(StartMenu, VolumeIsStoredWhenTheRoomEnds) {
    Desktop d;
    d.open_menu();
    // The value is set directly, without a drag or a closed menu, which leaves the change of room
    // as the one thing that can cause the store.
    d.g().find<obj_sound_slider>()->value = 0.4;
    d.g().goto_room("HackerRoom");
    d.h.step();
    EXPECT_DOUBLE_EQ(d.setting("master volume"), 0.4);
}

TEST(StartMenu, LogoutAnswersOnlyWhileTheScareTimerRuns) {
    struct Case {
        const char* name;
        bool timer, active;
        bool opens;
    };
    const Case cases[] = {
        {"tutorial: no scare timer yet", false, false, false},
        {"a scene has set it aside", true, false, false},
        {"the agency is watching", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop d;
        engine::Game& g = d.g();
        if (c.timer) {
            auto& t = g.create<obj_scare_timer>(0, 0, 0);
            // A deactivated timer still belongs to the game but doesn't run, and log out must
            // treat it like a missing one.
            if (!c.active) g.deactivate(t);
        }
        d.open_menu();
        d.click(kLogout);
        // The second click falls on a button whose dialog is already open: it sounds again, giving
        // two sounds, but must not add a second dialog or more icons.
        d.click(kLogout);
        EXPECT_EQ(g.count<obj_logout_background>(), c.opens ? 1 : 0);
        EXPECT_EQ(g.count<obj_logout_icon>(), c.opens ? 2 : 0);
        EXPECT_EQ(d.h.audio.count("mouse_click"), c.opens ? 2 : 0);
    }
}

TEST(StartMenu, LogoutDialogCancelAndLogOut) {
    Desktop d;
    engine::Game& g = d.g();
    g.create<obj_scare_timer>(0, 0, 0);
    d.open_menu();
    d.click(kLogout);
    auto icons = g.all<obj_logout_icon>();
    // Fatal, since both elements are indexed below. The first icon confirms and the second
    // cancels.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->image_index, 0);
    EXPECT_EQ(icons[0]->x, kLogoutConfirm[0]);
    EXPECT_EQ(icons[1]->image_index, 1);
    EXPECT_EQ(icons[1]->x, kLogoutCancel[0]);
    EXPECT_EQ(g.find<obj_logout_background>()->depth, -100);
    EXPECT_EQ(icons[0]->depth, -200);

    d.click(kLogoutCancel);
    d.h.step();
    EXPECT_FALSE(g.exists<obj_logout_background>());
    EXPECT_FALSE(g.exists<obj_logout_icon>());
    EXPECT_FALSE(g.exists<obj_restart>());
    EXPECT_EQ(g.find<obj_mouse_cursor>()->image_index, 0);

    // The values are set after the cancelled attempt, so finding them in the save proves that the
    // confirmed log out wrote them.
    Globals& gl = globals(g);
    gl.contacts = 4;
    gl.messages = 3;
    gl.links = 4.5;
    gl.call = 0;
    gl.vpn_on = 0;
    gl.location = "Norway";
    gl.dizozevu = 1234;
    gl.package = 4.5;  // not among what log out stores
    d.open_menu();
    d.click(kLogout);
    d.click(kLogoutConfirm);
    EXPECT_EQ(g.count<obj_restart>(), 1);
    // The fallback of -1 keeps a stored 0 apart from a missing key, which matters for `call` and
    // `vpn`, both 0 here.
    EXPECT_EQ(read(g, "contacts", -1), 4);
    EXPECT_EQ(read(g, "messages", -1), 3);
    EXPECT_EQ(read(g, "links", -1), 4.5);
    EXPECT_EQ(read(g, "call", -1), 0);
    EXPECT_EQ(read(g, "vpn", -1), 0);
    EXPECT_EQ(read_string(g, "location", ""), "Norway");
    EXPECT_EQ(read(g, "dizozevu", -1), 1234);
    EXPECT_EQ(read(g, "package", -1), -1);

    // The fade ends in a restart at the start-up room.
    d.h.seconds(3);
    EXPECT_EQ(g.room(), 0);
}

TEST(StartMenu, WallpaperCyclesThroughSevenAndIsSaved) {
    Desktop d;
    d.open_menu();
    d.click(kChangeTab);
    engine::Game& g = d.g();
    EXPECT_EQ(g.find<obj_change_button>()->x, 262);
    EXPECT_EQ(g.find<obj_change_info>()->y, 422);
    // Nothing is saved at first, which counts as wallpaper 0, so the first click gives 1. The
    // valid numbers are 0 to 6, and the click on 6 wraps to 0.
    const double expected[] = {1, 2, 3, 4, 5, 6, 0, 1};
    for (double e : expected) {
        d.click(kChange);
        EXPECT_EQ(read(g, "desktop background", -1), e);
        if (engine::Entity* desktop = g.find_named("obj_computerscreen_computer")) {
            EXPECT_EQ(desktop->image_index, e) << "the desktop shows the new wallpaper";
        }
    }
    // One sound for the tab and eight for the changes.
    EXPECT_EQ(d.h.audio.count("mouse_click"), 9);
}

TEST(StartMenu, WallpaperOutOfRangeStartsAgainAtTheFirst) {
    // 9 is beyond the last wallpaper, 6. One click must give 0 rather than 10.
    Desktop d([](engine::Game& g) { save(g, 9, "desktop background"); });
    d.open_menu();
    d.click(kChangeTab);
    d.click(kChange);
    EXPECT_EQ(read(d.g(), "desktop background", -1), 0);
}

// The pointers refer to entities the game owns, so they are good just as long as the manual's
// window is open.
struct ManualScene : Desktop {
    obj_manual* manual = nullptr;
    obj_manual_controls* next = nullptr;
    obj_manual_controls* previous = nullptr;
    ManualScene() {
        open_menu();
        click(kManualTab);
        click(kManualOpen);
        manual = g().find<obj_manual>();
        auto pages = g().all<obj_manual_controls>();
        // The buttons are told apart by their order in the list. With any other number of them
        // both pointers stay null, which the tests check through `next` before using either.
        if (pages.size() == 2) next = pages[0], previous = pages[1];
    }
};

TEST(StartMenu, ManualOpensOnceAtTheCentreWithItsButtons) {
    ManualScene s;
    engine::Game& g = s.g();
    ASSERT_NE(s.manual, nullptr);
    EXPECT_EQ(s.manual->x, 512);
    EXPECT_EQ(s.manual->y, 384);
    EXPECT_EQ(s.manual->depth, -100);
    EXPECT_EQ(s.manual->image_index, 0);
    ASSERT_NE(s.next, nullptr);
    EXPECT_EQ(s.next->image_index, 1);
    EXPECT_EQ(s.previous->image_index, 0);
    EXPECT_EQ(s.next->depth, -200);
    auto* close = g.find<obj_manual_exit_icon>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->x, 926);
    EXPECT_EQ(close->y, 163);
    EXPECT_EQ(s.h.audio.count("mouse_click"), 1) << "only the tab clicks; the open button is silent";

    s.click(kManualOpen);
    EXPECT_EQ(g.count<obj_manual>(), 1);
    EXPECT_EQ(g.count<obj_manual_controls>(), 2);
    EXPECT_EQ(g.count<obj_manual_exit_icon>(), 1);
}

TEST(StartMenu, ManualPagesWrapForwardAndStopBackward) {
    struct Case {
        const char* name;
        int start;
        bool forward;
        int clicks;
        int page;
    };
    // The pages run from 0 to 5. Next goes from 5 round to 0, while previous stays at 0; from page
    // 3 two steps back give 1.
    const Case cases[] = {
        {"next five times", 0, true, 5, 5},
        {"next on the last page", 5, true, 1, 0},
        {"previous on the first page", 0, false, 1, 0},
        {"previous twice from the fourth", 3, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualScene s;
        ASSERT_NE(s.next, nullptr);
        s.manual->image_index = c.start;
        obj_manual_controls* b = c.forward ? s.next : s.previous;
        for (int i = 0; i < c.clicks; ++i) s.h.click(b->x, b->y);
        EXPECT_EQ(s.manual->image_index, c.page);
    }
}

TEST(StartMenu, DraggedManualCarriesItsButtonsAndComesToTheFront) {
    ManualScene s;
    engine::Game& g = s.g();
    auto* close = g.find<obj_manual_exit_icon>();
    // The window's centre is at (512, 384), so this grabs it 84 above the centre. Moving the
    // pointer by (-100, -50) must move the window by the same amount, to (412, 334), and not
    // centre it on the pointer.
    s.h.press(512, 300);
    s.h.step();
    s.h.move(412, 250);
    s.h.step();
    EXPECT_EQ(s.manual->x, 412);
    EXPECT_EQ(s.manual->y, 334);
    // The offsets are those the window opened with: 926 - 512 = 414 and 163 - 384 = -221.
    EXPECT_EQ(close->x, 412 + 414);
    EXPECT_EQ(close->y, 334 - 221);
    EXPECT_EQ(s.next->x, 412 + 335);
    EXPECT_EQ(s.previous->y, 334 + 201);
    // The first grab gives the window -1; its parts go just in front.
    EXPECT_EQ(s.manual->depth, -1);
    EXPECT_EQ(close->depth, -2);
    EXPECT_EQ(s.next->depth, -2);
    s.h.release(412, 250);
    s.h.step();
    s.h.move(600, 600);
    s.h.step();
    EXPECT_EQ(s.manual->x, 412) << "the drag ended with the release";
}

TEST(StartMenu, ManualCloseTakesTheWindowAndItsButtons) {
    ManualScene s;
    engine::Game& g = s.g();
    s.h.click(926, 163);
    s.h.step();
    // The game is asked instead of the scene's pointers, which no longer refer to live entities
    // after the close.
    EXPECT_FALSE(g.exists<obj_manual>());
    EXPECT_FALSE(g.exists<obj_manual_controls>());
    EXPECT_FALSE(g.exists<obj_manual_exit_icon>());
    s.click(kManualOpen);
    EXPECT_TRUE(g.exists<obj_manual>()) << "the manual opens again";
}

}  // namespace
