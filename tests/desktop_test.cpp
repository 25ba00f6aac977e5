// The desktop: set-up from the save, refreshes, leaving and the lock, shortcuts, taskbar and
// menu bar, the clock, the minimised-browser tab and the not-available page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/keyboards.hpp"
#include "desktop/miner_window.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "story/desk.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_computerscreen_computer;

namespace {

constexpr double kEmptyX = 520, kEmptyY = 560;  // no icon or window there

// One number to put in the save before the desktop opens. A row lists just the keys it needs, so a
// key left out is missing from the store rather than stored as 0.
struct Key {
    const char* name;
    double value;
};

// Entering is a separate step from construction, so a test can first change the platform, the
// clock or the input and then call enter().
struct Desktop : StoryScene {
    // Enters the desktop with save keys and globals set first.
    void enter(const std::vector<Key>& keys = {}, const std::function<void(engine::Game&)>& more = {}) {
        // The keys are written before the extra callback runs, so a value the callback saves under
        // the same name wins.
        h.enter("computer_screen", [&](engine::Game& g) {
            for (const Key& k : keys) quenvik::save(g, k.value, k.name);
            if (more) more(g);
        });
    }
    // Looks the entity up again on each call, so a test may use it after a refresh or a room
    // change without holding on to an old reference.
    obj_computerscreen_computer& desk() {
        auto* c = g().find<obj_computerscreen_computer>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Tells a key stored as 0 from a key that is gone, which a plain read with a default of 0
    // could not do.
    bool stored(const char* key) {
        quenvik::SaveBatch b(g());
        return b.exists(key);
    }
    // Where the only entity of a class stands, or (-1, -1) when there is none or more than one.
    std::pair<double, double> where(std::string_view cls) {
        // Two icons on the same spot also give (-1, -1), so a comparison with an expected place
        // fails on a duplicate as well as on a missing icon.
        if (g().count_named(cls) != 1) return {-1, -1};
        engine::Entity* e = g().find_named(cls);
        return {e->x, e->y};
    }
};

using At = std::pair<double, double>;
// Equals what where() returns for an absent class, so a table row can expect "not there" through
// the same comparison as a place.
constexpr At kNone{-1, -1};

// ---------------------------------------------------------------- set-up

TEST(Desktop, BareSaveShowsOnlyTheWallpaperAndTheStandingItems) {
    Desktop s;
    s.enter();
    EXPECT_EQ(s.desk().image_index, 0);
    EXPECT_EQ(s.desk().depth, 10);
    // With no access key in the save the desktop starts unlocked, which the leaving tests rely on.
    EXPECT_EQ(s.desk().access, 0);
    for (const char* cls : {"obj_quenvik_tool", "obj_browser", "obj_vpn_shortcut", "obj_menu_icon", "obj_wifi_icon",
                            "obj_about_icon", "obj_computer_time", "obj_exe_icon"})
        EXPECT_EQ(s.g().count_named(cls), 1) << cls;
    // With no keys set and the globals untouched, none of these may appear. The class name is
    // streamed into the failure because the loop shares a single check.
    for (const char* cls : {"obj_package", "obj_console_shortcut", "obj_vazedirminer_shortcut",
                            "obj_diskrestore_shortcut", "obj_bankcracker_shortcut", "obj_remoconnect_shortcut",
                            "obj_notes_icon", "obj_minimize_tab", "obj_file_in_desktop", "obj_AI_glitch",
                            "obj_system_stopped"})
        EXPECT_EQ(s.g().count_named(cls), 0) << cls;
    EXPECT_NE(s.g().find<quenvik::obj_mouse_cursor>(), nullptr);
}

// Places depend on what else is owned. Restore stands at (288, 125) unless the miner has it, and
// then goes 163 lower to (288, 288). The bank cracker alone stands at (288, 288), with restore at
// (93, 640), and with the console as well at (288, 451), again 163 further down. A change to one
// shortcut's place can therefore collide with another's.
TEST(Desktop, ShortcutsStandWhereThePurchasesPutThem) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        // The rows fill these by position, so the order here must match the order of the expected
        // places in the table.
        At miner, restore, bank, remo, console;
    };
    // The last row pins down that a purchase counts at exactly 1. Values such as 2, 0.5 and -1
    // bring no icon, so a test for "non-zero" or "positive" in the desktop code would fail here.
    const Case cases[] = {
        {"miner alone", {{"miner", 1}}, {288, 125}, kNone, kNone, kNone, kNone},
        {"restore alone", {{"restore", 1}}, kNone, {288, 125}, kNone, kNone, kNone},
        {"miner and restore", {{"miner", 1}, {"restore", 1}}, {288, 125}, {288, 288}, kNone, kNone, kNone},
        {"bank alone", {{"bank cracker", 1}}, kNone, kNone, {288, 288}, kNone, kNone},
        {"restore and bank", {{"restore", 1}, {"bank cracker", 1}}, kNone, {288, 125}, {93, 640}, kNone, kNone},
        {"console, restore and bank: the bank cracker moves off the console's place",
         {{"console", 1}, {"restore", 1}, {"bank cracker", 1}},
         kNone,
         {288, 125},
         {288, 451},
         kNone,
         {93, 640}},
        {"remote connect", {{"remo connect", 1}}, kNone, kNone, kNone, {288, 288}, kNone},
        {"values other than 1 buy nothing",
         {{"miner", 2}, {"restore", 0.5}, {"bank cracker", -1}, {"remo connect", 0}, {"console", 3}},
         kNone, kNone, kNone, kNone, kNone},
    };
    for (const Case& c : cases) {
        // Each row runs in a scene of its own, so the purchases of one row don't take part in the
        // layout of the next.
        Desktop s;
        s.enter(c.keys);
        EXPECT_EQ(s.where("obj_vazedirminer_shortcut"), c.miner) << c.what;
        EXPECT_EQ(s.where("obj_diskrestore_shortcut"), c.restore) << c.what;
        EXPECT_EQ(s.where("obj_bankcracker_shortcut"), c.bank) << c.what;
        EXPECT_EQ(s.where("obj_remoconnect_shortcut"), c.remo) << c.what;
        EXPECT_EQ(s.where("obj_console_shortcut"), c.console) << c.what;
    }
}

