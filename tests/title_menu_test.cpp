// The title menu: labels by language, the story's progress, the buttons and the logo's glitch.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/title_menu.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Opens the title screen with chosen globals, clicks at fixed screen points and reads the outcome
// from the recorded draw calls, the audio log, the objects and the current room. A click on a
// button starts a fade, and the room changes some frames later, so the tests check the fade first
// and the room after more steps. The label and progress tests run over tables of languages and
// contact counts. Positions are all taken from the shared x and one y per button.
constexpr double kX = 362;
constexpr double kStartY = 352, kSettingsY = 452, kAboutY = 512, kExitY = 572;

// The globals are set in the callback given to enter, before the first step is drawn, so the
// labels and the progress bar already reflect them. That step is needed because text() searches
// the last drawn frame.
struct Title {
    Harness h;
    explicit Title(engine::OsType os = engine::OsType::Linux, double contacts = 0, std::string lang = "en")
        : h(make_game, {.os = os}) {
        h.enter("Title_Screen", [&](engine::Game& g) {
            globals(g).contacts = contacts;
            globals(g).lang = lang;
        });
        h.step();
    }
    // Matches the whole string, and returns null when it was not drawn. The pointer leads into the
    // renderer's last frame, so use it before stepping again.
    const engine::DrawCall* text(std::string_view s) const {
        for (auto& c : h.renderer.last_frame())
            if (c.kind == engine::DrawCall::Kind::Text && c.text == s) return &c;
        return nullptr;
    }
    std::string room() { return h.g().room_name(); }
};

struct LabelCase {
    const char* lang;
    const char* start;
    const char* settings;
    const char* about;
    const char* exit;
};

class TitleLabelsByLanguage : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TitleLabelsByLanguage, EachButtonDrawsItsLabelBesideItsPicture) {
    const auto& c = GetParam();
    Title t(engine::OsType::Linux, 3, c.lang);
    // The exit label starts 10 pixels further left than the others, at 412 instead of 422.
    const struct {
        const char* label;
        double x, y;
        const char* picture;
    } expected[] = {{c.start, kX + 60, kStartY, "title_start.svg"},
                    {c.settings, kX + 60, kSettingsY, "title_settings.svg"},
                    {c.about, kX + 60, kAboutY, "title_about.svg"},
                    {c.exit, kX + 50, kExitY, "title_exit.svg"}};
    for (auto& e : expected) {
        const engine::DrawCall* d = t.text(e.label);
        ASSERT_NE(d, nullptr) << e.label;
        EXPECT_DOUBLE_EQ(d->x, e.x) << e.label;
        // The label stands clear of the icon's panel, the picture's second box.
        std::string svg;
        engine::read_file(std::string(QUENVIK_SOURCE_DIR "/assets/sprites/shell/") + e.picture, svg);
        // Captures the x and width of each rect in the SVG source. It relies on x being the first
        // attribute and on width following within the same tag, so a picture saved with another
        // attribute order would not match.
        const std::regex panel(R"re(<rect x="([0-9.]+)" [^>]*width="([0-9.]+)")re");
        auto it = std::sregex_iterator(svg.begin(), svg.end(), panel);
        ASSERT_NE(it, std::sregex_iterator()) << e.picture;
        // The first match is checked before the iterator moves on, since an end iterator must not
        // be advanced. A file that could not be read leaves svg empty and already stops at that
        // first check.
        ASSERT_NE(++it, std::sregex_iterator()) << e.picture;
        // The box is measured inside the picture, so the button's x is added. With a label at 422,
        // the second box's x plus width may be at most 48 to keep 12 pixels free; for the exit
        // label at 412 it is 38.
        const double panel_right = kX + std::stod((*it)[1]) + std::stod((*it)[2]);
        EXPECT_GE(d->x - panel_right, 12) << e.label << " touches its icon";
        EXPECT_DOUBLE_EQ(d->y, e.y) << e.label;
        EXPECT_EQ(d->name, "fn_hack");
        EXPECT_EQ(d->color, engine::colors::white);
        EXPECT_EQ(d->halign, engine::HAlign::Left);
    }
    // The progress line is English in every language.
    EXPECT_NE(t.text("30% Completed"), nullptr);
}

