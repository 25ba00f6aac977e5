// Start-up: credentials, the saved game state and its defaults, the settings applied, the boot's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "shell/settings.hpp"
#include "shell/start_up.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

struct Boot {
    // Building a Boot does not start the game, so a test can still change the platform, the clock,
    // the renderer or the audio before `start`.
    Harness h;
    explicit Boot(HarnessOptions o = {}) : h(make_game, o) {}
    // Writes the save and the settings first, then starts the game (the first frame not yet run).
    void start(const std::function<void(engine::Game&)>& before = {}) {
        // An empty function tests as false and is skipped, so `start()` without an argument boots
        // on whatever is already there.
        if (before) before(h.g());
        h.g().start();
    }
    Globals& gl() { return globals(h.g()); }
    // Looked up again on each call. The entity belongs to the start-up room, so the result may be
    // used just while that room is showing.
    obj_loading_screen* boot() { return h.find<obj_loading_screen>(); }
};

// The user names a launch may draw; the credentials test looks each drawn name up here.
const std::set<std::string> kNames = {"IIAwireless", "BV-cable-47",      "admin",      "company359",
                                      "corp7ui5",    "personalaccount",  "user82i-r",  "test949",
                                      "superheroes487", "letmein",       "x-Power28",  "TavrelGames03942",
                                      "snipex932p",  "48I-ouser",        "super-individual", "asdfg",
                                      "randomuser",  "userdude"};

TEST(StartUp, ANewGameGetsEveryDefaultAndTheTutorial) {
    Boot b;
    b.start();
    Globals& g = b.gl();
    EXPECT_EQ(g.links, 0);
    EXPECT_EQ(g.contacts, 0);
    EXPECT_EQ(g.location, "Canada");
    EXPECT_EQ(g.vpn_on, 1);
    EXPECT_EQ(g.dizozevu, 270);
    EXPECT_EQ(g.call, 0);
    EXPECT_EQ(g.progress, 0);
    // Fatal, because the next line reads the optional's value.
    ASSERT_TRUE(g.intro.has_value());
    EXPECT_EQ(*g.intro, 0);
    // The fallback of -1 comes back, so a new game writes no `miner` key at all, not even a 0.
    EXPECT_EQ(read(b.h.g(), "miner", -1), -1);
}