// The package icon shows for the values 3 and 4.5 and not for 0. The tab shows for browse values
// 23 and 39 and not for 22. The two are independent: the rows cover neither, package alone, both,
// and tab alone.
TEST(Desktop, PackageIconAndMinimisedTabFollowTheGlobals) {
    struct Case {
        double package;
        int browse;
        At package_at, tab_at;
    };
    for (const Case& c : {Case{0, 22, kNone, kNone}, Case{3, 22, {850, 320}, kNone}, Case{4.5, 23, {850, 320}, {348, 741}},
                          Case{0, 39, kNone, {348, 741}}}) {
        Desktop s;
        // The globals are set inside the entry callback because the icons are expected as soon as
        // the room has opened.
        s.enter({}, [&](engine::Game& g) {
            quenvik::globals(g).package = c.package;
            quenvik::globals(g).browse = c.browse;
        });
        EXPECT_EQ(s.where("obj_package"), c.package_at) << c.package;
        EXPECT_EQ(s.where("obj_minimize_tab"), c.tab_at) << c.browse;
        // Rows without a tab skip this block. Whether the tab should exist has already been
        // settled by the place check above.
        if (auto* tab = s.g().find<quenvik::obj_minimize_tab>()) {
            EXPECT_EQ(tab->browse, c.browse);
        }
    }
}

// Entering the desktop also tidies the save: a key holding 0 is removed as it is read. The console
// key is the exception and must survive with its value.
TEST(Desktop, KeysThatReadAsNothingLeaveTheStoreButTheConsoleKeyStays) {
    Desktop s;
    s.enter({{"miner", 0}, {"restore", 0}, {"bank cracker", 0}, {"remo connect", 0}, {"notes", 0}, {"glitch", 0},
             {"access", 0}, {"console", 0}});
    for (const char* key : {"miner", "restore", "bank cracker", "remo connect", "notes", "glitch", "access"})
        EXPECT_FALSE(s.stored(key)) << key;
    EXPECT_TRUE(s.stored("console"));
    // The default of -1 matters here: a missing key would read as -1, so a result of 0 shows that
    // the stored zero is still there.
    EXPECT_EQ(quenvik::read(s.g(), "console", -1), 0);
}

