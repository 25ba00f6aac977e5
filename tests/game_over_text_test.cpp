// The game-over screen's crash text, its one roll between restart and the final jump scare, and
// the blinking terminate element.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "hacking/game_over_text.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "story/caught_screens.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Checks the game-over screen by running its room in a harness with a seeded generator and a fixed
// frame rate. GameOver does that setup; the tests then step frames and watch the text's timer and
// execute field, the objects that exist and the sounds playing. Outcomes left to chance are tried
// over many seeds. The crash texts are checked as plain data, without a game, once lines_of has
// cut them into lines.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(CrashTexts, CrashingColumnsThenTheirTaunts) {
    struct Case {
        int crashing;
        std::vector<std::string> tail;  // binary taunts: the decoded text
        std::vector<int> groups;        // binary taunts: groups a line
    };
    const Case cases[] = {
        {4, {"Remember me?"}, {1, 2, 2, 3, 2, 2}},
        {6, {"I AM EVERYWHERE", "you will never escape this"}, {}},
        {6, {"You May Not Remeber Me", "But You Will Soon"}, {}},
        {4, {"September 4,2000", "That is where it all began."}, {}},
        {5, {"I am alive"}, {3, 2, 3, 2}},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        const Case& c = cases[i];
        auto lines = lines_of(kCrashTexts[i]);
        // Stops the test if nothing follows the "Crashing" lines; the iterator arithmetic below
        // also needs at least that many lines.
        ASSERT_GT(lines.size(), static_cast<size_t>(c.crashing));
        for (int k = 0; k < c.crashing; ++k) EXPECT_EQ(lines[static_cast<size_t>(k)], "Crashing");
        std::vector<std::string> rest(lines.begin() + c.crashing, lines.end());
        // No groups means a plain taunt: the remaining lines must equal the tail exactly, so an
        // extra or blank line fails too.
        if (c.groups.empty()) {
            EXPECT_EQ(rest, c.tail);
            continue;
        }
        ASSERT_EQ(rest.size(), c.groups.size());
        std::string decoded;
        for (size_t l = 0; l < rest.size(); ++l) {
            std::istringstream in(rest[l]);
            int n = 0;
            for (std::string byte; in >> byte; ++n) {
                ASSERT_EQ(byte.size(), 8u) << byte;
                // Each group is one character in base 2: "01010010" is 82, an "R". The groups of a
                // text add up to its length: 1+2+2+3+2+2 = 12 for "Remember me?".
                decoded += static_cast<char>(std::stoi(byte, nullptr, 2));
            }
            EXPECT_EQ(n, c.groups[l]) << rest[l];
        }
        EXPECT_EQ(decoded, c.tail[0]);
    }
}

struct GameOver {
    Harness h;
    explicit GameOver(uint64_t seed = 12345, int fps = 30) : h(make_game, options(seed, fps)) {
        // Start-up seeds the generator its own way; each scene here wants its own draws.
        h.enter("GameOver", [fps, seed](engine::Game& g) {
            g.set_game_speed(fps);
            g.random().seed(seed);
        });
        // The first frame runs here, so a test receives the scene with the text's timer already
        // armed.
        h.step();
    }
    static HarnessOptions options(uint64_t seed, int fps) {
        HarnessOptions o;
        o.seed = seed;
        o.game_speed = fps;
        return o;
    }
    engine::Game& g() { return h.g(); }
    // Looked up afresh on each call, because the jump scare removes the text; a pointer kept from
    // before may no longer be valid.
    obj_gameover_text* text() { return g().find<obj_gameover_text>(); }
};

TEST(GameOverText, TypesOneTextInGreenAndArmsItsRollOnTheFirstDraw) {
    GameOver s;
    auto* t = s.text();
    ASSERT_NE(t, nullptr);
    bool known = false;
    for (auto w : kCrashTexts) known |= t->word == w;
    EXPECT_TRUE(known);
    EXPECT_EQ(t->execute, 0);
    EXPECT_TRUE(s.h.audio.is_playing(snd::death_sound));
    ASSERT_TRUE(t->timer_running(0));
    // The roll is due 8 to 13 seconds after the start: 238 to 390 frames at 30 a second, with two
    // frames of slack at the low end for those already run.
    EXPECT_GE(t->timer(0), 8 * 30 - 2);
    EXPECT_LE(t->timer(0), 13 * 30);

    s.h.seconds(3);
    const engine::DrawCall* drawn = s.h.renderer.find_text("Crashing");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->name, "fn_title");
    EXPECT_EQ(drawn->color, engine::Color::hex(0x00ff00));
    EXPECT_EQ(drawn->halign, engine::HAlign::Center);
    EXPECT_EQ(drawn->x, t->x);
    EXPECT_LT(drawn->text.size(), t->word.size()) << "typed, not shown whole";
}