// German expects the English labels, which covers a language without labels of its own. The last
// argument names each case by its language code.
INSTANTIATE_TEST_SUITE_P(
    Languages, TitleLabelsByLanguage,
    ::testing::Values(LabelCase{"en", "Start Game", "Settings", "About", "Exit Game"},
                      LabelCase{"es", "Empezar Juego", "Ajustes", "Acerca de", "Salir del juego"},
                      LabelCase{"fr", "Démarrer jeu", "Réglages", "Sur", "Quitter le jeu"},
                      LabelCase{"ru", "Начать игру", "настройки", "Около", "Выход из игры"},
                      LabelCase{"de", "Start Game", "Settings", "About", "Exit Game"}),
    [](const auto& info) { return std::string(info.param.lang); });

struct ProgressCase {
    double contacts;
    const char* text;
};

class TitleProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(TitleProgress, BarAndTextFollowTheContacts) {
    auto [contacts, text] = GetParam();
    // Russian is chosen so that a translated progress line would fail the search for the English
    // text.
    Title t(engine::OsType::Linux, contacts, "ru");
    const engine::DrawCall* d = t.text(text);
    ASSERT_NE(d, nullptr) << text;
    EXPECT_DOUBLE_EQ(d->x, kX + 80);
    EXPECT_DOUBLE_EQ(d->y, kStartY + 50);
    EXPECT_DOUBLE_EQ(d->xscale, 0.6);
    bool empty = false, full = false;
    for (auto& c : t.h.renderer.last_frame()) {
        if (c.name == "spr_progressbar_empty") empty = c.x == kX + 60 && c.y == kStartY + 30;
        if (c.name == "spr_progressbar_full") {
            full = c.x == kX + 60 && c.y == kStartY + 30;
            // Ten contacts fill the bar, so 3 contacts scale it to 0.3 beside the text 30%. With 0
            // contacts the full bar must still be drawn, at scale 0.
            EXPECT_DOUBLE_EQ(c.xscale, contacts / 10);
        }
    }
    EXPECT_TRUE(empty);
    EXPECT_TRUE(full);
}

INSTANTIATE_TEST_SUITE_P(Contacts, TitleProgress,
                         ::testing::Values(ProgressCase{0, "0% Completed"}, ProgressCase{3, "30% Completed"},
                                           ProgressCase{10, "100% Completed"}));

TEST(TitleProgressText, WholeNumbersPlainOthersToTwoDecimals) {
    EXPECT_EQ(progress_text(7), "70% Completed");
    // 0.125 contacts are 1.25 percent, so the decimals show; 7 contacts are exactly 70 and show
    // none.
    EXPECT_EQ(progress_text(0.125), "1.25% Completed");
}

TEST(TitleStart, PressedTwiceStartsOneFadeIntoTheLoadingTextAndSilencesTheMusic) {
    Title t;
    // The test starts the music itself at full gain, so that there is something for the fade to
    // silence.
    t.h.audio.play(snd::title_music, 5, true, 1);
    t.h.click(kX + 100, kStartY + 10);
    t.h.click(kX + 100, kStartY + 10);
    EXPECT_EQ(t.h.g().count<obj_fade>(), 1);
    EXPECT_EQ(t.h.audio.count("menu_sound"), 1);
    // The second click falls while the first one's fade is running; play stays at 1 and neither
    // the fade nor the sound is doubled.
    EXPECT_EQ(t.h.find<StartGame_obj>()->play, 1);
    t.h.seconds(1);
    EXPECT_NEAR(t.h.audio.gain(snd::title_music), 0, 1e-9);
    t.h.step(20);
    EXPECT_EQ(t.room(), "loading_screen");
}

struct NamedRoomCase {
    const char* name;
    double y;
    const char* room;
};

// Each case opens with one button and then clicks both, so it covers pressing the same button
// again as well as the other one.
class TitleNamedRoom : public ::testing::TestWithParam<NamedRoomCase> {};