// Saved frames up to 6 are used as they are, while 7 and -2 fall back to frame 0 instead of being
// clamped to the nearest end or wrapped round.
TEST(Desktop, WallpaperIsTheSavedFrameAndNeverAnimates) {
    struct Case {
        double saved;
        double frame;
    };
    for (const Case c : {Case{0, 0}, Case{4, 4}, Case{6, 6}, Case{7, 0}, Case{-2, 0}}) {
        Desktop s;
        s.enter({{"desktop background", c.saved}});
        // Ten frames give a running animation time to move the index away from the saved frame.
        s.step(10);
        EXPECT_EQ(s.desk().image_index, c.frame) << c.saved;
    }
}

// The save holds all five purchases and a package from the start, so each icon already stands when
// the refreshes run. A setup that created without looking first would leave duplicates.
TEST(Desktop, RefreshShowsTheNewWallpaperAndAddsNothingTwice) {
    Desktop s;
    s.enter({{"bank cracker", 1}, {"remo connect", 1}, {"console", 1}, {"miner", 1}, {"restore", 1}},
            [](engine::Game& g) { quenvik::globals(g).package = 2; });
    auto& g = s.g();
    // Taken after entry as the baseline. Three refreshes follow, two through the user event and
    // one through setup() directly, and the total must not move. The total catches an extra
    // instance of any class, and the loop at the end then names the class.
    const size_t before = g.instance_count();
    for (double wallpaper : {1.0, 2.0}) {
        quenvik::save(g, wallpaper, "desktop background");
        s.desk().user(obj_computerscreen_computer::kUserSetup);
        EXPECT_EQ(s.desk().image_index, wallpaper);
    }
    s.desk().setup();
    s.step();
    EXPECT_EQ(g.instance_count(), before);
    for (const char* cls : {"obj_package", "obj_bankcracker_shortcut", "obj_remoconnect_shortcut",
                            "obj_console_shortcut", "obj_vazedirminer_shortcut", "obj_diskrestore_shortcut"})
        EXPECT_EQ(g.count_named(cls), 1) << cls;
}

// The icon has no fixed place, so the test accepts x from 650 to 950 and y from 128 to 640 rather
// than one exact point.
TEST(Desktop, LatestDownloadLiesOnTheDesktopOnceThroughRefreshes) {
    const std::string doc = "Job notes\nline two";
    Desktop s;
    s.enter({}, [&](engine::Game& g) { quenvik::save_string(g, doc, "downloaded file text"); });
    auto icons = s.g().all<quenvik::obj_file_in_desktop>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->text, doc);
    EXPECT_GE(icons[0]->x, 650);
    EXPECT_LE(icons[0]->x, 950);
    EXPECT_GE(icons[0]->y, 128);
    EXPECT_LE(icons[0]->y, 640);
    EXPECT_EQ(icons[0]->depth, 1);

    // The shown text is made to differ from the stored one. If a refresh replaced the icon or
    // loaded its text again, "Job notes" would come back and the last check would fail.
    icons[0]->text = "edited";
    s.desk().user(obj_computerscreen_computer::kUserSetup);
    s.step();
    // Fetched again because the earlier list was made before the refresh and would not show a
    // newly added icon.
    icons = s.g().all<quenvik::obj_file_in_desktop>();
    ASSERT_EQ(icons.size(), 1u) << "a refresh adds no second icon";
    EXPECT_EQ(icons[0]->text, "edited") << "and leaves the shown one as it is";
}

TEST(Desktop, NoDownloadNoDocumentIcon) {
    Desktop s;
    s.enter({}, [](engine::Game& g) { quenvik::save_string(g, "", "downloaded file text"); });
    EXPECT_EQ(s.g().count<quenvik::obj_file_in_desktop>(), 0);
}

