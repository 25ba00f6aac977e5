// The assembly console: turning the pieces, the check that counts piece 11 twice, the success
// that ends the countdown and readies the package, the room's look, and job 8 played through
// from the server change to the desktop.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/assembly_console.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "desktop/remote_connect.hpp"
#include "desktop/warning_box.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

using Icon = obj_assembly_console_icon;
using Angles = std::array<double, 12>;  // by piece number - 1

// Empty braces set all twelve angles to 0, the angle that counts as upright.
constexpr Angles kAllUpright{};

// Pieces are numbered from 1 and the array from 0, so turned({11, 3}) puts 90 at indexes 10 and 2
// and leaves the rest upright. Numbers outside 1 to 12 would write past the array.
Angles turned(std::initializer_list<int> pieces, double angle = 90) {
    Angles a{};
    for (int p : pieces) a[static_cast<size_t>(p - 1)] = angle;
    return a;
}

// Searches by number, so the tests don't depend on the order in which all() lists the pieces.
// Throwing ends the test at once and lets the function return a reference that callers need not
// check.
obj_assembly_console& piece_of(engine::Game& g, int n) {
    for (auto* p : g.all<obj_assembly_console>())
        if (p->piece == n) return *p;
    throw std::runtime_error("no piece " + std::to_string(n));
}

// Clicks each piece until it stands upright, then the check button, as a player would.
void solve_by_clicks(StoryScene& s) {
    // Four clicks are enough from any start: 90 goes through 180 and 270 to 0 in three, and 360
    // becomes 0 in one. A piece that is already upright gets no click, which would turn it away
    // again.
    for (int n = 1; n <= 12; ++n)
        for (int i = 0; i < 4 && !piece_of(s.g(), n).upright(); ++i) s.click(piece_of(s.g(), n).x, piece_of(s.g(), n).y);
}

// ASSERT_NE returns from this helper, not from the calling test, so the caller carries on after a
// failure here and its own checks run too.
void click_check(StoryScene& s) {
    auto* icon = s.g().find<obj_assembly_console_icon>();
    ASSERT_NE(icon, nullptr);
    s.click(icon->x, icon->y);
}

// Enters the puzzle directly in the state that job 8 has reached by then. links at 8.5 is what the
// playthrough has after the server change, while access 1 and package 0 are the values a success
// has to turn into 0 and 8.
struct AssemblyScene : StoryScene {
    explicit AssemblyScene(double contacts = 8, const std::string& lang = "en") {
        h.enter("assembly_console", [&](engine::Game& g) {
            auto& gl = globals(g);
            gl.contacts = contacts;
            gl.links = 8.5;
            gl.package = 0;
            gl.lang = lang;
            gl.intro.reset();
            save(g, 1, "access");
        });
    }
    // Dereferences the result without a check, so call it only while the game is in
    // assembly_console. The same goes for piece().
    Icon& icon() { return *g().find<Icon>(); }
    obj_assembly_console& piece(int n) { return piece_of(g(), n); }
    // Writes the angles straight onto the pieces, with no clicks or sounds. It replaces the
    // starting turns, so the expected count does not depend on them.
    void set(const Angles& a) {
        for (int n = 1; n <= 12; ++n) piece(n).image_angle = a[static_cast<size_t>(n - 1)];
    }
    void press_check() { click_check(*this); }
    // Looks for a black overlay rectangle covering the full 1024 by 768 screen. Smaller black
    // shapes, or ones not drawn on the overlay, do not count.
    bool black_screen() {
        for (const auto& d : h.renderer.last_frame())
            if (d.overlay && d.kind == engine::DrawCall::Kind::Rect && d.x == 0 && d.y == 0 && d.x2 == 1024 &&
                d.y2 == 768 && d.color == engine::colors::black)
                return true;
        return false;
    }
};

TEST(AssemblyPieces, TwelveNumberedPiecesEachStartingAtAQuarterTurn) {
    AssemblyScene s;
    ASSERT_EQ(s.g().count<obj_assembly_console>(), 12);
    for (int n = 1; n <= 12; ++n) {
        // 360 is allowed beside 0 as a start. Both look the same on screen, but the check counts
        // only 0 as upright.
        const double a = s.piece(n).image_angle;
        EXPECT_TRUE(a == 0 || a == 90 || a == 180 || a == 270 || a == 360) << a;
        EXPECT_EQ(s.piece(n).image_index, n - 1) << "each piece shows its own part of the picture";
    }
    EXPECT_TRUE(s.h.audio.played("boot_on"));
}

