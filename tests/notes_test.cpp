// The notes program: its filing rules, the capture flag, the hold-to-toggle click, opening and
// closing through the icon, and the list kept in the save between openings.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/keyboards.hpp"
#include "desktop/notes.hpp"
#include "engine/list_text.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "harness.hpp"

using namespace quenvik;
using testing_support::Harness;
using Lines = std::vector<std::string>;

namespace {

// Drives the notes window through a scripted game: each test builds a fixture that enters a room,
// acts through clicks, keys and the shared typed-text buffer, then checks the window's list, its
// capture flag and what the save holds. Opening goes through the icon, lines go in through the
// buffer and Return, closing is a right click on the window, and the stored list is read back from
// the save instead of from the window. The window exists between opening and closing, so a
// reference to it must not be used after it closes or after a room change.
struct Notes {
    Harness h{quenvik::make_game, {}};
    engine::Game& g() { return h.g(); }
    std::string& typed() { return g().input().typed(); }

    // Enters a room with the notes bought; `more` sets save keys.
    explicit Notes(std::string_view room = "computer_screen", const std::function<void(engine::Game&)>& more = {}) {
        h.enter(room, [&](engine::Game& g) {
            globals(g).intro.reset();
            save(g, 1, "notes");
            // Runs after the fixture's own settings, so a test can override them. The default is
            // an empty function, and calling that would throw, hence the check.
            if (more) more(g);
        });
        ensure_cursor(g());
        // Made by hand when entering the room brought no icon, so that open() has one to click.
        if (!g().exists<obj_notes_icon>()) g().create<obj_notes_icon>(992, 190, 0);
        h.step();
    }
    obj_notes_background* window() { return g().find<obj_notes_background>(); }
    obj_notes_background& open() {
        auto* icon = g().find<obj_notes_icon>();
        EXPECT_NE(icon, nullptr);
        // EXPECT_NE reports a missing icon but lets the function run on, so the click needs its
        // own null check.
        if (icon) h.click(icon->x, icon->y);
        h.step();
        EXPECT_NE(window(), nullptr);
        return *window();
    }
    // Replaces whatever the buffer held, then presses Return. The line is filed while the capture
    // is on; with it off, the text stays in the buffer.
    void enter_line(const std::string& text) {
        typed() = text;
        h.key(SDLK_RETURN);
    }
    Lines saved_list() {
        SaveBatch s(g());
        Lines out;
        // Parses the stored text, so this also works with the window closed. Text that is not a
        // readable list fails here, not at the caller's comparison.
        EXPECT_TRUE(engine::list_from_text(s.store().read_text(kListsSection, notes_list_key(g()), ""), out));
        return out;
    }
    void close_window() {
        auto* w = window();
        // ASSERT_NE leaves this helper, not the test that called it, so the caller still runs its
        // own checks afterwards.
        ASSERT_NE(w, nullptr);
        h.right_click(w->x, w->y);
        h.step();
    }
};

// Both ends are included: numbered(2, 11) gives ten lines. With from above to the result is empty.
Lines numbered(int from, int to) {
    Lines l;
    for (int i = from; i <= to; ++i) l.push_back("note " + std::to_string(i));
    return l;
}

TEST(NotesFiling, RulesForLimitClearDeactAndHelp) {
    // The window's $help adds these five entries at once. After eight notes that makes 13, so the
    // two oldest go, and notes 3 to 8 plus these five are the eleven that stay.
    const Lines window_help{"$help", "-$clear: Clears Notes", "-$deact: Deactivate Note Keyboard",
                            "-Hold down Notes.xh to deactivate", "-Hold down Notes.xh to activate"};
    struct Case {
        const char* what;
        Lines before;
        std::string line;
        // Where the line came from changes what $help files: five entries from the window, two
        // from the keyboards, the second of them holding line breaks.
        NoteSource from;
        Lines after;
        int click_after;
    } cases[] = {
        {"a twelfth line drops the first", numbered(1, 11), "new", NoteSource::Window,
         [] { auto l = numbered(2, 11); l.push_back("new"); return l; }(), 1},
        {"$clear leaves nothing", numbered(1, 4), "$clear", NoteSource::Window, {}, 1},
        {"$deact stays and turns the capture off", {"a"}, "$deact", NoteSource::Window, {"a", "$deact"}, 0},
        {"$help from the window's Enter", {}, "$help", NoteSource::Window, window_help, 1},
        {"$help keeps the newest eleven", numbered(1, 8), "$help", NoteSource::Window,
         [&] { Lines l = numbered(3, 8); l.insert(l.end(), window_help.begin(), window_help.end()); return l; }(), 1},
        {"$help from the keyboards adds one entry", {}, "$help", NoteSource::Keyboards,
         {"$help", "\n$clear: Clears Notes\n$deact: Deactivates Note's Keyboard"}, 1},
        {"Cyrillic and the pound sign are kept", {}, "пароль £5", NoteSource::Keyboards, {"пароль £5"}, 1},
    };
    for (const auto& c : cases) {
        // A new game for each case, so neither the list nor the capture flag carries over from the
        // case before.
        Notes n;
        auto& w = n.open();
        w.inventory = c.before;
        n.typed() = c.line;
        // Filing is called directly, without a Return, so the keyboards' source can be tested with
        // no keyboard open.
        w.file_line(c.from);
        EXPECT_EQ(w.inventory, c.after) << c.what;
        EXPECT_EQ(w.click, c.click_after) << c.what;
        // The default of -1 keeps a key that was never written from passing for a flag of 0 or 1.
        EXPECT_EQ(read(n.g(), "click", -1), c.click_after) << c.what << ": the save follows the flag";
        EXPECT_EQ(n.typed(), "") << c.what;
    }
}

TEST(NotesWindow, PhysicalAndDrawnEnterFileTheLineAndTheListSurvivesReopening) {
    Notes n;
    n.open();
    n.enter_line("user: zed");
    open_onscreen_keyboard(n.g());
    n.h.step();
    n.typed() = "pass";
    auto* kb = n.g().find<obj_onscreen_keyboard>();
    const auto& enter = obj_onscreen_keyboard::row(2).back();
    // Key positions are relative to the keyboard, so its own position is added, plus 5 pixels each
    // way to land within the key.
    n.h.click(kb->x + enter.x + 5, kb->y + enter.y + 5);
    EXPECT_EQ(n.window()->inventory, (Lines{"user: zed", "pass"}));
    EXPECT_EQ(n.typed(), "") << "filed on the desktop: no line break for a document";
    EXPECT_TRUE(onscreen_keyboard_open(n.g()));

    n.close_window();
    EXPECT_EQ(n.window(), nullptr);
    EXPECT_FALSE(onscreen_keyboard_open(n.g())) << "closing takes the keyboard too";
    auto* icon = n.g().find<obj_notes_icon>();
    ASSERT_NE(icon, nullptr);
    // On the desktop the icon comes back at 170, whereas the room test below finds it at 190 in
    // the browsing room.
    EXPECT_EQ(icon->y, 170);
    EXPECT_EQ(n.saved_list(), (Lines{"user: zed", "pass"}));
    EXPECT_TRUE(n.h.audio.played("notes_open_sound"));

    // The first window is gone, so the lines in this one can come only from the save.
    EXPECT_EQ(n.open().inventory, (Lines{"user: zed", "pass"}));
}

TEST(NotesWindow, CaptureFreezesOtherFieldsAndCutsTheLineTo31) {
    Notes n;
    n.open();
    open_editor(n.g(), 1);
    n.h.step();
    // 32 characters but 34 bytes, as each Cyrillic letter takes two. Cutting at 31 bytes would
    // split the first of them; cutting at 31 characters keeps it whole.
    n.typed() = std::string(30, 'a') + "жж";
    n.h.step(2);
    EXPECT_EQ(engine::utf8_length(n.typed()), 31u) << "cut by characters after drawing";
    EXPECT_EQ(n.g().find<obj_file>()->text, "") << "the editor does not follow while the notes capture";
}

TEST(NotesWindow, HoldingToggleTheCaptureAShortClickOpensTheKeyboard) {
    Notes n;
    auto& w = n.open();
    ASSERT_EQ(w.click, 1);
    n.typed() = "abc";
    n.h.press(w.x, w.y);
    // Thirteen steps stay below the 15-frame hold. The second half steps 15 and does toggle.
    n.h.step(13);
    n.h.release(w.x, w.y);
    n.h.step();
    EXPECT_EQ(w.click, 1) << "held under 15 frames";
    EXPECT_TRUE(onscreen_keyboard_open(n.g())) << "a click with the capture on opens the keyboard";
    EXPECT_EQ(n.typed(), "");
    EXPECT_EQ(w.time, 0);

    // Closed first, so that the later check for no keyboard tests the long hold and not this
    // leftover.
    close_onscreen_keyboard(n.g());
    n.h.press(w.x, w.y);
    n.h.step(15);
    n.h.release(w.x, w.y);
    n.h.step();
    EXPECT_EQ(w.click, 0);
    EXPECT_EQ(read(n.g(), "click", -1), 0);
    EXPECT_TRUE(n.h.audio.played("notes_sound"));
    EXPECT_FALSE(onscreen_keyboard_open(n.g())) << "capture off: no keyboard";

    n.enter_line("typed elsewhere");
    EXPECT_TRUE(w.inventory.empty()) << "Enter files nothing while the capture is off";
    EXPECT_EQ(n.typed(), "typed elsewhere");
}

TEST(NotesWindow, OpeningEmptiesTheBufferExceptInTheConsole) {
    struct Case {
        const char* room;
        std::string left;
    } cases[] = {{"console", "/help"}, {"Browsing_screen", ""}};
    for (const auto& c : cases) {
        Notes n(c.room);
        // Set before opening, because it is the opening that empties the buffer.
        n.typed() = "/help";
        n.open();
        EXPECT_EQ(n.typed(), c.left) << c.room;
    }
}

TEST(NotesWindow, ACountUnderTheSharedKeyReadsAsCaptureOn) {
    // Saved before the window exists, so opening has to turn the 4 into a 1, both in the window
    // and in the save.
    Notes n("computer_screen", [](engine::Game& g) { save(g, 4, "click"); });
    EXPECT_EQ(n.open().click, 1);
    EXPECT_EQ(read(n.g(), "click", -1), 1) << "written back as a flag, so every field agrees";
    EXPECT_TRUE(notes_capture_typing(n.g()));
}

TEST(NotesIcon, TravelsThroughRoomsAndLeavesAtTheDesk) {
    Notes n;
    n.open();
    n.enter_line("kept");
    // Leaving with the window open files the list and puts the icon back at its place.
    n.g().goto_room("Browsing_screen");
    n.h.step(2);
    EXPECT_EQ(n.window(), nullptr);
    auto* icon = n.g().find<obj_notes_icon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->y, 190);
    EXPECT_EQ(n.saved_list(), Lines{"kept"});

    // Outside the desktop the icon opens the window at once; a right click there closes it.
    n.h.click(icon->x, icon->y);
    ASSERT_NE(n.window(), nullptr);
    // Typed without Return, so closing has an unfinished line to clear from the buffer.
    n.typed() = "x";
    n.close_window();
    EXPECT_EQ(n.window(), nullptr);
    EXPECT_EQ(n.typed(), "");

    n.g().goto_room("HackerRoom");
    n.h.step(2);
    EXPECT_FALSE(n.g().exists<obj_notes_icon>());
}

}  // namespace
