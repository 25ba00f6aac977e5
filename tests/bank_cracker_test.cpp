// The bank cracker: the focus rule of its text boxes, the three checks and their answers in the
// warning box, the run log with the real user name among three, dragging and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "desktop/bank_cracker.hpp"
#include "desktop/keyboards.hpp"
#include "desktop/warning_box.hpp"
#include "shell/credentials.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_bankcracker_background;
using quenvik::obj_bankcracker_exit;
using quenvik::obj_bankcracker_icon;
using quenvik::obj_bankcracker_textbox;
using quenvik::obj_warning;

namespace {

// Where the window is created. Its parts are placed by offsets from this point, so the expected
// positions below are sums with it.
constexpr double kWindowX = 512, kWindowY = 384;
constexpr double kTitleX = 420, kTitleY = 194;  // on the window's title bar
const std::string kUser(quenvik::story::kComputerUserName);
const std::string kPass(quenvik::story::kComputerPassword);
const std::string kId(quenvik::story::kComputerId);
// Stored as the saved "username" when the scene is entered; it is the name the finished log has to
// contain.
constexpr const char* kTarget = "corp7ui5";

// A computer screen with one cracker window open and one step run. The helpers look entities up
// afresh at each call, so they follow a window that was closed and created again, but w() and
// box() must not be called while no window exists.
struct CrackerScene : StoryScene {
    explicit CrackerScene(uint64_t seed = 12345) : StoryScene({.seed = seed}) {
        h.enter("computer_screen", [](engine::Game& g) { quenvik::save_string(g, kTarget, "username"); });
        g().create_by_name("obj_bankcracker_background", kWindowX, kWindowY, 1);
        step();
    }
    obj_bankcracker_background& w() { return *g().find<obj_bankcracker_background>(); }
    obj_bankcracker_textbox& box(int i) {
        // The window keeps its boxes as entity ids: 0 is the user name, 1 the password and 2 the
        // computer ID.
        return *dynamic_cast<obj_bankcracker_textbox*>(g().by_id(w().boxes[static_cast<size_t>(i)]));
    }
    // The three buttons share one type and differ by image frame, which equals the window's
    // kCheckLogin, kCheckId or kCrack constant.
    engine::Entity& button(int frame) {
        for (auto* b : g().all<obj_bankcracker_icon>())
            if (static_cast<int>(b->image_index) == frame) return *b;
        // Throwing makes a missing button fail the test with a message, as a reference has no null
        // to return.
        throw std::runtime_error("no button");
    }
    // Clicks into a box (a little right of its left edge), types, and hides the drawn keyboard,
    // whose backdrop covers the lower half of the window.
    void fill(int i, const std::string& text) {
        // The click toggles: it selects an unselected box and deselects a selected one. So fill(i,
        // "") selects box i or, straight after filling it, lets it go.
        click(box(i).x + 20, box(i).y);
        if (!text.empty()) h.type(text);
        quenvik::close_onscreen_keyboard(g());
        step();
    }
    void press(int frame) { click(button(frame).x, button(frame).y); }
    std::string warning() {
        auto* box = g().find<obj_warning>();
        // The placeholder lets a missing box show up as an ordinary text mismatch.
        return box ? box->text : "(none)";
    }
};

TEST(BankCracker, DecoysAreUserNamesTheStoryCanDraw) {
    // A decoy outside the story's list would give the real name away.
    for (auto d : quenvik::kBankCrackerDecoys)
        EXPECT_NE(std::find(quenvik::kTargetUserNames.begin(), quenvik::kTargetUserNames.end(), d),
                  quenvik::kTargetUserNames.end())
            << d;
}

TEST(BankCracker, OpensWithItsPartsAtTheirOffsetsAndEmptyBoxes) {
    CrackerScene s;
    auto& w = s.w();
    EXPECT_EQ(s.g().count<obj_bankcracker_icon>(), 3);
    EXPECT_EQ(s.g().count<obj_bankcracker_textbox>(), 3);
    EXPECT_EQ(s.g().count<obj_bankcracker_exit>(), 1);
    // User name, password and ID from top to bottom: with the window at y 384 the boxes sit at
    // 318, 373 and 494.
    const double box_dy[] = {-66, -11, 110};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.box(i).x, w.x - 297);
        EXPECT_EQ(s.box(i).y, w.y + box_dy[i]);
        EXPECT_EQ(s.box(i).text, "");
        // A lower depth is nearer the viewer, so the parts lie in front of their window.
        EXPECT_EQ(s.box(i).depth, w.depth - 1);
    }
    EXPECT_EQ(s.button(obj_bankcracker_background::kCheckLogin).y, w.y + 37);
    EXPECT_EQ(s.button(obj_bankcracker_background::kCheckId).y, w.y + 142);
    EXPECT_EQ(s.button(obj_bankcracker_background::kCrack).x, w.x + 117);
}