TEST(AssemblyPieces, AClickTurnsAQuarterAndThreeSixtyBecomesZeroAtOnce) {
    AssemblyScene s;
    auto& p = s.piece(5);
    // Pairs of the angle before and after one click. 270 goes to 0 and not to 360, and a piece
    // that starts at 360 also becomes 0, so that click changes the count without a visible turn.
    const std::pair<double, double> turns[] = {{0, 90}, {90, 180}, {180, 270}, {270, 0}, {360, 0}};
    for (auto [from, to] : turns) {
        p.image_angle = from;
        // Emptied for each turn, so the sound found afterwards belongs to this click and not to an
        // earlier one.
        s.h.audio.clear_log();
        s.click(p.x, p.y);
        EXPECT_EQ(p.image_angle, to) << from;
        EXPECT_TRUE(s.h.audio.played("glitch_short_sound"));
    }
}

// counted is out of 13, because piece 11 is entered twice among the twelve pieces.
struct CheckCase {
    const char* name;
    Angles angles;
    int counted;
};

class AssemblyCheckCount : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AssemblyCheckCount, CountsUprightEntriesWithPieceElevenTwice) {
    const CheckCase& c = GetParam();
    AssemblyScene s;
    s.set(c.angles);
    EXPECT_EQ(s.icon().upright_entries(), c.counted);
    s.press_check();
    // A pass needs 11 of the 13 entries. The icon then keeps the count in check, while a failed
    // press leaves 0 there, beeps and opens no box.
    const bool passed = c.counted >= 11;
    EXPECT_EQ(s.icon().check, passed ? c.counted : 0);
    EXPECT_EQ(s.h.audio.played("error_beep"), !passed);
    EXPECT_EQ(s.g().exists<obj_warning>(), passed);
}

