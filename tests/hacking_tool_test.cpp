// The hacking tool: tabs, pasting the target, the IP, the hack/decrypt button, the terminal and
// the hack's start-up words.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "assets/asset_ids.hpp"
#include "hacking/hacking_tool.hpp"
#include "hacking/vpn_tool.hpp"
#include "harness.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/story_content.hpp"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Room positions that lie on the tab-0 controls and the tab icons. If the layout moves, the clicks
// below miss and these must follow.
constexpr double kSquareX = 400, kSquareY = 144;
constexpr double kGetIpX = 582, kGetIpY = 384;
constexpr double kHackX = 569, kHackY = 621;
constexpr double kIconX = 74;
// Indexed by tab number, 0 to 2.
constexpr double kIconY[3] = {170, 290, 410};

// The defaults describe a hack ready to go: job 1, its target copied, no win yet. A test names
// just the fields it changes.
struct ToolSetup {
    double links = 1;
    double hack = 1;
    double win = 0;
    // Left empty, nothing is saved under this key, which is different from saving 0.
    std::optional<double> extra;
    std::optional<std::string> ip;
    std::optional<double> intro;
};

struct Tool {
    Harness h;
    explicit Tool(const ToolSetup& s = {}, int game_speed = 30) : h(make_game, {}) {
        // The setup runs after the game has started and before the room is entered, so controls
        // that read the save or the globals when they are made see these values.
        h.enter("quenvik_room", [&](engine::Game& g) {
            g.set_game_speed(game_speed);  // after start-up applied the settings' rate
            auto& gl = globals(g);
            gl.links = s.links;
            gl.hack = s.hack;
            gl.win = s.win;
            gl.intro = s.intro;
            if (s.extra) save(g, *s.extra, "extra");
            if (s.ip) save_string(g, *s.ip, "ip address");
        });
    }
    engine::Game& g() { return h.g(); }
    Globals& gl() { return globals(h.g()); }
    // These look the object up afresh on each call and give null when it isn't there. Don't keep
    // the pointer over a tab change, which removes the tab-0 controls.
    obj_website_square* square() { return h.find<obj_website_square>(); }
    obj_get_ip_button* get_ip() { return h.find<obj_get_ip_button>(); }
    obj_hack_button* button() { return h.find<obj_hack_button>(); }
    obj_terminal_cryptonic* terminal() { return h.find<obj_terminal_cryptonic>(); }
    // Takes two frames, one with the button down and one with it up; tab() does the same with the
    // left button.
    void paste() { h.right_click(kSquareX, kSquareY); }
    void tab(int n) { h.click(kIconX, kIconY[n]); }
};

TEST(HackingTool, EntryShowsTabZeroWithItsControls) {
    Tool t;
    auto* w = t.h.find<obj_hacker_tool_screen>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tab(), 0);
    const auto icons = t.g().all<obj_cryptonic_icon>();
    ASSERT_EQ(icons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The window's own list and the game's list must agree in order, since the icon's place is
        // also its tab number and its picture.
        EXPECT_EQ(w->icon[static_cast<size_t>(i)], icons[static_cast<size_t>(i)]->id);
        EXPECT_EQ(icons[static_cast<size_t>(i)]->image_index, i);
        EXPECT_EQ(icons[static_cast<size_t>(i)]->image_blend, i == 0 ? kSelectedTab : engine::colors::white);
    }
    ASSERT_TRUE(t.square() && t.get_ip() && t.button() && t.h.find<obj_code_initializer>());
    EXPECT_GT(t.h.find<obj_code_initializer>()->id, t.button()->id) << "the code line comes after the button";
    EXPECT_EQ(t.square()->copy_text, "");
}

TEST(HackingTool, ControlsShowTheHandCursor) {
    Tool t;
    const std::pair<double, double> spots[] = {
        {kSquareX, kSquareY}, {kGetIpX, kGetIpY}, {kHackX, kHackY}, {kIconX, kIconY[1]}};
    for (auto [x, y] : spots) {
        t.h.move(x, y);
        t.h.step(2);
        EXPECT_EQ(t.h.find<obj_mouse_cursor>()->image_index, 1) << x << "," << y;
        // A point over none of the controls: the hand must go away again as well as appear.
        t.h.move(900, 700);
        t.h.step(2);
        EXPECT_EQ(t.h.find<obj_mouse_cursor>()->image_index, 0);
    }
}

