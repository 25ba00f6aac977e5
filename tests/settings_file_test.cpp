// The plain settings file: defaults, round trips, hand-edited files, failed writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files.hpp"
#include "engine/ini_file.hpp"
#include "engine/log.hpp"
#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/settings.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

int g_errors = 0;
void count_errors(bool error, std::string_view) { g_errors += error; }

struct SettingsScene {
    Harness h{make_game, {}};
    engine::Game& g() { return h.g(); }
    std::string path() { return h.platform.data_dir + "settings.ini"; }
};

TEST(SettingsFile, AMissingFileGivesEveryDefault) {
    SettingsScene s;
    EXPECT_EQ(settings_read(s.g(), "frames", 0), 0);
    EXPECT_EQ(settings_read(s.g(), "graphics", 2), 2);
    EXPECT_EQ(settings_read(s.g(), "master volume", 1), 1);
    EXPECT_EQ(settings_read_string(s.g(), "language", "en"), "en");
    EXPECT_FALSE(engine::file_exists(s.path()));
}

TEST(SettingsFile, EachWriteKeepsTheOtherKeys) {
    SettingsScene s;
    settings_write(s.g(), "frames", 1);
    settings_write(s.g(), "master volume", 0.35);
    settings_write_string(s.g(), "language", "ru");
    settings_write(s.g(), "graphics", 3);
    settings_write(s.g(), "frames", 0);
    EXPECT_EQ(settings_read(s.g(), "frames", 9), 0);
    EXPECT_EQ(settings_read(s.g(), "graphics", 9), 3);
    EXPECT_DOUBLE_EQ(settings_read(s.g(), "master volume", 9), 0.35);
    EXPECT_EQ(settings_read_string(s.g(), "language", "?"), "ru");
    std::string text;
    ASSERT_TRUE(engine::read_file(s.path(), text));
    EXPECT_EQ(text.rfind("[settings]\n", 0), 0u) << text;
}

TEST(SettingsFile, AHandEditedFileIsRead) {
    SettingsScene s;
    ASSERT_TRUE(engine::write_file_atomic(
        s.path(), "; edited by hand\r\n[other]\r\nframes=1\r\n[settings]\r\n  frames = 1 \r\n"
                  "master volume=\"0.5\"\r\nlanguage=fr\r\ngraphics=big\r\n"));
    EXPECT_EQ(settings_read(s.g(), "frames", 0), 1);
    EXPECT_EQ(settings_read(s.g(), "master volume", 1), 0.5);
    EXPECT_EQ(settings_read_string(s.g(), "language", "en"), "fr");
    EXPECT_EQ(settings_read(s.g(), "graphics", 2), 2);  // not a number: the default
    EXPECT_EQ(settings_read(s.g(), "fullscreen", 1), 1);
}

TEST(SettingsFile, AFailedWriteKeepsTheOldFileAndIsLogged) {
    SettingsScene s;
    settings_write(s.g(), "frames", 1);
    std::filesystem::create_directories(s.path() + ".tmp/x");
    g_errors = 0;
    engine::set_log_hook(count_errors);
    settings_write(s.g(), "frames", 0);
    engine::set_log_hook(nullptr);
    EXPECT_GT(g_errors, 0);
    EXPECT_EQ(settings_read(s.g(), "frames", 0), 1);
}

TEST(SettingsFile, GraphicsValuesGiveTheirWindowSizes) {
    struct Case {
        int graphics;
        bool ok;
        int w, h;
    };
    const Case cases[] = {{0, true, 256, 192}, {1, true, 512, 384}, {2, true, 1024, 768},
                          {3, true, 1920, 1080}, {4, false, 0, 0}, {-1, false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(graphics_size(c.graphics, w, h), c.ok) << c.graphics;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

}  // namespace
