// The console's typed line: splitting, dispatch by exact name, the 43-character limit, the notes
// taking the keyboard, and a fresh console on every visit.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "desktop/console.hpp"
#include "desktop/console_commands.hpp"
#include "engine/recording_renderer.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/story_content.hpp"
#include "harness.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Stands in for the notes window: the console only asks whether it exists.
class obj_notes_background : public engine::Entity {
    ENGINE_ENTITY(obj_notes_background)
public:
    void on_draw() override {}
};

// Opens the console at a given value of contacts. The options are passed on to the harness so that
// a test can choose the operating system.
struct ConsoleScreen {
    Harness h;
    explicit ConsoleScreen(double stage = 2, HarnessOptions opts = {}) : h(quenvik::make_game, opts) {
        h.enter("console", [&](engine::Game& g) {
            globals(g).intro.reset();
            globals(g).contacts = stage;
        });
    }
    engine::Game& g() { return h.g(); }
    obj_console& c() { return *h.find<obj_console>(); }
    // Types a line and presses Enter; the console's result line after it.
    std::string run(const std::string& line) {
        // An empty line presses Enter alone and leaves the buffer as it is, so run("") also
        // submits text typed earlier.
        if (!line.empty()) h.type(line);
        h.key(SDLK_RETURN);
        return c().commandResult;
    }
    // Finds text by its exact position, with x at 10, and returns null if nothing was drawn there.
    // The pointer refers to the last frame, so look it up again after a step.
    const engine::DrawCall* drawn_at_y(double y) const {
        for (const auto& d : h.renderer.last_frame())
            if (d.kind == engine::DrawCall::Kind::Text && d.y == y && d.x == 10) return &d;
        return nullptr;
    }
};

TEST(ConsoleSplit, EveryDelimiterClosesOnePiece) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    // The number of pieces is the number of delimiters plus one: "a  b" has two spaces and gives
    // three pieces, the middle one empty. Empty text still gives one empty piece, so there is a
    // first piece to look at.
    const std::vector<Case> cases = {
        {"a b", {"a", "b"}},
        {"a  b", {"a", "", "b"}},
        {"a b ", {"a", "b", ""}},
        {"", {""}},
        {" ", {"", ""}},
        {"/help", {"/help"}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringSplit(c.text, ' '), c.pieces) << '"' << c.text << '"';
}

TEST(ConsoleDispatch, LinesByFirstPiece) {
    struct Case {
        std::string line;
        std::string result;  // "prev" when the earlier result must stay
    };
    // Joins the help lines with a newline between them and none at the end, which is the form the
    // answer must have.
    std::string help;
    for (auto line : kConsoleHelp) {
        if (!help.empty()) help += '\n';
        help += line;
    }
    const std::vector<Case> cases = {
        {"/help ", help},                                 // any count of pieces
        {"/HELP", "Unknown command."},                    // names keep their case
        {"/", "Unknown command."},                        // a lone slash
        {"/helpExecute", "Unknown command."},             // only the twin's own word reaches it
        {"/ipConnect non_exsistent ", "No Network Was Found"},   // trailing space: three pieces
        {"/ipConnect  non_exsistent", "No Network Was Found"},   // two spaces: three pieces
        {"hello", "prev"},                                // no slash: nothing runs
        {" /help", "prev"},                               // a leading space is not a command
    };
    for (const auto& k : cases) {
        ConsoleScreen s;
        s.c().commandResult = "prev";
        EXPECT_EQ(s.run(k.line), k.result) << k.line;
        // At contacts 2 this word with exactly one argument would connect. The extra empty piece
        // made by a stray space must prevent it, and not just change the answer.
        EXPECT_EQ(s.c().ip_connected, 0) << k.line;
    }
}

TEST(ConsoleDispatch, HelpHidesTheEnteredLineOthersShowIt) {
    ConsoleScreen s;
    s.run("/help2");
    EXPECT_EQ(s.c().commandString, "");
    EXPECT_NE(s.c().commandResult.find("/diskUpload 'TRUE/FALSE'"), std::string::npos);
    s.run("/add 2 3");
    EXPECT_EQ(s.c().commandString, "/add 2 3");
    EXPECT_EQ(s.c().commandResult, "5");
}

TEST(ConsoleDispatch, EmptyLineBlanksTheSecondLineAndKeepsTheThird) {
    ConsoleScreen s;
    s.run("/add 1 1");
    EXPECT_EQ(s.run(""), "2");
    EXPECT_EQ(s.c().commandString, "");
    EXPECT_EQ(s.g().input().typed(), "");
}

TEST(ConsoleDispatch, UserEventZeroIsEnter) {
    ConsoleScreen s;
    s.h.type("/add 4 5");
    // The event, the Enter key and console_enter lead to the same result: the line runs, is echoed
    // and leaves the buffer empty. console_enter also reports whether the console took the line.
    s.c().user(0);
    EXPECT_EQ(s.c().commandResult, "9");
    EXPECT_EQ(s.c().commandString, "/add 4 5");
    EXPECT_EQ(s.g().input().typed(), "");
    s.h.type("/add 1 1");
    EXPECT_TRUE(console_enter(s.g()));
    EXPECT_EQ(s.c().commandResult, "2");
}