// Leaves and returns with a purchase made in between. The miner's shortcut must then appear, which
// shows that the save is read on each entry, and the counts of 1 show that nothing from the first
// visit is left beside the new set.
TEST(Desktop, EveryEntryBuildsTheDesktopAfreshFromTheStore) {
    Desktop s;
    s.enter({{"console", 1}});
    EXPECT_EQ(s.g().count_named("obj_console_shortcut"), 1);
    s.g().goto_room("HackerRoom");
    s.step();
    // Saved while another room is open, so no desktop exists that could pick the purchase up
    // before the next entry.
    quenvik::save(s.g(), 1, "miner");
    s.g().goto_room("computer_screen");
    s.step();
    EXPECT_EQ(s.g().count_named("obj_console_shortcut"), 1);
    EXPECT_EQ(s.g().count_named("obj_vazedirminer_shortcut"), 1);
    EXPECT_EQ(s.g().count<obj_computerscreen_computer>(), 1);
}

// ---------------------------------------------------------------- leaving and the lock

TEST(Desktop, RightClickOnTheEmptyDesktopLeavesUnlessLocked) {
    struct Case {
        double access;
        std::optional<double> intro, intro_after;
        bool leaves;
    };
    // The lock alone decides whether the player leaves. The story value is separate: a click at
    // 12.7 moves it to 12.8 even when the lock holds the player back, whereas 12.6 and an unset
    // value stay as they were.
    const Case cases[] = {
        {0, std::nullopt, std::nullopt, true},
        {1, std::nullopt, std::nullopt, false},
        {0, 12.7, 12.8, true},
        {1, 12.7, 12.8, false},
        {0, 12.6, 12.6, true},
    };
    for (const Case& c : cases) {
        Desktop s;
        s.enter({{"access", c.access}}, [&](engine::Game& g) { quenvik::globals(g).intro = c.intro; });
        s.right_click(kEmptyX, kEmptyY);
        s.step();
        EXPECT_EQ(s.g().room_name() == "HackerRoom", c.leaves) << "access " << c.access;
        // The beep belongs to the refusal, so it must be heard exactly in the rows that stay.
        EXPECT_EQ(s.h.audio.played("error_beep"), !c.leaves);
        EXPECT_EQ(s.gl().intro, c.intro_after);
    }
}

// An open editor blocks leaving in a different way from the lock: the click is ignored in silence,
// while a locked desktop answers with the error beep.
TEST(Desktop, RightClickOnTheDesktopStaysWhileADocumentIsEdited) {
    Desktop s;
    s.enter();
    ASSERT_TRUE(quenvik::open_editor(s.g(), 2));
    s.right_click(kEmptyX, kEmptyY);
    s.step();
    EXPECT_EQ(s.g().room_name(), "computer_screen");
    EXPECT_FALSE(s.h.audio.played("error_beep")) << "nothing happens, not even a beep";

    // Done editing: the editor and the keyboard it opened are gone.
    s.g().destroy_all<quenvik::obj_file>();
    quenvik::close_onscreen_keyboard(s.g());
    s.step();
    s.right_click(kEmptyX, kEmptyY);
    s.step();
    EXPECT_EQ(s.g().room_name(), "HackerRoom");
}

TEST(Desktop, TouchDoubleTapOnTheDesktopLeaves) {
    Desktop s;
    // Platform and touch mode are set before entering so that the desktop starts up as on a touch
    // device, where a double tap does the work of the right click.
    s.h.platform.os = engine::OsType::Android;
    s.g().input().set_touch(true);
    s.enter();
    s.h.double_tap(kEmptyX, kEmptyY);
    s.step();
    EXPECT_EQ(s.g().room_name(), "HackerRoom");
}