TEST(HackingTool, OpeningMovesTheTutorialOn) {
    // Stages just short of 8, 10 and 12 are moved up to them, and 8 stays as it is, so opening the
    // tool twice does no harm.
    const std::pair<double, double> stages[] = {{7.95, 8}, {9.91, 10}, {11.5, 12}, {8, 8}};
    for (auto [from, to] : stages) {
        // A new tool for each stage, because the move happens on the way into the room.
        Tool t({.intro = from});
        EXPECT_EQ(t.gl().intro, to) << from;
    }
}

// ---------------------------------------------------------------- pasting

struct PasteCase {
    double links, extra;
    std::string_view want;
};

class HackingToolPaste : public testing::TestWithParam<PasteCase> {};

// A job without a target still takes the paste: click becomes 1 and the sound plays, with empty
// text. That differs from having copied nothing, tested further down.
TEST_P(HackingToolPaste, ShowsTheLiveJobsTarget) {
    const PasteCase& c = GetParam();
    Tool t({.links = c.links, .extra = c.extra});
    t.paste();
    EXPECT_EQ(t.square()->copy_text, c.want);
    EXPECT_EQ(t.square()->click, 1);
    EXPECT_TRUE(t.h.audio.played("keyboard_click"));
    if (!c.want.empty()) {
        // The hack mark: an at sign in place of the a, or in front of the word.
        const std::string& pasted = t.square()->copy_text;
        EXPECT_TRUE(pasted.find("h@ck") != std::string::npos || pasted.find("@hack") != std::string::npos) << pasted;
        // Drawn whole inside the box, hack mark included.
        t.h.step();
        const engine::DrawCall* drawn = t.h.renderer.find_text(pasted);
        ASSERT_TRUE(drawn) << pasted;
        const auto* sq = t.square();
        // Measures the text unscaled, multiplies by the scale it was drawn with and adds the left
        // edge. At 200 wide and a scale of 0.5 it would end 100 right of its x.
        const double right = sq->bbox().right;
        const double width = t.h.renderer.text_width(fnt::fn_vpn, pasted, 300) * drawn->xscale;
        EXPECT_LE(drawn->x + width, right) << pasted;
    }
}

// Extra makes a difference for job 2 and none for job 1. The 3.5 row shows that a job between two
// numbers isn't rounded to a neighbour with a target.
INSTANTIATE_TEST_SUITE_P(
    Jobs, HackingToolPaste,
    testing::Values(PasteCase{1, 0, story::kRazudidePlanAddress}, PasteCase{1, 1, story::kRazudidePlanAddress},
                    PasteCase{2, 1, story::kDorudazRecoveryHackAddress},
                    PasteCase{2, 0, story::kDorudazDownloadHackAddress},
                    PasteCase{3, 0, story::kVadidLoginHackAddress}, PasteCase{4, 0, story::kBlackmailHomeHackAddress},
                    PasteCase{5, 0, story::kDiradaProjectHackAddress}, PasteCase{6, 0, story::kRaVodeHackAddress},
                    PasteCase{7, 0, story::kRuvServerHackAddress},
                    PasteCase{9, 0, story::kRuvServerDeniedHackAddress}, PasteCase{0, 0, ""},
                    PasteCase{8, 0, ""}, PasteCase{10, 0, ""}, PasteCase{3.5, 1, ""}));

// With hack at 0 the square stays unused, so a later paste can still fill it; the tutorial steps
// from 8.1 to 8.2 all the same.
TEST(HackingToolPaste, NothingCopiedShowsNothingButTheTutorialMovesOn) {
    Tool t({.hack = 0, .intro = 8.1});
    t.h.audio.clear_log();
    t.paste();
    EXPECT_EQ(t.square()->copy_text, "");
    EXPECT_EQ(t.square()->click, 0);
    // The whole log is checked, so no other sound may stand in for the click either.
    EXPECT_TRUE(t.h.audio.log.empty());
    EXPECT_EQ(t.gl().intro, 8.2);
}

