// The file finder: menus, folders, filing desktop documents, the right-click menu, closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "harness.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

using Docs = std::vector<std::string>;

// Drives the file finder in the whole game, through clicks, drags and right clicks on
// computer_screen. The folders' contents live as document lists in the save, and the documents
// seen in the window are entities made from the open folder's list, so the tests compare list()
// with shown() after a change. The constructor writes both lists before a test opens a window.
// Many clicks create or destroy entities, so pointers and references have to be looked up again
// after a click that may have removed them. The tutorial stage in globals().intro moves along with
// some of these actions.
struct Finder {
    Harness h{quenvik::make_game, {}};
    engine::Game& g() { return h.g(); }

    // Starts with no tutorial stage and no pending download, so neither shows up in a test that
    // did not ask for it. Both folder lists are written even when empty.
    explicit Finder(const Docs& disk = {}, const Docs& computer = {}) {
        h.enter("computer_screen", [&](engine::Game& g) {
            globals(g).intro.reset();
            save_string(g, "", kDownloadKey);
            write_document_list(g, kDiskFolderKey, disk);
            write_document_list(g, kComputerFolderKey, computer);
        });
    }
    // Uses EXPECT_TRUE because ASSERT_TRUE does not compile in a function that returns a value.
    // After a failed read the test goes on with whatever is in out.
    Docs list(std::string_view key) {
        Docs out;
        EXPECT_TRUE(read_document_list(g(), key, out));
        return out;
    }
    obj_file_finder_background& open() {
        open_file_finder(g(), 2);
        h.step();
        return *g().find<obj_file_finder_background>();
    }
    // Takes a pointer so that the result of find() can be passed straight in, and a missing entity
    // fails the check instead of being dereferenced. The click goes to the entity's own position,
    // which must not be covered by something drawn over it.
    void click_entity(const engine::Entity* e) {
        ASSERT_NE(e, nullptr);
        h.click(e->x, e->y);
    }
    void open_disk() { click_entity(g().find<obj_harddisk_icon>()); }
    void open_computer() { click_entity(g().find<obj_computer_file_icon>()); }
    // Keeps the order of all(), which the tests compare with the order of the stored list.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (auto* d : g().all<obj_file_shortcut>()) out.push_back(d->text);
        return out;
    }
    // Puts only the entity on the desktop. A test that needs the document in the saved desktop
    // list has to write kDesktopListKey itself.
    obj_file_in_desktop& icon(double x, double y, std::string text) {
        auto& i = g().create<obj_file_in_desktop>(x, y, 1);
        i.text = std::move(text);
        return i;
    }
    // Press, move and release each get a frame, so the press is handled at the start point before
    // the pointer jumps. With equal start and end points this is a plain click.
    void drag(double x0, double y0, double x1, double y1) {
        h.press(x0, y0);
        h.step();
        h.move(x1, y1);
        h.step();
        h.release(x1, y1);
        h.step();
    }
    // Right-click a folder document and pick a choice of its menu.
    void menu_choice(const obj_file_shortcut* doc, std::string_view choice) {
        ASSERT_NE(doc, nullptr);
        h.right_click(doc->x, doc->y);
        // Returns with the first match, because the choice may remove the very icons this loop
        // walks over. Running off the end means that no label matched.
        for (auto* c : g().all<obj_rightclick_options_icon>())
            if (c->text == choice) return h.click(c->x, c->y);
        FAIL() << "no menu choice " << choice;
    }
    // Uses the item the room already has and creates one only if there is none, so a test never
    // works with two. The menu test expects x 155 here and 248 for the folders item.
    obj_file_icon& file_item() {
        if (auto* i = g().find<obj_file_icon>()) return *i;
        return g().create<obj_file_icon>(155, 16, 3);
    }
    obj_folders_icon& folders_item() {
        if (auto* i = g().find<obj_folders_icon>()) return *i;
        return g().create<obj_folders_icon>(248, 16, 3);
    }
    std::vector<std::string> menu_labels() {
        std::vector<std::string> out;
        for (auto* c : g().all<obj_folder_down_option>()) out.push_back(c->text);
        return out;
    }
    // Leaves the loop at the click for the same reason as menu_choice(): the choices may go with
    // the menu.
    void choose(std::string_view label) {
        for (auto* c : g().all<obj_folder_down_option>())
            if (c->text == label) return h.click(c->x, c->y);
        FAIL() << "no drop-down choice " << label;
    }
};

