// The drawn on-screen keyboard (hit test, shift, repeat, Enter by room, Hide, cursor, backdrop)
// and the bridge to the system's touch keyboard.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "desktop/bank_cracker.hpp"
#include "desktop/console.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/keyboards.hpp"
#include "desktop/notes.hpp"
#include "desktop/remote_connect.hpp"
#include "desktop/warning_box.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/story_content.hpp"
#include "harness.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// A running game in one room, with helpers that press the drawn keys through real pointer clicks.
// Each Scene owns its own game, so a test can hold two at once.
struct Scene {
    Harness h{quenvik::make_game, {}};
    engine::Game& g() { return h.g(); }
    // The buffer is shared by physical typing and the drawn keys. It is returned by reference, so
    // tests can both fill and read it.
    std::string& typed() { return g().input().typed(); }

    explicit Scene(std::string_view room = "computer_screen") {
        h.enter(room, [](engine::Game& g) { globals(g).intro.reset(); });
        // cursor_alpha dereferences the cursor without a check, so one must exist in whichever
        // room the scene starts.
        ensure_cursor(g());
    }
    // Runs one frame after opening. The returned reference is good only until the keyboard closes.
    obj_onscreen_keyboard& open() {
        open_onscreen_keyboard(g());
        h.step();
        return *g().find<obj_onscreen_keyboard>();
    }
    // Centre of a key in canvas coordinates, found by what it types.
    std::pair<double, double> centre(KeyKind kind, std::string_view normal = {}) {
        // The keyboard must be open, as the pointer is used unchecked. Character keys are matched
        // by their unshifted face, so '£' is found as "3"; for the other kinds the text is ignored
        // and the first key of that kind is taken.
        auto* kb = g().find<obj_onscreen_keyboard>();
        for (int r = 0; r < obj_onscreen_keyboard::kRows; ++r)
            for (const auto& k : obj_onscreen_keyboard::row(r))
                if (k.kind == kind && (kind != KeyKind::Character || k.normal == normal))
                    return {kb->x + k.x + k.w / 2, kb->y + k.y + obj_onscreen_keyboard::kKeyHeight / 2};
        // Records a failure without stopping the test; the caller then clicks at the canvas
        // corner.
        ADD_FAILURE() << "no such key";
        return {0, 0};
    }
    void tap(KeyKind kind, std::string_view normal = {}) {
        auto [x, y] = centre(kind, normal);
        h.click(x, y);
    }
    void tap(std::string_view ch) { tap(KeyKind::Character, ch); }
    // Types on the drawn keys, with Shift before each capital.
    void tap_text(std::string_view text) {
        for (char c : text) {
            // Only A to Z get a Shift. Any other character must be the unshifted face of a key:
            // "H8" becomes Shift, h, 8.
            const bool upper = c >= 'A' && c <= 'Z';
            if (upper) tap(KeyKind::Shift);
            const char key = upper ? char(c - 'A' + 'a') : c;
            tap(std::string_view(&key, 1));
        }
    }
    double cursor_alpha() { return g().find<obj_mouse_cursor>()->image_alpha; }
};

TEST(OnscreenKeyboard, LayoutRowsAndHitTest) {
    // Keys in each row from the top, and below them the x at which each row starts, measured from
    // the keyboard's left edge.
    const size_t counts[] = {13, 13, 10, 11, 3};
    const double starts[] = {0, 3, 10, 16, 22};
    for (int r = 0; r < obj_onscreen_keyboard::kRows; ++r) {
        ASSERT_EQ(obj_onscreen_keyboard::row(r).size(), counts[r]) << "row " << r;
        EXPECT_EQ(obj_onscreen_keyboard::row(r)[0].x, starts[r]) << "row " << r;
    }
    // A row begins every key height plus gap, so the cases can name the edges without fixed
    // numbers.
    const double h = obj_onscreen_keyboard::kKeyHeight, step = h + obj_onscreen_keyboard::kGap;
    const auto& q = obj_onscreen_keyboard::row(1)[0];
    const auto& w = obj_onscreen_keyboard::row(1)[1];
    struct Case {
        const char* what;
        // Offsets from the keyboard's top-left corner, not canvas coordinates.
        double dx, dy;
        int row, col;
    } cases[] = {
        {"first key's corner", 0, 0, 0, 0},
        {"gap under row 0", 10, h, -1, -1},
        {"last pixel row of the gap", 10, step - 0.5, -1, -1},
        {"top of row 1", q.x, step, 1, 0},
        {"left of row 1's first key", q.x - 0.5, step + 5, -1, -1},
        {"gap between q and w", q.x + q.w + 1, step + 5, -1, -1},
        {"w's left edge is w", w.x, step + 5, 1, 1},
        {"above the keyboard", 10, -1, -1, -1},
        {"below the last row", 30, 5 * step, -1, -1},
        {"right of Backspace", 2000, 5, -1, -1},
    };
    for (const auto& c : cases) {
        // Starting from 7, which no case expects, shows that key_at writes both results itself; a
        // miss must set them to -1.
        int r = 7, col = 7;
        obj_onscreen_keyboard::key_at(c.dx, c.dy, r, col);
        EXPECT_EQ(r, c.row) << c.what;
        EXPECT_EQ(col, c.col) << c.what;
    }
}