TEST(HackingToolPaste, ExtraIsReadWhenTheSquareIsMade) {
    Tool t({.links = 2, .extra = 0});
    // The square was made with extra at 0 and keeps to it, so this save shows only after the tabs
    // have been switched and a new square has read 1.
    save(t.g(), 1, "extra");  // copied while the tool is open
    t.paste();
    EXPECT_EQ(t.square()->copy_text, story::kDorudazDownloadHackAddress);
    t.gl().hack = 1;
    t.paste();
    EXPECT_EQ(t.square()->copy_text, story::kDorudazDownloadHackAddress) << "a second paste changes nothing";

    t.tab(1);
    EXPECT_FALSE(t.square()) << "tab-0 controls leave with their tab";
    t.tab(0);
    ASSERT_TRUE(t.square());
    EXPECT_EQ(t.square()->copy_text, "") << "a fresh square";
    t.paste();
    EXPECT_EQ(t.square()->copy_text, story::kDorudazRecoveryHackAddress);
}

// ---------------------------------------------------------------- get-IP and the button

TEST(HackingToolIp, ShowsTheSavedAddressOnce) {
    Tool t({.ip = "932.402.093", .intro = 8.3});
    t.h.click(kGetIpX, kGetIpY);
    EXPECT_EQ(t.get_ip()->ip_exists, 1);
    EXPECT_EQ(t.get_ip()->text, "932.402.093");
    EXPECT_TRUE(t.h.drew_text("932.402.093"));
    EXPECT_EQ(t.gl().intro, 8.4);
    // Cleared so that the first click's sound can't be taken for one from the second.
    t.h.audio.clear_log();
    t.h.click(kGetIpX, kGetIpY);
    EXPECT_FALSE(t.h.audio.played("mouse_click")) << "shown already";

    // With no saved address the button falls back to the default one.
    Tool fresh;
    fresh.h.click(kGetIpX, kGetIpY);
    EXPECT_EQ(fresh.get_ip()->text, kDefaultIpAddress);
}

// The same click moves 10.1 on to 10.2 with win at 1 and leaves it at 10.1 with win at 0.
TEST(HackingToolIp, DecryptStageMovesOnlyAfterAWin) {
    for (double win : {0.0, 1.0}) {
        Tool t({.win = win, .intro = 10.1});
        t.h.click(kGetIpX, kGetIpY);
        EXPECT_EQ(t.gl().intro, win == 1 ? 10.2 : 10.1) << win;
    }
}

struct StartCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    ToolSetup setup;
    // The first two say which steps are carried out before the button is pressed, the third
    // whether a terminal must open.
    bool paste, get_ip, starts;
};

class HackingToolStart : public testing::TestWithParam<StartCase> {};

TEST_P(HackingToolStart, NeedsEveryStep) {
    const StartCase& c = GetParam();
    Tool t(c.setup);
    if (c.paste) t.paste();
    if (c.get_ip) t.h.click(kGetIpX, kGetIpY);
    // Drops the sounds of the steps above, so the click heard next is the hack button's. It sounds
    // even when nothing starts.
    t.h.audio.clear_log();
    t.h.click(kHackX, kHackY);
    EXPECT_TRUE(t.h.audio.played("mouse_click"));
    // Ends the test on a wrong count, since the lines below go through terminal() and would meet a
    // null pointer.
    ASSERT_EQ(t.g().count<obj_terminal_cryptonic>(), c.starts ? 1 : 0);
    if (!c.starts) return;
    EXPECT_EQ(t.terminal()->isHack, c.setup.win == 1 ? 0 : 1);
    EXPECT_EQ(t.terminal()->x, 532);
    EXPECT_EQ(t.terminal()->y, 384);
    EXPECT_EQ(t.button()->click, 1);
    t.h.click(kHackX, kHackY);
    EXPECT_EQ(t.g().count<obj_terminal_cryptonic>(), 1) << "one press, one terminal";
}

