// Remote connect: its two tabs, the connect tab's login to the agency's server, the server
// change with the picked snippet, the AI's counter-attack and the countdown glitch.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "desktop/keyboards.hpp"
#include "desktop/remote_connect.hpp"
#include "desktop/warning_box.hpp"
#include "story/ai_scares.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

using W = obj_remoconnect_background;
using Docs = std::vector<std::string>;

constexpr double kShortcutX = 288, kShortcutY = 288;
constexpr double kTitleX = 420, kTitleY = 125;  // on the window's title bar
// Copies as std::string, because the boxes, the document lists and the test cases take that type.
const std::string kUser(story::kComputerUserName);
const std::string kPass(story::kComputerPassword);
const std::string kAddress(story::kServerAddress);
const std::string kServerCertificate(story::kServerCertificate);

// The certificate with its last key character changed: the box shows the same label.
std::string forged_certificate() {
    std::string c = kServerCertificate;
    // rfind gives the newline before the closing marker, so one less is the last character of the
    // key. The marker has to be present, or the index would lie outside the string.
    const size_t at = c.rfind("\n-----END") - 1;
    // Picks a letter that is sure to differ: a final A becomes B, and anything else becomes A. The
    // length stays the same.
    c[at] = c[at] == 'A' ? 'B' : 'A';
    return c;
}

// The save a scene starts from. The defaults stand for job seven, and tests name just the fields
// they change. Designated initialisers must follow the order of declaration, so keep that order
// when adding a field.
struct RemoteState {
    double contacts = 7;
    double links = 7;
    double activate = 1;
    Docs disk;  // the HardDisk folder's documents
};

// Starts each test on the computer screen with the remote connect window already open. The
// callback fills the story state and the disk while the room is being entered, and the right click
// on the shortcut then opens the window. The helpers below act through the mouse and keyboard
// where they can, so the tests cover the same path as a player's input.
struct RemoteScene : StoryScene {
    explicit RemoteScene(const RemoteState& s = {}, testing_support::HarnessOptions opts = {}) : StoryScene(opts) {
        h.enter("computer_screen", [&](engine::Game& g) {
            auto& gl = globals(g);
            gl.contacts = s.contacts;
            gl.links = s.links;
            gl.activate = s.activate;
            gl.intro.reset();
            SaveBatch b(g);
            b.write("remo connect", 1);
            b.write("console", 1);
            b.close();
            write_document_list(g, kDiskFolderKey, s.disk);
        });
        right_click(kShortcutX, kShortcutY);
        step();
    }
    // Null once the window is closed. The helpers that reach its parts use it unchecked, so call
    // them while it is open.
    W* w() { return g().find<W>(); }
    // Valid on the connect tab alone: switching tabs removes the four boxes and makes new ones on
    // return, so don't keep the reference across a switch. In order, the boxes are user name,
    // password, certificate and address.
    obj_remoconnect_textbox& box(int i) {
        return *g().by_id_as<obj_remoconnect_textbox>(w()->boxes[static_cast<size_t>(i)]);
    }
    // Valid on the server change tab alone, where the two buttons exist. The index is kSelectFile
    // or kChangeServer.
    obj_remoconnect_change& change(int i) {
        return *g().by_id_as<obj_remoconnect_change>(w()->changes[static_cast<size_t>(i)]);
    }
    // An ASSERT returns from this function and not from the test that called it, so after a null
    // entity the failure is recorded and the test carries on.
    void click_on(const engine::Entity* e) {
        ASSERT_NE(e, nullptr);
        click(e->x, e->y);
    }
    void tab(int i) { click_on(g().by_id(w()->tabs[static_cast<size_t>(i)])); }
    // Clicks into a box (a little right of its left edge), types, and hides the drawn keyboard,
    // whose backdrop covers the lower half of the window.
    void fill(int i, const std::string& text) {
        // Choosing a box empties the typing buffer, so filling a box a second time replaces its
        // text and does not add to it. Text beyond twenty characters is cut.
        click(box(i).x + 20, box(i).y);
        if (!text.empty()) h.type(text);
        close_onscreen_keyboard(g());
        step();
        // This click brings the drawn keyboard up again, which is why it is closed a second time
        // below.
        click(box(i).x + 20, box(i).y);  // done typing: the box keeps its text
        close_onscreen_keyboard(g());
        step();
    }
    // The file picker, as the player uses it: open, HardDisk, right-click the document, Select,
    // then the select bar.
    void pick(const engine::Entity* opener, size_t doc) {
        // doc counts the shortcuts in the order the documents were put on the disk. With a disk of
        // {forged, real}, 0 picks the forged certificate and 1 the real one.
        click_on(opener);
        step();
        click_on(g().find<obj_harddisk_icon>());
        auto docs = g().all<obj_file_shortcut>();
        // Leaves the helper before the index is used, so a missing document is a plain failure and
        // not a read past the end.
        ASSERT_LT(doc, docs.size());
        right_click(docs[doc]->x, docs[doc]->y);
        for (auto* c : g().all<obj_rightclick_options_icon>())
            if (c->text == "Select") {
                click(c->x, c->y);
                // The list was taken before the click, so the loop stops here and does not go on
                // to entities the click may have removed.
                break;
            }
        click_on(g().find<obj_file_select_ext>());
    }
    void pick_certificate(size_t doc) { pick(g().by_id(w()->upload), doc); }
    void pick_snippet(size_t doc) { pick(&change(obj_remoconnect_change::kSelectFile), doc); }
    void press_connect() { click_on(g().by_id(w()->connect)); }
    void press_change_server() { click_on(&change(obj_remoconnect_change::kChangeServer)); }
    std::string warning() {
        auto* box = g().find<obj_warning>();
        return box ? box->text : "(none)";
    }
    // Removes the box directly and does nothing if there is none. Tests call it between two
    // presses so that the next warning() reads the new answer and not the old one.
    void close_warning() {
        if (auto* box = g().find<obj_warning>()) box->destroy();
        step();
    }
    bool unlocked(const char* achievement) { return h.platform.achievements().unlocked(achievement); }
};