TEST(BankCracker, ClickingAnotherBoxEmptiesTheBufferAndClickingTheSelectedOneKeepsItsText) {
    CrackerScene s;
    s.fill(0, "H8QB");
    EXPECT_EQ(s.box(0).select, 1);
    EXPECT_EQ(s.box(0).text, "H8QB");
    EXPECT_TRUE(s.h.audio.played("phone_grab"));
    // Box 1 was not selected, so this click moves the focus to it. The shared typing buffer must
    // be emptied on the way, or box 1 would start with box 0's text.
    s.fill(1, "");
    EXPECT_EQ(s.box(0).select, 0);
    EXPECT_EQ(s.box(1).select, 1);
    EXPECT_EQ(s.g().input().typed(), "");
    EXPECT_EQ(s.box(0).text, "H8QB") << "the left box keeps what was typed in it";
    EXPECT_EQ(s.box(1).text, "");
    s.h.type("abc");
    // The same call now hits the selected box, so it deselects it and the text stays.
    s.fill(1, "");
    EXPECT_EQ(s.box(1).select, 0);
    EXPECT_EQ(s.box(1).text, "abc");
    s.h.type("zz");
    EXPECT_EQ(s.box(1).text, "abc") << "an unselected box does not follow the buffer";
}

// 22 characters go in and 18 stay: ten digits and "a" to "h". The buffer is cut as well as the
// box, so no hidden surplus builds up behind the visible text.
TEST(BankCracker, TypingStopsAtEighteenCharacters) {
    CrackerScene s;
    s.fill(2, "0123456789abcdefghijkl");
    EXPECT_EQ(s.box(2).text, "0123456789abcdefgh");
    EXPECT_EQ(s.g().input().typed(), "0123456789abcdefgh");
}

// One button press: what the boxes hold before it, the expected answer and sound, and which boxes
// keep their text. A box not kept must be empty afterwards.
struct CheckCase {
    const char* name;
    std::string user, pass, id;
    int button;
    std::string answer;
    std::string sound;
    bool boxes_kept[3];
};

class BankCrackerChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(BankCrackerChecks, ButtonAnswersInTheWarningBox) {
    const CheckCase& c = GetParam();
    CrackerScene s;
    s.fill(0, c.user);
    s.fill(1, c.pass);
    s.fill(2, c.id);
    s.fill(2, "");  // deselect: the buttons read what the boxes hold
    // Filling the boxes makes sounds of its own; clearing the log leaves just those of the button
    // press.
    s.h.audio.clear_log();
    s.press(c.button);
    EXPECT_EQ(s.warning(), c.answer);
    EXPECT_TRUE(s.h.audio.played(c.sound));
    const std::string typed[] = {c.user, c.pass, c.id};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.box(i).text, c.boxes_kept[i] ? typed[i] : "") << "box " << i;
    // None of these cases may start the run log, the two refused cracks included.
    EXPECT_EQ(s.w().sequence, 0);
}