// The desktop keeps its own copy of the lock in access, and a right click goes by that copy. Code
// that saves the key while the desktop is open must also raise kUserReadLock, or the change has no
// effect until the next entry.
TEST(Desktop, LockSetWhileShownCountsFromTheNextReRead) {
    Desktop s;
    s.enter();
    quenvik::save(s.g(), 1, "access");
    EXPECT_EQ(s.desk().access, 0) << "read on creation only";
    s.desk().user(obj_computerscreen_computer::kUserReadLock);
    EXPECT_EQ(s.desk().access, 1);
    s.right_click(kEmptyX, kEmptyY);
    s.step();
    EXPECT_EQ(s.g().room_name(), "computer_screen");

    // Unlocked again: the re-read also drops the key.
    quenvik::save(s.g(), 0, "access");
    s.desk().user(obj_computerscreen_computer::kUserReadLock);
    EXPECT_FALSE(s.stored("access"));
    s.right_click(kEmptyX, kEmptyY);
    s.step();
    EXPECT_EQ(s.g().room_name(), "HackerRoom");
}

// With glitch at 1 the lock comes from the window, as this save has no access key set by the test.
// With glitch at 0 the key is dropped, no window appears and the desktop can be left as usual.
TEST(Desktop, GlitchBringsTheSystemStoppedWindowAndItsLock) {
    for (double glitch : {0.0, 1.0}) {
        const bool on = glitch == 1;
        Desktop s;
        s.enter({{"glitch", glitch}});
        EXPECT_EQ(s.stored("glitch"), on);
        EXPECT_EQ(s.g().count_named("obj_system_stopped"), on ? 1 : 0);
        EXPECT_EQ(s.desk().access, on ? 1 : 0) << "the window locks the desktop at once";
        // A lock re-read followed by a refresh must neither free the desktop nor add a window, so
        // the right click below is still refused while the glitch is on.
        s.desk().user(obj_computerscreen_computer::kUserReadLock);
        s.desk().user(obj_computerscreen_computer::kUserSetup);
        EXPECT_EQ(s.stored("glitch"), on);
        EXPECT_EQ(s.g().count_named("obj_system_stopped"), on ? 1 : 0) << "never a second one";
        s.right_click(kEmptyX, kEmptyY);
        s.step();
        EXPECT_EQ(s.g().room_name() == "HackerRoom", !on);
    }
}

// ---------------------------------------------------------------- shortcuts

TEST(Desktop, ShortcutsOpenTheirRoomsOnARightClick) {
    struct Case {
        const char* cls;
        std::vector<Key> keys;
        const char* room;
        std::optional<double> intro, intro_after;
        bool saves;
    };
    const Case cases[] = {
        {"obj_quenvik_tool", {}, "quenvik_room", std::nullopt, std::nullopt, false},
        {"obj_browser", {}, "Browsing_screen", 6.5, 7.0, false},
        {"obj_browser", {}, "Browsing_screen", 5.5, 5.5, false},
        {"obj_vpn_shortcut", {}, "VPN_tool_room", 5.5, 6.0, false},
        {"obj_vpn_shortcut", {}, "VPN_tool_room", 6.5, 6.5, false},
        {"obj_package", {}, "package_room", std::nullopt, std::nullopt, true},
        {"obj_console_shortcut", {{"console", 1}}, "console", std::nullopt, std::nullopt, true},
        {"obj_diskrestore_shortcut", {{"restore", 1}}, "disk_restore", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        Desktop s;
        // The counters get non-zero values so that a write to the save can be told from the -1 of
        // a missing key. The package icon also needs its global set, since its row has no save
        // key.
        s.enter(c.keys, [&](engine::Game& g) {
            auto& gl = quenvik::globals(g);
            gl.intro = c.intro;
            gl.contacts = 4;
            gl.links = 4;
            gl.package = 3;
        });
        const auto [x, y] = s.where(c.cls);
        // A missing icon gives x = -1, and the test stops here rather than clicking at a point
        // outside the room.
        ASSERT_GE(x, 0) << c.cls;
        s.right_click(x, y);
        s.step();
        EXPECT_EQ(s.g().room_name(), c.room) << c.cls;
        EXPECT_EQ(s.gl().intro, c.intro_after) << c.cls;
        EXPECT_EQ(s.h.audio.count("mouse_click"), 1) << c.cls;
        // Package was set to 3 and the other two to 4, so the first letter of the key picks the
        // expected number. Rows that don't save expect -1, meaning the key was never written.
        for (const char* key : {"contacts", "links", "package"})
            EXPECT_EQ(quenvik::read(s.g(), key, -1), c.saves ? (key[0] == 'p' ? 3 : 4) : -1) << c.cls << " " << key;
    }
}

// Clicks the browser's own place, where a right click would open the browsing room.
TEST(Desktop, LeftClickOnAShortcutDoesNothing) {
    Desktop s;
    s.enter();
    s.click(quenvik::kShortcutColumnX, quenvik::kBrowserY);
    s.step();
    EXPECT_EQ(s.g().room_name(), "computer_screen");
}

TEST(Desktop, MinerShortcutOpensOneWindowAndStays) {
    Desktop s;
    s.enter({{"miner", 1}});
    // Both clicks come before the step, so the second one arrives when the window has just been
    // asked for. It must not bring another.
    for (int i = 0; i < 2; ++i) s.right_click(288, 125);
    s.step();
    EXPECT_EQ(s.g().room_name(), "computer_screen") << "a shortcut over the desktop wins the click";
    auto windows = s.g().all<quenvik::obj_vazedirminer_background>();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->x, 512);
    EXPECT_EQ(windows[0]->y, 384);
    // Lower depths lie in front. The desktop itself is at 10 and a document icon at 1.
    EXPECT_EQ(windows[0]->depth, -800) << "in front of documents and pop-ups";
}

