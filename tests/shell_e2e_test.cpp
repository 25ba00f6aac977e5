// The shell as a player meets it: boot, title, settings and language screens, and a relaunch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Title buttons and settings controls, where a player would click them.
constexpr double kStart[] = {460, 362}, kSettings[] = {460, 462};
constexpr double kBarX = 372, kBarY = 214;
constexpr double kFps[] = {320, 292}, kBack[] = {390, 640}, kLanguageButton[] = {634, 640};
constexpr double kApply[] = {512, 660}, kRussian[] = {512, 516}, kEnglish[] = {512, 192};

struct Player {
    Harness h;
    explicit Player(const std::filesystem::path& settings_from = {}) : h(make_game, {}) {
        if (!settings_from.empty())
            std::filesystem::copy_file(settings_from, h.dir.path() / "settings.ini");
    }
    // Plays frames until the room is reached; false after a minute of game time.
    bool reach(const char* room) {
        for (int i = 0; i < 60 * 60 && h.g().room_name() != room; ++i) h.step();
        if (h.g().room_name() != room) return false;
        h.step(25);  // the fade clears
        return true;
    }
    void click(const double* at) { h.click(at[0], at[1]); }
};

TEST(ShellJourney, SettingsChangedOnTheSettingsScreenHoldAfterRestartAndRelaunch) {
    Player p;
    p.h.step();
    ASSERT_TRUE(p.reach("Title_Screen"));
    EXPECT_TRUE(p.h.drew_text("Start Game"));
    EXPECT_TRUE(p.h.drew_text("0% Completed"));

    p.click(kSettings);
    ASSERT_TRUE(p.reach("settings_screen"));
    // Drag the knob from the full end to the middle: the volume follows while dragging.
    p.h.press(kBarX + 320, kBarY);
    p.h.step();
    p.h.move(kBarX + 160, kBarY);
    p.h.step();
    EXPECT_DOUBLE_EQ(p.h.audio.master_gain(), 0.5);
    p.h.release(kBarX + 160, kBarY);
    p.h.step();
    p.click(kFps);
    EXPECT_EQ(p.h.g().game_speed(), 60);
    p.click(kBack);
    ASSERT_TRUE(p.reach("Title_Screen"));

    // The game's own restart runs start-up again from the stored settings.
    p.h.g().set_game_speed(30);
    p.h.audio.set_master_gain(1);
    p.h.g().create<obj_restart>(0, 0, kFadeDepth);
    p.h.step(25);
    EXPECT_EQ(p.h.g().room_name(), "start_up_screen");
    EXPECT_EQ(p.h.g().game_speed(), 60);
    EXPECT_DOUBLE_EQ(p.h.audio.master_gain(), 0.5);

    // A new launch on the same settings file.
    Player again(p.h.dir.path() / "settings.ini");
    again.h.step();
    ASSERT_TRUE(again.reach("Title_Screen"));
    EXPECT_EQ(again.h.g().game_speed(), 60);
    EXPECT_DOUBLE_EQ(again.h.audio.master_gain(), 0.5);
    again.click(kSettings);
    ASSERT_TRUE(again.reach("settings_screen"));
    again.h.step();
    bool knob_in_middle = false;
    for (auto& c : again.h.renderer.last_frame())
        if (c.name == "spr_soundbar_knob") knob_in_middle = c.x == kBarX + 160;
    EXPECT_TRUE(knob_in_middle);
}

TEST(ShellJourney, LanguageScreenToRussianAndBackAndTheTitleFollows) {
    Player p;
    p.h.step();
    ASSERT_TRUE(p.reach("Title_Screen"));

    auto choose = [&](const double* language, const char* apply) {
        p.click(kSettings);
        ASSERT_TRUE(p.reach("settings_screen"));
        p.click(kLanguageButton);
        ASSERT_TRUE(p.reach("language_screen"));
        p.click(language);
        p.h.step();
        EXPECT_TRUE(p.h.drew_text(apply));
        p.click(kApply);
        ASSERT_TRUE(p.reach("settings_screen"));
        p.click(kBack);
        ASSERT_TRUE(p.reach("Title_Screen"));
    };

    choose(kRussian, "ПРИМЕНЯТЬ");
    for (const char* label : {"Начать игру", "настройки", "Около", "Выход из игры", "0% Completed"})
        EXPECT_TRUE(p.h.drew_text(label)) << label;
    EXPECT_FALSE(p.h.drew_text("Start Game"));

    choose(kEnglish, "APPLY");
    for (const char* label : {"Start Game", "Settings", "About", "Exit Game"})
        EXPECT_TRUE(p.h.drew_text(label)) << label;

    // Start Game still leads on through the loading text.
    p.click(kStart);
    EXPECT_TRUE(p.reach("loading_screen"));
}

}  // namespace