TEST(GameOverText, RollsOnceAndEitherTextEndsEitherWay) {
    std::map<std::string, std::set<int>> endings;  // text -> rolls seen
    int jump = 0, restart = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        GameOver s(seed);
        auto* t = s.text();
        ASSERT_NE(t, nullptr);
        // Copied now, since the text object is gone by the time a jump is recorded.
        const std::string word = t->word;
        const int id = t->id;
        int frames = 0;
        // The id check comes first so that execute is not read from a removed text. The wait ends
        // when the text goes or execute changes; its limit of 420 frames lies beyond the longest
        // timer of 390.
        while (s.g().by_id_as<obj_gameover_text>(id) && s.text()->execute == 0 && frames < 14 * 30)
            s.h.step(), ++frames;
        ASSERT_EQ(s.g().room_name(), "GameOver");
        const bool jumped = s.g().exists<obj_game_end_jumpscare>();
        if (jumped) {
            ++jump;
            EXPECT_FALSE(s.g().exists<obj_gameover_text>());
            EXPECT_FALSE(s.g().exists<obj_restart>());
            EXPECT_FALSE(s.h.audio.is_playing(snd::death_sound));
        } else {
            ++restart;
            ASSERT_NE(s.text(), nullptr);
            EXPECT_NE(s.text()->execute, 2);
            EXPECT_TRUE(s.g().exists<obj_restart>());
            EXPECT_FALSE(s.h.audio.is_playing(snd::death_sound)) << "all sound stops";
            EXPECT_FALSE(s.text()->timer_running(0)) << "the roll happens once";
        }
        endings[word].insert(jumped ? 1 : 0);
    }
    EXPECT_GT(jump, 3);
    // Restarts must clearly outnumber jumps. Of 60 games, 23 jumps pass (37 > 34) and 24 fail (36
    // is not above 36).
    EXPECT_GT(restart, 3 * jump / 2);
    int either = 0;
    // A set of size 2 holds both 0 and 1: that text was seen with a restart and with a jump.
    for (auto& [w, e] : endings) either += e.size() == 2;
    EXPECT_GE(either, 2) << "texts and endings are drawn independently";
}

TEST(GameOverText, RestartBringsThePlayerBackThroughStartUp) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        GameOver s(seed);
        for (int f = 0; f < 14 * 30 && s.text() && s.text()->execute == 0; ++f) s.h.step();
        // This seed rolled the jump scare, so the next one is tried; a single restart is enough
        // for the test.
        if (!s.g().exists<obj_restart>()) continue;
        s.h.seconds(1.5);
        EXPECT_EQ(s.g().room(), 0);
        return;
    }
    FAIL() << "no restart in 30 games";
}

TEST(TerminatingButton, BlinksEveryHalfSecondAtEitherRate) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        GameOver s(1, fps);
        auto* b = s.g().find<obj_terminating_buttom>();
        ASSERT_NE(b, nullptr);
        std::vector<uint64_t> flips;
        double alpha = b->image_alpha;
        for (int f = 0; f < fps * 3; ++f) {
            s.h.step();
            if (b->image_alpha != alpha) flips.push_back(s.g().frame_count()), alpha = b->image_alpha;
            EXPECT_TRUE(b->image_alpha == 0 || b->image_alpha == 1);
        }
        // Three seconds hold six half-second periods; asking for five flips leaves room for where
        // in its period the blink starts.
        ASSERT_GE(flips.size(), 5u);
        // Gaps are counted in frames: 15 at 30 a second, 30 at 60, so the blink keeps its pace in
        // real time.
        for (size_t i = 1; i < flips.size(); ++i) EXPECT_EQ(flips[i] - flips[i - 1], static_cast<uint64_t>(fps / 2));
    }
}

}  // namespace
