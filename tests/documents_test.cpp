// The player's documents: list helpers, labels, the download protocol, the desktop document
// icon, the editor with its save dialog, and the file picker's hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "engine/list_text.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/message_overlay.hpp"
#include "harness.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Fixture that starts the game in room "computer_screen" with the intro state reset. Saved lists
// go through list() and set_list(), icons are placed straight on the desktop by icon(), and an
// open editor is left in two ordered calls: close_editor() brings up the save dialog, then
// dialog_button() answers it.
struct Desktop {
    Harness h{quenvik::make_game, {}};
    engine::Game& g() { return h.g(); }

    // `more` runs after the intro reset, so a test can override it, and it is the place to write
    // whatever the room must find on entry, such as kDownloadKey.
    explicit Desktop(const std::function<void(engine::Game&)>& more = {}) {
        h.enter("computer_screen", [&](engine::Game& g) {
            globals(g).intro.reset();
            if (more) more(g);
        });
    }
    // A failed read counts as a test failure here, so a damaged list has to be compared through
    // read_string() instead.
    std::vector<std::string> list(std::string_view key) {
        std::vector<std::string> out;
        EXPECT_TRUE(read_document_list(g(), key, out));
        return out;
    }
    void set_list(std::string_view key, const std::vector<std::string>& l) { write_document_list(g(), key, l); }
    // The icon is created without touching kDesktopListKey. Tests rely on that: after a save, the
    // stored list holds just the saved document and not the icons placed here.
    obj_file_in_desktop& icon(double x, double y, std::string text) {
        auto& i = g().create<obj_file_in_desktop>(x, y, 1);
        i.text = std::move(text);
        return i;
    }
    // Tells a missing key from an empty list, which list() cannot do because both read as empty.
    bool key_exists(std::string_view key) {
        SaveBatch s(g());
        return s.exists(key);
    }
    // The save dialog's buttons, once the editor's close button was clicked.
    void close_editor() {
        auto* close = g().find<obj_document_exit_icon>();
        // A failing ASSERT returns from this helper and not from the test that called it.
        ASSERT_NE(close, nullptr);
        h.click(close->x, close->y);
    }
    void dialog_button(int frame) {
        h.step();  // the buttons take their places by the panel
        // The buttons are told apart by their picture: frame 0 saves the text, frame 1 throws it
        // away. Returning straight after the click matters because an answered dialog destroys its
        // buttons, so the loop must not go on to the next pointer.
        for (auto* b : g().all<obj_document_save_icon>())
            if (static_cast<int>(b->image_index) == frame) return h.click(b->x, b->y);
        FAIL() << "no save-dialog button of frame " << frame;
    }
};