TEST_P(TitleNamedRoom, FadesToItsScreenAndNoSecondFadeWhileOneRuns) {
    auto [name, y, room] = GetParam();
    Title t;
    t.h.click(kX + 100, y);
    EXPECT_EQ(t.h.g().count<obj_fade_cutscene>(), 1);
    // Either named button during the fade starts nothing more.
    t.h.click(kX + 100, kSettingsY + 10);
    t.h.click(kX + 100, kAboutY + 10);
    EXPECT_EQ(t.h.g().count<obj_fade_cutscene>(), 1);
    EXPECT_EQ(t.h.audio.count("menu_sound"), 1);
    // The room changes only at the end of the fade, so enough frames are run for it to finish.
    t.h.step(40);
    EXPECT_EQ(t.room(), room);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TitleNamedRoom,
                         ::testing::Values(NamedRoomCase{"settings", kSettingsY + 10, "settings_screen"},
                                           NamedRoomCase{"about", kAboutY + 10, "credits_screen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TitleStart, StartDuringANamedFadeIsIgnoredAndWorksAfterIt) {
    Title t;
    t.h.click(kX + 100, kSettingsY + 10);
    t.h.click(kX + 100, kStartY + 10);
    EXPECT_FALSE(t.h.g().exists<obj_fade>());
    // The ignored click must leave play at 0 as well as create no fade, and the room reached is
    // still the one chosen first.
    EXPECT_EQ(t.h.find<StartGame_obj>()->play, 0);
    t.h.step(40);
    EXPECT_EQ(t.room(), "settings_screen");
}

TEST(TitleExit, HoldingTheButtonQuits) {
    Title t;
    // The button is pressed and not released: quitting does not wait for the release.
    t.h.press(kX + 100, kExitY + 10);
    t.h.step();
    EXPECT_TRUE(t.h.g().quitting());
    EXPECT_EQ(t.h.audio.count("menu_sound"), 1);
}

TEST(TitleDesktop, DrawsTheCursorWithTheHandOverAButton) {
    Title t;
    ASSERT_TRUE(t.h.g().exists<obj_mouse_cursor>());
    EXPECT_TRUE(t.h.find<obj_exit_game>() != nullptr);
    t.h.move(kX + 100, kAboutY + 10);
    t.h.step(2);
    EXPECT_EQ(t.h.find<obj_mouse_cursor>()->image_index, 1);
    // A point away from the buttons, so the cursor has to go back from the hand to its normal
    // picture.
    t.h.move(900, 700);
    t.h.step();
    EXPECT_EQ(t.h.find<obj_mouse_cursor>()->image_index, 0);
}

TEST(TitleTouch, NoExitButtonNoCursorAndTheStoreSignsIn) {
    Harness h(make_game, {.os = engine::OsType::Android});
    // Built by hand instead of with Title, because the cursor is created in another room first.
    // The title screen must then be free of it on a touch device, not merely avoid creating one.
    h.enter("HackerRoom", [](engine::Game& g) { ensure_cursor(g); });
    // Checked before the title screen is entered, so the later sign-in is known to come from going
    // there.
    ASSERT_FALSE(h.platform.achievements().signed_in());
    h.g().goto_room("Title_Screen");
    h.step(2);
    EXPECT_FALSE(h.g().exists<obj_exit_game>());
    EXPECT_FALSE(h.g().exists<obj_mouse_cursor>());
    EXPECT_FALSE(h.renderer.drew_sprite("spr_mouse_cursor"));
    EXPECT_FALSE(h.renderer.drew_sprite("spr_title_exit"));
    EXPECT_TRUE(h.platform.achievements().signed_in());
    // The other buttons work without a cursor.
    h.click(kX + 100, kSettingsY + 10);
    EXPECT_TRUE(h.g().exists<obj_fade_cutscene>());
}

TEST(TitleLogo, GlitchesNowAndThenForAFifthOfASecondWithItsSound) {
    Title t;
    auto* logo = t.h.find<obj_main_menu>();
    ASSERT_NE(logo, nullptr);
    // Sounds played while the room opened are dropped, so the final count can be compared with the
    // episodes seen here.
    t.h.audio.clear_log();
    int episodes = 0, run = 0;
    // 3600 frames, two minutes at 30 frames a second, long enough for several random glitches.
    for (int f = 0; f < 30 * 120; ++f) {
        t.h.step();
        if (logo->image_index == 2) {
            // An episode is counted on its first frame only, so six frames in a row with picture 2
            // add one.
            if (run++ == 0) ++episodes;
        } else {
            // The length is checked when the glitch has ended, so one still running at the last
            // frame is counted but not measured.
            if (run) {
                EXPECT_EQ(run, 6) << "frame " << f;  // 0.2 s at 30 frames a second
            }
            run = 0;
        }
        bool overlay = false;
        for (auto& c : t.h.renderer.last_frame())
            overlay = overlay || (c.overlay && c.kind == engine::DrawCall::Kind::Surface);
        // Must hold in both directions on every frame: the overlay surface is drawn while three is
        // 3 and absent otherwise.
        EXPECT_EQ(overlay, logo->three == 3) << "frame " << f;
    }
    // Four to 39 episodes in 120 seconds pass, which is one every 30 seconds down to about one
    // every 3.
    EXPECT_GT(episodes, 3);
    EXPECT_LT(episodes, 40);
    EXPECT_EQ(t.h.audio.count("glitch_short_sound"), episodes);
}

}  // namespace