// A hack needs a pasted target and the IP. HackNoTarget does both steps and still fails, because
// job 8 pastes empty text. After a win the IP alone is enough.
INSTANTIATE_TEST_SUITE_P(
    Button, HackingToolStart,
    testing::Values(StartCase{"Hack", {}, true, true, true},
                    StartCase{"HackWithoutIp", {}, true, false, false},
                    StartCase{"HackWithoutPaste", {}, false, true, false},
                    StartCase{"HackNothingCopied", {.hack = 0}, true, true, false},
                    StartCase{"HackNoTarget", {.links = 8}, true, true, false},
                    // After a win the button decrypts, whatever the square shows.
                    StartCase{"Decrypt", {.hack = 0, .win = 1}, false, true, true},
                    StartCase{"DecryptWithoutIp", {.win = 1}, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HackingToolCode, AWinShowsFourTokensAndTheDecryptButton) {
    Tool won({.win = 1});
    auto* code = won.h.find<obj_code_initializer>();
    EXPECT_EQ(code->code_exists, 1);
    EXPECT_EQ(won.button()->image_index, obj_hack_button::kFrameDecrypt);
    // Peel four tokens off the front.
    std::string_view rest = code->random_text;
    // Takes the first token that fits, so this relies on no token in the list being the beginning
    // of a later one; the longer one would be cut short.
    for (int i = 0; i < 4; ++i) {
        bool found = false;
        for (std::string_view tok : kCodeTokens)
            if (rest.starts_with(tok)) {
                rest.remove_prefix(tok.size());
                found = true;
                break;
            }
        ASSERT_TRUE(found) << code->random_text;
    }
    // Nothing left over means exactly four tokens, not at least four.
    EXPECT_TRUE(rest.empty());
    won.h.step();
    EXPECT_TRUE(won.h.drew_text(code->random_text));

    Tool plain;
    EXPECT_EQ(plain.h.find<obj_code_initializer>()->random_text, "");
    EXPECT_EQ(plain.button()->image_index, obj_hack_button::kFrameHack);
}

// ---------------------------------------------------------------- terminal

struct TerminalCase {
    double win;
    int game_speed;
    // Where the terminal leads: the hack's start-up without a win, the decryption's with one.
    const char* next_room;
    std::string_view listing;
};

class HackingToolTerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(HackingToolTerminal, TypesGlitchesAndLeavesBeforeTheListingEnds) {
    const TerminalCase& c = GetParam();
    Tool t({.win = c.win}, c.game_speed);
    const int fps = c.game_speed;
    t.paste();
    t.h.click(kGetIpX, kGetIpY);
    t.h.click(kHackX, kHackY);
    ASSERT_TRUE(t.terminal());
    EXPECT_EQ(t.terminal()->depth, -1);
    EXPECT_TRUE(t.h.audio.is_playing(snd::digital_text_sound));
    // Switching tabs leaves the terminal running.
    t.tab(2);
    EXPECT_FALSE(t.button());
    ASSERT_TRUE(t.terminal());

    // -1 means not seen yet. If a look never comes, the value stays and the limits below fail.
    int frames = 0, mild_at = -1, frame_at = -1;
    // The slowest run takes 6 + 0.5 + 0.5 = 7 seconds, so ten are enough to end a terminal that
    // hangs.
    while (t.g().room_name() == "quenvik_room" && frames < 10 * fps) {
        // Fetched again on each pass, after the room check, because the terminal goes when the
        // room changes.
        auto* term = t.terminal();
        if (term->glitch == 1 && mild_at < 0) {
            mild_at = frames;
            EXPECT_TRUE(t.h.audio.played("glitch_background_sound"));
        }
        if (term->glitch == 2 && frame_at < 0) frame_at = frames;
        // Whatever has been typed so far must be the beginning of the listing, in each frame and
        // during the glitch too.
        EXPECT_TRUE(c.listing.starts_with(term->type.displaystr));
        t.h.step();
        ++frames;
    }
    EXPECT_EQ(t.g().room_name(), c.next_room);
    // 4-6 s to the mild look, 0.3-0.5 s to the frame, 0.5 s to the room change.
    EXPECT_GE(mild_at, 4 * fps - 4);
    // At 30 frames a second the mild look falls between 116 and 181. The 4 frames off the lower
    // limit allow for those already spent on the button click and the tab change.
    EXPECT_LE(mild_at, 6 * fps + 1);
    EXPECT_GE(frame_at - mild_at, 0.3 * fps - 1);
    EXPECT_LE(frame_at - mild_at, 0.5 * fps + 1);
    // Half a second is 15 frames at 30 and 30 at 60; the 2 either way cover rounding and the frame
    // in which a change is noticed.
    EXPECT_NEAR(frames - frame_at, 0.5 * fps, 2);
    EXPECT_FALSE(t.h.audio.is_playing(snd::digital_text_sound));
}

// The third row repeats the hack at 60 frames a second: the same seconds, twice the frames.
INSTANTIATE_TEST_SUITE_P(Modes, HackingToolTerminal,
                         testing::Values(TerminalCase{0, 30, "hack_initialize", kHackListing},
                                         TerminalCase{1, 30, "decrypt_initialize", kDecryptListing},
                                         TerminalCase{0, 60, "hack_initialize", kHackListing}));

TEST(HackingToolTerminal, GlitchDrawsThroughItsSurfaceOverTheRoom) {
    Tool t;
    t.paste();
    t.h.click(kGetIpX, kGetIpY);
    t.h.click(kHackX, kHackY);
    auto* term = t.terminal();
    // Set by hand to skip the wait of at least 4 seconds for the mild look.
    term->glitch = 1;
    t.h.step();
    bool shader = false, stretched = false;
    for (const auto& d : t.h.renderer.last_frame()) {
        if (d.kind == engine::DrawCall::Kind::Shader && d.name == "glitch") {
            shader = true;
            EXPECT_NEAR(d.params.glitch.intensity, 0.233333, 1e-5) << "the terminal's mild look";
        }
        // The surface must go out as an overlay at least 1024 wide, so an effect kept to the
        // terminal's own box wouldn't count.
        if (d.kind == engine::DrawCall::Kind::Surface && d.overlay && d.x2 - d.x >= 1024) stretched = true;
    }
    EXPECT_TRUE(shader);
    EXPECT_TRUE(stretched);
}

// ---------------------------------------------------------------- hack start-up

TEST(HackInitialize, WordsAppearInOrderThenTheBoard) {
    Harness h{make_game, {}};
    h.enter("hack_initialize");
    EXPECT_TRUE(h.audio.played("glitch_screen"));
    auto* init = h.find<obj_initializer_txt>();
    ASSERT_TRUE(init);
    // Kept from the start, as the words are placed relative to this object.
    const double x = init->x, y = init->y;
    // Starts at 1 because entering the room has already run a frame.
    int frames = 1;
    while (h.g().room_name() == "hack_initialize" && frames < 120) {
        h.step();
        ++frames;
        if (h.g().room_name() != "hack_initialize") break;
        // Each word arrives only after the one before it.
        EXPECT_TRUE(!h.find<obj_bug_library_txt>() || h.find<obj_send_bugs_txt>());
        // Reads as "if the later word is there, so is the earlier one". The chain runs backwards
        // from the last word to the first.
        EXPECT_TRUE(!h.find<obj_send_bugs_txt>() || h.find<obj_success_3_txt>());
        EXPECT_TRUE(!h.find<obj_success_3_txt>() || h.find<obj_connect_url>());
        EXPECT_TRUE(!h.find<obj_connect_url>() || h.find<obj_success_2_txt>());
        EXPECT_TRUE(!h.find<obj_success_2_txt>() || h.find<obj_connect_internet_txt>());
        EXPECT_TRUE(!h.find<obj_connect_internet_txt>() || h.find<obj_success_1_txt>());
        EXPECT_TRUE(!h.find<obj_success_1_txt>() || h.find<obj_obtain_ip_txt>());
        // By the chain above, the third success word means that the other words looked up here
        // exist, so their positions can be read. The success words stand 100 apart.
        if (auto* s = h.find<obj_success_3_txt>()) {
            EXPECT_EQ(h.find<obj_success_1_txt>()->y, y);
            EXPECT_EQ(h.find<obj_success_2_txt>()->y, y + 100);
            EXPECT_EQ(s->y, y + 200);
            EXPECT_EQ(h.find<obj_connect_url>()->x, x);
        }
    }
    EXPECT_EQ(h.g().room_name(), "cryptonic");
    // 0.5-1 s, eight words 0.1 s apart, then 0.1 s more.
    EXPECT_GE(frames, 39 - 2);
    // At 30 frames a second: 15 to 30 for the wait, seven gaps of 3 between the eight words and 3
    // at the end, which gives 39 to 54, with 2 to spare.
    EXPECT_LE(frames, 54 + 2);
}

}  // namespace
