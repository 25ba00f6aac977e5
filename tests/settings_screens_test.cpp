// The settings, language and about screens: what they show, what they change at once, and when
// they store it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ini_file.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/room_order.hpp"
#include "shell/settings_screens.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Where the controls stand on the screens (their positions; boxes run right and down from there).
constexpr double kBarX = 372, kBarY = 214;
// Each pair is x then y, the form click() reads through its pointer.
constexpr double kFps[] = {320, 292}, kFilter[] = {320, 370}, kWindow[] = {320, 448}, kFull[] = {320, 526};
constexpr double kBack[] = {390, 640}, kLanguage[] = {634, 640};
constexpr double kApply[] = {512, 660};

struct Screen {
    Harness h;
    explicit Screen(engine::OsType os = engine::OsType::Linux) : h(make_game, {.os = os}) {}

    void enter(const char* room) {
        h.enter(room);
        h.step();
    }
    // Read from disk at each call, so checks see what was really stored and not what the game
    // holds in memory.
    engine::IniFile file() const {
        engine::IniFile ini;
        ini.load(h.dir.str() + "settings.ini");
        return ini;
    }
    bool stored(const char* key) const { return file().has("settings", key); }
    // -99 is written by no test, so it marks a missing key.
    double number(const char* key) const { return file().read_number("settings", key, -99); }
    // Loads the file first so that keys written earlier survive. A failed ASSERT here leaves only
    // this function, not the calling test.
    void write(const char* key, double v) {
        engine::IniFile ini = file();
        ini.write_number("settings", key, v);
        ASSERT_TRUE(ini.save(h.dir.str() + "settings.ini"));
    }
    void click(const double* at) { h.click(at[0], at[1]); }
    std::string room() { return h.g().room_name(); }
    // 45 frames have to cover the whole fade and the room change at both game speeds: the leave
    // test finishes its fade after switching to 60.
    void finish_fade() { h.step(45); }
};

TEST(SettingsScreen, MissingFileShowsEveryDefault) {
    Screen s;
    s.enter("settings_screen");
    engine::Game& g = s.h.g();
    ASSERT_NE(g.find<obj_soundbar_settings>(), nullptr);
    EXPECT_DOUBLE_EQ(g.find<obj_soundbar_settings>()->value, 1);
    EXPECT_EQ(g.find<obj_fps_settings>()->image_index, 0);
    EXPECT_EQ(g.find<obj_interpolation_settings>()->image_index, 0);
    EXPECT_EQ(g.find<obj_graphics_settings>()->image_index, 2);
    EXPECT_EQ(g.find<obj_fullscreen_settings>()->image_index, 1);
    EXPECT_TRUE(g.exists<obj_back_settings>());
    EXPECT_TRUE(g.exists<obj_language_settings>());
}

TEST(SettingsScreen, ControlsShowTheStoredValues) {
    Screen s;
    // The game is already running when the file is written, so the controls must take their values
    // from it as the screen opens. Every value stored here differs from its default, so none can
    // pass by chance.
    s.h.g().start();
    s.write("master volume", 0.25);
    s.write("frames", 1);
    s.write("interpolation", 1);
    s.write("graphics", 0);
    s.write("fullscreen", 0);
    s.enter("settings_screen");
    engine::Game& g = s.h.g();
    EXPECT_DOUBLE_EQ(g.find<obj_soundbar_settings>()->value, 0.25);
    EXPECT_EQ(g.find<obj_fps_settings>()->image_index, 1);
    EXPECT_EQ(g.find<obj_interpolation_settings>()->image_index, 1);
    EXPECT_EQ(g.find<obj_graphics_settings>()->image_index, 0);
    EXPECT_EQ(g.find<obj_fullscreen_settings>()->image_index, 0);
}

