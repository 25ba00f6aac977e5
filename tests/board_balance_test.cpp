// The boards' balance as the scripted player meets it, with default stats and real clicks, held
// to the figures of docs/board_balance.md (boardplay's table): where the board is first met in
// the story, the easy and middle layouts (and the hard ones the player wins there) are won within
// the measured cost and time; from stage 3 on a red virus sent alone is shot down on every layout.
#include <gtest/gtest.h>

#include <string>

#include "hack_scene.hpp"
#include "player/board_player.hpp"

using namespace quenvik;
using namespace hack_test;

namespace {

struct Board {
    BoardKind kind;
    double links;  // a job that meets this board
    int stage;     // the first stage the story sends the player to it outside the tutorial
};
constexpr Board kEasy{BoardKind::Easy, 2, 2}, kMiddle{BoardKind::Middle, 4, 4}, kHard{BoardKind::Hard, 9, 6};

struct Case {
    Board board;
    int layout;
    double price = 0, seconds = 0;  // what winning may cost at most, by the table
};
// The won rows of the table, each held to its worst figures on its first two seeds.
constexpr Case kWon[] = {
    {kEasy, 0, 30, 50},      {kEasy, 1, 30, 40},      {kEasy, 2, 120, 80},     {kEasy, 3, 120, 100},
    {kEasy, 4, 150, 90},     {kEasy, 5, 120, 80},     {kEasy, 6, 120, 70},     {kEasy, 7, 120, 70},
    {kMiddle, 0, 30, 90},    {kMiddle, 1, 180, 60},   {kMiddle, 2, 90, 90},    {kMiddle, 3, 360, 50},
    {kMiddle, 4, 180, 80},   {kMiddle, 5, 210, 40},   {kMiddle, 6, 360, 150},  {kMiddle, 7, 2250, 190},
    {kHard, 0, 1320, 120},   {kHard, 4, 2730, 320},
    {kHard, 3, 2370, 310},  {kHard, 5, 2820, 130},
};
std::vector<Case> every_layout() {
    std::vector<Case> out;
    for (const Board& b : {kEasy, kMiddle, kHard})
        for (int l = 0; l < layout_count(b.kind); ++l) out.push_back({b, l});
    return out;
}
std::string name_of(const testing::TestParamInfo<Case>& i) {
    static const char* kinds[] = {"Easy", "Middle", "Hard"};
    return std::string(kinds[static_cast<int>(i.param.board.kind)]) + std::to_string(i.param.layout);
}

// Plays the layout on the `nth` seed that gives it.
player::BoardResult play(const Case& c, int stage, int nth, bool alone) {
    HackSetup setup{.links = c.board.links, .contacts = static_cast<double>(stage)};
    setup.shootVirus = setup.wallVirus = alone ? 0 : 200;
    HackScene s(setup);
    for (uint64_t seed = 1, found = 0; seed < 5000; ++seed) {
        s.enter(seed);
        const HackBoard* b = s.board();
        if (b && b->kind() == c.board.kind && b->path == c.layout && found++ == static_cast<uint64_t>(nth)) {
            player::BoardPlayer p(s.g(), s.h.renderer);
            return p.play({.max_seconds = 600, .use_helpers = !alone});
        }
    }
    ADD_FAILURE() << "no seed gives the layout";
    return {};
}

}  // namespace

class BoardWon : public testing::TestWithParam<Case> {};

TEST_P(BoardWon, WithinTheTableAtTheFirstStageItIsMet) {
    const Case& c = GetParam();
    for (int nth : {0, 1}) {
        const player::BoardResult r = play(c, c.board.stage, nth, false);
        EXPECT_TRUE(r.won) << "attempt " << nth << ": " << r.yellows << " yellow, " << r.blues << " blue";
        EXPECT_LE(r.price, c.price) << "attempt " << nth;
        EXPECT_LT(r.seconds, c.seconds) << "attempt " << nth;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoardWon, testing::ValuesIn(kWon), name_of);

class RedAlone : public testing::TestWithParam<Case> {};

TEST_P(RedAlone, IsShotDownFromStageThree) {
    const player::BoardResult r = play(GetParam(), 3, 0, true);
    EXPECT_TRUE(r.lost);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RedAlone, testing::ValuesIn(every_layout()), name_of);
