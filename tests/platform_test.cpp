// The real platform on this machine: stable device facts, the data folder, the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files.hpp"
#include "engine/sdl_platform.hpp"
#include "harness.hpp"

using engine::OsType;
using engine::SdlPlatform;

namespace {

// Points the data folder and the locale at test values for one test, and puts them back.
class EnvScope {
public:
    // Keeps the old value at the first call for a name and not at later ones. The locale test sets
    // LC_ALL three times, and it must go back to what it was before the test, not to the second
    // test value.
    void set(const char* name, const std::string& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // An empty optional means the variable did not exist, which is not the same as an
            // empty value.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name, value.c_str(), 1);
    }
    // Runs at the end of the test, also when an ASSERT leaves it early. A variable that did not
    // exist before is removed again rather than left empty.
    ~EnvScope() {
        for (auto& [k, v] : saved_) {
            if (v) setenv(k.c_str(), v->c_str(), 1);
            else unsetenv(k.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class PlatformTest : public ::testing::Test {
protected:
    // Runs before the test body, so a platform made there finds the temporary folder and not the
    // player's real data.
    void SetUp() override { env.set("XDG_DATA_HOME", dir.str()); }
    // Declared before env and so destroyed after it: the variables are put back while the folder
    // they name still exists.
    testing_support::TempDir dir;
    EnvScope env;
};

TEST(PlatformFacts, SystemNamesMapToTypes) {
    struct Case {
        const char* name;
        OsType os;
        bool touch;
    };
    // A system outside the named ones, such as FreeBSD, counts as Linux. Touch is asked of a
    // scripted platform given the same type, so the phone rows need no phone.
    for (auto [name, os, touch] : {Case{"Windows", OsType::Windows, false}, Case{"Mac OS X", OsType::MacOS, false},
                                   Case{"Linux", OsType::Linux, false}, Case{"FreeBSD", OsType::Linux, false},
                                   Case{"Android", OsType::Android, true}, Case{"iOS", OsType::IOS, true}}) {
        EXPECT_EQ(SdlPlatform::os_from_name(name), os) << name;
        engine::ScriptedPlatform p;
        p.os = os;
        EXPECT_EQ(p.touch(), touch) << name;
    }
}

TEST(PlatformFacts, VersionKeepsOnlyTheMajorNumber) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The digits up to the first other character are kept: "6.1.0-18-amd64" gives "6". A name with
    // no leading digit, like "rolling", gives an empty string, as does empty input.
    for (auto [in, out] : {Case{"12", "12"}, Case{"6.1.0-18-amd64", "6"}, Case{"14.2.1", "14"}, Case{"10.0", "10"},
                           Case{"rolling", ""}, Case{"", ""}})
        EXPECT_EQ(SdlPlatform::major_version(in), out) << in;
}

TEST(PlatformFacts, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (auto [url, ok] : {Case{"https://example.org/privacy", true}, Case{"HTTP://example.org", true},
                           Case{"https://", false}, Case{"file:///etc/passwd", false},
                           Case{"javascript:alert(1)", false}, Case{"example.org", false},
                           Case{"https://example.org/a b", false}, Case{"https://example.org/\n--x", false},
                           Case{"", false}})
        EXPECT_EQ(SdlPlatform::is_web_address(url), ok) << url;
    SdlPlatform p(nullptr, "quenvik-tests", "platform");
    EXPECT_FALSE(p.open_url("file:///etc/passwd"));
    // Asking for a window of its own changes nothing about which addresses are opened.
    EXPECT_FALSE(p.open_url("javascript:alert(1)", {.height = 200, .resizable = false, .scrollbars = false}));
    // A refused address leaves no page file behind in the data folder.
    EXPECT_FALSE(std::filesystem::exists(p.user_data_dir() + "page_window.html"));
}

TEST_F(PlatformTest, FactsOfThisMachineAreStableAndSafeForTheDeviceBinding) {
    SdlPlatform a(nullptr, "quenvik-tests", "platform");
    SdlPlatform b(nullptr, "quenvik-tests", "platform");
    EXPECT_EQ(a.os_type(), OsType::Linux);
    EXPECT_FALSE(a.touch());
    // A digest, the same every time, never the raw machine id.
    EXPECT_EQ(a.device_code().size(), 40u);
    // Two separate objects agree, so the code comes from the machine and is not made up for each
    // object.
    EXPECT_EQ(a.device_code(), b.device_code());
    std::string raw;
    // Where the machine has no readable id, or a very short one, there is nothing to compare and
    // the check is left out. Finding the first eight characters would be enough to show that the
    // id leaks through.
    if (engine::read_file("/etc/machine-id", raw) && raw.size() > 8) {
        EXPECT_EQ(a.device_code().find(raw.substr(0, 8)), std::string::npos);
    }
    // The binding joins fields with "_", so none of them may hold one.
    for (const std::string& field : {a.device_code(), a.os_version(), a.os_language(), a.os_region()})
        EXPECT_EQ(field.find('_'), std::string::npos) << field;
    EXPECT_FALSE(a.os_version().empty());
    EXPECT_EQ(a.os_version().find('.'), std::string::npos);
}

TEST_F(PlatformTest, LanguageAndRegionFromTheSystemLocale) {
    struct Case {
        const char* lang;
        const char* language;
        const char* region;
    };
    // One platform serves all three cases, so the answers have to follow the environment at the
    // time of the call and not at construction. "fr" names no country and gives an empty region.
    SdlPlatform p(nullptr, "quenvik-tests", "platform");
    for (auto [lang, language, region] :
         {Case{"ru_RU.UTF-8", "ru", "RU"}, Case{"en_GB.UTF-8", "en", "GB"}, Case{"fr", "fr", ""}}) {
        // All four variables are set, as a locale lookup may prefer any of them and a value left
        // from the machine could win over the case's own.
        env.set("LC_ALL", lang);
        env.set("LANGUAGE", lang);
        env.set("LANG", lang);
        env.set("LC_MESSAGES", lang);
        EXPECT_EQ(p.os_language(), language) << lang;
        EXPECT_EQ(p.os_region(), region) << lang;
    }
}

TEST_F(PlatformTest, DataFolderIsCreatedAndHoldsTheAchievements) {
    std::string expected;
    {
        // This platform lives in an inner block, so it is gone before the second one starts. What
        // the second one knows can then have come from the file alone.
        SdlPlatform p(nullptr, "quenvik-tests", "platform");
        std::string folder = p.user_data_dir();
        // rfind with position 0 looks at the start and nowhere else, so a result of 0 means the
        // folder begins with the temporary path.
        EXPECT_EQ(folder.rfind(dir.str(), 0), 0u) << folder;
        EXPECT_EQ(folder.back(), '/');
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        p.achievements().unlock("FINISH_TUTORIAL");
        p.achievements().set_stat("SHOOT_CHANGE", 4);
        // Built from a folder that ends in a slash, as checked above; without it the name would
        // run into the last folder.
        expected = folder + "achievements.json";
        EXPECT_TRUE(engine::file_exists(expected));
    }
    SdlPlatform again(nullptr, "quenvik-tests", "platform");
    EXPECT_TRUE(again.achievements().unlocked("FINISH_TUTORIAL"));
    EXPECT_EQ(again.achievements().stat("SHOOT_CHANGE"), 4);
    EXPECT_EQ(again.achievements().file(), expected);
}

TEST_F(PlatformTest, WithoutAWindowRequestsAreRemembered) {
    // With a null window the platform keeps what it is asked for and reports it back, starting
    // from a width of 1024.
    SdlPlatform p(nullptr, "quenvik-tests", "platform");
    EXPECT_EQ(p.window_width(), 1024);
    p.set_window_size(1280, 960);
    p.set_window_size(0, -5);  // ignored
    EXPECT_EQ(p.window_width(), 1280);
    EXPECT_EQ(p.window_height(), 960);
    p.set_fullscreen(true);
    EXPECT_TRUE(p.fullscreen());
    p.center_window();
    p.show_system_cursor(false);
    EXPECT_FALSE(p.system_cursor_shown());
    EXPECT_GT(p.display_width(), 0);
    EXPECT_GT(p.display_height(), 0);
}

TEST_F(PlatformTest, DrivesARealWindow) {
    // SDL picks its video driver when the video part starts, so the variable has to be set before
    // that call. The offscreen driver needs no display.
    env.set("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    {
        // The window belongs to the test. The platform is made in an inner block so that it is
        // gone before the window it points to is destroyed.
        SdlPlatform p(w, "quenvik-tests", "platform");
        EXPECT_EQ(p.window_width(), 800);
        EXPECT_EQ(p.window_height(), 600);
        p.set_window_size(1024, 768);
        // Read straight after the request, with no event loop between, so the new size has to be
        // in force when the call returns.
        EXPECT_EQ(p.window_width(), 1024);
        EXPECT_EQ(p.window_height(), 768);
        EXPECT_FALSE(p.fullscreen());
        p.set_fullscreen(true);
        EXPECT_TRUE(p.fullscreen());
        p.set_fullscreen(false);
        EXPECT_FALSE(p.fullscreen());
        p.center_window();
        p.show_system_cursor(false);
        p.show_system_cursor(true);
        EXPECT_GT(p.display_width(), 0);
        EXPECT_GT(p.display_height(), 0);
    }
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

namespace {

// The game binary of this build, run as a player would, with its exit status and its output.
struct Launch {
    // Stays -1 when the command could not be started or was ended by a signal.
    int status = -1;
    std::string output;
};
// Both arguments go into a shell command without quotes, so they must hold no spaces or shell
// marks beyond those meant. The env tool wants its -u options ahead of the NAME=value pairs, so a
// case that removes variables has to begin with them. The timeout turns a game that keeps running
// into a failed status after 30 seconds instead of a test that hangs.
Launch launch(const std::string& env, const std::string& data_dir) {
    const std::string cmd = "env " + env + " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 30 " +
                            std::string(QUENVIK_BUILD_DIR) + "/quenvik --data-dir " + data_dir + " 2>&1";
    Launch l;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return l;
    // fread does not end the text with a zero, so the count it returns decides how much is
    // appended. A count of 0 ends the loop.
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) l.output.append(buf, n);
    // pclose waits for the command and returns a wait status, not the exit code, which has to be
    // unpacked first.
    const int raw = pclose(p);
    l.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return l;
}

TEST(GameLaunch, WithoutADisplayAssetsOrAFreeDataFolderItStopsWithAMessage) {
    if (!std::filesystem::exists(QUENVIK_BUILD_DIR "/quenvik")) GTEST_SKIP() << "the game is not built";
    testing_support::TempDir dir;
    engine::FolderLock held;  // another game on the same folder
    testing_support::TempDir busy_dir;
    ASSERT_TRUE(held.acquire(busy_dir.str()));
    struct Case {
        const char* what;
        std::string env, data_dir;
        const char* says;
    };
    const std::string assets = "QUENVIK_ASSETS=" QUENVIK_BUILD_DIR "/assets";
    // Each case spoils one condition and leaves the others in order, so the message has to come
    // from that one check. Adding "nothing" to the temporary path names a folder that was not
    // made.
    const Case cases[] = {
        {"no display", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + assets, dir.str(), "no display"},
        {"no assets", "SDL_VIDEODRIVER=offscreen QUENVIK_ASSETS=" + dir.str() + "nothing", dir.str(),
         "assets are missing"},
        {"a second game", "SDL_VIDEODRIVER=offscreen " + assets, busy_dir.str(), "already running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Launch l = launch(c.env, c.data_dir);
        // Status 1 is an orderly stop; the timeout would give 124.
        EXPECT_EQ(l.status, 1) << l.output;
        EXPECT_NE(l.output.find(c.says), std::string::npos) << l.output;
    }
}

}  // namespace