// ---------------------------------------------------------------- the window

TEST(RemoteConnectWindow, OpensOnceOnTheConnectTabWithItsPartsAtTheirOffsets) {
    RemoteScene s;
    W* w = s.w();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, 512);
    EXPECT_EQ(w->y, 384);
    EXPECT_EQ(w->tab(), W::kConnectTab);
    // The window is already open, so a second right click on the shortcut must not add another.
    s.right_click(kShortcutX, kShortcutY);
    EXPECT_EQ(s.g().count<W>(), 1);

    // Offsets are from the window's own position. The exit button, for example, stands at 512 +
    // 368 = 880 and 384 - 255 = 129.
    struct Part {
        int id;
        double dx, dy;
    };
    const Part parts[] = {
        {w->exit, 368, -255},      {w->tabs[0], -293, -175}, {w->tabs[1], -293, -65},  {w->boxes[0], -172, -53},
        {w->boxes[1], -172, 79},   {w->boxes[2], 128, -53},  {w->boxes[3], 128, 79},   {w->connect, 95, 194},
        {w->upload, 232, -12},
    };
    for (const Part& p : parts) {
        const engine::Entity* e = s.g().by_id(p.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->x, w->x + p.dx) << e->object_name();
        EXPECT_EQ(e->y, w->y + p.dy) << e->object_name();
        EXPECT_EQ(e->depth, w->depth - 1) << e->object_name();
    }
    EXPECT_EQ(s.g().count<obj_remoconnect_change>(), 0);
}

TEST(RemoteConnectWindow, TabsSwapTheirPartsAndTheShownTabDoesNothing) {
    RemoteScene s;
    // Gives the first box something to lose, so the check for empty boxes at the end means
    // something.
    s.fill(0, "typed");
    s.tab(1);
    EXPECT_EQ(s.w()->tab(), W::kServerChangeTab);
    EXPECT_EQ(s.g().count<obj_remoconnect_textbox>(), 0);
    EXPECT_EQ(s.g().count<obj_remoconnect_connect>(), 0);
    EXPECT_EQ(s.g().count<obj_remoconnect_upload>(), 0);
    ASSERT_EQ(s.g().count<obj_remoconnect_change>(), 2);
    EXPECT_EQ(s.change(0).image_index, obj_remoconnect_change::kSelectFile);
    EXPECT_EQ(s.change(0).y, s.w()->y + 57);
    EXPECT_EQ(s.change(1).image_index, obj_remoconnect_change::kChangeServer);
    EXPECT_EQ(s.change(1).y, s.w()->y + 224);
    // Pressing the tab that is already shown must not build its parts again, which would leave
    // four buttons.
    s.tab(1);
    EXPECT_EQ(s.g().count<obj_remoconnect_change>(), 2) << "no second set of buttons";
    s.tab(0);
    EXPECT_EQ(s.g().count<obj_remoconnect_change>(), 0);
    ASSERT_EQ(s.g().count<obj_remoconnect_textbox>(), 4);
    EXPECT_EQ(s.box(0).text, "") << "the boxes come back empty";
}