using B = obj_bankcracker_background;
// A check looks at its own boxes alone: the login passes with "nope" as ID, and the ID passes with
// "x" and "y" as login. A failed check likewise empties only the boxes it looked at, while a
// refused crack empties all three.
INSTANTIATE_TEST_SUITE_P(
    Answers, BankCrackerChecks,
    ::testing::Values(
        CheckCase{"LoginRight", kUser, kPass, "nope", B::kCheckLogin, "Username/Password\nis correct", "menu_sound",
                  {true, true, true}},
        CheckCase{"LoginWrongPassword", kUser, "-WQLM38", kId, B::kCheckLogin, "Username/Password\nis not correct",
                  "error_beep", {false, false, true}},
        CheckCase{"IdRight", "x", "y", kId, B::kCheckId, "Computer ID\nhas been found", "menu_sound", {true, true, true}},
        CheckCase{"IdWrong", kUser, kPass, "418KTX-V", B::kCheckId, "Computer ID\nnot found", "error_beep",
                  {true, true, false}},
        CheckCase{"CrackWithWrongId", kUser, kPass, "418ktx-ve", B::kCrack, "Invavlid Info\nFill Again", "error_beep",
                  {false, false, false}},
        CheckCase{"CrackWithEmptyBoxes", "", "", "", B::kCrack, "Invavlid Info\nFill Again", "error_beep",
                  {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both checks fail on empty boxes; the second answer must replace the first instead of stacking a
// second box over it.
TEST(BankCracker, AnswersShareOneWarningBoxInFrontOfTheWindow) {
    CrackerScene s;
    s.press(B::kCheckId);
    s.press(B::kCheckLogin);
    EXPECT_EQ(s.g().count<obj_warning>(), 1);
    EXPECT_EQ(s.warning(), "Username/Password\nis not correct");
    auto* box = s.g().find<obj_warning>();
    EXPECT_EQ(box->x, 512);
    EXPECT_EQ(box->y, 384);
    EXPECT_LT(box->depth, s.w().depth);
}

// The log's three names: the real one among them, each from the list, in any order.
class BankCrackerSeeds : public ::testing::TestWithParam<uint64_t> {};

// A crack with the right details starts the log. The test lets it type out, cuts the names from
// between the fixed head and tail, and then checks that a second crack is refused.
TEST_P(BankCrackerSeeds, CrackTypesTheLogWithTheRealUserNameAmongThree) {
    CrackerScene s(GetParam());
    s.fill(0, kUser);
    s.fill(1, kPass);
    s.fill(2, kId);
    s.fill(2, "");  // deselect, so the boxes show what they hold
    s.h.audio.clear_log();
    s.press(B::kCrack);
    EXPECT_EQ(s.w().sequence, 1);
    EXPECT_TRUE(s.h.audio.played("menu_sound"));
    EXPECT_TRUE(s.h.audio.is_playing(snd::digital_text_sound));
    EXPECT_EQ(s.g().count<obj_warning>(), 0);

    // Just past the 8 s mark at which the typing sound ends; the further 20 s let the text itself
    // finish.
    s.h.seconds(8.2);
    EXPECT_FALSE(s.h.audio.is_playing(snd::digital_text_sound)) << "the typing sound stops after 8 s";
    s.h.seconds(20);
    const std::string log = s.w().typer.displaystr;
    // displaystr is the part typed so far and str the whole text, so they are equal once typing is
    // done.
    ASSERT_EQ(log, s.w().typer.str) << "the log has finished typing";
    const std::string head =
        "-Getting Components...\n-Initliazing Proccess...\n-Connected\n-Getting Server...\n"
        "-Updating Information\n_OUPUT_Three Possible Usernames:\n";
    const std::string tail = "\n-Progam Complete.";
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    ASSERT_EQ(log.rfind(head, 0), 0u);
    // Guards the subtractions below: on a shorter log the unsigned sizes would wrap round.
    ASSERT_GE(log.size(), head.size() + tail.size());
    ASSERT_EQ(log.substr(log.size() - tail.size()), tail);
    const std::string names = log.substr(head.size(), log.size() - head.size() - tail.size());
    std::vector<std::string> three;
    size_t from = 0;
    // The names are separated by line breaks with none after the last, so the loop takes all but
    // the final one. For "a\nb\nc" it takes "a" and "b" and leaves from at 4, where "c" begins.
    for (size_t at; (at = names.find('\n', from)) != std::string::npos; from = at + 1) three.push_back(names.substr(from, at - from));
    three.push_back(names.substr(from));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NE(std::find(three.begin(), three.end(), kTarget), three.end());
    // The real name goes through this check too, so the decoy list has to contain kTarget.
    for (const auto& n : three)
        EXPECT_NE(std::find(quenvik::kBankCrackerDecoys.begin(), quenvik::kBankCrackerDecoys.end(), n),
                  quenvik::kBankCrackerDecoys.end())
            << n;
    // Found on screen too, in the log's light blue.
    const auto* drawn = s.h.renderer.find_text("_OUPUT_Three Possible Usernames:");
    // The position is relative to the window: 512 - 77 = 435 and 384 - 110 = 274.
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->x, s.w().x - 77);
    EXPECT_EQ(drawn->y, s.w().y - 110);

    // The window has already run its log, so this press gets the same answer as wrong details do
    // and empties the boxes.
    s.press(B::kCrack);
    EXPECT_EQ(s.warning(), "Invavlid Info\nFill Again") << "one crack per window";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.box(i).text, "");
}

// The seed goes to the scene's game, so the same checks run over several random draws.
INSTANTIATE_TEST_SUITE_P(Seeds, BankCrackerSeeds, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST(BankCracker, DraggedWindowBringsItsPartsAlong) {
    CrackerScene s;
    auto& w = s.w();
    // The press gets a step of its own before the pointer moves, so the drag begins from the title
    // bar.
    s.h.press(kTitleX, kTitleY);
    s.step();
    for (int i = 1; i <= 5; ++i) {
        // Five moves of -6 and +10 add up to -30 and +50, the point of release, so the window
        // should end at 482, 434.
        s.h.move(kTitleX - 6 * i, kTitleY + 10 * i);
        s.step();
    }
    s.h.release(kTitleX - 30, kTitleY + 50);
    s.step();
    EXPECT_EQ(w.x, kWindowX - 30);
    EXPECT_EQ(w.y, kWindowY + 50);
    EXPECT_EQ(s.box(2).x, w.x - 297);
    EXPECT_EQ(s.box(2).y, w.y + 110);
    auto* ex = s.g().find<obj_bankcracker_exit>();
    EXPECT_EQ(ex->x, w.x + 303);
    EXPECT_EQ(ex->y, w.y - 180);
    EXPECT_EQ(s.button(B::kCrack).y, w.y + 156);
    for (auto* b : s.g().all<obj_bankcracker_icon>()) EXPECT_EQ(b->depth, w.depth - 1);
}

TEST(BankCracker, CloseRemovesEverythingAndSilencesTheLogAndReopensFresh) {
    CrackerScene s;
    s.fill(0, kUser);
    s.fill(1, kPass);
    s.fill(2, kId);
    // The ID box is still selected here, unlike in the tests above, and the crack must start all
    // the same.
    s.press(B::kCrack);
    ASSERT_TRUE(s.h.audio.is_playing(snd::digital_text_sound));
    auto* ex = s.g().find<obj_bankcracker_exit>();
    // The click removes the exit button along with the window, so ex must not be used after this
    // line.
    s.click(ex->x, ex->y);
    auto& g = s.g();
    EXPECT_EQ(g.count<obj_bankcracker_background>(), 0);
    EXPECT_EQ(g.count<obj_bankcracker_icon>(), 0);
    EXPECT_EQ(g.count<obj_bankcracker_textbox>(), 0);
    EXPECT_EQ(g.count<obj_bankcracker_exit>(), 0);
    EXPECT_FALSE(s.h.audio.is_playing(snd::digital_text_sound));

    // The limit of one crack belongs to the window instance: a new one starts at sequence 0 and
    // accepts the same details again.
    g.create_by_name("obj_bankcracker_background", kWindowX, kWindowY, 1);
    s.step();
    EXPECT_EQ(s.w().sequence, 0);
    s.fill(0, kUser);
    s.fill(1, kPass);
    s.fill(2, kId);
    s.press(B::kCrack);
    EXPECT_EQ(s.w().sequence, 1) << "a reopened window cracks again";
}

}  // namespace