TEST(OnscreenKeyboard, ShiftAppliesOnceAndTypesPoundAndQuote) {
    Scene s;
    s.open();
    // Each Cyrillic letter takes two bytes in UTF-8, so a Backspace that removed single bytes
    // would leave a broken character.
    s.typed() = "пр";  // physical typing in Cyrillic shares the buffer
    s.tap(KeyKind::Shift);
    EXPECT_TRUE(s.g().find<obj_onscreen_keyboard>()->shift);
    s.tap("a");
    s.tap("b");
    s.tap(KeyKind::Shift);
    s.tap("3");
    s.tap(KeyKind::Shift);
    s.tap("2");
    s.tap(" ");
    EXPECT_EQ(s.typed(), "прAb£\" ");
    // The buffer holds seven characters by now, two typed and five tapped, so six removals leave
    // the first one.
    for (int i = 0; i < 6; ++i) s.tap(KeyKind::Backspace);
    EXPECT_EQ(s.typed(), "п") << "Backspace removes whole characters";
    // Every tap clicks, Shift and Backspace included: 8 taps to type and 6 to delete.
    EXPECT_EQ(s.h.audio.count("keyboard_click"), 14);
}

TEST(OnscreenKeyboard, HeldBackspaceRepeatsAfter18FramesThenEvery2AndShiftNever) {
    Scene s;
    s.open();
    s.typed() = std::string(40, 'x');
    auto [bx, by] = s.centre(KeyKind::Backspace);
    // Pressed without a release, so the key stays held over the steps that follow.
    s.h.press(bx, by);
    s.h.step();
    EXPECT_EQ(s.typed().size(), 39u);
    // The first frame deleted one character. After 17 more nothing else has gone, the 18th brings
    // the first repeat, and from there two frames remove one and four remove two.
    s.h.step(17);
    EXPECT_EQ(s.typed().size(), 39u) << "no repeat before 18 frames";
    s.h.step();
    EXPECT_EQ(s.typed().size(), 38u);
    s.h.step(2);
    EXPECT_EQ(s.typed().size(), 37u);
    s.h.step(4);
    EXPECT_EQ(s.typed().size(), 35u);
    s.h.release(bx, by);
    s.h.step(10);
    EXPECT_EQ(s.typed().size(), 35u) << "released: no more repeats";

    // A second finger presses a key while the first holds nothing.
    auto [sx, sy] = s.centre(KeyKind::Shift);
    s.h.press(sx, sy, 2);
    // Long enough to catch a repeat: with Backspace's timing, Shift would toggle on the press and
    // on 11 repeats, 12 times in all, and end up off.
    s.h.step(40);
    EXPECT_TRUE(s.g().find<obj_onscreen_keyboard>()->shift) << "held Shift toggles once";
    s.h.release(sx, sy, 2);
    s.h.step();
}

// Enter depends on the room: on the computer screen it adds a line break and the keyboard stays,
// while in the browser it closes the keyboard, leaves the text alone and brings the hidden cursor
// back.
TEST(OnscreenKeyboard, EnterByRoom) {
    {
        Scene s("computer_screen");
        s.open();
        s.typed() = "line";
        s.tap(KeyKind::Enter);
        EXPECT_EQ(s.typed(), "line\n") << "the open document's new line";
        EXPECT_TRUE(onscreen_keyboard_open(s.g()));
    }
    {
        Scene s("Browsing_screen");
        s.open();
        EXPECT_EQ(s.cursor_alpha(), 0);
        s.typed() = "line";
        s.tap(KeyKind::Enter);
        EXPECT_EQ(s.typed(), "line");
        EXPECT_FALSE(onscreen_keyboard_open(s.g()));
        EXPECT_EQ(s.cursor_alpha(), 1);
        // The keyboard goes at once, but its backdrop is given one more frame to follow.
        s.h.step();
        EXPECT_FALSE(s.g().exists<obj_keyboard_background>()) << "the backdrop goes with the keyboard";
    }
}