TEST(SettingsScreen, TogglesActAtOnceButStoreNothing) {
    Screen s;
    s.enter("settings_screen");
    engine::Game& g = s.h.g();
    // Fixes both starting states, so that each click below has a known state to turn over.
    s.h.renderer.set_filtering(true);
    s.h.platform.is_fullscreen = true;
    s.h.audio.clear_log();

    s.click(kFps);
    EXPECT_EQ(g.game_speed(), 60);
    EXPECT_EQ(g.find<obj_fps_settings>()->frames, 1);
    s.click(kFilter);
    EXPECT_FALSE(s.h.renderer.filtering());
    // 1 stands for filtering off and 0 for on, as the second click confirms.
    EXPECT_EQ(g.find<obj_interpolation_settings>()->interpolation, 1);
    s.click(kFull);
    EXPECT_FALSE(s.h.platform.is_fullscreen);
    EXPECT_EQ(g.find<obj_fullscreen_settings>()->image_index, 0);
    EXPECT_EQ(s.h.audio.count("menu_sound"), 3);

    // Filtering follows what the screen shows now, not the file.
    s.h.renderer.set_filtering(false);
    s.click(kFilter);
    EXPECT_TRUE(s.h.renderer.filtering());
    EXPECT_EQ(g.find<obj_interpolation_settings>()->interpolation, 0);

    s.click(kFps);
    EXPECT_EQ(g.game_speed(), 30);
    // Every control clicked so far has changed the game, yet the file must still lack its key.
    EXPECT_FALSE(s.stored("frames"));
    EXPECT_FALSE(s.stored("interpolation"));
    EXPECT_FALSE(s.stored("fullscreen"));
}

// The rendering keeps the room's 4:3 at the chosen height; the window shows it letterboxed.
TEST(SettingsScreen, WindowSizeCyclesFromTheDefaultAndCentresTwoFramesLater) {
    Screen s;
    s.enter("settings_screen");
    struct Step {
        int graphics, w, h, app_w;
    };
    // Starts from the default 2, so the first click gives 3 and the next wraps to 0. The
    // application width is 4:3 of the height: 1080 * 4 / 3 = 1440 in a window 1920 wide.
    const Step cycle[] = {{3, 1920, 1080, 1440}, {0, 256, 192, 256}, {1, 512, 384, 512}, {2, 1024, 768, 1024}};
    for (auto [graphics, w, h, app_w] : cycle) {
        // The press and release are stepped by hand so that the frames until centring can be
        // counted: no request on the next step after the size change, exactly one on the step
        // after that.
        s.h.press(kWindow[0], kWindow[1]);
        s.h.step();
        s.h.release(kWindow[0], kWindow[1]);
        s.h.step();
        const int centred = s.h.platform.centre_requests;
        EXPECT_EQ(s.h.g().find<obj_graphics_settings>()->graphics, graphics);
        EXPECT_EQ(s.h.g().find<obj_graphics_settings>()->image_index, graphics);
        EXPECT_EQ(s.h.platform.window_w, w);
        EXPECT_EQ(s.h.platform.window_h, h);
        EXPECT_EQ(s.h.renderer.application_width(), app_w);
        EXPECT_EQ(s.h.renderer.application_height(), h);
        // The overlay keeps 1024 x 768 at each window size.
        EXPECT_EQ(s.h.renderer.overlay_width(), 1024);
        EXPECT_EQ(s.h.renderer.overlay_height(), 768);
        s.h.step();
        EXPECT_EQ(s.h.platform.centre_requests, centred) << graphics;
        s.h.step();
        EXPECT_EQ(s.h.platform.centre_requests, centred + 1) << graphics;
    }
}

TEST(SettingsScreen, VolumeFollowsTheKnobWhileDraggedAndOnlyFromTheKnob) {
    Screen s;
    s.enter("settings_screen");
    auto* bar = s.h.g().find<obj_soundbar_settings>();
    // The bar is 320 wide and the value is the share of it left of the knob, so the default 1 puts
    // the knob at the right end, x 692.
    const double knob = kBarX + 320;

    // A press on the bar far from the knob grabs nothing.
    s.h.press(kBarX + 40, kBarY);
    s.h.step();
    EXPECT_EQ(bar->selected, 0);
    s.h.release(kBarX + 40, kBarY);
    s.h.step();
    EXPECT_DOUBLE_EQ(bar->value, 1);

    s.h.press(knob + 8, kBarY + 5);  // the knob reaches past the bar's end
    s.h.step();
    EXPECT_EQ(bar->selected, 1);
    // While held only x counts: 80 / 320 = 0.25, with the pointer 40 below the bar.
    s.h.move(kBarX + 80, kBarY + 40);  // off the bar, still held
    s.h.step();
    EXPECT_DOUBLE_EQ(bar->value, 0.25);
    EXPECT_DOUBLE_EQ(s.h.audio.master_gain(), 0.25);
    // Left of the bar the value stops at 0 instead of going negative.
    s.h.move(kBarX - 100, kBarY);
    s.h.step();
    EXPECT_DOUBLE_EQ(bar->value, 0);
    s.h.move(kBarX + 160, kBarY);
    s.h.step();
    EXPECT_DOUBLE_EQ(s.h.audio.master_gain(), 0.5);
    s.h.release(kBarX + 160, kBarY);
    s.h.step();
    EXPECT_EQ(bar->selected, 0);
    // The knob is already released; if it still followed, the value would be 300 / 320 = 0.9375.
    s.h.move(kBarX + 300, kBarY);
    s.h.step();
    EXPECT_DOUBLE_EQ(bar->value, 0.5);
    EXPECT_FALSE(s.stored("master volume"));

    // The bar is drawn filled to its value with the knob at the fill's end.
    bool knob_drawn = false;
    // Each knob draw overwrites the flag, so the last one decides; value 0.5 puts it at 372 + 160
    // = 532.
    for (auto& c : s.h.renderer.last_frame())
        if (c.name == "spr_soundbar_knob") knob_drawn = c.x == kBarX + 160 && c.y == kBarY;
    EXPECT_TRUE(knob_drawn);
}