TEST(StartUp, TheSavedContactsDecideTutorialAndMiner) {
    struct Case {
        double contacts;
        double miner;  // < 0: absent
        bool tutorial;
        double miner_after;  // < 0: absent
    };
    // With no contacts the tutorial runs and `miner` is left as it was, absent or 0. With one or
    // more contacts there is no tutorial and `miner` ends at 1, whether it was 0, 1 or absent
    // before.
    const Case cases[] = {
        {0, 0, true, 0}, {0, -1, true, -1}, {3, 0, false, 1}, {3, -1, false, 1}, {3, 1, false, 1}, {10, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("contacts " + std::to_string(c.contacts) + " miner " + std::to_string(c.miner));
        Boot b;
        b.start([&](engine::Game& g) {
            save(g, c.contacts, "contacts");
            save(g, 1500, "dizozevu");
            save_string(g, "Japan", "location");
            save(g, 2, "links");
            if (c.miner >= 0) save(g, c.miner, "miner");
            // These go straight into the globals, not the save, with values a start must not keep.
            // `hack` has to return to 0 and both rooms to 22, while `intro` goes from 12 to 0 or
            // to no value at all.
            globals(g).hack = 1;
            globals(g).browse = 40;
            globals(g).previous_room = 41;
            globals(g).intro = 12;
        });
        Globals& g = b.gl();
        EXPECT_EQ(g.contacts, c.contacts);
        EXPECT_EQ(g.dizozevu, 1500);
        EXPECT_EQ(g.location, "Japan");
        EXPECT_EQ(g.links, 2);
        EXPECT_EQ(g.intro.has_value(), c.tutorial);
        if (c.tutorial) {
            EXPECT_EQ(*g.intro, 0);
        }
        // -1 serves both as the table's mark for an absent key and as the fallback of the read, so
        // one comparison covers both kinds of row.
        EXPECT_EQ(read(b.h.g(), "miner", -1), c.miner_after);
        EXPECT_EQ(g.hack, 0);
        EXPECT_EQ(g.browse, 22);
        EXPECT_EQ(g.previous_room, 22);
    }
}

// Where `capture_errors` puts its messages. It points at a local vector of the running test and
// must be null again before that vector goes away; while it is null, messages are dropped.
std::vector<std::string>* g_errors = nullptr;
void capture_errors(bool error, std::string_view msg) {
    if (error && g_errors) g_errors->emplace_back(msg);
}

// The saves kept beside save.ini, oldest first.
std::vector<std::string> kept_saves(Boot& b) {
    // The names are matched by their beginning: `rfind` with position 0 can find the prefix just
    // at the start. The current save.ini lacks the suffix and so is left out.
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(b.h.platform.data_dir))
        if (e.path().filename().string().rfind("save.ini.unreadable-", 0) == 0) out.push_back(e.path().string());
    // A directory is listed in no particular order, so the sort by name is what puts the oldest
    // first and the newest at `back()`.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(StartUp, AnUnusableSaveIsKeptAsideWithTheReasonLoggedAndAFreshGameStarts) {
    struct Case {
        const char* what;
        std::function<void(Boot&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"flipped byte",
         [](Boot& b) {
             // One bit is flipped a third of the way into the file. Its length stays the same, so
             // the damage can be found just by checking the contents.
             std::string bytes;
             engine::read_file(save_path(b.h.g()), bytes);
             bytes[bytes.size() / 3] ^= 0x04;
             engine::write_file_atomic(save_path(b.h.g()), bytes);
         },
         "digest"},
        {"truncated", [](Boot& b) { engine::write_file_atomic(save_path(b.h.g()), "short"); }, "unreadable"},
        {"another device", [](Boot& b) { b.h.platform.device = "someone-elses-computer"; }, "another device"},
        {"too large",
         [](Boot& b) { std::filesystem::resize_file(save_path(b.h.g()), engine::SecureStore::kMaxFileBytes + 1); },
         "unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot b;
        // Both values differ from a new game's 0 and 270, so anything still loaded from the spoilt
        // save would show below.
        save(b.h.g(), 5, "contacts");
        save(b.h.g(), 9000, "dizozevu");
        c.spoil(b);
        // Measured after the spoiling and before the start: the copy set aside must equal the
        // spoilt file, not the good one.
        const auto old_size = std::filesystem::file_size(save_path(b.h.g()));
        std::string old_bytes;
        // Small files are also compared byte by byte. For a larger one `old_bytes` stays empty and
        // the size alone is compared.
        if (old_size < 4096) engine::read_file(save_path(b.h.g()), old_bytes);

        std::vector<std::string> errors;
        g_errors = &errors;
        // The hook is in place just around `start`, so the list holds errors from the boot and
        // none from the preparation or the checks.
        engine::set_log_hook(capture_errors);
        b.start();
        engine::set_log_hook(nullptr);
        g_errors = nullptr;

        EXPECT_EQ(b.gl().contacts, 0);
        EXPECT_EQ(b.gl().dizozevu, 270);
        EXPECT_TRUE(b.gl().intro.has_value());
        // The old file is kept whole beside the new one, and the log says why.
        const auto kept = kept_saves(b);
        // Fatal, because `kept[0]` is read from here on.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(kept[0]), old_size);
        if (!old_bytes.empty()) {
            std::string now;
            engine::read_file(kept[0], now);
            EXPECT_EQ(now, old_bytes);
        }
        // One and the same message has to hold both the reason and the path of the kept file; two
        // messages with one of them each would not pass.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.reason) != std::string::npos && e.find(kept[0]) != std::string::npos;
        })) << testing::PrintToString(errors);
        // The new file is one of this device that loads.
        EXPECT_EQ(open_save_store(b.h.g()), 1);
        // The check above opened the store, so it is closed again here, before the harness goes
        // away at the end of the row.
        globals(b.h.g()).store.close();
    }
}