// A one-line box is the bank cracker's or remote connect's; Enter there is what it is on a desktop:
// nothing. Before, the box got the line break, failed its check and was emptied.
TEST(OnscreenKeyboard, EnterInAOneLineBoxAddsNoLineBreak) {
    const std::string id(story::kComputerId);
    {
        Scene s;
        s.g().create_by_name("obj_bankcracker_background", 512, 384, 1);
        s.h.step();
        auto* w = s.g().find<obj_bankcracker_background>();
        auto* box = s.g().by_id_as<obj_bankcracker_textbox>(w->boxes[2]);
        // Clicking into the box is what opens the keyboard here; the test does not call open().
        s.h.click(box->x + 20, box->y);
        ASSERT_TRUE(onscreen_keyboard_open(s.g()));
        s.tap_text(id);
        s.tap(KeyKind::Enter);
        // Held: the key repeats, and still no line break.
        auto [ex, ey] = s.centre(KeyKind::Enter);
        s.h.press(ex, ey);
        // 30 frames pass the 18-frame delay, so Enter does repeat while it is held.
        s.h.step(30);
        s.h.release(ex, ey);
        s.h.step();
        EXPECT_EQ(box->text, id);
        EXPECT_TRUE(onscreen_keyboard_open(s.g()));
        // The keyboard goes first, because its backdrop swallows clicks on what lies behind it.
        s.tap(KeyKind::Hide);
        for (auto* b : s.g().all<obj_bankcracker_icon>())
            if (static_cast<int>(b->image_index) == obj_bankcracker_background::kCheckId) s.h.click(b->x, b->y);
        auto* answer = s.g().find<obj_warning>();
        ASSERT_NE(answer, nullptr);
        // The check compares the box's text, so this answer shows that the ID arrived without a
        // line break.
        EXPECT_EQ(answer->text, "Computer ID\nhas been found");
        EXPECT_EQ(box->text, id);
    }
    {
        Scene s;
        s.g().create_by_name("obj_remoconnect_background", 512, 384, 1);
        s.h.step();
        auto* w = s.g().find<obj_remoconnect_background>();
        auto* box = s.g().by_id_as<obj_remoconnect_textbox>(w->boxes[3]);
        s.h.click(box->x + 20, box->y);
        ASSERT_TRUE(onscreen_keyboard_open(s.g()));
        s.tap_text("ruv.server");
        s.tap(KeyKind::Enter);
        EXPECT_EQ(box->text, "ruv.server");
        // The shared buffer must be free of the line break too, not just the box.
        EXPECT_EQ(s.typed(), "ruv.server");
    }
}

// A physical key held down: the system repeats it, and the console and the document editor take
// every repeat, as any desktop program would.
TEST(HeldKeys, BackspaceAndEnterRepeatInTheConsoleAndTheEditor) {
    // Presses the key, sends the given number of system repeats a frame apart, then releases it.
    auto hold = [](Harness& h, int key, int repeats) {
        h.key_down(key);
        h.step();
        for (int i = 0; i < repeats; ++i) {
            h.key_repeat(key);
            h.step();
        }
        h.key_up(key);
        h.step();
    };
    {
        Scene s("console");
        s.h.type("system check");
        // One press and five repeats remove the six characters of " check".
        hold(s.h, SDLK_BACKSPACE, 5);
        EXPECT_EQ(s.g().find<obj_console>()->userInput, "system");
    }
    {
        Scene s;
        auto& editor = s.g().create<obj_file>(100, 100, 0);
        s.typed() = "first";
        hold(s.h, SDLK_RETURN, 2);
        s.h.type("last");
        EXPECT_EQ(editor.text, "first\n\n\nlast") << "two repeats and the release";
        // One press and seven repeats remove eight of the 12 characters: "last", the three line
        // breaks and the final t of "first".
        hold(s.h, SDLK_BACKSPACE, 7);
        EXPECT_EQ(editor.text, "firs");
    }
}