struct LeaveCase {
    const char* name;
    const double* button;
    const char* destination;
};

class SettingsLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(SettingsLeave, StoresEveryControlAndFadesOnce) {
    const auto& c = GetParam();
    Screen s;
    s.enter("settings_screen");
    // Set so that the one click on the control switches it off and 0, which differs from the
    // default 1, is what gets stored.
    s.h.platform.is_fullscreen = true;
    s.click(kFps);
    s.click(kFull);
    s.click(kWindow);
    // Assigned directly rather than dragged, which shows that leaving stores the control's current
    // value.
    s.h.g().find<obj_soundbar_settings>()->value = 0.4;
    s.h.audio.clear_log();

    s.click(c.button);
    s.click(c.button);  // a second press during the fade
    // Both presses play the sound, but only the first may start a fade.
    EXPECT_EQ(s.h.g().count<obj_fade_cutscene>(), 1);
    EXPECT_EQ(s.h.audio.count("menu_sound"), 2);
    EXPECT_DOUBLE_EQ(s.number("master volume"), 0.4);
    EXPECT_EQ(s.number("frames"), 1);
    // Never clicked, but stored with the rest.
    EXPECT_EQ(s.number("interpolation"), 0);
    EXPECT_EQ(s.number("graphics"), 3);
    EXPECT_EQ(s.number("fullscreen"), 0);
    // This screen leaves the language alone, even when left through the language button.
    EXPECT_FALSE(s.stored("language"));
    s.finish_fade();
    EXPECT_EQ(s.room(), c.destination);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SettingsLeave,
                         ::testing::Values(LeaveCase{"back", kBack, "Title_Screen"},
                                           LeaveCase{"language", kLanguage, "language_screen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsScreen, TouchSystemsHaveNoWindowControlsAndNeverStoreThem) {
    Screen s(engine::OsType::IOS);
    s.enter("settings_screen");
    EXPECT_FALSE(s.h.g().exists<obj_graphics_settings>());
    EXPECT_FALSE(s.h.g().exists<obj_fullscreen_settings>());
    const int w = s.h.platform.window_w;
    // Clicks where the desktop controls would stand; the window width must not react.
    s.click(kWindow);
    s.click(kFull);
    EXPECT_EQ(s.h.platform.window_w, w);
    s.click(kBack);
    EXPECT_TRUE(s.stored("master volume"));
    EXPECT_TRUE(s.stored("frames"));
    // The keys must be absent, not stored with a default.
    EXPECT_FALSE(s.stored("graphics"));
    EXPECT_FALSE(s.stored("fullscreen"));
}

// ---- language screen ----

struct LanguageCase {
    // `label` finds the button, `code` is the value stored, and `apply` is the caption the apply
    // button takes once that language is on.
    const char* label;
    const char* code;
    const char* apply;
    double y;
};

class LanguageScreen : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageScreen, ButtonSwitchesAtOnceAndApplyStoresIt) {
    const auto& c = GetParam();
    Screen s;
    s.enter("language_screen");
    auto buttons = s.h.g().all<obj_language_button>();
    ASSERT_EQ(buttons.size(), 4u);
    obj_language_button* mine = nullptr;
    for (auto* b : buttons)
        if (b->label == c.label) mine = b;
    ASSERT_NE(mine, nullptr);
    EXPECT_DOUBLE_EQ(mine->x, 512);
    EXPECT_DOUBLE_EQ(mine->y, c.y);
    // The fresh harness has no stored language, so the screen opens in English.
    EXPECT_EQ(s.h.g().find<obj_apply_language_button>()->label, "APPLY");