TEST(FinderMenus, FileAndFoldersShareOneDropDown) {
    Finder f;
    auto& g = f.g();
    auto& file = f.file_item();
    auto& folders = f.folders_item();
    f.click_entity(&file);
    auto* menu = g.find<obj_folder_down_background>();
    ASSERT_NE(menu, nullptr);
    EXPECT_DOUBLE_EQ(menu->x, 155);
    EXPECT_EQ(f.menu_labels(), (Docs{"New File", "Open File", "Delete File", "Exit"}));
    EXPECT_EQ(file.image_blend, engine::Color::hex(0x808080));

    // The open drop-down is taken over by the other item: still one background, now at that item's
    // x, with the choices replaced and moved along.
    f.click_entity(&folders);
    ASSERT_EQ(g.count<obj_folder_down_background>(), 1);
    EXPECT_DOUBLE_EQ(g.find<obj_folder_down_background>()->x, 248);
    EXPECT_EQ(f.menu_labels(), (Docs{"New Folder", "Open Folder", "Delete Folder", "Exit"}));
    for (auto* c : g.all<obj_folder_down_option>()) EXPECT_DOUBLE_EQ(c->x, 248);
    EXPECT_EQ(file.image_blend, engine::colors::white) << "a press elsewhere whitens it";

    f.click_entity(&folders);
    EXPECT_TRUE(g.exists<obj_folder_down_background>()) << "the same item again leaves it open";
    // Unlike "Delete File", which opens a finder window and closes the drop-down, this choice
    // leaves the drop-down up.
    f.choose("Delete Folder");
    EXPECT_TRUE(g.exists<obj_folder_down_background>());
    f.h.click(600, 500);  // on the empty desktop
    EXPECT_FALSE(g.exists<obj_folder_down_background>());
    // The background is gone right after the click, but its choices are only required to be gone
    // one step later.
    f.h.step();
    EXPECT_FALSE(g.exists<obj_folder_down_option>());
}