TEST(Desktop, HoverOverAShortcutShowsTheHand) {
    Desktop s;
    s.enter();
    auto* cursor = s.g().find<quenvik::obj_mouse_cursor>();
    ASSERT_NE(cursor, nullptr);
    s.h.move(quenvik::kShortcutColumnX, quenvik::kQuenvikToolY);
    // The cursor picks its picture during a step, so each move is followed by one before the
    // check.
    s.step();
    EXPECT_EQ(cursor->image_index, 1);
    s.h.move(kEmptyX, kEmptyY);
    s.step();
    EXPECT_EQ(cursor->image_index, 0);
}

// ---------------------------------------------------------------- taskbar, menu bar, clock

TEST(Desktop, StartButtonTogglesItsOpenFlag) {
    Desktop s;
    s.enter();
    auto* button = s.g().find<quenvik::obj_menu_icon>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->is_open, 0);
    s.click(button->x, button->y);
    EXPECT_EQ(button->is_open, 1);
    EXPECT_EQ(s.h.audio.count("mouse_click"), 1);
    // The menu itself is checked only where its class is registered. The flag and the click sound
    // are checked in either case.
    if (engine::EntityRegistry::known("obj_menu_background")) {
        EXPECT_EQ(s.g().count_named("obj_menu_background"), 1);
    }
}

// The item listens for presses anywhere, not just on itself. The second click guards the order of
// the two reactions: a reset to white on any press must not win over the press on the item.
TEST(Desktop, MenuBarItemTurnsGreyWhenClickedAndWhiteAtAPressElsewhere) {
    Desktop s;
    s.enter();
    auto* about = s.g().find<quenvik::obj_about_icon>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->image_blend, engine::colors::white);
    s.click(about->x, about->y);
    EXPECT_EQ(about->image_blend, engine::Color::hex(0x808080));
    s.click(about->x, about->y);
    EXPECT_EQ(about->image_blend, engine::Color::hex(0x808080)) << "a press on the item itself keeps it grey";
    s.click(kEmptyX, kEmptyY);
    EXPECT_EQ(about->image_blend, engine::colors::white);
}

// The edges are the hours 0 and 12, which both read as 12, with A.M. for midnight and P.M. for
// noon. From 13 on, 12 is subtracted, so 23:59 gives 11:59 P.M.
TEST(Desktop, ClockReadsTwelveHours) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Minutes always take two digits.
    for (const Case c : {Case{9, 5, "9:05 A.M."}, Case{12, 30, "12:30 P.M."}, Case{23, 59, "11:59 P.M."},
                         Case{0, 10, "12:10 A.M."}, Case{12, 0, "12:00 P.M."}, Case{11, 59, "11:59 A.M."},
                         Case{13, 1, "1:01 P.M."}, Case{23, 5, "11:05 P.M."}}) {
        engine::LocalTime t{2026, 12, 31, c.hour, c.minute, 0, 4};
        EXPECT_EQ(quenvik::clock_text(t), c.text);
    }
}