TEST(RemoteConnectWindow, DraggedPartsFollowAndCloseTakesEverything) {
    RemoteScene s;
    s.tab(1);
    // Press, move and release each get a frame of their own, so the window sees the drag begin,
    // follow the pointer and end.
    s.h.press(kTitleX, kTitleY);
    s.step();
    s.h.move(kTitleX - 60, kTitleY + 40);
    s.step();
    s.h.release(kTitleX - 60, kTitleY + 40);
    s.step();
    W* w = s.w();
    // The window moves by as much as the pointer: 512 - 60 = 452 and 384 + 40 = 424. The parts
    // must keep their offsets from that new position.
    EXPECT_EQ(w->x, 452);
    EXPECT_EQ(w->y, 424);
    EXPECT_EQ(s.change(1).x, w->x + 99);
    EXPECT_EQ(s.change(1).y, w->y + 224);
    EXPECT_EQ(s.g().by_id(w->exit)->y, w->y - 255);
    EXPECT_EQ(s.change(1).depth, w->depth - 1);
    s.click_on(s.g().by_id(w->exit));
    EXPECT_EQ(s.g().count<W>(), 0);
    EXPECT_EQ(s.g().count<RemoconnectPart>(), 0);
}

// ---------------------------------------------------------------- text boxes

TEST(RemoteConnectBoxes, FocusMovesBetweenBoxesAndTypingStopsAtTwentyCharacters) {
    RemoteScene s;
    s.click(s.box(3).x + 20, s.box(3).y);
    EXPECT_EQ(s.box(3).select, 1);
    s.h.type("www.ruv.gov/server/extra-long");
    // The address up to its closing slash is 19 characters, so one more letter fits. The input
    // buffer is cut along with the box, or the two would drift apart.
    EXPECT_EQ(s.box(3).text, "www.ruv.gov/server/e");
    EXPECT_EQ(s.g().input().typed(), "www.ruv.gov/server/e");
    close_onscreen_keyboard(s.g());
    s.step();
    s.click(s.box(0).x + 20, s.box(0).y);
    EXPECT_EQ(s.box(3).select, 0);
    EXPECT_EQ(s.box(0).select, 1);
    EXPECT_EQ(s.g().input().typed(), "") << "a newly chosen box starts from an empty buffer";
    EXPECT_EQ(s.box(3).text, "www.ruv.gov/server/e");
    s.step();
    // Starts false, so the check also fails when the text is not drawn.
    bool black = false;
    for (const auto& d : s.h.renderer.last_frame())
        if (d.kind == engine::DrawCall::Kind::Text && d.text == "www.ruv.gov/server/e")
            black = d.color == engine::colors::black;
    EXPECT_TRUE(black) << "box texts are drawn in black";
}

// ---------------------------------------------------------------- connect tab

struct ConnectCase {
    const char* name;
    double contacts;
    std::string user, pass, address;
    bool forged;  // a certificate that differs in one character
    std::string answer;  // "" for no answer at all
};