TEST(OnscreenKeyboard, EnterInTheConsoleRunsTheLineUnlessTheNotesTakeIt) {
    Scene s("console");
    s.open();
    s.h.step();
    s.typed() = "/HELP";
    s.h.step();
    s.tap(KeyKind::Enter);
    auto* c = s.g().find<obj_console>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->commandString, "/HELP");
    EXPECT_EQ(c->commandResult, "Unknown command.");
    // Running a line empties the buffer, so the next one starts clean.
    EXPECT_EQ(s.typed(), "");
    EXPECT_TRUE(onscreen_keyboard_open(s.g())) << "the console keeps its keyboard";

    save(s.g(), 1, "click");
    // With the notes open, the same Enter adds the line to their inventory, and the console's last
    // command must stay as it was.
    s.g().create<obj_notes_background>(832, 224, 0);
    s.typed() = "$deact";
    s.tap(KeyKind::Enter);
    EXPECT_EQ(s.g().find<obj_notes_background>()->inventory, std::vector<std::string>{"$deact"});
    EXPECT_EQ(c->commandString, "/HELP") << "a line the notes took is no command";
}

TEST(OnscreenKeyboard, HideClosesOutsideTheConsoleAndDropsTheEditorsRequest) {
    Scene s;
    open_editor(s.g(), 1);
    s.h.step();
    // Set by hand to stand for the editor asking for the keyboard, so that the 0 after Hide proves
    // the request was dropped.
    s.g().find<obj_file>()->is_open = 1;
    s.open();
    s.tap(KeyKind::Hide);
    EXPECT_FALSE(onscreen_keyboard_open(s.g()));
    EXPECT_EQ(s.g().find<obj_file>()->is_open, 0);
    EXPECT_EQ(s.cursor_alpha(), 1);

    Scene c("console");
    c.open();
    EXPECT_EQ(c.cursor_alpha(), 1) << "the console keeps the cursor";
    c.tap(KeyKind::Hide);
    EXPECT_TRUE(onscreen_keyboard_open(c.g())) << "Hide does nothing in the console";
}

TEST(OnscreenKeyboard, LeavingTheRoomShowsTheCursorAgain) {
    Scene s("Browsing_screen");
    s.open();
    // Confirms that the cursor really was hidden; otherwise the last check would pass without the
    // room change having restored anything.
    ASSERT_EQ(s.cursor_alpha(), 0);
    s.g().goto_room("computer_screen");
    s.h.step(2);
    EXPECT_FALSE(onscreen_keyboard_open(s.g()));
    EXPECT_EQ(s.cursor_alpha(), 1);
}

TEST(OnscreenKeyboard, BackdropSwallowsClicksBehindTheKeys) {
    Scene s;
    s.g().create_by_name("obj_console_shortcut", kConsoleX, kConsoleY, 3);
    s.open();
    // Without the backdrop this click would reach the shortcut and leave the room, so the
    // unchanged room name is the proof.
    s.h.right_click(kConsoleX, kConsoleY);
    s.h.step();
    EXPECT_EQ(s.g().room_name(), "computer_screen") << "the shortcut under the keyboard must not act";
}

TEST(VirtualKeyboard, ShowsTheSystemKeyboardAndClosesWhenItIsGone) {
    Scene s("Browsing_screen");
    engine::Input& in = s.g().input();
    // Old text in the buffer, to show that creating the bridge object clears it.
    s.typed() = "old";
    // The reported height tells the object that the system's keyboard is really up. It is set
    // before the object is created, and the object closes on the first frame after the height
    // drops to 0.
    in.system_keyboard_height = 300;
    s.g().create<obj_virtual_keyboard>(0, 0, 0);
    EXPECT_EQ(s.typed(), "");
    EXPECT_TRUE(in.system_keyboard_shown());
    s.h.seconds(3);
    EXPECT_TRUE(s.g().exists<obj_virtual_keyboard>()) << "shown with a height: stays";
    in.system_keyboard_height = 0;
    s.h.step();
    EXPECT_FALSE(s.g().exists<obj_virtual_keyboard>());
    EXPECT_FALSE(in.system_keyboard_shown());

    // Return in a website room closes it and shows the cursor.
    in.system_keyboard_height = 300;
    s.g().create<obj_virtual_keyboard>(0, 0, 0);
    // Hidden by hand, so that the cursor being visible afterwards can be credited to Return.
    cursor_show(s.g(), false);
    s.h.key(SDLK_RETURN);
    EXPECT_FALSE(s.g().exists<obj_virtual_keyboard>());
    EXPECT_FALSE(in.system_keyboard_shown());
    EXPECT_EQ(s.cursor_alpha(), 1);

    // Leaving the room hides it.
    s.g().create<obj_virtual_keyboard>(0, 0, 0);
    s.g().goto_room("computer_screen");
    s.h.step();
    EXPECT_FALSE(in.system_keyboard_shown());
}

}  // namespace