TEST(FinderMenus, ChoicesOpenTheirWindowAndMoveTheTutorial) {
    struct Case {
        bool folders;
        const char* choice;
        const char* window;  // nullptr: none
        // The tutorial stage before and after the choice; nullopt means that no stage is set, and
        // it must stay that way.
        std::optional<double> stage, next;
    };
    // "Exit" starts from 5.3 like "New File" but stays there, which shows that it is the choice,
    // not just any click in the menu, that moves the stage to 5.4.
    const Case cases[] = {
        {false, "New File", "obj_file", 5.3, 5.4},
        {false, "Open File", "obj_file_finder_background", 5.92, 5.93},
        {false, "Delete File", "obj_file_finder_background", std::nullopt, std::nullopt},
        {true, "New Folder", "obj_file_finder_background", 5.3, 5.4},
        {true, "Open Folder", "obj_file_finder_background", 5.92, 5.93},
        {false, "Exit", nullptr, 5.3, 5.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Finder f;
        auto& g = f.g();
        // Opening the menu moves the tutorial by itself, from 5.1 to 5.2 for files and from 5.9 to
        // 5.91 for folders. The stage is then overwritten below, so the choice is tested from its
        // own starting point.
        globals(g).intro = c.folders ? 5.9 : 5.1;
        if (c.folders) f.click_entity(&f.folders_item());
        else f.click_entity(&f.file_item());
        EXPECT_EQ(globals(g).intro, c.folders ? 5.91 : 5.2);
        globals(g).intro = c.stage;
        f.choose(c.choice);
        EXPECT_EQ(globals(g).intro, c.next);
        EXPECT_FALSE(g.exists<obj_folder_down_background>());
        // Counts both kinds of window, so a choice that opens the wrong one or one too many is
        // noticed.
        int windows = 0;
        for (engine::Entity* e : g.instances())
            if (e->object_name() == "obj_file" || e->object_name() == "obj_file_finder_background") ++windows;
        EXPECT_EQ(windows, c.window ? 1 : 0);
        if (c.window) {
            bool found = false;
            for (engine::Entity* e : g.instances())
                if (e->object_name() == c.window) {
                    found = true;
                    EXPECT_DOUBLE_EQ(e->depth, 2);
                }
            EXPECT_TRUE(found);
        }
    }
}

TEST(FinderFolders, OpeningShowsTheFolderAndClosesTheOther) {
    // Eight documents are one more than a row holds, so the last one shows where the second row
    // begins.
    Finder f({"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8"}, {"c1"});
    auto& g = f.g();
    auto& w = f.open();
    f.h.step();
    EXPECT_TRUE(f.h.drew_text("Click on a folder to open"));
    globals(g).intro = 5.94;
    f.open_disk();
    EXPECT_EQ(globals(g).intro, 5.95);
    // At most one of the two flags is 1, and it names the open folder.
    EXPECT_EQ(w.harddisk, 1);
    EXPECT_EQ(w.computer, 0);
    ASSERT_EQ(f.shown(), (Docs{"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8"}));
    auto docs = g.all<obj_file_shortcut>();
    EXPECT_DOUBLE_EQ(docs[0]->x, w.x - 196);
    EXPECT_DOUBLE_EQ(docs[0]->y, w.y - 128);
    // Columns are 80 apart, so the seventh document is at -196 + 6 * 80 = 284 from the window's x.
    // The eighth goes back to -196 and one row down, at -128 + 140 = 12 from its y.
    EXPECT_DOUBLE_EQ(docs[6]->x, w.x - 196 + 6 * 80);
    EXPECT_DOUBLE_EQ(docs[7]->x, w.x - 196) << "seven to a row";
    EXPECT_DOUBLE_EQ(docs[7]->y, w.y - 128 + 140);
    EXPECT_TRUE(f.h.drew_text("d1\n.tvt"));

    f.open_computer();
    EXPECT_EQ(w.harddisk, 0);
    EXPECT_EQ(w.computer, 1);
    // The disk's own click mark is cleared as well, not just the window's flag, so the icon does
    // not still count as open.
    EXPECT_EQ(g.find<obj_harddisk_icon>()->click, 0);
    EXPECT_EQ(f.shown(), (Docs{"c1"}));

    // A click on the folder that is already open closes it, which leaves both flags at 0 and no
    // documents.
    f.open_computer();
    EXPECT_EQ(w.computer, 0);
    EXPECT_TRUE(f.shown().empty());
}

TEST(FinderFolders, EmptyFolderAsksForFilesAndDocumentsFadeIn) {
    Finder f({}, {"c1"});
    auto& g = f.g();
    f.open();
    f.open_disk();
    EXPECT_TRUE(f.h.drew_text("You Have no files in this directory\nDrag files to this directory"));
    f.open_computer();
    auto* doc = g.find<obj_file_shortcut>();
    ASSERT_NE(doc, nullptr);
    f.h.step();
    // The alpha grows by half a frame, so a new document is fully visible after its second step.
    EXPECT_DOUBLE_EQ(doc->image_alpha, 0.5);
    f.h.step();
    EXPECT_DOUBLE_EQ(doc->image_alpha, 1);
}

TEST(FinderFolders, TheWindowCarriesItsPartsAndComesForward) {
    Finder f({"d1"});
    auto& g = f.g();
    auto& w = f.open();
    f.open_disk();
    auto* doc = g.find<obj_file_shortcut>();
    // w refers to the live window and changes with the drag, so its starting place has to be
    // copied first.
    const double x0 = w.x, y0 = w.y;
    f.drag(w.x + 200, w.y + 200, w.x + 150, w.y + 180);
    EXPECT_DOUBLE_EQ(w.x, x0 - 50);
    EXPECT_DOUBLE_EQ(w.y, y0 - 20);
    // The window is checked right after the drag, but its parts get one more step to catch up with
    // it.
    f.h.step();
    EXPECT_DOUBLE_EQ(doc->x, w.x - 196);
    auto* disk = g.find<obj_harddisk_icon>();
    EXPECT_DOUBLE_EQ(disk->x, w.x - 294);
    EXPECT_DOUBLE_EQ(g.find<obj_file_exit_icon>()->y, w.y - 204);
    // Grabbing lowers the window's depth, so the parts have to be moved forward too, or the window
    // would be drawn over them.
    EXPECT_LT(doc->depth, w.depth);
    EXPECT_LT(disk->depth, w.depth);
}

TEST(FinderFolders, PickerDocumentsAreNotHiddenBehindTheirWindow) {
    Finder f({"d1"});
    auto& g = f.g();
    // Opened through open_file_picker() and not open(), so the window's depth is not assumed to be
    // 2. The checks compare depths with one another: choices before menu, menu before document,
    // document before window.
    open_file_picker(g);
    f.h.step();
    f.open_disk();
    auto* doc = g.find<obj_file_shortcut>();
    ASSERT_NE(doc, nullptr);
    EXPECT_LT(doc->depth, g.find<obj_file_finder_background>()->depth);
    f.h.right_click(doc->x, doc->y);
    auto* menu = g.find<obj_rightclick_options_background>();
    ASSERT_NE(menu, nullptr);
    EXPECT_LT(menu->depth, doc->depth);
    for (auto* c : g.all<obj_rightclick_options_icon>()) EXPECT_LT(c->depth, menu->depth);
}

TEST(FinderFiling, DroppingADesktopDocumentFilesItIntoTheOpenFolder) {
    Finder f({"d1"});
    auto& g = f.g();
    save_string(g, "download", kDownloadKey);
    // "other" is there to show that filing takes only the dropped document off the desktop list.
    write_document_list(g, kDesktopListKey, {"other", "note"});
    auto& w = f.open();
    f.open_disk();
    auto& icon = f.icon(930, 700, "note");
    // Filing destroys the icon, so its reference must not be used after the drag. The id can still
    // be looked up and then gives nullptr.
    const int icon_id = icon.id;
    // The editor holds typed text that is not saved, to show that filing leaves the input buffer
    // alone.
    open_editor(g, 0);
    f.h.type("draft");
    globals(g).intro = 5.96;
    f.drag(icon.x, icon.y, w.x + 100, w.y + 60);
    EXPECT_EQ(globals(g).intro, 5.97);
    EXPECT_EQ(g.by_id(icon_id), nullptr);
    EXPECT_EQ(f.list(kDiskFolderKey), (Docs{"d1", "note"}));
    EXPECT_EQ(f.shown(), (Docs{"d1", "note"}));
    // The documents shown are renewed, yet the folder stays open and its icon keeps its mark.
    EXPECT_EQ(g.find<obj_harddisk_icon>()->click, 1);
    EXPECT_EQ(read_string(g, kDownloadKey, "x"), "") << "any filing ends the download's return";
    EXPECT_EQ(f.list(kDesktopListKey), (Docs{"other"}));
    EXPECT_TRUE(g.exists<obj_file>()) << "the open editor stays";
    EXPECT_EQ(g.input().typed(), "draft") << "with its unsaved text";

    // Leaving the room and entering it again gives a pending download the chance to reappear on
    // the desktop.
    g.goto_room("HackerRoom");
    f.h.step();
    g.goto_room("computer_screen");
    f.h.step();
    EXPECT_EQ(g.count<obj_file_in_desktop>(), 0) << "the download no longer comes back";
}

TEST(FinderFiling, DropsThatAreNotTaken) {
    struct Case {
        const char* name;
        bool open_folder;
        double dx;  // drop point from the window's left edge
        bool stage_moves;
    };
    // 300 from the left edge lies over the document area and 120 over the folder column. The
    // tutorial moves on in the first case even though nothing is filed, but not for a drop on the
    // column.
    const Case cases[] = {
        {"no folder open", false, 300, true},
        {"on the folder column", true, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Finder f({"d1"});
        auto& g = f.g();
        auto& w = f.open();
        if (c.open_folder) f.open_disk();
        auto& icon = f.icon(930, 700, "note");
        globals(g).intro = 5.96;
        f.drag(icon.x, icon.y, w.bbox().left + c.dx, w.y + 60);
        // The refused icon still exists, so its reference stays usable after the drag.
        EXPECT_TRUE(icon.alive());
        EXPECT_EQ(f.list(kDiskFolderKey), (Docs{"d1"}));
        EXPECT_EQ(globals(g).intro, c.stage_moves ? 5.97 : 5.96);
    }
}

// Only a document carried onto the window is filed: a release that merely ends over a document
// lying on the window (a click on the window, a move of the window) leaves it where it is.
TEST(FinderFiling, ADocumentLyingOnTheWindowIsNotFiledByOtherReleases) {
    struct Case {
        const char* name;
        double from_dx, from_dy, to_dx, to_dy;  // press and release, from the window's centre
    };
    // Both cases press at (250, 200) from the window's centre, away from the document at (100,
    // 60). The second one moves the window by (-50, -20).
    const Case cases[] = {
        {"a click on the window", 250, 200, 250, 200},
        {"the window moved", 250, 200, 200, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Finder f({"d1"});
        auto& w = f.open();
        f.open_disk();
        const double wx = w.x, wy = w.y;
        // The document lies just where the filing test above drops its own, so its place alone
        // would be enough. What is missing is a drag that carried it there.
        const int icon = f.icon(wx + 100, wy + 60, "note").id;
        f.drag(wx + c.from_dx, wy + c.from_dy, wx + c.to_dx, wy + c.to_dy);
        EXPECT_NE(f.g().by_id(icon), nullptr) << "filed";
        EXPECT_EQ(f.list(kDiskFolderKey), (Docs{"d1"}));
    }
}

// What is drawn on top under the pointer takes the press: a document dropped on the window's
// folder column (not filed) lies over it, and pressing it carries the document, not the window.
// What is drawn on top under the pointer takes the press. A document saved after the window was
// grabbed, then opened by a right click, comes to the window's depth and is drawn over it:
// pressing it there carries the document, not the window underneath.
TEST(FinderArbitration, ThePressGoesToTheDocumentDrawnOnTop) {
    Finder f({"d1"});
    auto& g = f.g();
    auto& w = f.open();
    // Grabbing the window once brings it forward, so the document created next does not start out
    // in front of it just because of its depth.
    f.drag(w.x + 250, w.y + 200, w.x + 240, w.y + 200);  // the window moved once
    const engine::Rect wb = w.bbox();
    // Placed on the window's right edge, so that one part overlaps the window and the other sticks
    // out. The two asserts below make sure of both, since each part is clicked later.
    auto& icon = f.icon(wb.right, w.y - 100, "note");
    const engine::Rect ib = icon.bbox();
    ASSERT_LT(ib.left, wb.right);
    ASSERT_GT(ib.right, wb.right + 4);
    // Halfway between the window's edge and the document's own right edge, so only the document is
    // under the pointer.
    f.h.right_click((wb.right + ib.right) / 2, icon.y);  // opened, where it lies clear of the window
    // The right click opened an editor, which has to go before it can cover the spot pressed next.
    close_editor_and_dialog(g);
    f.h.step();
    int window_at = -1, icon_at = -1;
    // The calls are listed in drawing order, so the higher index belongs to what is drawn on top.
    const auto& calls = f.h.renderer.last_frame();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "spr_file_finder_background") window_at = static_cast<int>(i);
        if (calls[i].name == "spr_file_in_desktop") icon_at = static_cast<int>(i);
    }
    ASSERT_GT(icon_at, window_at) << "the document is drawn over the window";
    // px is the middle of the overlap, where the window and the document are both under the
    // pointer. Only the drawing order can then decide which one takes the press.
    const double wx = w.x, ix = icon.x, px = (ib.left + wb.right) / 2;
    f.drag(px, icon.y, px - 60, icon.y + 40);
    EXPECT_EQ(w.x, wx) << "the window underneath moved";
    EXPECT_EQ(icon.x, ix - 60);
}

TEST(FinderFiling, ATwentySecondDocumentDropsTheOldest) {
    Docs full;
    // Twenty-one documents fill the folder: three rows of seven.
    for (int i = 1; i <= 21; ++i) full.push_back("doc " + std::to_string(i));
    Finder f(full);
    auto& g = f.g();
    auto& w = f.open();
    f.open_disk();
    ASSERT_EQ(g.count<obj_file_shortcut>(), 21);
    auto& icon = f.icon(930, 700, "doc 22");
    f.drag(icon.x, icon.y, w.x + 250, w.y + 200);
    // The new document goes to the end and "doc 1" drops off the front, so the size stays 21 and
    // the list runs from "doc 2" to "doc 22".
    Docs after = f.list(kDiskFolderKey);
    ASSERT_EQ(after.size(), 21u);
    EXPECT_EQ(after.front(), "doc 2");
    EXPECT_EQ(after.back(), "doc 22");
    EXPECT_EQ(g.count<obj_file_shortcut>(), 21);
}

TEST(FinderRightClick, DeleteRemovesOnlyTheFirstOfTwoEqualDocuments) {
    Finder f({}, {"same", "keep", "same"});
    auto& g = f.g();
    f.open();
    f.open_computer();
    // The third document is picked, yet the first "same" goes, because the match is by text.
    // Removing by position would have left "same", "keep".
    f.menu_choice(g.all<obj_file_shortcut>()[2], "Delete File");
    EXPECT_EQ(f.list(kComputerFolderKey), (Docs{"keep", "same"}));
    EXPECT_EQ(f.shown(), (Docs{"keep", "same"}));
    EXPECT_FALSE(g.exists<obj_rightclick_options_background>());
    EXPECT_FALSE(g.exists<obj_rightclick_options_icon>());
}

TEST(FinderRightClick, OpenAndSelect) {
    Finder f({"first", "second text"});
    auto& g = f.g();
    open_file_picker(g);
    f.h.step();
    f.open_disk();
    // These pointers serve for three menu choices, so neither "Select" nor "Open File" may rebuild
    // the shown documents. After a deletion or a filing they would have to be fetched again.
    auto docs = g.all<obj_file_shortcut>();
    f.menu_choice(docs[1], "Select");
    // "Select" only fills the bar; the picker and its documents stay open for the next choice.
    EXPECT_EQ(g.find<obj_file_select_ext>()->text, "second text");
    f.menu_choice(docs[0], "Open File");
    auto* ed = g.find<obj_file>();
    ASSERT_NE(ed, nullptr);
    f.h.step();
    EXPECT_EQ(ed->text, "first");
    // The editor is still open from the choice before. It takes the new text, so ed stays valid
    // and there is still one editor.
    f.menu_choice(docs[1], "Open File");
    f.h.step();
    EXPECT_EQ(g.count<obj_file>(), 1);
    EXPECT_EQ(ed->text, "second text") << "an open editor shows the new document";
}

TEST(FinderRightClick, AReleaseElsewhereClosesTheMenu) {
    Finder f({"first"});
    auto& g = f.g();
    auto& w = f.open();
    f.open_disk();
    auto* doc = g.find<obj_file_shortcut>();
    f.h.right_click(doc->x, doc->y);
    auto* menu = g.find<obj_rightclick_options_background>();
    ASSERT_NE(menu, nullptr);
    EXPECT_DOUBLE_EQ(menu->x, doc->x + 100);
    EXPECT_DOUBLE_EQ(menu->y, doc->y + 50);
    // A second right click on the same document must not stack another menu on the first.
    f.h.right_click(doc->x, doc->y);
    EXPECT_EQ(g.count<obj_rightclick_options_background>(), 1);
    f.h.click(w.x + 300, w.y + 200);
    EXPECT_FALSE(g.exists<obj_rightclick_options_background>());
    EXPECT_FALSE(g.exists<obj_rightclick_options_icon>());
}

TEST(FinderClose, TheCloseButtonTakesEveryPartAndTheTutorialPointer) {
    Finder f({"first"});
    auto& g = f.g();
    open_file_picker(g);
    f.h.step();
    f.open_disk();
    auto* doc = g.find<obj_file_shortcut>();
    f.h.right_click(doc->x, doc->y);
    // The tutorial pointer is made by hand here, as no tutorial stage is set that would bring it
    // up.
    g.create_by_name("obj_clickhere", 10, 10, 0);
    f.click_entity(g.find<obj_file_exit_icon>());
    EXPECT_FALSE(g.exists<obj_rightclick_options_background>());
    EXPECT_TRUE(g.exists<obj_file_finder_background>()) << "the open menu takes the first click";
    // The button is looked up again and clicked a second time, as the first click was used up by
    // closing the menu.
    f.click_entity(g.find<obj_file_exit_icon>());
    for (std::string_view cls : {"obj_file_finder_background", "obj_harddisk_icon", "obj_computer_file_icon",
                                 "obj_file_shortcut", "obj_file_select_ext", "obj_file_exit_icon",
                                 "obj_rightclick_options_background", "obj_rightclick_options_icon",
                                 "obj_clickhere"}) {
        bool left = false;
        // Walks all instances by class name, so that one loop covers every kind of part, including
        // the pointer that was created by name.
        for (engine::Entity* e : g.instances())
            if (e->alive() && e->object_name() == cls) left = true;
        EXPECT_FALSE(left) << cls;
    }
    // Only the entities go. The folder's list is in the save and has to survive the window.
    EXPECT_EQ(f.list(kDiskFolderKey), (Docs{"first"})) << "closing keeps the folder";
}

}  // namespace