class RemoteConnectEntries : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(RemoteConnectEntries, AnswersTheEntries) {
    const ConnectCase& c = GetParam();
    // One number sets both contacts and links, and the disk holds both certificates, so the cases
    // differ just in what is entered and picked.
    RemoteScene s({.contacts = c.contacts, .links = c.contacts, .disk = {forged_certificate(), kServerCertificate}});
    s.fill(0, c.user);
    s.fill(1, c.pass);
    s.pick_certificate(c.forged ? 0 : 1);
    EXPECT_EQ(s.box(2).text, "----.xhj") << "only the first four characters show";
    s.fill(3, c.address);
    // Drops the sounds made while filling in the form, so the checks below hear the answer alone.
    s.h.audio.clear_log();
    s.press_connect();
    // A refusal shows at once, as the login tests below rely on, but the success is read after a
    // wait of 2.1 s. Waiting here serves both, and gives the silent case time to show that nothing
    // comes.
    s.h.seconds(2.1);
    // The expected save entry and sounds follow from the answer text. With no answer at all, right
    // is false and neither sound may play.
    const bool right = c.answer == "Success\nConnected";
    EXPECT_EQ(s.warning(), c.answer.empty() ? "(none)" : c.answer);
    EXPECT_EQ(read(s.g(), "ruv server", 0), right ? 1 : 0);
    EXPECT_EQ(s.h.audio.played("menu_sound"), right);
    EXPECT_EQ(s.h.audio.played("error_beep"), !right && !c.answer.empty());
    if (auto* box = s.g().find<obj_warning>()) {
        EXPECT_EQ(box->x, 612) << "answers stand 100 px right of the centre";
        EXPECT_EQ(box->y, 384);
    }
}