// Turning piece 11 costs two entries and any other piece one. With only 11 turned, 13 - 2 = 11
// still passes, while 11 and 3 give 10 and fail. Pieces 1 and 12 turned also give 11. The lambda
// at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(Pieces, AssemblyCheckCount,
                         ::testing::Values(CheckCase{"AllUpright", kAllUpright, 13},
                                           CheckCase{"OnlyElevenTurned", turned({11}), 11},
                                           CheckCase{"OnlyTwelveTurned", turned({12}), 12},
                                           CheckCase{"ElevenAndAnotherTurned", turned({11, 3}), 10},
                                           CheckCase{"TwoOthersTurned", turned({1, 12}), 11},
                                           CheckCase{"ThreeOthersTurned", turned({1, 2, 12}), 10},
                                           CheckCase{"AtThreeSixtyIsNotUpright", turned({11, 4}, 360), 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssemblyCheck, AFailedCheckStartsTheCountAfresh) {
    AssemblyScene s;
    s.set(turned({11, 3}));
    // Each press counts 10. Were the count carried over, the second press would reach 20 and pass.
    s.press_check();
    s.press_check();
    EXPECT_EQ(s.icon().check, 0) << "two presses of 10 do not add up to a pass";
    EXPECT_FALSE(s.g().exists<obj_warning>());
}

TEST(AssemblyCheck, APieceAtThreeSixtyCountsAfterOneClick) {
    AssemblyScene s;
    // Both pieces look upright but are not counted, which leaves 13 - 2 - 1 = 10. The click turns
    // piece 4 to 0 and brings the count to 11, enough to pass although piece 11 is still at 360.
    s.set(turned({11, 4}, 360));
    auto& p = s.piece(4);
    s.click(p.x, p.y);
    EXPECT_EQ(p.image_angle, 0);
    s.press_check();
    EXPECT_EQ(s.icon().check, 11);
}

TEST(AssemblySuccess, EndsTheCountdownUnlocksAndReadiesThePackage) {
    AssemblyScene s;
    // The room is entered directly, so the countdown and its sound are started by hand here.
    // Without them, the checks that a success ends both would have nothing to end.
    s.g().create<obj_glitch_remoconnect>(512, 384, 0);
    s.g().audio().play(snd::distorted_computer_sound, 1, true);
    s.set(kAllUpright);
    s.press_check();
    EXPECT_FALSE(s.g().exists<obj_glitch_remoconnect>());
    auto* box = s.g().find<obj_warning>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Change\nSuccessful");
    EXPECT_EQ(box->x, 512);
    EXPECT_EQ(box->y, 384);
    EXPECT_EQ(box->depth, 0);
    // Taken in the middle of the fade: the sound is already quieter, but access is still 1.
    // Unlocking waits for the end of the fade.
    s.h.seconds(1.5);
    EXPECT_LT(s.g().audio().gain(snd::distorted_computer_sound), 1) << "the strain fades out";
    EXPECT_EQ(read(s.g(), "access", 0), 1);

    // Brings the time since the check to 2.1 s. By now the sound has stopped, access is 0 and the
    // package is 8, both in the globals and in the save.
    s.h.seconds(0.6);
    EXPECT_EQ(read(s.g(), "access", 1), 0);
    EXPECT_EQ(s.gl().package, 8);
    EXPECT_EQ(read(s.g(), "package", 0), 8);
    EXPECT_FALSE(s.g().audio().is_playing(snd::distorted_computer_sound));
    EXPECT_TRUE(s.h.audio.played("boot_off_sound"));
    EXPECT_EQ(s.icon().is_finish, 1);
    EXPECT_EQ(level_check(s.g()).message_text, server_changed_message("en"));
    // The black cover needs one drawn frame to show up in the record. The achievement is not
    // granted yet at this point, it comes with the return to the desktop.
    s.step();
    EXPECT_TRUE(s.black_screen());
    EXPECT_FALSE(s.h.platform.achievements().unlocked("MISSION_8"));

    s.h.seconds(3.1);
    EXPECT_TRUE(s.h.platform.achievements().unlocked("MISSION_8"));
    EXPECT_EQ(s.g().room_name(), "computer_screen");
}

TEST(AssemblyLook, InstructionByLanguageThenScanlinesAndTheColourSplit) {
    // The first four languages are tested along with "de", which has no text of its own and gets
    // the English one. The comparison after the loop confirms this.
    for (const char* lang : {"en", "es", "fr", "ru", "de"}) {
        SCOPED_TRACE(lang);
        AssemblyScene s(8, lang);
        s.step();
        const auto* t = s.h.renderer.find_text(assembly_instruction(lang));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, 512);
        EXPECT_EQ(t->y, 50);
        EXPECT_EQ(t->color, engine::Color::hex(0x00FF00));
        EXPECT_EQ(t->xscale, 0.8);
    }
    EXPECT_EQ(assembly_instruction("de"), assembly_instruction("en"));
    EXPECT_EQ(assembly_instruction("en"), "COMPLETE THE PUZZLE BY CONNECTING THE PIECES TOGETHER");
    EXPECT_EQ(assembly_instruction("ru"), "ЗАПОЛНИТЕ ГОЛОВОЛКУ, ПОДКЛЮЧЯЯ ЧАСЫ ВМЕСТЕ");

    AssemblyScene s;
    s.step();
    int looks = 0;
    for (const auto& d : s.h.renderer.last_frame()) {
        // Keeps only shader calls on the overlay that go to the screen itself, target 0. Counting
        // them in looks also makes sure that the loop met one, since an empty loop would check
        // nothing.
        if (!d.overlay || d.target != 0 || d.kind != engine::DrawCall::Kind::Shader) continue;
        ++looks;
        EXPECT_EQ(d.shader, engine::ShaderKind::ScanlinesSplit);
        EXPECT_EQ(d.params.resolution_w, s.g().renderer().application_width());
        EXPECT_EQ(d.params.resolution_h, s.g().renderer().application_height());
        EXPECT_EQ(d.params.split, 5);
        const std::array<engine::Color, 3> tints = {engine::Color::hex(0xFF0000), engine::Color::hex(0x008000),
                                                    engine::Color::hex(0x0000FF)};
        EXPECT_EQ(d.params.split_tints, tints);
    }
    EXPECT_EQ(looks, 1);
    // The picture has to be drawn through the same shader once, from the top left corner. A second
    // copy would put the effect on the screen twice.
    const auto surfaces = std::count_if(s.h.renderer.last_frame().begin(), s.h.renderer.last_frame().end(), [](const auto& d) {
        return d.overlay && d.target == 0 && d.kind == engine::DrawCall::Kind::Surface &&
               d.shader == engine::ShaderKind::ScanlinesSplit && d.x == 0 && d.y == 0;
    });
    EXPECT_EQ(surfaces, 1);
    EXPECT_FALSE(s.black_screen());
}

