// The tutorial: its stage machine over the other rooms, its notes, pointers and texts, and a new
// game led through the first job by clicks, in English and in Spanish.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "browser/browser.hpp"
#include "hacking/decrypt.hpp"
#include "hacking/shop.hpp"
#include "hacking/vpn_switch.hpp"
#include "shell/save.hpp"
#include "shell/settings.hpp"
#include "story/level_check.hpp"
#include "story/phone.hpp"
#include "story_scene.hpp"
#include "tutorial/click_here.hpp"
#include "tutorial/tutorial.hpp"
#include "tutorial/tutorial_note.hpp"
#include "tutorial/tutorial_texts.hpp"

using namespace story_test;
using quenvik::obj_clickhere;
using quenvik::obj_tut_note;
using quenvik::obj_tutnote_exit;
using quenvik::obj_tutorial;

namespace {

// Scene fixture for a tutorial at a chosen stage. `gl().intro` holds the stage as an optional
// number: the tests write a stage into it, step frames, and read back where the machine came to
// rest. Whole steps such as 3 act and move on, while values such as 3.1 wait for something to
// happen. The helpers count or fetch the notes and arrows now in the room, so a test can compare
// them with the stage.
struct Tut : StoryScene {
    explicit Tut(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}

    // Enters `room` with the tutorial standing at `stage` and its controller in place; the stage
    // is performed on the first frame in the room.
    void at(const char* room, double stage, const std::function<void(engine::Game&)>& more = {},
            const char* lang = "en") {
        // The order inside this setup matters. The default contacts, stage and language come
        // first, `more` runs after them and may replace them, and the tutorial is created last,
        // because its creation already acts on the game's values and saves. Anything a test wants
        // the tutorial to find at creation must be set in `more`.
        h.enter(room, [&](engine::Game& g) {
            auto& gl = quenvik::globals(g);
            gl.contacts = 1;
            gl.intro = stage;
            gl.lang = lang;
            if (more) more(g);
            g.create<obj_tutorial>(0, 0);
        });
        // One frame performs the stage, so callers see the state after it: entering at 3 is read
        // back as 3.1.
        step();
    }
    obj_tutorial* tut() { return g().find<obj_tutorial>(); }
    int notes() { return g().count<obj_tut_note>(); }
    int pointers() { return g().count<obj_clickhere>(); }
    obj_clickhere* pointer() { return g().find<obj_clickhere>(); }
    // Gives an empty string when no note is up, so a missing note shows as a text mismatch instead
    // of a null access. With several notes up it reads just the one that `find` returns, which is
    // why tests destroy the old note before they ask for the next.
    std::string note_text() {
        auto* n = g().find<obj_tut_note>();
        return n ? n->text : std::string();
    }
    bool wait_for(const std::function<bool()>& done, double limit_s) {
        const int frames = static_cast<int>(limit_s * g().game_speed());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
};

// Compares the whole drawn string. The decrypt note itself contains the letters A, S and D, so a
// substring search would succeed on the note alone and prove nothing about the key labels.
bool drew_exactly(Tut& t, std::string_view s) {
    for (const std::string& d : t.h.texts())
        if (d == s) return true;
    return false;
}

std::string_view en(quenvik::TutNote n) { return quenvik::tutorial_texts("en").note(n); }

// Stage 3 must move to 3.1 in the same frame that shows its note and arrow. If it stayed at 3,
// each later frame would perform it again, and the three extra seconds would pile up notes, arrows
// and beeps. The stage numbers are compared exactly, so the machine has to hold the same double as
// the literal 3.1, not a nearby sum.
TEST(TutorialFlow, AStageActsOnceAndWaitsForItsHook) {
    Tut t;
    t.at("Shop", 3);
    EXPECT_EQ(t.gl().intro, 3.1);
    EXPECT_EQ(t.notes(), 1);
    ASSERT_EQ(t.pointers(), 1);
    EXPECT_EQ(t.pointer()->target, t.g().find_named("obj_buyvirus_button")->id);
    t.h.seconds(3);
    EXPECT_EQ(t.gl().intro, 3.1);
    EXPECT_EQ(t.notes(), 1) << "nothing is shown twice";
    EXPECT_EQ(t.pointers(), 1);
    EXPECT_EQ(t.h.audio.count("beep_sound"), 1);
}

// The value 0.5 is neither empty nor complete. It shows that the stage does not take just any
// non-zero package value: 12 stays 12 for two seconds without an arrow, and the first frame after
// the value becomes 1 moves it to 12.1.
TEST(TutorialFlow, ConditionalStagesWaitForTheWinAndThePackage) {
    struct Case {
        double stage, next;
        // A pointer to member, so each case names the global it waits on, and the same loop body
        // first sets it to 0.5 and later to 1.
        double quenvik::Globals::*field;
        const char* room;
    };
    for (const Case& c : {Case{12, 12.1, &quenvik::Globals::package, "quenvik_room"}}) {
        Tut t;
        t.at(c.room, c.stage, [&](engine::Game& g) { quenvik::globals(g).*c.field = 0.5; });
        t.h.seconds(2);
        EXPECT_EQ(t.gl().intro, c.stage) << c.stage;
        EXPECT_EQ(t.pointers(), 0);
        t.gl().*c.field = 1;
        t.step();
        EXPECT_EQ(t.gl().intro, c.next) << c.stage;
        EXPECT_EQ(t.pointers(), 1);
    }
}

// Starting from 20, a player without the miner gets 350 more and ends with 370, while an owner
// stays at 20. Running value and save are both checked, since a gift present in only one of them
// would be lost or come back at the next load.
TEST(TutorialFlow, TheMinerStageGivesItsPriceOnlyToAPlayerWithoutIt) {
    for (double owned : {0.0, 1.0}) {
        Tut t;
        t.at("Shop", 3.4, [&](engine::Game& g) {
            // Running value and save start equal at 20, so a difference found afterwards can come
            // only from the stage.
            quenvik::globals(g).dizozevu = 20;
            quenvik::save(g, 20, "dizozevu");
            quenvik::save(g, owned, "miner");
        });
        const double expected = owned == 1 ? 20 : 370;
        EXPECT_EQ(t.gl().dizozevu, expected) << owned;
        EXPECT_EQ(quenvik::read(t.g(), "dizozevu", 0), expected) << owned;
        EXPECT_EQ(t.gl().intro, 3.5);
    }
}

// The two numbers differ on purpose: 5 in the running game and 2 in the save. Creation must write
// the save without copying that 2 back over what the player holds now.
TEST(TutorialFlow, CreationSavesTwoYellowVirusesButKeepsTheRunningCount) {
    Tut t;
    t.at("HackerRoom", 1, [](engine::Game& g) { quenvik::globals(g).shootVirus = 5; });
    EXPECT_EQ(quenvik::read(t.g(), "shootVirus", 0), 2);
    EXPECT_EQ(t.gl().shootVirus, 5);
}

// The cut has to happen while the stage is still 6.6. If 6.7 were set first, the switch's reaction
// to being turned off would find the stage it waits for and carry the tutorial on before the
// player had touched anything.
TEST(TutorialFlow, TheVpnStageCutsTheVpnWithoutMovingPastItsOwnWait) {
    struct Case {
        const char* name;
        double vpn, refresh;
        int frame;  // the switch's picture afterwards
    };
    // In every case the VPN ends off, the warning sounds and one note is up. Only the picture
    // differs: with `refresh` saved as 1 the switch keeps its on picture although `vpn_on` is 0,
    // so the picture must not be used to tell whether the VPN runs.
    for (const Case& c : {Case{"on", 1, 0, quenvik::obj_turn_on_location::kFrameOff},
                          Case{"already off", 0, 0, quenvik::obj_turn_on_location::kFrameOff},
                          Case{"locked", 1, 1, quenvik::obj_turn_on_location::kFrameOn}}) {
        Tut t;
        t.at("VPN_tool_room", 6.6, [&](engine::Game& g) {
            quenvik::save(g, c.vpn, "vpn");
            quenvik::save(g, c.refresh, "refresh");
        });
        auto* sw = t.g().find<quenvik::obj_turn_on_location>();
        ASSERT_NE(sw, nullptr);
        EXPECT_EQ(sw->image_index, c.frame) << c.name;
        EXPECT_EQ(t.gl().vpn_on, 0) << c.name;
        EXPECT_EQ(t.gl().intro, 6.7) << c.name << ": the switch's own hook must not see 6.7";
        EXPECT_TRUE(t.h.audio.played("warning_sound"));
        EXPECT_EQ(t.g().count_named("obj_scare_timer"), 0) << "no scare during the tutorial";
        EXPECT_EQ(t.notes(), 1);
    }
}

// The lock is the saved `access` value: 1 from the arrival at the computer, 0 again once stage 9
// is performed. Between the two, a request to leave the desktop is met by an error beep and the
// room stays.
TEST(TutorialFlow, TheComputerLockHoldsFromTheFileStageToTheHackBoard) {
    Tut t;
    t.at("HackerRoom", 4.7);
    t.right_click(420, 350);  // the monitor
    ASSERT_EQ(t.g().room_name(), "computer_screen");
    t.step();
    EXPECT_EQ(t.gl().intro, 5.1);
    EXPECT_EQ(quenvik::read(t.g(), "access", 0), 1);
    // A right click on the desktop asks to leave: the shown desktop refuses at once.
    t.right_click(600, 500);
    t.step();
    EXPECT_EQ(t.g().room_name(), "computer_screen");
    EXPECT_TRUE(t.h.audio.played("error_beep"));

    t.gl().intro = 9;
    t.step();
    // The fallback here is 1 and the expected value 0, the reverse of the read above. A key
    // missing from the save would therefore fail either check instead of passing by luck.
    EXPECT_EQ(quenvik::read(t.g(), "access", 1), 0);
    EXPECT_EQ(t.gl().intro, 9.1);
}

// Stage 3.55 is left by a click that also changes the room. Things shown in the shop at that
// moment would vanish with it, so the note and arrow have to wait for the first frame in the room
// reached; the test steps once there before it looks.
TEST(TutorialFlow, ANoteAndPointerOfARoomChangeAppearInTheRoomReached) {
    Tut t;
    t.at("Shop", 3.55);
    ASSERT_TRUE(t.g().exists<quenvik::obj_back_button_shop>());
    auto* back = t.g().find<quenvik::obj_back_button_shop>();
    t.click(back->x, back->y);
    ASSERT_EQ(t.g().room_name(), "HackerRoom");
    t.step();
    EXPECT_EQ(t.gl().intro, 3.7);
    ASSERT_EQ(t.pointers(), 1);
    auto* tab = t.g().find_named("obj_phonetab");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(t.pointer()->target, tab->id) << "the arrow stands at the phone tab";
    EXPECT_EQ(t.pointer()->image_angle, -90);
}

// A player may open a later tool before the tutorial asks for it. From 5.5, opening the VPN room
// goes straight to 6.5, and from 6.5 the browser goes to 7.5. Returning to the desktop in between
// must leave 6.5 alone, or the skipped steps would start again.
TEST(TutorialFlow, TheVpnAndBrowserShortcutsJumpAhead) {
    Tut t;
    t.at("computer_screen", 5.5);
    // A desktop shortcut opens on a right click once the pointer is over it.
    auto open = [&](double y, const char* room) {
        t.h.move(quenvik::kShortcutColumnX, y);
        t.step();
        t.right_click(quenvik::kShortcutColumnX, y);
        // A failed ASSERT returns from this lambda alone, and it can be used here because the
        // lambda returns void. The test body goes on after the call, so its own checks follow each
        // use.
        ASSERT_EQ(t.g().room_name(), room);
        t.step();
    };
    open(quenvik::kVpnShortcutY, "VPN_tool_room");
    EXPECT_EQ(t.gl().intro, 6.5) << "the document and directory steps are skipped";
    EXPECT_EQ(t.note_text(), en(quenvik::TutNote::VpnTime));
    auto* close = t.g().find<quenvik::obj_x_butrton>();
    ASSERT_NE(close, nullptr);
    t.click(close->x, close->y);
    ASSERT_EQ(t.g().room_name(), "computer_screen");
    t.step();
    EXPECT_EQ(t.gl().intro, 6.5);
    open(quenvik::kBrowserY, "Browsing_screen");
    EXPECT_EQ(t.gl().intro, 7.5) << "the VPN's own steps are skipped";
    EXPECT_EQ(t.note_text(), en(quenvik::TutNote::Links));
}

// The timer may go off at a moment when the stage has moved elsewhere. At 9.4 it leads to 9.6 with
// a note; at 9.3 it must change nothing and show nothing.
TEST(TutorialFlow, TheHackBoardTimerClearsThePathOnlyFromItsWait) {
    for (double stage : {9.4, 9.3}) {
        Tut t;
        t.at("cryptonic", stage);
        // Set to one frame by hand, so the two steps below are enough for it to fire and the test
        // need not sit through its normal length.
        t.tut()->set_timer(obj_tutorial::kTimerPathClear, 1);
        t.step(2);
        EXPECT_EQ(t.gl().intro, stage == 9.4 ? 9.6 : 9.3) << stage;
        EXPECT_EQ(t.notes(), stage == 9.4 ? 1 : 0);
    }
}

// The limits are tested from both sides: at 9.9 seconds all three arrows are still there, and at
// 9.9 + 5.2 = 15.1 seconds none is. The exact moment in between is left open, so an arrow may go
// at any time in that range. The note has no such limit and stays up.
TEST(TutorialFlow, TheDecryptStageShowsThreePointersForTenToFifteenSecondsAndTheKeys) {
    Tut t;
    t.at("decrypt_exe_room", 11);
    EXPECT_EQ(t.gl().intro, 11.5);
    EXPECT_EQ(t.pointers(), 3);
    EXPECT_TRUE(drew_exactly(t, "A") && drew_exactly(t, "S") && drew_exactly(t, "D"));
    t.h.seconds(9.9);
    EXPECT_EQ(t.pointers(), 3);
    t.h.seconds(5.2);
    EXPECT_EQ(t.pointers(), 0);
    EXPECT_EQ(t.notes(), 1) << "the note stays";

    testing_support::HarnessOptions touch;
    touch.os = engine::OsType::Android;
    Tut tt(touch);
    tt.at("decrypt_exe_room", 11);
    tt.step();
    EXPECT_FALSE(drew_exactly(tt, "S")) << "touch systems tap the circles";
}

// Three separate games cover the stage: with the icon, without it, and inside the package room. A
// missing icon must cost only the arrow, as the note still appears. Waiting on the desktop leaves
// 12.3 as it is, while entering the package room at 12.3 gives 12.5.
TEST(TutorialFlow, ThePackageStagesFollowTheIconAndItsRoom) {
    Tut t;
    t.at("computer_screen", 12.2, [](engine::Game& g) { quenvik::globals(g).package = 1; });
    auto* icon = t.g().find<quenvik::obj_package>();
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(t.pointers(), 1);
    EXPECT_EQ(t.pointer()->target, icon->id);
    EXPECT_EQ(t.gl().intro, 12.3);
    t.step(5);
    EXPECT_EQ(t.gl().intro, 12.3) << "only the package room moves it on";

    Tut none;
    none.at("computer_screen", 12.2, [](engine::Game& g) { quenvik::globals(g).package = 0; });
    EXPECT_EQ(none.pointers(), 0) << "no icon, no pointer";
    EXPECT_EQ(none.notes(), 1);

    Tut room;
    room.at("package_room", 12.3, [](engine::Game& g) { quenvik::globals(g).package = 1; });
    EXPECT_EQ(room.gl().intro, 12.5);
    EXPECT_EQ(room.notes(), 1);
}

// The end is marked by an empty `intro`, not by a final number, so code that compares it with a
// stage finds no match afterwards. The tutorial object is gone as well, yet its last note lives on
// without it, and the scare timer that was held back until now exists.
TEST(TutorialFlow, TheLastStageEndsTheTutorialAndPostsItsAchievement) {
    Tut t;
    t.at("HackerRoom", 13);
    EXPECT_FALSE(t.gl().intro.has_value());
    EXPECT_EQ(t.tut(), nullptr);
    EXPECT_EQ(t.g().count_named("obj_scare_timer"), 1);
    EXPECT_TRUE(t.h.platform.achievements().unlocked("FINISH_TUTORIAL"));
    EXPECT_EQ(t.note_text(), en(quenvik::TutNote::Complete));
    t.h.seconds(5);
    EXPECT_EQ(t.notes(), 1) << "the last note waits to be closed";
}

// Leaving the board early must not strand the player. Each wait reached there (9.1, 9.6 or 10)
// falls back to 8.1 and the website box when the hack was lost, while a win goes on to 10.1 and
// the IP button.
TEST(TutorialFlow, ALostHackLeadsBackToTheWebsiteBoxWithTheViruses) {
    // Back in the tool from the board at each of its waits, lost (win 0) or won (win 1).
    struct Case {
        double stage, win, viruses;
        double then;
    };
    for (const Case& c : {Case{9.1, 0, 0, 8.1}, Case{9.6, 0, 1, 8.1}, Case{10, 0, 0, 8.1}, Case{9.6, 1, 0, 10.1},
                          Case{10, 1, 0, 10.1}}) {
        SCOPED_TRACE(testing::Message() << c.stage << " win " << c.win);
        Tut t;
        t.at("quenvik_room", c.stage, [&](engine::Game& g) {
            quenvik::globals(g).win = c.win;
            quenvik::globals(g).shootVirus = c.viruses;
            quenvik::globals(g).hack = 1;
        });
        t.step();
        EXPECT_EQ(t.gl().intro, c.then);
        ASSERT_EQ(t.pointers(), 1);
        const char* control = c.win == 1 ? "obj_get_ip_button" : "obj_website_square";
        EXPECT_EQ(t.pointer()->target, t.g().find_named(control)->id);
        // The retry note and the refill belong to a lost hack only, so won cases stop here.
        if (c.win == 1) continue;
        EXPECT_EQ(t.note_text(), quenvik::fill_note(en(quenvik::TutNote::Retry), "right click", ""));
        // The refill is a floor of 2, not an addition: 0 becomes 2, and 1 also becomes 2 rather
        // than 3. The save must agree with the running count.
        EXPECT_EQ(t.gl().shootVirus, std::max(2.0, c.viruses));
        EXPECT_EQ(quenvik::read(t.g(), "shootVirus", 0), std::max(2.0, c.viruses));
    }
}

// The lock lives in the save, so it outlasts a game that stops halfway. The next start has no
// tutorial that could lift it at stage 9, and without a clean-up the player could enter the
// computer and never leave. Only a lock that carries the tutorial's mark may be cleared: the last
// scene saves `access` without that mark and expects it to remain 1.
TEST(TutorialFlow, AQuitDuringTheComputerLockLeavesTheNextGameUnlocked) {
    Tut t;
    t.at("HackerRoom", 4.7);
    t.right_click(420, 350);  // the monitor
    ASSERT_EQ(t.g().room_name(), "computer_screen");
    t.step();
    ASSERT_EQ(quenvik::read(t.g(), "access", 0), 1);
    // The next start: the same save, no tutorial (a contact is known).
    Tut next;
    // Copied before the second game enters a room, so that game starts from these files. The first
    // game gets no orderly shutdown, which leaves the save as a sudden quit would. Without the
    // overwrite option the copy would throw on a file that already exists.
    std::filesystem::copy(t.h.dir.path(), next.h.dir.path(), std::filesystem::copy_options::overwrite_existing |
                                                                   std::filesystem::copy_options::recursive);
    next.h.enter("HackerRoom", [](engine::Game& g) { quenvik::globals(g).contacts = 1; });
    next.step();
    EXPECT_EQ(quenvik::read(next.g(), "access", 0), 0);
    next.right_click(420, 350);
    ASSERT_EQ(next.g().room_name(), "computer_screen");
    next.step();
    next.right_click(600, 500);  // leaving the desktop
    next.step(2);
    EXPECT_EQ(next.g().room_name(), "HackerRoom") << "the computer lets the player back to the desk";

    // The agency's own lock (no tutorial mark) stays.
    Tut caught;
    caught.h.enter("HackerRoom", [](engine::Game& g) {
        quenvik::globals(g).contacts = 3;
        quenvik::save(g, 1, "access");
    });
    EXPECT_EQ(quenvik::read(caught.g(), "access", 0), 1);
}

// ---------------------------------------------------------------- languages

TEST(TutorialTexts, RightClickWordsAndDecryptWordingByLanguageAndSystem) {
    struct Case {
        const char* lang;
        bool touch;
        const char* device;  // as the note that begins with it shows it
        const char* keys;
    };
    // German stands for a language without texts of its own: it must receive the English wording,
    // not an empty note.
    const Case cases[] = {
        {"en", false, "Right click", "pressing \"A\" \"S\" \"D\""},
        {"en", true, "Double tap", "tapping on the circles"},
        {"es", false, "Haz click derecho", "presionar \"A\" \"S\" \"D\""},
        {"es", true, "Toque dos veces", "tocar  los circulos"},
        {"fr", false, "Clic-droit", "appuyez sur la touche \"A\" \"S\" \"D\""},
        {"fr", true, "Tapez deux fois", "tapotant sur les cercles"},
        {"ru", false, "Правый клик", "прессование \"A\" \"S\" \"D\""},
        {"ru", true, "Двойное нажатие", "нажимая на круги"},
        {"de", false, "Right click", "pressing \"A\" \"S\" \"D\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + (c.touch ? " touch" : " desktop"));
        testing_support::HarnessOptions o;
        if (c.touch) o.os = engine::OsType::Android;
        Tut t(o);
        t.at("computer_screen", 12.6, {}, c.lang);
        // `rfind` with position 0 looks only at the very start, so the result is 0 for a note that
        // begins with these words and npos otherwise. That is why the table gives them with a
        // capital letter.
        EXPECT_EQ(t.note_text().rfind(c.device, 0), 0u) << t.note_text();
        // The first note has to go, or `note_text` could return it again instead of the one that
        // stage 11 shows.
        t.g().destroy_all<obj_tut_note>();
        t.gl().intro = 11;
        t.step();
        EXPECT_NE(t.note_text().find(c.keys), std::string::npos) << t.note_text();
    }
}

// Three faults in a text table are caught here: an empty entry, a placeholder that filling leaves
// behind as a '%', and an entry still equal to the English one. The cast from index to `TutNote`
// needs the enumerators to run from 0 in the order of the notes, so insert a new one at the same
// place in both.
TEST(TutorialTexts, EveryNoteIsWrittenInEveryLanguageWithItsWordsFilledIn) {
    for (const char* lang : {"en", "es", "fr", "ru"}) {
        const auto& tx = quenvik::tutorial_texts(lang);
        for (std::size_t i = 0; i < tx.notes.size(); ++i) {
            const std::string filled = quenvik::fill_note(tx.notes[i], "dev", "keys");
            EXPECT_FALSE(tx.notes[i].empty()) << lang << " " << i;
            EXPECT_EQ(filled.find('%'), std::string::npos) << lang << " " << i;
            if (lang != std::string_view("en")) {
                EXPECT_NE(tx.notes[i], en(static_cast<quenvik::TutNote>(i))) << lang << " " << i;
            }
        }
    }
}

// Changing the language in mid-tutorial must not mix languages between notes: after the switch to
// English, stage 4.6 still speaks Spanish. Its note holds the click words twice, capitalised at
// the start of a sentence and in lower case inside one, and both forms are checked.
TEST(TutorialTexts, TheLanguageIsKeptUntilTheTutorialEnds) {
    Tut t;
    t.at("HackerRoom", 3.8, {}, "es");
    EXPECT_EQ(t.note_text(), quenvik::tutorial_texts("es").note(quenvik::TutNote::ContactList));
    t.gl().lang = "en";
    t.g().destroy_all<obj_tut_note>();
    t.gl().intro = 4.6;
    t.step();
    EXPECT_NE(t.note_text().find("Haz click derecho en el monitor"), std::string::npos) << t.note_text();
    EXPECT_NE(t.note_text().find("haz click derecho en el teléfono"), std::string::npos) << t.note_text();
}

// ---------------------------------------------------------------- notes

TEST(TutorialNote, PausesTheSoundsWhileUpAndTheExitRemovesEveryNote) {
    Tut t;
    t.at("HackerRoom", 2.6);
    ASSERT_EQ(t.notes(), 1);
    EXPECT_TRUE(t.h.audio.paused());
    const int ambience = t.h.audio.count("ambient_sound");
    EXPECT_GE(ambience, 1);
    t.h.seconds(2);
    EXPECT_EQ(t.h.audio.count("ambient_sound"), ambience) << "the desk's ambience waits paused, not started again";
    auto* n = t.g().find<obj_tut_note>();
    EXPECT_EQ(n->x, 512);
    EXPECT_EQ(n->y, 416);
    EXPECT_DOUBLE_EQ(n->image_xscale, 0.8);
    EXPECT_DOUBLE_EQ(n->scale, 0.8);
    EXPECT_EQ(n->depth, -900);
    // Two notes are now stacked. One click on an exit button has to take both away and resume the
    // sounds; if a note were left behind, the player would have to close each in turn.
    t.tut()->user(obj_tutorial::kUserShowNote);  // a second note over the first
    EXPECT_EQ(t.notes(), 2);
    t.h.seconds(1.2);
    EXPECT_DOUBLE_EQ(n->image_alpha, 1);
    auto* exit = t.g().find<obj_tutnote_exit>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->x, 512 + 342);
    EXPECT_EQ(exit->y, 416 - 212);
    EXPECT_DOUBLE_EQ(exit->image_xscale, 0.5);
    t.click(exit->x, exit->y);
    EXPECT_EQ(t.notes(), 0);
    EXPECT_FALSE(t.h.audio.paused());
    EXPECT_TRUE(t.h.audio.played("button_press_sound"));
    // The exit buttons notice that no note is left on the next frame, not at the click itself, so
    // this step must come before they are counted.
    t.step();
    EXPECT_EQ(t.g().count<obj_tutnote_exit>(), 0) << "exit buttons without a note go";
    EXPECT_EQ(t.gl().intro, 2.7) << "closing a note is not a hook";
}

// The exit button is not the only way a note ends. Changing the room removes it without a click,
// and the sounds must resume then too, or the next room would stay silent.
TEST(TutorialNote, LeavingTheRoomResumesTheSounds) {
    Tut t;
    t.at("HackerRoom", 2.6);
    ASSERT_TRUE(t.h.audio.paused());
    t.g().goto_room("computer_screen");
    t.step();
    EXPECT_FALSE(t.h.audio.paused());
    EXPECT_EQ(t.notes(), 0);
}

// ---------------------------------------------------------------- pointers

TEST(TutorialPointer, PulsesAtTheSameSpeedAtBothFrameRates) {
    for (int fps : {30, 60}) {
        testing_support::HarnessOptions o;
        o.game_speed = fps;
        Tut t(o);
        t.at("HackerRoom", 1, [&](engine::Game& g) { g.set_game_speed(fps); });
        auto* p = t.pointer();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->min_amount, 0.3);
        EXPECT_EQ(p->max_amount, 0.7);
        // Both start outside the pulse's range of 0.3 to 0.7, so the first frame replaces them.
        double lo = 9, hi = 0;
        // 0.5 -> 0.7 -> 0.3 takes 24 frames at 30 fps.
        for (int i = 0; i < fps * 24 / 30; ++i) {
            t.step();
            lo = std::min(lo, p->image_xscale);
            hi = std::max(hi, p->image_xscale);
            EXPECT_EQ(p->image_yscale, p->image_xscale);
        }
        EXPECT_NEAR(hi, 0.7, 0.026) << fps;
        EXPECT_NEAR(lo, 0.3, 0.026) << fps;
        EXPECT_NEAR(p->image_xscale, 0.3, 0.026) << fps;
    }
}

TEST(TutorialPointer, TheDragShowsItsNoteWhenItReachesTheDirectory) {
    struct Case {
        bool file;
        double x;
        int fps;
        int min_frames, max_frames;  // until the note
    };
    // 300 px to go at 6 px a frame at 30 fps, 3 at 60, slanting a little.
    for (const Case& c : {Case{false, 0, 30, 0, 1}, Case{true, 380, 30, 0, 1}, Case{true, 400, 30, 0, 1},
                          Case{true, 700, 30, 50, 53}, Case{true, 700, 60, 100, 104}}) {
        SCOPED_TRACE(testing::Message() << (c.file ? c.x : -1) << " at " << c.fps);
        testing_support::HarnessOptions o;
        o.game_speed = c.fps;
        Tut t(o);
        t.at("computer_screen", 5.94, [&](engine::Game& g) {
            g.set_game_speed(c.fps);
            quenvik::save_string(g, "", "downloaded file text");
        });
        // The file must exist before 5.95 is performed, because the arrow takes its starting point
        // from it. Without a file it starts at x 216 instead. That is why the scene opens at 5.94
        // and the stage is set by hand afterwards.
        if (c.file) t.g().create<quenvik::obj_file_in_desktop>(c.x, 300, 1);
        t.gl().intro = 5.95;
        t.step();
        EXPECT_EQ(t.gl().intro, 5.96);
        ASSERT_EQ(t.pointers(), 1);
        EXPECT_EQ(t.pointer()->xstart, c.file ? c.x : 216);
        EXPECT_EQ(t.pointer()->image_index, 2);
        // Counting stops at 200 frames, well above the longest expected 104, so an arrow that
        // never arrives fails the test instead of hanging it.
        int frames = 0;
        while (t.notes() == 0 && frames < 200) t.step(), ++frames;
        EXPECT_GE(frames, c.min_frames);
        EXPECT_LE(frames, c.max_frames);
        EXPECT_EQ(t.pointers(), 0) << "the drag pointer goes when it arrives";
        EXPECT_EQ(t.note_text(), en(quenvik::TutNote::DragFile));
        auto* n = t.g().find<obj_tut_note>();
        EXPECT_DOUBLE_EQ(n->image_xscale, 1);
        EXPECT_DOUBLE_EQ(n->scale, 0.8);
        // Fetched through the id the tutorial keeps, so the button checked is the one that belongs
        // to this note. The box is drawn at scale 1 instead of 0.8, which moves the corner out in
        // proportion: 342 / 0.8 = 427.5 to the right and 212 / 0.8 = 265 up.
        auto* exit = t.g().by_id_as<obj_tutnote_exit>(t.tut()->exit_button);
        ASSERT_NE(exit, nullptr);
        // On the larger box's top right corner, as on the usual note's.
        EXPECT_DOUBLE_EQ(exit->x - n->x, 342 / 0.8);
        EXPECT_DOUBLE_EQ(exit->y - n->y, -212 / 0.8);
    }
}

}  // namespace