TEST(Desktop, ClockDrawsTheLocalTimeInSilver) {
    Desktop s;
    // Set before entry so the first drawn text is already known: 21:07 becomes 9:07 P.M.
    s.h.clock.local = {2026, 12, 31, 21, 7, 0, 4};
    s.enter();
    s.step();
    const engine::DrawCall* t = s.h.renderer.find_text("9:07 P.M.");
    ASSERT_NE(t, nullptr);
    auto* clock = s.g().find<quenvik::obj_computer_time>();
    EXPECT_EQ(t->x, clock->x);
    EXPECT_EQ(t->y, clock->y + 7);
    EXPECT_EQ(t->name, "fn_computer_screen");
    EXPECT_EQ(t->color, engine::Color::hex(0xC0C0C0));
    EXPECT_EQ(t->halign, engine::HAlign::Left);
    EXPECT_EQ(t->valign, engine::VAlign::Middle);

    // Only the clock changes here, with no new entry or refresh, so the next frame must read the
    // time again instead of repeating a text made at creation.
    s.h.clock.local.minute = 8;
    s.step();
    EXPECT_TRUE(s.h.drew_text("9:08 P.M."));
}

// ---------------------------------------------------------------- minimised browser, not-available page

TEST(Desktop, MinimisedTabReopensTheKeptPage) {
    Desktop s;
    // The tab is created on entry from this room number, and a left click on it is enough to go
    // back.
    s.enter({}, [](engine::Game& g) { quenvik::globals(g).browse = quenvik::room_number("Razudide"); });
    auto* tab = s.g().find<quenvik::obj_minimize_tab>();
    ASSERT_NE(tab, nullptr);
    s.gl().browse = 22;  // what the tab keeps is what counted when it was made
    s.click(tab->x, tab->y);
    s.step();
    EXPECT_EQ(s.g().room_name(), "Razudide");
    EXPECT_EQ(s.h.audio.count("mouse_click"), 1);
}

// ---------------------------------------------------------------- from the desk

TEST(Desktop, FromTheDeskTheMonitorOpensTheDesktopWithThePurchases) {
    StoryScene s;
    s.desk({.contacts = 3}, [](engine::Game& g) {
        quenvik::save(g, 1, "console");
        quenvik::save(g, 1, "miner");
        quenvik::globals(g).package = 3;
    });
    s.right_click(quenvik::kMonitorX, quenvik::kMonitorY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    auto& g = s.g();
    EXPECT_EQ(g.count_named("obj_console_shortcut"), 1);
    EXPECT_EQ(g.count_named("obj_vazedirminer_shortcut"), 1);
    EXPECT_EQ(g.count_named("obj_package"), 1);
    EXPECT_EQ(g.count_named("obj_diskrestore_shortcut"), 0);
    EXPECT_EQ(g.count_named("obj_bankcracker_shortcut"), 0);

    // Back to the desk and in again: the same desktop.
    s.right_click(kEmptyX, kEmptyY);
    s.step();
    ASSERT_EQ(g.room_name(), "HackerRoom");
    s.step(3);
    s.right_click(quenvik::kMonitorX, quenvik::kMonitorY);
    s.step();
    ASSERT_EQ(g.room_name(), "computer_screen");
    EXPECT_EQ(g.count_named("obj_console_shortcut"), 1);

    s.right_click(quenvik::kConsoleX, quenvik::kConsoleY);
    s.step();
    EXPECT_EQ(g.room_name(), "console");
    // The package was set only as a global, so finding 3 in the save shows that opening the
    // console stored it.
    EXPECT_EQ(quenvik::read(g, "package", -1), 3);
}

}  // namespace