// ---------------------------------------------------------------- job 8, as the player plays it

TEST(AssemblyPlaythrough, ServerChangeCounterAttackOverrideAndPuzzle) {
    StoryScene s;
    s.h.enter("computer_screen", [](engine::Game& g) {
        auto& gl = globals(g);
        gl.contacts = 8;
        gl.links = 8;
        gl.activate = 1;
        gl.intro.reset();
        save(g, 1, "remo connect");
        save(g, 1, "console");
        // The order of this list matters: pick(0) takes the unedited snippet and pick(1) the
        // expected one.
        write_document_list(g, kDiskFolderKey, {std::string(story::kServerSnippet), story::expected_server_snippet()});
    });
    auto& g = s.g();
    auto click_on = [&](const engine::Entity* e) {
        ASSERT_NE(e, nullptr);
        s.click(e->x, e->y);
    };
    // Goes through the whole selection as a player does: open the file choice from the window's
    // first change button, open the disk, right-click the document, choose Select and confirm. doc
    // is the index in the list saved above.
    auto pick = [&](size_t doc) {
        click_on(g.by_id(g.find<obj_remoconnect_background>()->changes[0]));
        click_on(g.find<obj_harddisk_icon>());
        auto docs = g.all<obj_file_shortcut>();
        s.right_click(docs[doc]->x, docs[doc]->y);
        for (auto* c : g.all<obj_rightclick_options_icon>())
            if (c->text == "Select") click_on(c);
        click_on(g.find<obj_file_select_ext>());
    };
    auto change_server = [&] { click_on(g.by_id(g.find<obj_remoconnect_background>()->changes[1])); };

    s.right_click(288, 288);
    auto* w = g.find<obj_remoconnect_background>();
    ASSERT_NE(w, nullptr);
    click_on(g.by_id(w->tabs[1]));

    pick(0);  // the snippet as it came
    change_server();
    ASSERT_EQ(g.find<obj_warning>()->text, "Code Snippet\nnot found");
    // Removed by hand so that the refusal's box is not left open over the window for the second
    // attempt.
    g.find<obj_warning>()->destroy();

    pick(1);  // the edited one
    change_server();
    // The accepted snippet takes about 14 s to work through. Then links moves from 8 to 8.5 and
    // the counter attack's countdown is running.
    s.h.seconds(14.1);
    ASSERT_EQ(s.gl().links, 8.5);
    ASSERT_TRUE(g.exists<obj_glitch_remoconnect>());

    s.right_click(93, 640);
    ASSERT_EQ(g.room_name(), "console");
    s.h.type("/locationChange OVERRIDE");
    s.h.key(SDLK_RETURN);
    // The override acts in two stages: after 3.1 s the glitch has risen to intensity 2, and 2.1 s
    // later the game is in the puzzle room with the countdown still alive.
    s.h.seconds(3.1);
    EXPECT_EQ(g.find<obj_glitch_remoconnect>()->intensity, 2);
    s.h.seconds(2.1);
    ASSERT_EQ(g.room_name(), "assembly_console");
    ASSERT_TRUE(g.exists<obj_glitch_remoconnect>()) << "the countdown runs on in the puzzle";

    solve_by_clicks(s);
    click_check(s);
    EXPECT_FALSE(g.exists<obj_glitch_remoconnect>());
    // Covers both waits seen in the success test, 2.1 s until the unlocking and 3.1 s until the
    // desktop.
    s.h.seconds(5.2);
    EXPECT_EQ(g.room_name(), "computer_screen");
    EXPECT_EQ(s.gl().package, 8);
    EXPECT_EQ(g.find<obj_computerscreen_computer>()->access, 0) << "the computer is unlocked";
    EXPECT_TRUE(s.h.platform.achievements().unlocked("MISSION_8"));
    // Waits a further minute, because a countdown that was still running would show itself here by
    // leaving the desktop or wiping the save. With the default of 0, a deleted contacts key could
    // not pass for 8.
    s.h.seconds(60);
    EXPECT_EQ(g.room_name(), "computer_screen") << "no deletion after the countdown was stopped";
    EXPECT_EQ(read(g, "contacts", 0), 8);
}

}  // namespace