    s.h.click(512, c.y);
    EXPECT_EQ(globals(s.h.g()).lang, c.code);
    EXPECT_EQ(s.h.g().find<obj_apply_language_button>()->label, c.apply);
    EXPECT_EQ(s.h.audio.log.back().priority, 10);
    EXPECT_FALSE(s.stored("language"));
    // The caption has changed already, but a frame must be drawn before drew_text() can find it.
    s.h.step();
    EXPECT_TRUE(s.h.drew_text(c.apply));
    EXPECT_TRUE(s.h.drew_text(c.label));

    s.click(kApply);
    EXPECT_EQ(s.file().read_text("settings", "language", ""), c.code);
    s.finish_fade();
    EXPECT_EQ(s.room(), "settings_screen");
    EXPECT_EQ(globals(s.h.g()).lang, c.code);
}

// Test names take ASCII letters, digits and underscores, so they come from the code and not from
// labels such as РУССКИЙ.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreen,
                         ::testing::Values(LanguageCase{"ENGLISH", "en", "APPLY", 192},
                                           LanguageCase{"ESPAÑOL", "es", "APLICAR", 300},
                                           LanguageCase{"FRANCAIS", "fr", "APPLIQUER", 408},
                                           LanguageCase{"РУССКИЙ", "ru", "ПРИМЕНЯТЬ", 516}),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(LanguageScreenOpen, ReadsTheStoredLanguageAndApplyTwiceFadesOnce) {
    Screen s;
    s.h.g().start();
    engine::IniFile ini;
    ini.write_text("settings", "language", "fr");
    ASSERT_TRUE(ini.save(s.h.dir.str() + "settings.ini"));
    // Set apart from the file's "fr", so a switch to French can only come from opening the screen.
    globals(s.h.g()).lang = "en";
    s.enter("language_screen");
    EXPECT_EQ(globals(s.h.g()).lang, "fr");
    EXPECT_EQ(s.h.g().find<obj_apply_language_button>()->label, "APPLIQUER");
    s.click(kApply);
    s.click(kApply);
    EXPECT_EQ(s.h.g().count<obj_fade_cutscene>(), 1);
    s.finish_fade();
    EXPECT_EQ(s.room(), "settings_screen");
    EXPECT_FALSE(s.h.g().quitting());
}

// On a laptop whose panels leave 1366 x 728, no choice opens a window past them.
TEST(SettingsScreen, WindowSizesLargerThanTheUsableDisplayAreFittedToIt) {
    Screen s;
    s.h.platform.usable_w = 1366;
    s.h.platform.usable_h = 728;
    s.enter("settings_screen");
    struct Step {
        int graphics, w, h;
    };
    // Too large a size shrinks in proportion until it fits: 1920 x 1080 is scaled by 728 / 1080 to
    // 1294 x 728, and 1024 x 768 by 728 / 768 to 971 x 728, rounded from 970.67. The two smaller
    // sizes fit and stay as they are.
    const Step cycle[] = {{3, 1294, 728}, {0, 256, 192}, {1, 512, 384}, {2, 971, 728}};
    for (auto [graphics, w, h] : cycle) {
        s.click(kWindow);
        EXPECT_EQ(s.h.g().find<obj_graphics_settings>()->graphics, graphics);
        EXPECT_EQ(s.h.platform.window_w, w) << graphics;
        EXPECT_EQ(s.h.platform.window_h, h) << graphics;
    }
}

// ---- about screen ----

TEST(AboutScreen, BackFadesToTheTitleAndTheLinkOpensThePrivacyPage) {
    Screen s;
    s.enter("credits_screen");
    s.h.click(500, 580);
    ASSERT_EQ(s.h.platform.opened_urls.size(), 1u);
    EXPECT_EQ(s.h.platform.opened_urls[0], globals(s.h.g()).config.privacy_policy_url);
    EXPECT_EQ(s.room(), "credits_screen");
    s.h.audio.clear_log();
    s.h.click(100, 690);
    s.h.click(100, 690);
    // Here the second press is silent, unlike on the settings screen, where both presses sound.
    EXPECT_EQ(s.h.audio.count("menu_sound"), 1);
    s.finish_fade();
    EXPECT_EQ(s.room(), "Title_Screen");
}

TEST(ScreenCursor, DesktopScreensDrawTheCursorTouchScreensDoNot) {
    for (auto os : {engine::OsType::Windows, engine::OsType::Android}) {
        Screen s(os);
        for (const char* room : {"settings_screen", "language_screen", "credits_screen"}) {
            s.enter(room);
            EXPECT_EQ(s.h.renderer.drew_sprite("spr_mouse_cursor"), os == engine::OsType::Windows) << room;
        }
    }
}

}  // namespace