// One closing slash is optional and two are refused. The address with two slashes is exactly
// twenty characters, so it reaches the check without being cut by the box. The names become part
// of the test names, so they hold letters alone.
INSTANTIATE_TEST_SUITE_P(
    Entries, RemoteConnectEntries,
    ::testing::Values(ConnectCase{"AllRight", 7, kUser, kPass, kAddress, false, "Success\nConnected"},
                      ConnectCase{"WrongUser", 7, "H8QB348", kPass, kAddress, false, "Invalid\nEntries"},
                      ConnectCase{"WrongPassword", 7, kUser, "-WQLM38", kAddress, false, "Invalid\nEntries"},
                      ConnectCase{"ForgedCertificate", 7, kUser, kPass, kAddress, true, "Invalid\nEntries"},
                      ConnectCase{"AddressWithoutClosingSlash", 7, kUser, kPass, "www.ruv.gov/server", false,
                                  "Success\nConnected"},
                      ConnectCase{"WrongAddress", 7, kUser, kPass, "www.ruv.gov/serve", false, "Invalid\nEntries"},
                      ConnectCase{"AddressWithTwoSlashes", 7, kUser, kPass, "www.ruv.gov/server//", false,
                                  "Invalid\nEntries"},
                      ConnectCase{"OutsideJobSevenSilent", 8, kUser, kPass, kAddress, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConnectLogin, ASecondConnectInTheSameWindowIsRefused) {
    RemoteScene s({.disk = {kServerCertificate}});
    s.fill(0, kUser);
    s.fill(1, kPass);
    s.pick_certificate(0);
    s.fill(3, kAddress);
    s.press_connect();
    s.h.seconds(2.1);
    ASSERT_EQ(s.warning(), "Success\nConnected");
    // Without this, the check after the second press could read the first answer.
    s.close_warning();
    s.press_connect();
    // The entries are the same ones that were just accepted, so the refusal comes from the earlier
    // login.
    EXPECT_EQ(s.warning(), "Invalid\nEntries");
    EXPECT_EQ(read(s.g(), "ruv server", 0), 1) << "the server stays reached";
}

TEST(RemoteConnectLogin, ATypedCertificateLabelIsNotTheCertificate) {
    RemoteScene s;
    s.fill(0, kUser);
    s.fill(1, kPass);
    // The same text the box shows after a real pick. The login must therefore compare the chosen
    // document and not the label.
    s.fill(2, "----.xhj");
    s.fill(3, kAddress);
    s.press_connect();
    s.h.seconds(2.1);
    EXPECT_EQ(s.warning(), "Invalid\nEntries");
}

// ---------------------------------------------------------------- server change

std::string one_letter_changed(std::string doc, std::string_view word, std::string_view replacement) {
    // Replaces the first match, and the replacement may be shorter or longer. If the word is not
    // in the document, find returns npos and replace throws, so a case cannot quietly run on an
    // unchanged snippet.
    doc.replace(doc.find(word), word.size(), replacement);
    return doc;
}

struct ChangeCase {
    const char* name;
    std::string doc;  // "" for no document chosen
    bool accepted;
};

class RemoteServerChangeSnippets : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(RemoteServerChangeSnippets, OnlyTheExactlyEditedSnippetStartsTheCounterAttack) {
    const ChangeCase& c = GetParam();
    // With nothing to choose, the disk still holds a document, so the case tests an empty choice
    // and not an empty disk.
    RemoteScene s({.contacts = 8, .links = 8, .disk = {c.doc.empty() ? "unrelated" : c.doc}});
    s.tab(1);
    if (!c.doc.empty()) {
        s.pick_snippet(0);
        // The button keeps the whole document for the comparison, while the screen shows just its
        // short label.
        EXPECT_EQ(s.change(0).text, c.doc);
        s.step();
        EXPECT_TRUE(s.h.drew_text(short_label(c.doc, ".xhj")));
    }
    s.press_change_server();
    EXPECT_EQ(s.unlocked("CODE_BREAKER"), c.accepted);
    // An accepted snippet starts the lock timer at the press, with no box. A refused one gives the
    // box and the beep and leaves the timer off.
    EXPECT_EQ(s.w()->timer_running(W::kTimerLock), c.accepted);
    EXPECT_EQ(s.warning(), c.accepted ? "(none)" : "Code Snippet\nnot found");
    EXPECT_EQ(s.h.audio.played("error_beep"), !c.accepted);
    if (auto* box = s.g().find<obj_warning>()) {
        EXPECT_EQ(box->x, 662) << "150 px right of the centre";
    }
}

// The comparison is by character with one freedom, the closing slash of the address. Even the
// listing's own spelling "Sever" has to stay, and the semicolon after the address is required.
INSTANTIATE_TEST_SUITE_P(
    Snippets, RemoteServerChangeSnippets,
    ::testing::Values(
        ChangeCase{"Edited", story::expected_server_snippet(), true},
        ChangeCase{"AddressWithoutClosingSlash",
                   one_letter_changed(story::expected_server_snippet(), "/server/;", "/server;"), true},
        ChangeCase{"Unedited", std::string(story::kServerSnippet), false},
        ChangeCase{"TitleCorrected", one_letter_changed(story::expected_server_snippet(), "Sever", "Server"), false},
        ChangeCase{"OneLetterInTheListing", one_letter_changed(story::expected_server_snippet(), "sockfd,", "sockfb,"),
                   false},
        ChangeCase{"SemicolonMissing", one_letter_changed(story::expected_server_snippet(), "/server/;", "/server/"),
                   false},
        ChangeCase{"NothingChosen", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Plays job eight up to the accepted press, so a test starts with the lock timer just begun. From
// there the tests expect the lock after about 4 s, the face after about 9 s and the glitch after
// about 14 s.
struct CounterAttack : RemoteScene {
    explicit CounterAttack(testing_support::HarnessOptions opts = {})
        : RemoteScene({.contacts = 8, .links = 8, .disk = {story::expected_server_snippet()}}, opts) {
        // Put in place before the press, so that the attack has a scare timer to put out of
        // action.
        g().create_by_name("obj_scare_timer", 0, 0, 0);
        tab(1);
        pick_snippet(0);
        press_change_server();
    }
    bool scare_timer_active() { return g().count_named("obj_scare_timer") == 1; }
};

TEST(RemoteCounterAttack, LockThenFaceThenGlitchWithTheCountdown) {
    CounterAttack s;
    // The three waits in this test add up to 4.1, 9.2 and 14.3 s after the press. The extra tenth
    // in each carries it past the moment of the change.
    s.h.seconds(4.1);
    EXPECT_EQ(read(s.g(), "access", 0), 1);
    EXPECT_EQ(s.g().find<obj_computerscreen_computer>()->access, 1);
    for (const char* cls : {"obj_quenvik_tool", "obj_vpn_shortcut", "obj_browser", "obj_remoconnect_shortcut",
                            "obj_console_shortcut"})
        EXPECT_EQ(s.g().count_named(cls), 0) << cls;
    EXPECT_EQ(s.g().count<obj_remoconnect_exit>(), 0) << "no way to close the window now";
    EXPECT_EQ(s.warning(), "ERROR\nERROR");
    s.right_click(kDesktopCentreX, 740);
    EXPECT_EQ(s.g().room_name(), "computer_screen") << "the computer is locked";

    s.h.seconds(5.1);
    // The face may have come and gone by now, so either its entity or one of its two sounds will
    // do.
    EXPECT_TRUE(s.g().exists<obj_ai_binary_face>() || s.h.audio.played("ai_face_one") ||
                s.h.audio.played("ai_face_two"));
    EXPECT_TRUE(s.h.audio.played("ai_mission_8"));
    EXPECT_TRUE(s.g().audio().is_playing(snd::distorted_computer_sound));
    // The story stays on 8 until the countdown begins, which the next wait brings.
    EXPECT_EQ(s.gl().links, 8);
    EXPECT_FALSE(s.g().exists<obj_glitch_remoconnect>());

    s.h.seconds(5.1);
    EXPECT_EQ(s.gl().links, 8.5);
    // The running game is at 8.5 while the save keeps 8, so a player who quits here returns to the
    // offer of the job.
    EXPECT_EQ(read(s.g(), "links", 8), 8) << "8.5 is not saved";
    EXPECT_TRUE(s.h.audio.played("tension_music"));
    ASSERT_TRUE(s.g().exists<obj_glitch_remoconnect>());
    // The window can be closed again, and the console shortcut is back for the player to use
    // against the countdown.
    EXPECT_EQ(s.g().count<obj_remoconnect_exit>(), 1);
    auto* console = s.g().find<obj_console_shortcut>();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->x, 93);
    EXPECT_EQ(console->y, 640);
    EXPECT_FALSE(s.scare_timer_active());
    EXPECT_EQ(level_check(s.g()).message_text, location_change_message("en"));
}

TEST(RemoteCounterAttack, TheWarningFollowsTheSystemsLanguageNotTheGames) {
    struct Case {
        const char* os;
        const char* lang;
        bool spanish;
    };
    // The first two cases set the system and the game to opposite languages, so using the wrong
    // one would fail in both. French stands for a language other than Spanish and must not give
    // the Spanish text.
    for (const Case c : {Case{"es", "en", true}, Case{"en", "es", false}, Case{"fr", "fr", false}}) {
        SCOPED_TRACE(c.os);
        CounterAttack s;
        // Set after the press, which is early enough because the message is read 14.1 s later,
        // when the glitch has begun.
        s.h.platform.language = c.os;
        s.gl().lang = c.lang;
        s.h.seconds(14.1);
        const std::string& text = level_check(s.g()).message_text;
        EXPECT_EQ(text, location_change_message(c.os));
        EXPECT_EQ(text.find("RUV ya sabe") != std::string::npos, c.spanish);
        EXPECT_NE(text.find("/locationChange"), std::string::npos);
    }
}

TEST(RemoteCounterAttack, ASecondPressRefusesAndDoesNotRestartIt) {
    CounterAttack s;
    s.h.seconds(1);
    const double left = s.w()->timer(W::kTimerLock);
    s.press_change_server();
    EXPECT_EQ(s.warning(), "Code Snippet\nnot found");
    // A restart would have put the timer back above the value noted before the press.
    EXPECT_LT(s.w()->timer(W::kTimerLock), left);
    s.h.seconds(14);
    s.close_warning();
    s.press_change_server();
    // The third press comes once the glitch is up. These 14 s would bring a second glitch if the
    // attack had started over, and they end well before the first one's 50 s run out.
    s.h.seconds(14);
    EXPECT_EQ(s.g().count<obj_glitch_remoconnect>(), 1);
}

// ---------------------------------------------------------------- the countdown glitch

TEST(RemoteGlitch, FiftySecondsAfterItAppearsTheSaveIsDeleted) {
    CounterAttack s;
    s.h.seconds(14.1);
    ASSERT_TRUE(s.g().exists<obj_glitch_remoconnect>());
    const double deadline = s.g().find<obj_glitch_remoconnect>()->timer(obj_glitch_remoconnect::kTimerDeadline);
    // Stops just short of the deadline, to show that the save and the glitch last until then. The
    // two steps below cross it.
    s.h.step(static_cast<int>(deadline) - 1);
    EXPECT_EQ(read(s.g(), "remo connect", 0), 1);
    EXPECT_TRUE(s.g().exists<obj_glitch_remoconnect>());
    s.h.step(2);
    // The caught screen writes back only its four counters into a fresh save.
    EXPECT_EQ(read(s.g(), "remo connect", 0), 0) << "the save was deleted";
    EXPECT_EQ(s.g().room_name(), "jump_scare");
    EXPECT_FALSE(s.g().exists<obj_glitch_remoconnect>());
    EXPECT_FALSE(s.g().audio().is_playing(snd::distorted_computer_sound)) << "the hum stops with the countdown";
}

TEST(RemoteGlitch, SpikesAndSettlesAndDrawsTheRisingAttackLook) {
    // The glitch is created by hand in a scene without the attack, so its own timers and drawing
    // can be checked alone.
    RemoteScene s({.contacts = 8, .links = 8.5});
    auto& glitch = s.g().create<obj_glitch_remoconnect>(512, 384, 0);
    // 50 s at a game speed of 30, so 1500 frames. The first spike is due between 30 and 120
    // frames, or 1 to 4 s.
    EXPECT_EQ(glitch.timer(obj_glitch_remoconnect::kTimerDeadline), 50 * 30);
    EXPECT_GE(glitch.timer(obj_glitch_remoconnect::kTimerSpike), 30);
    EXPECT_LE(glitch.timer(obj_glitch_remoconnect::kTimerSpike), 120);
    // Brings the spike forward to the next step, so the test need not wait for the time that was
    // set.
    glitch.set_timer(obj_glitch_remoconnect::kTimerSpike, 1);
    s.step();
    EXPECT_GE(glitch.intensity, 0.6);
    EXPECT_LE(glitch.intensity, 2.2);
    EXPECT_TRUE(s.h.audio.played("glitch_short_sound"));
    s.h.seconds(1);
    // The spike has passed and the intensity is back at rest, with the next spike already timed.
    EXPECT_EQ(glitch.intensity, obj_glitch_remoconnect::kRestingIntensity);
    EXPECT_GE(glitch.timer(obj_glitch_remoconnect::kTimerSpike), 14);
    EXPECT_LE(glitch.timer(obj_glitch_remoconnect::kTimerSpike), 90);
    // Draws a frame at the resting intensity, which the shader values below depend on.
    s.step();
    const engine::DrawCall* shader = nullptr;
    for (const auto& d : s.h.renderer.last_frame())
        if (d.kind == engine::DrawCall::Kind::Shader && d.shader == engine::ShaderKind::Glitch) shader = &d;
    ASSERT_NE(shader, nullptr);
    EXPECT_FLOAT_EQ(shader->params.glitch.line_vertical_shift, 0.2f);
    EXPECT_FLOAT_EQ(shader->params.glitch.noise_level, 0.7f);
    EXPECT_FLOAT_EQ(shader->params.glitch.intensity, 0.2f);
    EXPECT_FLOAT_EQ(shader->params.glitch.jumble_shift, 0.15f);
}

TEST(RemoteGlitch, QuittingDuringTheCountdownGoesBackToTheOfferOfJobEight) {
    CounterAttack s;
    s.h.seconds(14.1);
    ASSERT_TRUE(s.g().exists<obj_glitch_remoconnect>());
    s.g().quit();
    // Lets the quit take effect before the save is read.
    s.step();
    // The fallback of -1 matches none of the expected values, so a missing entry fails, even where
    // 0 is expected. access was 1 during the attack and has to be back at 0.
    EXPECT_EQ(read(s.g(), "contacts", -1), 8);
    EXPECT_EQ(read(s.g(), "links", -1), 8);
    EXPECT_EQ(read(s.g(), "activate", -1), 0);
    EXPECT_EQ(read(s.g(), "access", -1), 0);
}

// ---------------------------------------------------------------- playthroughs

TEST(RemoteConnectPlaythrough, JobSevenAWrongAddressThenTheRightOne) {
    RemoteScene s({.disk = {kServerCertificate}});
    s.fill(0, kUser);
    s.fill(1, kPass);
    s.pick_certificate(0);
    s.fill(3, "www.ruv.com/server/");
    s.press_connect();
    // Read right after the press, as a refusal has no delay.
    EXPECT_EQ(s.warning(), "Invalid\nEntries");
    s.close_warning();
    // Just the address is entered again. The other three boxes must have kept their contents, and
    // a refused login must leave the window able to connect, unlike a successful one.
    s.fill(3, kAddress);
    s.press_connect();
    s.h.seconds(2.1);
    EXPECT_EQ(s.warning(), "Success\nConnected");
    EXPECT_EQ(read(s.g(), "ruv server", 0), 1);
}

}  // namespace