TEST(ConsoleInput, FortyFourthCharacterGoesAfterTheNextDrawing) {
    ConsoleScreen s;
    // The limit itself, so the next character is the first one too many.
    const std::string line43(43, 'x');
    s.h.type(line43);
    s.h.type("y");
    // The frame that took the 44th character still showed it; the drawing then cut the buffer.
    EXPECT_EQ(s.c().userInput, line43 + "y");
    EXPECT_EQ(s.g().input().typed(), line43);
    s.h.step();
    EXPECT_EQ(s.c().userInput, line43);
    const auto* prompt = s.drawn_at_y(60);
    ASSERT_NE(prompt, nullptr);
    // "EXE:Console> " is 13 characters long, and the 43 typed ones follow. The comparison stops
    // there because the blinking cursor may come after them.
    EXPECT_EQ(prompt->text.substr(0, 13 + 43), "EXE:Console> " + line43);
    EXPECT_EQ(prompt->text.find('y'), std::string::npos);
}

TEST(ConsoleInput, NotesHoldingTheKeyboardFreezeTheLineAndEnter) {
    ConsoleScreen s;
    s.h.type("/add");
    // The tests hold the keyboard with both the saved click flag and a notes window. Destroying
    // the window below is enough to give it back, though the flag is still 1.
    save(s.g(), 1, "click");
    auto& notes = s.g().create<obj_notes_background>(0, 0, 0);
    // The keys still reach the shared input buffer; the console just stops copying from it. That
    // is why the full "/add 1 2" appears once the window is gone.
    s.h.type(" 1 2");
    EXPECT_EQ(s.c().userInput, "/add");
    s.h.key(SDLK_RETURN);
    s.c().user(0);
    EXPECT_FALSE(console_enter(s.g()));
    // The opening hint is still there, so neither the key nor the event ran the half-typed "/add".
    EXPECT_EQ(s.c().commandResult, story::console_help_hint("en"));
    EXPECT_EQ(s.c().commandString, "");
    // The capture off again: the console takes the whole buffer.
    s.g().destroy(notes);
    s.h.step();
    EXPECT_EQ(s.c().userInput, "/add 1 2");
    EXPECT_EQ(s.run(""), "3");
}

TEST(ConsoleInput, DrawsThreeGreenLinesOneLineApart) {
    ConsoleScreen s;
    s.run("/getInfo");
    s.h.step();
    const double lh = s.c().lineHeight;
    // With a height of zero the three lines would share one position, and the lookups below could
    // find the wrong one.
    ASSERT_GT(lh, 0);
    const auto* result = s.drawn_at_y(60 + 2 * lh);
    ASSERT_NE(result, nullptr);
    // Just the start is compared, since this answer holds a second line with the password.
    EXPECT_EQ(result->text.substr(0, 10), "USERNAME: ");
    EXPECT_EQ(result->name, "fn_console");
    EXPECT_EQ(result->color, engine::Color::hex(0x00FF00));
    EXPECT_EQ(result->color2, engine::Color::hex(0x008000));
    const auto* echo = s.drawn_at_y(60 + lh);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->text, "/getInfo");
}

TEST(ConsoleInput, CursorBlinksEveryHalfSecond) {
    ConsoleScreen s;
    std::vector<int> shown;
    // Draws a first frame, so that the first sample has a prompt to look at.
    s.h.step();
    for (int i = 0; i < 4; ++i) {
        const auto* prompt = s.drawn_at_y(60);
        ASSERT_NE(prompt, nullptr) << i << " " << s.g().room_name();
        // The cursor is a bar at the end of the prompt. Four samples half a second apart must
        // alternate, starting with the bar shown.
        shown.push_back(prompt->text.back() == '|');
        s.h.seconds(0.5);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0}));
}

TEST(ConsoleVisit, FlagsStartClearOnEveryVisit) {
    // At contacts 4 the word non_exsistent connects, so the visit can set the network flag as well
    // as the check and server flags before leaving.
    ConsoleScreen s(4);
    EXPECT_EQ(s.run("/ipConnect non_exsistent"), "You are now succesfully connected to the network");
    s.run("/systemCheck");
    s.run("/connectServer");
    s.h.type("left over");
    s.g().goto_room("computer_screen");
    s.h.step();
    s.g().goto_room("console");
    // The room change needs a step to take effect before the new console can be looked up.
    s.h.step();
    EXPECT_EQ(s.g().input().typed(), "");
    EXPECT_EQ(s.c().commandResult, story::console_help_hint("en"));  // a fresh console's opening line
    // These three answers test one flag each: the network connection, the system check and the
    // server connection. If one outlived the visit, its command would answer differently.
    EXPECT_EQ(s.run("/getUser CashboX"), "Invalid parameters, did you try connecting\nto the ip address?");
    EXPECT_EQ(s.run("/systemRestore"), "System Is Not Checked");
    EXPECT_EQ(s.run("/diskUpload FALSE"), "Not Connected to any network, have you tried connecting?");
}

TEST(ConsoleBackdrop, TapOpensTheKeyboardOnTouchSystemsOnly) {
    if (!engine::EntityRegistry::known("obj_onscreen_keyboard")) GTEST_SKIP() << "no drawn keyboard in this build";
    for (auto os : {engine::OsType::Android, engine::OsType::Linux}) {
        HarnessOptions opts;
        opts.os = os;
        ConsoleScreen s(2, opts);
        s.h.click(400, 500);
        // A second tap at the same place must not open another keyboard on top of the first.
        s.h.click(400, 500);
        int keyboards = 0;
        for (engine::Entity* e : s.g().instances())
            if (e->alive() && e->object_name() == "obj_onscreen_keyboard") ++keyboards;
        EXPECT_EQ(keyboards, os == engine::OsType::Android ? 1 : 0);
    }
}

}  // namespace
