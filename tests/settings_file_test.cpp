// The plain settings file: defaults, round trips, hand-edited files, failed writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/ini_file.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"
#include "failing_writes.hpp"
#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/settings.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// The log hooks are plain functions, so what they gather sits in globals, which each test resets
// before installing one.
int g_errors = 0;
void count_errors(bool error, std::string_view) { g_errors += error; }

struct SettingsScene {
    // A new harness for each scene; the first test relies on its data folder holding no settings
    // file.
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
    // Reading a default must not create the file.
    EXPECT_FALSE(engine::file_exists(s.path()));
}

TEST(SettingsFile, EachWriteKeepsTheOtherKeys) {
    SettingsScene s;
    settings_write(s.g(), "frames", 1);
    settings_write(s.g(), "master volume", 0.35);
    settings_write_string(s.g(), "language", "ru");
    settings_write(s.g(), "graphics", 3);
    settings_write(s.g(), "frames", 0);
    // 9 was never written, so a key lost by a later write would show as 9.
    EXPECT_EQ(settings_read(s.g(), "frames", 9), 0);
    EXPECT_EQ(settings_read(s.g(), "graphics", 9), 3);
    EXPECT_DOUBLE_EQ(settings_read(s.g(), "master volume", 9), 0.35);
    EXPECT_EQ(settings_read_string(s.g(), "language", "?"), "ru");
    std::string text;
    ASSERT_TRUE(engine::read_file(s.path(), text));
    // rfind with position 0 can match only at the start of the text.
    EXPECT_EQ(text.rfind("[settings]\n", 0), 0u) << text;
}

TEST(SettingsFile, AHandEditedFileIsRead) {
    SettingsScene s;
    // The quotes around a number, the spaces around a key and its value, and the CRLF line ends
    // must all be stripped to reach the values below.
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
    // Set after the good write, so only what the failing one logs is counted.
    g_errors = 0;
    engine::set_log_hook(count_errors);
    {
        testing_support::FailingWrites full_disk;
        settings_write(s.g(), "frames", 0);
    }
    engine::set_log_hook(nullptr);
    EXPECT_GT(g_errors, 0);
    // Both the default and the refused value are 0, so 1 can only come from the old file.
    EXPECT_EQ(settings_read(s.g(), "frames", 0), 1);
}

std::vector<std::string> g_lines;
void keep_errors(bool error, std::string_view msg) {
    // A string_view does not own its text, so the message is copied to outlast the call.
    if (error) g_lines.emplace_back(msg);
}

TEST(SettingsFile, EveryValueReadIsCheckedAndAReplacedOneIsLogged) {
    struct Case {
        const char* key;
        const char* stored;
        double def;
        double used;
    };
    // A volume out of range goes to the nearer end, so -0.5 gives 0 although the default is 1. The
    // other keys go back to their default, as 1.5 does for graphics.
    const Case cases[] = {
        {"master volume", "nan", 1, 1},     {"master volume", "-0.5", 1, 0},   {"master volume", "7", 1, 1},
        {"master volume", "0.4", 1, 0.4},   {"master volume", "inf", 1, 1},    {"graphics", "-3", 2, 2},
        {"graphics", "3", 2, 3},            {"graphics", "1e300", 2, 2},       {"graphics", "1.5", 2, 2},
        {"frames", "0", 0, 0},              {"frames", "1", 0, 1},             {"frames", "60", 0, 0},
        {"interpolation", "2", 0, 0},       {"fullscreen", "-1", 1, 1},        {"fullscreen", "0", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        SettingsScene s;
        ASSERT_TRUE(engine::write_file_atomic(s.path(), std::string("[settings]\n") + c.key + "=" + c.stored + "\n"));
        g_lines.clear();
        // The hook covers the read alone, so nothing logged while the scene is set up counts.
        engine::set_log_hook(keep_errors);
        const double got = settings_read(s.g(), c.key, c.def);
        engine::set_log_hook(nullptr);
        EXPECT_EQ(got, c.used);
        // Compares text, so a usable value must be stored just as number_text() writes it: "0.4"
        // counts as kept, while "0.40" would be taken for replaced and a log line expected.
        const bool replaced = std::string(c.stored) != engine::number_text(c.used);
        // Has to be an ASSERT, since g_lines[0] below needs an entry.
        ASSERT_EQ(g_lines.size(), replaced ? 1u : 0u);
        if (replaced) {
            // The line names the file, the key and the value used.
            EXPECT_NE(g_lines[0].find(s.path()), std::string::npos) << g_lines[0];
            EXPECT_NE(g_lines[0].find(c.key), std::string::npos) << g_lines[0];
            EXPECT_NE(g_lines[0].find("using " + engine::number_text(c.used)), std::string::npos) << g_lines[0];
        }
    }
}

TEST(SettingsFile, ALanguageTheGameDoesNotHaveFallsBackToEnglish) {
    // "EN" is refused as well, so the match is case-sensitive.
    for (const char* lang : {"99", "", "de", "EN"}) {
        SCOPED_TRACE(lang);
        SettingsScene s;
        ASSERT_TRUE(engine::write_file_atomic(s.path(), std::string("[settings]\nlanguage=") + lang + "\n"));
        g_lines.clear();
        engine::set_log_hook(keep_errors);
        EXPECT_EQ(settings_read_string(s.g(), "language", "en"), "en");
        engine::set_log_hook(nullptr);
        ASSERT_EQ(g_lines.size(), 1u);
        EXPECT_NE(g_lines[0].find("language"), std::string::npos);
    }
    SettingsScene s;
    settings_write_string(s.g(), "language", "ru");
    EXPECT_EQ(settings_read_string(s.g(), "language", "en"), "ru");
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
        // A refused value must leave both w and h at the 0 set above.
        EXPECT_EQ(graphics_size(c.graphics, w, h), c.ok) << c.graphics;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

}  // namespace