TEST(DocumentLists, HelpersKeepOrderLimitAndFirstMatch) {
    std::vector<std::string> l{"a", "b", "a"};
    // One match goes per call, the first: {"a", "b", "a"} becomes {"b", "a"}. A miss returns false
    // and leaves the list as it was.
    EXPECT_TRUE(remove_first(l, "a"));
    EXPECT_EQ(l, (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(remove_first(l, "zz"));
    EXPECT_EQ(l.size(), 2u);

    std::vector<std::string> folder;
    // Appends "doc 0" to "doc 21". With "doc 1" in front and "doc 21" at the back, the folder
    // holds 21 entries, so the limit drops exactly one.
    for (int i = 0; i < 22; ++i) append_to_folder(folder, "doc " + std::to_string(i));
    ASSERT_EQ(folder.size(), kFolderLimit);
    EXPECT_EQ(folder.front(), "doc 1") << "the 22nd drops the oldest";
    EXPECT_EQ(folder.back(), "doc 21");
}

TEST(DocumentLists, SaveKeepsEveryCharacterAndReadsAbsentAsEmpty) {
    Desktop d;
    // Line breaks, an empty entry, a tab, a backslash and non-ASCII letters are the contents most
    // likely to upset a text format that has to separate its entries.
    const std::vector<std::string> docs{"line one\nline two\n", "", "tab\there \\ back", "привет, мир"};
    d.set_list(kDiskFolderKey, docs);
    EXPECT_EQ(d.list(kDiskFolderKey), docs);
    // Nothing was written under this key, and the read must still succeed with an empty list.
    EXPECT_TRUE(d.list(kComputerFolderKey).empty());
}

TEST(DocumentLabels, FirstCharactersOverTheExtension) {
    struct Case {
        const char* text;
        const char* label;
        const char* bar;
    };
    // The icon label takes five characters and puts the extension on a new line; the bar takes
    // four and stays on one. A line break counts as a character: "a\nbcdef" gives "a\nbcd" and
    // "a\nbc". Cyrillic is cut by letters and not by bytes, so "привет" keeps five whole letters.
    const Case cases[] = {
        {"password: 1234", "passw\n.tvt", "pass.tvt"},
        {"abc", "abc\n.tvt", "abc.tvt"},
        {"", "\n.tvt", ".tvt"},
        {"a\nbcdef", "a\nbcd\n.tvt", "a\nbc.tvt"},
        {"привет", "приве\n.tvt", "прив.tvt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(document_label(c.text), c.label) << c.text;
        EXPECT_EQ(short_label(c.text), c.bar) << c.text;
    }
    // The second argument replaces the default ".tvt"; the cut at four characters stays the same.
    EXPECT_EQ(short_label("certificate", ".xhj"), "cert.xhj");
}

TEST(DownloadProtocol, AppendsRemembersAndAsksForTheToast) {
    Desktop d;
    auto& g = d.g();
    // "cert" is already listed, so the plain download below has to add a duplicate and not skip
    // it.
    d.set_list(kDesktopListKey, {"old", "cert"});
    download_document(g, "cert");
    EXPECT_EQ(d.list(kDesktopListKey), (std::vector<std::string>{"old", "cert", "cert"}));
    EXPECT_EQ(read_string(g, kDownloadKey, ""), "cert");
    auto& lc = level_check(g);
    EXPECT_EQ(lc.notification, 1);
    EXPECT_EQ(lc.notification_image, kToastFileReceived);

    // With the last argument true, the first match is removed before the append: {"old", "cert",
    // "cert"} turns into {"cert", "cert", "old"}.
    download_document(g, "old", true);
    EXPECT_EQ(d.list(kDesktopListKey), (std::vector<std::string>{"cert", "cert", "old"})) << "moved to the end";
}

TEST(DownloadProtocol, DamagedListIsLeftAloneButTheDownloadStillArrives) {
    Desktop d;
    auto& g = d.g();
    // Written as a raw string, past write_document_list(), to get a stored value that does not
    // read as a list.
    save_string(g, "L2\nonly one\n", kDesktopListKey);
    download_document(g, "new");
    // The stored text must stay byte for byte, so a list that fails to read is not replaced by one
    // holding just the new document.
    EXPECT_EQ(read_string(g, kDesktopListKey, ""), "L2\nonly one\n");
    EXPECT_EQ(read_string(g, kDownloadKey, ""), "new");
}

TEST(DesktopDocument, RightClickOpensTheEditorAndAnotherReplacesItsText) {
    Desktop d;
    auto& g = d.g();
    auto& a = d.icon(700, 300, "first document");
    auto& b = d.icon(860, 500, "second");
    d.h.right_click(a.x, a.y);
    // This pointer is used again after the second right click, so the test also requires that the
    // open window is kept and given new text, not closed and reopened.
    auto* editor = g.find<obj_file>();
    ASSERT_NE(editor, nullptr);
    d.h.step();
    EXPECT_EQ(editor->text, "first document");
    EXPECT_EQ(a.click, 1);
    // The cursor bar blinks, so the text may be drawn with or without it at this moment.
    EXPECT_TRUE(d.h.drew_text("first document|") || d.h.drew_text("first document"));

    d.h.right_click(b.x, b.y);
    EXPECT_EQ(g.count<obj_file>(), 1);
    d.h.step();
    EXPECT_EQ(editor->text, "second");

    // Saving adds a new icon and leaves both old ones as they were.
    d.close_editor();
    d.dialog_button(0);
    auto icons = g.all<obj_file_in_desktop>();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->text, "first document");
    EXPECT_EQ(icons[1]->text, "second");
    EXPECT_EQ(icons[2]->text, "second");
    // The place of a saved icon is drawn at random, so only its range can be checked: 650 to 950
    // across and 128 to 640 down.
    EXPECT_GE(icons[2]->x, 650);
    EXPECT_LE(icons[2]->x, 950);
    EXPECT_GE(icons[2]->y, 128);
    EXPECT_LE(icons[2]->y, 640);
    // Just the saved copy is listed, as the first two icons were placed by the fixture without an
    // entry.
    EXPECT_EQ(d.list(kDesktopListKey), (std::vector<std::string>{"second"}));
    EXPECT_FALSE(g.exists<obj_file>());
    EXPECT_FALSE(g.exists<obj_save_document>());
}

// The download's icon lands at random on the right of the desktop, where the package waits too:
// it must never cover the package, or a click meant for the package opens the document.
TEST(DesktopDocument, ADownloadsIconNeverCoversThePackageNorLiesUnderThePopUp) {
    Desktop d([](engine::Game& g) {
        globals(g).package = 5.5;
        // save_string() takes the value first and the key second.
        save_string(g, "i am everywhere now.", "downloaded file text");
    });
    auto& g = d.g();
    // One visit proves little about a random place, so the room is left and entered again to draw
    // new ones. Visit 0 uses the entry made by the fixture.
    for (int visit = 0; visit < 60; ++visit) {
        SCOPED_TRACE(visit);
        if (visit > 0) {
            g.goto_room("VPN_tool_room");
            d.h.step();
            g.goto_room("computer_screen");
            d.h.step();
        }
        auto* icon = g.find<obj_file_in_desktop>();
        auto* package = g.find_named("obj_package");
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(package, nullptr);
        EXPECT_FALSE(icon->bbox().overlaps(package->bbox()))
            << "the document at " << icon->x << "," << icon->y << " covers the package";
        // A job's documents come with its briefing pop-up.
        EXPECT_FALSE(icon->bbox().overlaps(obj_message_overlay::shown_box()))
            << "the document at " << icon->x << "," << icon->y << " is under the briefing pop-up";
    }
    d.h.move(kPackageX, kPackageY);
    d.h.step();
    d.h.right_click(kPackageX, kPackageY);
    EXPECT_FALSE(g.exists<obj_file>()) << "the click opened the document";
    // The room change may take a few steps; ten is the limit, and the loop stops as soon as it has
    // happened.
    for (int i = 0; i < 10 && g.room_name() != "package_room"; ++i) d.h.step();
    EXPECT_EQ(g.room_name(), "package_room");
}

// The job-8 snippet's edited copy landing on the original: the player filed the wrong one.
TEST(DesktopDocument, ASavedCopyNeverLandsOnAnotherDocument) {
    Desktop d([](engine::Game& g) { save_string(g, "the snippet", kDownloadKey); });
    auto& g = d.g();
    auto* original = g.find<obj_file_in_desktop>();
    ASSERT_NE(original, nullptr);
    for (int copy = 0; copy < 30; ++copy) {
        SCOPED_TRACE(copy);
        // open_editor() returns false while an editor is open, so this also proves that the
        // previous round closed its own.
        ASSERT_TRUE(open_editor(g, 2));
        d.h.type(" edited");
        d.h.step();
        d.close_editor();
        d.dialog_button(0);
        d.h.step();
        int copies = 0;
        for (auto* icon : g.all<obj_file_in_desktop>()) {
            if (icon == original) continue;
            ++copies;
            EXPECT_FALSE(icon->bbox().overlaps(original->bbox()))
                << "the copy at " << icon->x << "," << icon->y << " lies on the original at " << original->x << ","
                << original->y;
            g.destroy(*icon);  // one copy at a time, so there is always room
        }
        // Without this count a round that saved nothing would pass, because the overlap check
        // would have had no copy to look at.
        EXPECT_EQ(copies, 1);
        d.h.step();
    }
}

TEST(DesktopDocument, DraggingMovesOnlyTheIconAndDoesNotOpen) {
    Desktop d;
    auto& g = d.g();
    auto& a = d.icon(700, 300, "x");
    // The icon is grabbed at its own position, so there is no grab offset and it must end exactly
    // on the release point.
    d.h.press(a.x, a.y);
    d.h.step();
    d.h.move(760, 340);
    d.h.step();
    d.h.release(760, 340);
    d.h.step();
    EXPECT_DOUBLE_EQ(a.x, 760);
    EXPECT_DOUBLE_EQ(a.y, 340);
    EXPECT_EQ(a.click, 0);
    EXPECT_FALSE(g.exists<obj_file>());
}

TEST(DesktopDocument, ADoubleTapOpensItOnTouchSystems) {
    Desktop d;
    auto& g = d.g();
    g.input().set_touch(true);
    auto& a = d.icon(700, 300, "tapped");
    d.h.double_tap(a.x, a.y);
    auto* ed = g.find<obj_file>();
    ASSERT_NE(ed, nullptr);
    d.h.step();
    EXPECT_EQ(ed->text, "tapped");
}

TEST(Editor, FollowsTheTypedBufferWithLineBreaksAndBlinks) {
    Desktop d;
    auto& g = d.g();
    // Text left in the shared typing buffer must not leak into a new document; opening the editor
    // empties it.
    g.input().typed() = "left over";
    ASSERT_TRUE(open_editor(g, 2));
    EXPECT_FALSE(open_editor(g, 2)) << "one editor at most";
    auto* ed = g.find<obj_file>();
    EXPECT_TRUE(g.input().typed().empty());
    d.h.type("dear");
    d.h.key(SDLK_RETURN);
    d.h.type("diary");
    d.h.step();
    EXPECT_EQ(ed->text, "dear\ndiary");
    auto* close = g.find<obj_document_exit_icon>();
    ASSERT_NE(close, nullptr);
    EXPECT_DOUBLE_EQ(close->x, ed->x + obj_file::kCloseDx);
    EXPECT_DOUBLE_EQ(close->y, ed->y + obj_file::kCloseDy);

    const int before = ed->blinking;
    d.h.seconds(0.5);
    EXPECT_NE(ed->blinking, before);
    d.h.step();
    // Ties the drawing to the state, whichever half of the blink the steps ended in: the bar is
    // drawn exactly when `blinking` is 1.
    EXPECT_EQ(d.h.drew_text("dear\ndiary|"), ed->blinking == 1);
}

TEST(Editor, DontSaveThrowsTheTextAwayAndClosesTheOpenFlags) {
    Desktop d;
    auto& g = d.g();
    auto& a = d.icon(700, 300, "kept");
    d.h.right_click(a.x, a.y);
    d.h.type(" more");
    d.h.step();
    // The close button moves this value from 5.5 to 5.6, and the dialog's answer moves it from 5.7
    // to 5.8. The 5.7 is set by hand below because neither click leads there.
    globals(g).intro = 5.5;
    d.close_editor();
    EXPECT_EQ(globals(g).intro, 5.6);
    EXPECT_FALSE(g.exists<obj_document_exit_icon>());
    ASSERT_TRUE(g.exists<obj_save_document>());
    d.h.step(3);
    for (auto* b : g.all<obj_document_save_icon>()) EXPECT_DOUBLE_EQ(b->image_alpha, 1);
    globals(g).intro = 5.7;
    d.dialog_button(1);
    EXPECT_EQ(globals(g).intro, 5.8);
    EXPECT_FALSE(g.exists<obj_file>());
    EXPECT_FALSE(g.exists<obj_document_save_icon>());
    EXPECT_EQ(g.count<obj_file_in_desktop>(), 1);
    EXPECT_EQ(a.text, "kept");
    // The right click had set this to 1; closing the editor has to put it back to 0.
    EXPECT_EQ(a.click, 0);
    EXPECT_TRUE(d.list(kDesktopListKey).empty());
}

TEST(Editor, RightReleaseAsksForTheKeyboard) {
    Desktop d;
    auto& g = d.g();
    open_editor(g, 2);
    auto* ed = g.find<obj_file>();
    d.h.right_click(ed->x, ed->y);
    EXPECT_EQ(ed->is_open, 1);
    EXPECT_EQ(d.h.audio.count("phone_grab"), 1);
}

TEST(DesktopDocument, LeavingTheDesktopWithAnIconClearsTheVisitsList) {
    Desktop d([](engine::Game& g) { save_string(g, "", kDownloadKey); });
    auto& g = d.g();
    open_editor(g, 2);
    d.h.type("never filed");
    d.h.step();
    d.close_editor();
    d.dialog_button(0);
    ASSERT_EQ(d.list(kDesktopListKey), (std::vector<std::string>{"never filed"}));
    open_file_finder(g, 2);  // a window open at room end must not bring the list back
    d.h.step();

    g.goto_room("HackerRoom");
    d.h.step();
    // Checks the key itself, since an empty list left behind would look the same through list().
    EXPECT_FALSE(d.key_exists(kDesktopListKey));
    g.goto_room("computer_screen");
    d.h.step();
    EXPECT_EQ(g.count<obj_file_in_desktop>(), 0) << "a saved document never filed is gone";
}

// ---- the picker's hand-over ----

class test_picker_receiver : public Object {
    ENGINE_ENTITY(test_picker_receiver)
public:
    std::string text = "untouched";
};
ENGINE_REGISTER(test_picker_receiver);

class test_other_room_receiver : public Object {
    ENGINE_ENTITY(test_other_room_receiver)
public:
    std::string text = "untouched";
};
ENGINE_REGISTER(test_other_room_receiver);

// Runs during static initialisation, before the tests start. Receivers are registered by room and
// class name, so the strings must match the registered classes. The second call is reached only if
// the first returns true.
const bool kReceivers [[maybe_unused]] =
    add_picker_receiver("computer_screen", "test_picker_receiver",
                        [](engine::Entity& e, const std::string& t) {
                            // The cast relies on the callback being given an object of the class
                            // named in the same registration.
                            static_cast<test_picker_receiver&>(e).text = short_label(t, ".xhj");
                        }) &&
    add_picker_receiver("ruv_page_new", "test_other_room_receiver",
                        [](engine::Entity& e, const std::string& t) {
                            static_cast<test_other_room_receiver&>(e).text = t;
                        });

TEST(FilePicker, SelectBarHandsTheChosenTextToThisRoomsReceivers) {
    struct Case {
        const char* name;
        const char* chosen;  // nullptr: nothing selected
        const char* expected;
    };
    // With nothing selected the receiver is still called, with an empty text, and short_label()
    // turns that into a bare ".xhj".
    const Case cases[] = {
        {"chosen", "secret key", "secr.xhj"},
        {"nothing selected", nullptr, ".xhj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop d;
        auto& g = d.g();
        auto& here = g.create<test_picker_receiver>(0, 0, 0);
        // This object exists in the current room but is registered for another one, so the
        // hand-over must go by the room and not just by who is present.
        auto& elsewhere = g.create<test_other_room_receiver>(0, 0, 0);
        open_file_picker(g);
        // The second call must not stack another window.
        open_file_picker(g);
        EXPECT_EQ(g.count<obj_file_finder_background>(), 1);
        auto* bar = g.find<obj_file_select_ext>();
        ASSERT_NE(bar, nullptr);
        auto* finder = g.find<obj_file_finder_background>();
        EXPECT_DOUBLE_EQ(bar->y, finder->y + 235);
        EXPECT_DOUBLE_EQ(finder->depth, -200);
        d.h.step();
        EXPECT_TRUE(d.h.drew_text("Select a file"));
        if (c.chosen) {
            // Sets the selection directly instead of clicking through the folders. The bar shows
            // it with the default extension, while the receiver stores it with ".xhj".
            bar->text = c.chosen;
            d.h.step();
            EXPECT_TRUE(d.h.drew_text(short_label(c.chosen)));
        }
        d.h.click(bar->x + 100, bar->y);
        EXPECT_EQ(here.text, c.expected);
        EXPECT_EQ(elsewhere.text, "untouched");
        EXPECT_FALSE(g.exists<obj_file_finder_background>());
        EXPECT_FALSE(g.exists<obj_file_select_ext>());
        EXPECT_FALSE(g.exists<obj_harddisk_icon>());
    }
}

}  // namespace