TEST(StartUp, ANewDisplayOrSystemLanguageKeepsTheGame) {
    Boot b;
    save(b.h.g(), 5, "contacts");
    save(b.h.g(), 9000, "dizozevu");
    // Unlike the device name in the test above, the display size and the language may change
    // without the save being refused.
    b.h.platform.display_w = 2560;
    b.h.platform.language = "es";
    b.start();
    EXPECT_EQ(b.gl().contacts, 5);
    EXPECT_EQ(b.gl().dizozevu, 9000);
    EXPECT_TRUE(kept_saves(b).empty());
}

TEST(StartUp, OnlyTheNewestUnusableSavesAreKept) {
    Boot b;
    for (size_t launch = 0; launch < kKeptUnusableSaves + 2; ++launch) {
        // Each launch comes a day after the last, so the files set aside have different ages and a
        // clear newest one.
        b.h.clock.set_epoch(1'800'000'000 + launch * 86400);
        engine::write_file_atomic(save_path(b.h.g()), "broken save " + std::to_string(launch));
        set_aside_unusable_save(b.h.g());
    }
    const auto kept = kept_saves(b);
    // With a limit of N the loop sets aside N + 2 files, numbered 0 to N + 1. Files 0 and 1 must
    // have been dropped, and the last one kept is N + 1.
    ASSERT_EQ(kept.size(), kKeptUnusableSaves);
    std::string newest;
    engine::read_file(kept.back(), newest);
    EXPECT_EQ(newest, "broken save " + std::to_string(kKeptUnusableSaves + 1));
    EXPECT_FALSE(engine::file_exists(save_path(b.h.g())));
}

TEST(StartUp, EveryLaunchDrawsFreshCredentialsAndClearsTheAddress) {
    std::set<std::string> seen;
    for (uint64_t launch = 0; launch < 6; ++launch) {
        Boot b;
        // Every launch gets a different clock time, and with it the chance of a different draw.
        b.h.clock.set_epoch(1'800'000'000 + launch * 977);
        b.start([](engine::Game& g) {
            save_string(g, "old-user", "username");
            save_string(g, "old-pass", "password");
            save_string(g, "somewhere.example", "url");
        });
        const std::string user = read_string(b.h.g(), "username", ""), pass = read_string(b.h.g(), "password", "");
        // The fallback "?" tells an address cleared to an empty string from one that is missing.
        EXPECT_EQ(read_string(b.h.g(), "url", "?"), "");
        EXPECT_TRUE(kNames.count(user)) << user;
        EXPECT_GE(pass.size(), 6u);
        EXPECT_LE(pass.size(), 30u);
        // The cast is needed because `isalnum` is undefined for a negative `char`.
        for (char ch : pass) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-') << pass;
        // Neither part can contain a slash, so two different pairs can't join into the same
        // string.
        seen.insert(user + "/" + pass);
    }
    // Five different pairs out of six are enough, so one repeat by chance does not fail the test.
    EXPECT_GE(seen.size(), 5u);
}

TEST(StartUp, AMissingSettingsFileGivesEveryDefault) {
    Boot b;
    // Filtering, full screen and gain are set to something other than their defaults first, so the
    // checks pass just if the start really applies the defaults.
    b.h.platform.is_fullscreen = false;
    b.h.renderer.set_filtering(false);
    b.h.audio.set_master_gain(0.3);
    b.start();
    // Starting with defaults must not create the file.
    EXPECT_FALSE(engine::file_exists(b.h.platform.data_dir + "settings.ini"));
    EXPECT_EQ(b.h.g().game_speed(), 30);
    EXPECT_EQ(b.h.platform.window_w, 1024);
    EXPECT_EQ(b.h.platform.window_h, 768);
    EXPECT_EQ(b.h.renderer.application_width(), 1024);
    EXPECT_TRUE(b.h.renderer.filtering());
    EXPECT_TRUE(b.h.platform.is_fullscreen);
    EXPECT_EQ(b.h.audio.master_gain(), 1);
    EXPECT_EQ(b.gl().lang, "en");
    EXPECT_FALSE(b.h.platform.cursor_shown);
}

TEST(StartUp, AbsurdSettingsAreReplacedBeforeTheyReachTheBackends) {
    Boot b;
    b.start([&](engine::Game& g) {
        // The text is written raw so that `nan` and `1e300` reach the parser as they stand. Each
        // bad value falls back on its own default: gain 1, the 1024 wide window, 30 frames and
        // English.
        engine::write_file_atomic(g.platform().user_data_dir() + "settings.ini",
                                  "[settings]\nmaster volume=nan\ngraphics=1e300\nframes=-7\nlanguage=99\n");
    });
    EXPECT_EQ(b.h.audio.master_gain(), 1);
    EXPECT_EQ(b.h.platform.window_w, 1024);
    EXPECT_EQ(b.h.g().game_speed(), 30);
    EXPECT_EQ(b.gl().lang, "en");
}

TEST(StartUp, TheSettingsFileIsAppliedToTheBackends) {
    struct Case {
        int graphics;
        int window_w, window_h;
        int app_w;  // the room's 4:3 at the window's height
    };
    // A size out of the table is not used: the default size is (and logged, see the settings tests).
    const Case cases[] = {
        {0, 256, 192, 256}, {1, 512, 384, 512}, {2, 1024, 768, 1024}, {3, 1920, 1080, 1440}, {7, 1024, 768, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE("graphics " + std::to_string(c.graphics));
        Boot b;
        // A size that no row expects, so a start that left the window or the application surface
        // alone would fail.
        b.h.platform.window_w = 800, b.h.platform.window_h = 600;
        b.h.renderer.set_application_size(800, 600);
        b.h.platform.is_fullscreen = true;
        b.start([&](engine::Game& g) {
            settings_write(g, "graphics", c.graphics);
            // An `interpolation` of 1 turns the renderer's filtering off, as checked below; with
            // no settings file it is on.
            settings_write(g, "interpolation", 1);
            settings_write(g, "fullscreen", 0);
            settings_write(g, "master volume", 0.25);
            settings_write_string(g, "language", "ru");
        });
        EXPECT_EQ(b.h.platform.window_w, c.window_w);
        EXPECT_EQ(b.h.platform.window_h, c.window_h);
        // The drawing area keeps 4:3 at the window's height: a 1920 by 1080 window gives 1080 * 4
        // / 3 = 1440. The GUI stays 1024 wide at every size.
        EXPECT_EQ(b.h.renderer.application_width(), c.app_w);
        EXPECT_EQ(b.h.renderer.application_height(), c.window_h);
        EXPECT_EQ(b.h.g().gui_width(), 1024);
        EXPECT_FALSE(b.h.renderer.filtering());
        EXPECT_FALSE(b.h.platform.is_fullscreen);
        EXPECT_EQ(b.h.audio.master_gain(), 0.25);
        EXPECT_EQ(b.gl().lang, "ru");
    }
}

TEST(StartUp, OnATouchSystemTheWindowSizeIsIgnoredAndTheDisplayScaled) {
    HarnessOptions o;
    o.os = engine::OsType::Android;
    Boot b(o);
    b.h.platform.display_w = 2400, b.h.platform.display_h = 1080;
    b.start([](engine::Game& g) {
        // On a desktop system this setting would give a 256 by 192 window; here the window must
        // stay at 1024.
        settings_write(g, "graphics", 0);
        // Set wrong on purpose, so that the start has to bring it back to 1024 by 768.
        g.set_gui_size(300, 200);
    });
    EXPECT_EQ(b.h.platform.window_w, 1024);
    EXPECT_EQ(b.h.g().gui_width(), 1024);
    EXPECT_EQ(b.h.g().gui_height(), 768);
    // The display fit: 720 high at the display's aspect.
    EXPECT_EQ(b.h.renderer.application_width(), 1600);
    // 2400 by 1080 scaled to a height of 720 gives a width of 720 * 2400 / 1080 = 1600.
    EXPECT_EQ(b.h.renderer.application_height(), 720);
    b.h.step(3);
    // Three frames are past the point at which a desktop start asks for the window to be centred.
    EXPECT_EQ(b.h.platform.centre_requests, 0);
}

TEST(StartUp, TheBootLastsEightSecondsAtEitherFrameRate) {
    struct Case {
        double frames_setting;
        int fps;
    };
    // 5 is not a valid choice and must fall back to 30 frames, timer included.
    for (const Case c : {Case{0, 30}, Case{1, 60}, Case{5, 30}}) {
        SCOPED_TRACE(c.fps);
        Boot b;
        b.start([&](engine::Game& g) { settings_write(g, "frames", c.frames_setting); });
        ASSERT_EQ(b.h.g().game_speed(), c.fps);
        EXPECT_EQ(b.boot()->timer(0), 8 * c.fps);
        b.h.step(2);
        EXPECT_EQ(b.h.platform.centre_requests, 1);  // two frames, not seconds
        // With the two frames above this makes 8 * fps - 1, the last frame before the glitch; at
        // 30 frames that is 239. The single step after it must set the glitch off.
        b.h.step(8 * c.fps - 3);
        EXPECT_EQ(b.boot()->glitch, 0);
        b.h.step(1);
        EXPECT_EQ(b.boot()->glitch, 1);
        EXPECT_TRUE(b.h.audio.played("glitch_short_sound"));
        // The loop below gives up after one second, so a boot that never leaves the room fails the
        // test and doesn't hang it.
        int glitch_frames = 0;
        while (b.h.g().room_name() == "start_up_screen" && glitch_frames < c.fps) b.h.step(1), ++glitch_frames;
        EXPECT_EQ(b.h.g().room_name(), "Title_Screen");
        // The glitch frame shows for 0.3 seconds.
        EXPECT_NEAR(glitch_frames, 0.3 * c.fps, 1.0);
    }
}

TEST(StartUp, TheBootTypesItsTextWithAGradientAndPausesAfterDots) {
    Boot b;
    b.start();
    b.h.step(1);
    const engine::DrawCall* t = b.h.renderer.find_text("-");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "-");
    EXPECT_EQ(t->name, "fn_clean");
    EXPECT_EQ(t->x, 0);
    EXPECT_EQ(t->y, 0);
    EXPECT_EQ(t->color, engine::colors::white);
    EXPECT_EQ(t->color2, engine::Color::hex(0x808080));
    // "-Initializing System..." reaches its first dot at frame 21, then waits 3 frames per dot.
    b.h.step(20);
    // One character appears per frame and the text up to the first dot is 21 characters long. The
    // dot then holds for three frames, 22 to 24, and the second comes on frame 25.
    EXPECT_EQ(b.h.renderer.find_text("-")->text, "-Initializing System.");
    b.h.step(3);
    EXPECT_EQ(b.h.renderer.find_text("-")->text, "-Initializing System.");
    b.h.step(1);
    EXPECT_EQ(b.h.renderer.find_text("-")->text, "-Initializing System..");
    // Eight lines, 158 characters and 17 dots: typed out well before the glitch at 8 seconds.
    b.h.step(210 - 25);
    // The 24 characters are the first line with its three dots and its line break. All the text
    // needs 158 + 17 * 3 = 209 frames, so it is complete at frame 210, with 30 left before the
    // glitch.
    EXPECT_EQ(b.h.renderer.find_text("-")->text.substr(0, 24), "-Initializing System...\n");
    EXPECT_NE(b.h.renderer.find_text("-Quenvik...Initialized"), nullptr);
}

TEST(StartUp, TheBootTypesAtTheSamePaceInSecondsAt60) {
    std::string at30, at60;
    for (int fps : {30, 60}) {
        Boot b;
        b.start([&](engine::Game& g) { settings_write(g, "frames", fps == 60 ? 1 : 0); });
        // Three seconds are 90 frames at one rate and 180 at the other, yet the same number of
        // characters must be out.
        b.h.step(fps * 3);
        (fps == 30 ? at30 : at60) = b.h.renderer.find_text("-")->text;
    }
    EXPECT_EQ(at30.size(), at60.size()) << at30 << "\n---\n" << at60;
}

TEST(StartUp, TheBootPulsesAndPlaysItsSoundsAndTheGlitchFrameCoversTheScreen) {
    Boot b;
    b.start();
    b.h.step(1);
    EXPECT_NEAR(b.boot()->image_alpha, 0.03, 1e-9);
    // The alpha grows by 0.03 a frame and passes 1 on frame 34, as 34 * 0.03 = 1.02. There
    // `change` becomes 1, and from the next frame the alpha falls.
    b.h.step(33);
    EXPECT_EQ(b.boot()->change, 1);
    b.h.step(1);
    EXPECT_LT(b.boot()->image_alpha, 1);

    bool looping_text = false, music = false;
    for (auto& p : b.h.audio.log) {
        if (p.name == "digital_text_sound") looping_text = p.loop;
        if (p.name == "title_music") music = p.loop && p.priority == 5;
    }
    EXPECT_TRUE(looping_text);
    EXPECT_TRUE(music);
    EXPECT_TRUE(b.h.audio.is_playing(snd::title_music));

    // Brings the count to frame 240, eight seconds at 30 frames, when the glitch frame is drawn.
    b.h.step(240 - 35);
    bool shader = false, covered = false;
    for (auto& c : b.h.renderer.last_frame()) {
        if (c.kind == engine::DrawCall::Kind::Shader && c.overlay) shader = c.params.glitch.shakiness > 3.9f;
        if (c.kind == engine::DrawCall::Kind::Surface && c.overlay)
            covered = c.x == 0 && c.y == 0 && c.x2 == 1024 && c.y2 == 768;
    }
    EXPECT_TRUE(shader);
    EXPECT_TRUE(covered);
    // Ten frames outlast the glitch's 0.3 seconds, which is 9 frames. The typing sound must end
    // with the room, while the music plays on into the title.
    b.h.step(10);
    EXPECT_EQ(b.h.g().room_name(), "Title_Screen");
    EXPECT_FALSE(b.h.audio.is_playing(snd::digital_text_sound));
    EXPECT_TRUE(b.h.audio.is_playing(snd::title_music));
}

TEST(LoadingText, ShowsTheWelcomeOrTheLoadingTextInTheLanguage) {
    struct Case {
        const char* lang;
        double contacts;
        const char* text;
    };
    // No contacts gives the welcome, one or more the loading text. German has no text of its own
    // here and gets the English one.
    const Case cases[] = {
        {"en", 0, "Welcome\nFinish this test..."},
        {"de", 0, "Welcome\nFinish this test..."},
        {"en", 2, "Loading\nPlease Wait..."},
        {"es", 0, "Bienvenido\nTermina esta pruba..."},
        {"es", 1, "Cargando\nPor Favor Espera..."},
        {"fr", 0, "Bienvenue\nTerminer ce test..."},
        {"fr", 4, "Chargement\nS'il vous plaît, attendez..."},
        {"ru", 0, "желанный\nЗакончите этот тест..."},
        {"ru", 9, "загрузка\nПодождите пожалуйста..."},
    };
    for (const Case& c : cases) EXPECT_EQ(loading_text(c.lang, c.contacts), c.text) << c.lang << c.contacts;
}

TEST(LoadingText, TypesInGreenStopsTheMusicAndFadesToTheDesk) {
    Boot b;
    // With contacts the text begins with "Loading", which the search for "L" further down relies
    // on.
    b.h.enter("loading_screen", [](engine::Game& g) { globals(g).contacts = 2; });
    auto* l = b.h.find<Loading_Screen_obj>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(b.h.audio.played("beep_sound"));
    EXPECT_FALSE(b.h.audio.is_playing(snd::title_music));
    // The wait is between 3 and 5 seconds at 30 frames. The lower bound is one less, 89, to allow
    // for a frame already run.
    EXPECT_GE(l->timer(0), 3 * 30 - 1);
    EXPECT_LE(l->timer(0), 5 * 30);
    // 60 frames are fewer than the shortest wait, so the text is still on screen.
    b.h.step(60);
    const engine::DrawCall* t = b.h.renderer.find_text("L");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "fn_loading_screen");
    EXPECT_EQ(t->color, engine::colors::green);
    EXPECT_EQ(t->halign, engine::HAlign::Center);
    EXPECT_EQ(t->x, 512);
    b.h.seconds(5);
    // By now even the longest wait of 150 frames is over. Depending on its length the fade is
    // still running or the new room has been reached, and both are accepted.
    EXPECT_TRUE(b.h.g().exists<obj_fade>() || b.h.g().room_name() == "HackerRoom");
    b.h.seconds(3);
    EXPECT_EQ(b.h.g().room_name(), "HackerRoom");
}

}  // namespace
