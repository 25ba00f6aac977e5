// The console's commands: plain answers and counts, the router and money words, the system
// restore of job 3, the repository clone of job 5, the upload of job 6 and the override of job 8.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/console.hpp"
#include "desktop/console_commands.hpp"
#include "engine/recording_renderer.hpp"
#include "shell/fades.hpp"
#include "shell/quenvik.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"
#include "story/story_content.hpp"
#include "harness.hpp"

using namespace quenvik;
using testing_support::Harness;

// Cases name only the state they care about; the rest keeps its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Stands in for the browser's close button in builds without it: the console finds it by name.
class obj_x_butrton : public engine::Entity {
    ENGINE_ENTITY(obj_x_butrton)
public:
    void on_draw() override {}
};

// Stands in for the agency AI's overlay: the restore only asks whether it exists.
class obj_AI_glitch : public engine::Entity {
    ENGINE_ENTITY(obj_AI_glitch)
public:
    void on_draw() override {}
};

// These values are written into the globals before the console opens. With nothing named, a test
// plays at contacts 2 with links, package and the other flags at 0. Designated initialisers must
// follow the order of declaration, so a new field has to be placed where the existing cases still
// compile.
struct State {
    double contacts = 2;
    double links = 0;
    double package = 0;
    double activate = 0;
    double call = 0;
    double replay = 0;
};

// Opens the console room in a chosen state and gives the tests short ways to type and look things
// up. A test makes its own screen, so the flags a command sets in one case cannot reach the next.
struct ConsoleScreen {
    Harness h{quenvik::make_game, {}};
    explicit ConsoleScreen(const State& st = {}, const std::function<void(engine::Game&)>& more = {}) {
        h.enter("console", [&](engine::Game& g) {
            auto& gl = globals(g);
            gl.intro.reset();
            gl.contacts = st.contacts;
            gl.links = st.links;
            gl.package = st.package;
            gl.activate = st.activate;
            gl.call = st.call;
            gl.replay = st.replay;
            // A known starting balance makes a payment readable from the total: 1100 is one
            // payment of 1000, and 2100 is two.
            gl.dizozevu = 100;
            // Runs after the State values are written, so a test can save strings or flags, or
            // override a global, before the console is entered.
            if (more) more(g);
        });
        if (!engine::EntityRegistry::known("obj_x_butrton")) h.g().create<obj_x_butrton>(975, 26, 1);
    }
    engine::Game& g() { return h.g(); }
    Globals& gl() { return globals(h.g()); }
    // Looks the console up anew on each call, so a test holds no reference across a room change.
    // The result is dereferenced unchecked, so call it while the console room is the current one.
    obj_console& c() { return *h.find<obj_console>(); }
    // Types the line, presses Enter and returns the answer as it stands right then. Some commands
    // change the answer later from a timer, and a test of that has to read commandResult again
    // after waiting.
    std::string run(const std::string& line) {
        h.type(line);
        h.key(SDLK_RETURN);
        return c().commandResult;
    }
    // The second argument makes the search include deactivated entities. The tests need that,
    // because the close button and the scare timer are switched off and still have to be found.
    engine::Entity* named(std::string_view cls) { return g().find_named(cls, true); }
    // A missing button records a failure and yields false instead of dereferencing null. Without
    // that failure, a test expecting the button to be off would pass when there is no button.
    bool close_button_active() {
        engine::Entity* b = named("obj_x_butrton");
        EXPECT_NE(b, nullptr);
        return b && b->active();
    }
};

const std::string kNotConnected = "Invalid parameters, did you try connecting\nto the ip address?";

TEST(ConsoleCommands, PlainAnswersAndWrongCounts) {
    struct Case {
        std::string line;
        std::string result;
    };
    // Each row is a typed line and the exact answer. Numbers come out whole when they are whole
    // and with two decimals otherwise: 2 + 3 gives "5", while 2.5 + 0 gives "2.50". Extra words
    // are tolerated by some commands, such as "/clear all of it", and refused by others, such as
    // "/add 1 2 3".
    const std::vector<Case> cases = {
        {"/add 2 3", "5"},
        {"/add 1.5 1.25", "2.75"},
        {"/add 0.1 0.2", "0.30"},  // shown with two decimals, never the sum's binary tail
        {"/add 2.5 0", "2.50"},
        {"/add 0.1 -0.1", "0"},
        {"/add -4 1", "-3"},
        {"/add 1 2 3", "Invalid parameter count."},
        {"/add 7", "Invalid parameter count."},
        {"/add x 2", "2"},  // a word reads as 0 and the game goes on
        {"/add nan inf", "0"},
        {"/clear all of it", ""},
        {"/getInfo", "USERNAME: H8QB3481\nPASSWORD: -WQLM38-"},
        {"/connectServer", "Connecting to nearest server...Connected"},
        {"/systemCheck now", "Checking System... System Checked"},
        {"/getUser", "Address is not valid"},
        {"/ipConnect", "No Network Was Found"},
        {"/jitClone", "Invalid Parameters"},
        {"/diskUpload", "Invalid Parameters"},
        {"/locationChange a b", "Invalid Parameters"},
        {"/locationChange override", "OVERRIDE NOT SPECIFIED...\nCOULD NOT CONTINUE"},
        {"/locationChange OVERRIDE", "OVERRIDING NOT NECESSARY...\nVPN Working Correctly"},
        {"/locationChange 'OVERRIDE'", "OVERRIDING NOT NECESSARY...\nVPN Working Correctly"},  // as help2 shows it
        {"/locationChange 'OVERRIDE", "OVERRIDE NOT SPECIFIED...\nCOULD NOT CONTINUE"},
        {"/systemRestore", "System Is Not Checked"},
    };
    for (const auto& k : cases) {
        // Links 8 with contacts 2 and activate 0 is not the state of the override job, so OVERRIDE
        // is answered as not necessary. The override test further down uses contacts 8, links 8.5
        // and activate 1 instead.
        ConsoleScreen s({.links = 8});
        // A marker in place of the opening hint, so that the empty answer expected from "/clear"
        // must have been written by the command.
        s.c().commandResult = "prev";
        EXPECT_EQ(s.run(k.line), k.result) << k.line;
        // No plain command arms a timer that leaves the console.
        s.h.seconds(6);
        EXPECT_EQ(s.g().room_name(), "console") << k.line;
    }
}

TEST(ConsoleCommands, ClearEmptiesEveryLine) {
    ConsoleScreen s;
    s.run("/add 1 2");
    // Moves the text away from its normal place, so that finding 60 afterwards shows that the
    // command put it back.
    s.c().startY = 300;
    s.run("/clear");
    EXPECT_EQ(s.c().commandString, "");
    EXPECT_EQ(s.c().commandResult, "");
    EXPECT_EQ(s.c().startY, 60);
    EXPECT_EQ(s.g().input().typed(), "");
}

TEST(ConsoleCommands, TableNamesEachWordAndItsTwin) {
    // Stops the test if the size of the table changes. Whoever adds or removes a command has to
    // update this number.
    ASSERT_EQ(console_commands().size(), 13u);
    for (const auto& c : console_commands()) {
        // A command has two names: the typed word, and the same word with "Execute" added for its
        // script twin. The two lookups are kept apart, so the plain word must find no script.
        EXPECT_EQ(std::string(c.execute), std::string(c.word) + "Execute");
        EXPECT_EQ(find_console_command(c.word), c.command);
        EXPECT_EQ(find_console_script(c.execute), c.twin);
        EXPECT_EQ(find_console_script(c.word), nullptr);
    }
    // The lookup respects case: a capital H is enough to miss.
    EXPECT_EQ(find_console_script("HelpExecute"), nullptr);
}

// ---------------------------------------------------------------- networks and the money word

TEST(ConsoleNetwork, ConnectAndUserByStage) {
    struct Case {
        State st;
        std::vector<std::string> lines;
        std::string last;      // the answer of the last line
        double coins;          // balance afterwards (started at 100)
    };
    const std::string router(story::kRouterAddress);
    // The answer depends on the job. At contacts 3 the router address connects, at contacts 4 and
    // 2 the word non_exsistent does, and each is refused where the other belongs.
    const std::vector<Case> cases = {
        // The router's job: its address connects and reads the target's user name.
        {{.contacts = 3}, {"/ipConnect " + router, "/getUser " + router},
         "The Username for this current network is Target_81", 100},
        {{.contacts = 3}, {"/getUser " + router}, kNotConnected, 100},
        {{.contacts = 3}, {"/ipConnect non_exsistent"}, "No Network Was Found", 100},
        // A replay of job 3 counts as job 3 whatever the contacts.
        {{.contacts = 6, .call = 1, .replay = 3}, {"/ipConnect " + router}, "You are now succesfully connected to the network", 100},
        {{.contacts = 4}, {"/ipConnect " + router}, "No Network Was Found", 100},
        {{.contacts = 4}, {"/ipConnect non_exsistent"}, "You are now succesfully connected to the network", 100},
        // Elsewhere every one-argument "/getUser" pays, connected or not.
        {{.contacts = 2}, {"/getUser anything"}, kNotConnected, 1100},
        {{.contacts = 2}, {"/ipConnect non_exsistent", "/getUser CashboX"},
         "The Username for this current network is 1000 Dizozevu!", 1100},
        {{.contacts = 2}, {"/ipConnect non_exsistent", "/getUser cashbox", "/getUser CashboX"},
         "The Username for this current network is 1000 Dizozevu!", 2100},
        {{.contacts = 2}, {"/getUser CashboX extra"}, "Address is not valid", 100},
    };
    for (const auto& k : cases) {
        // The name has to be in the save before the router is asked, since the first row expects
        // it inside the answer.
        ConsoleScreen s(k.st, [](engine::Game& g) { save_string(g, "Target_81", "username"); });
        std::string answer;
        // All lines of a row run in the same console, so a connection made by the first still
        // holds for the next. Just the last answer is kept for comparison.
        for (const auto& line : k.lines) answer = s.run(line);
        EXPECT_EQ(answer, k.last) << k.lines.back();
        // Payments add up over the row. With "/getUser cashbox" and then "/getUser CashboX" the
        // balance goes from 100 to 1100 to 2100, though the first word is not the one that names
        // the money.
        EXPECT_EQ(s.gl().dizozevu, k.coins) << k.lines.back();
        // The payment must reach the save as well as the global. The default of 100 covers the
        // rows without a payment, where nothing need have been saved.
        EXPECT_EQ(read(s.g(), "dizozevu", 100), k.coins) << k.lines.back();
        EXPECT_EQ(s.h.audio.played("cash_recieved"), k.coins > 100) << k.lines.back();
    }
}

// Once connected, a wrong address gets a different answer from the one given without a connection,
// so the player can tell which step went wrong.
TEST(ConsoleNetwork, ConnectedWithAnotherWordSaysTheAddressIsWrong) {
    ConsoleScreen s({.contacts = 3});
    s.run("/ipConnect " + std::string(story::kRouterAddress));
    EXPECT_EQ(s.run("/getUser 10.0.0.1"), "Address is not valid");
}

// ---------------------------------------------------------------- system restore

TEST(ConsoleRestore, OneRestorePerCheckAndAnswersByLinks) {
    struct Case {
        double links;
        bool ai;
        std::string answer;
    };
    // Deleting the AI needs both links at 3.5 and the overlay present. The rows break one
    // condition at a time: links 3 or 7 with the AI there, and links 3.5 without it.
    for (const auto& k : std::vector<Case>{{3, true, "No Threats Found"},
                                           {3.5, false, "No Threats Found"},
                                           {7, true, "No Threats Found"}}) {
        ConsoleScreen s({.contacts = 3, .links = k.links, .activate = 1});
        if (k.ai) s.g().create<obj_AI_glitch>(0, 0, 0);
        s.run("/systemCheck");
        EXPECT_EQ(s.run("/systemRestore"), k.answer) << k.links;
        // The first restore has used up the check, even though it found nothing. A second one
        // needs a new "/systemCheck".
        EXPECT_EQ(s.run("/systemRestore"), "System Is Not Checked") << k.links;
        // An answer of no threats must not end the running job.
        EXPECT_EQ(s.gl().activate, 1) << k.links;
    }
}

TEST(ConsoleRestore, OnTheBankJobTheWordComputerComesOutGlitched) {
    ConsoleScreen s({.links = 6});
    s.run("/systemCheck");
    const std::string r = s.run("/systemRestore");
    const std::string head = "Error: Could not restore ";
    // An assertion rather than an expectation, because substr below throws if the answer is
    // shorter than the heading.
    ASSERT_EQ(r.substr(0, head.size()), head);
    // Each letter of "computer" carries 10 to 24 combining marks.
    const std::u32string word = engine::utf8_decode(r.substr(head.size()));
    std::string letters;
    std::vector<int> marks;
    for (char32_t ch : word) {
        // U+0300 to U+036F is the Unicode block of combining diacritical marks. A code point in it
        // belongs to the letter before it, so "c" followed by twelve marks gives the letter "c"
        // and a count of 12.
        if (ch >= 0x0300 && ch <= 0x036F) {
            // A mark ahead of the first letter would have no counter to raise, and back() on an
            // empty vector is undefined.
            ASSERT_FALSE(marks.empty());
            ++marks.back();
        } else {
            // The cast drops the high bits of a code point outside ASCII. That does no harm to the
            // result expected here, since the word compared below is plain ASCII.
            letters += static_cast<char>(ch);
            // Starts the count for this letter, which keeps marks and letters the same length.
            marks.push_back(0);
        }
    }
    EXPECT_EQ(letters, "computer");
    for (int m : marks) {
        EXPECT_GE(m, 10);
        EXPECT_LE(m, 24);
    }
    EXPECT_EQ(s.g().room_name(), "console");
}

// One way of playing job 3. The flag first_play decides whether the achievement and the next
// contact are expected; the rest of the restore must come out the same in both.
struct RestoreCase {
    const char* name;
    State st;
    bool first_play;
    // GoogleTest finds this function by argument-dependent lookup and prints the name for a
    // failing case, where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }
};

class ConsoleRestoreJob : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(ConsoleRestoreJob, AiGoesAndTheDeskFollows) {
    const auto k = GetParam();
    // The values differ from what the restore should leave and also from the defaults passed to
    // the reads below. Finding 0, an empty string or the default afterwards therefore shows that
    // the restore did the work.
    ConsoleScreen s(k.st, [](engine::Game& g) {
        save(g, 1, "glitch");
        save(g, 1, "erase");
        save(g, 1, "access");
        save_string(g, "Target_81", "username");
        save_string(g, "pw", "password");
    });
    s.g().create<obj_AI_glitch>(0, 0, 0);
    // The agency site summoned the face; the player restores before it comes.
    s.g().create<obj_scare_timer>(0, 0, 0).set_timer(obj_scare_timer::kTimerSummonFace, s.g().game_speed() * 12.0);
    s.gl().vpn_on = 0;
    auto* lc = &level_check(s.g());
    // A marker sound. A first play has to replace it with the call sound, while a replay must
    // leave it alone.
    lc->audio = &snd::cash_recieved;

    s.run("/systemCheck");
    EXPECT_EQ(s.run("/systemRestore"), "System84 has been deleted, restoring to previous version");
    // The default of -1 separates two outcomes. Reading 0 means that the value was saved as 0, as
    // here and for activate; reading -1, as for erase and access, means that the key is gone from
    // the save.
    EXPECT_EQ(read(s.g(), "glitch", -1), 0);
    EXPECT_EQ(s.gl().vpn_on, 1);
    EXPECT_EQ(read(s.g(), "vpn", -1), 1);
    EXPECT_EQ(read(s.g(), "erase", -1), -1);
    EXPECT_EQ(read(s.g(), "access", -1), -1);
    EXPECT_EQ(s.gl().package, 0);
    EXPECT_EQ(read(s.g(), "activate", -1), 0);
    EXPECT_EQ(read(s.g(), "links", -1), 3.5);
    EXPECT_EQ(read_string(s.g(), "username", "x"), "");
    EXPECT_EQ(read_string(s.g(), "password", "x"), "");
    EXPECT_EQ(read(s.g(), "call", -1), 0);
    EXPECT_EQ(read(s.g(), "replay", -1), 0);
    ASSERT_NE(s.named("obj_scare_timer"), nullptr);
    EXPECT_FALSE(s.named("obj_scare_timer")->active());
    // Switching the timer off is not enough, because a deactivated timer keeps its count and would
    // carry on when woken. The summons itself has to be cancelled.
    EXPECT_FALSE(static_cast<obj_scare_timer*>(s.named("obj_scare_timer"))->timer_running(obj_scare_timer::kTimerSummonFace))
        << "the agency site's summons of the face outlives the AI";
    // The player must not leave the console between the restore and the fade.
    EXPECT_FALSE(s.close_button_active());
    EXPECT_EQ(s.h.platform.achievements().unlocked("MISSION_3_PASS"), k.first_play);

    // 5 to 10 whole seconds, then the fade to the desk.
    s.h.seconds(4.9);
    EXPECT_FALSE(s.g().exists<obj_fade_cutscene>());
    s.h.seconds(5.2);
    ASSERT_TRUE(s.g().exists<obj_fade_cutscene>());
    EXPECT_EQ(s.g().find<obj_fade_cutscene>()->my_room, room_number("HackerRoom"));
    // The search includes deactivated entities, so the overlay must really be gone and not merely
    // switched off.
    EXPECT_EQ(s.named("obj_AI_glitch"), nullptr);
    // A first play rings for the next contact. A replay must not start that again, as the player
    // already has later contacts.
    if (k.first_play) {
        EXPECT_EQ(lc->audio, &snd::call_sound);
        EXPECT_TRUE(lc->timer_running(obj_level_check::kTimerCallSound));
        EXPECT_TRUE(lc->timer_running(obj_level_check::kTimerNextContact));
    } else {
        EXPECT_EQ(lc->audio, &snd::cash_recieved);
        EXPECT_FALSE(lc->timer_running(obj_level_check::kTimerNextContact));
    }
    // Woken again later (the bank's escape does), the scare timer brings no face.
    s.g().set_active_named("obj_scare_timer", true);
    // Longer than the twelve seconds first set, so a summons that had merely been paused would run
    // out in this time.
    s.h.seconds(16);
    EXPECT_FALSE(s.g().exists_named("obj_AI_face"));
    EXPECT_FALSE(s.g().exists_named("obj_system_stopped"));
}

// The replay row has contacts 6 but call 1 and replay 3, which makes it count as job 3. The last
// argument builds the test names, which GoogleTest requires to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Plays, ConsoleRestoreJob,
    ::testing::Values(RestoreCase{"FirstPlay", {.contacts = 3, .links = 3.5, .package = 3.5, .activate = 1}, true},
                      RestoreCase{"Replay",
                                  {.contacts = 6, .links = 3.5, .package = 3.5, .activate = 1, .call = 1, .replay = 3},
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The face came through the stopped windows while the agency site's summons still ran; the face
// froze the scare timer with it.
TEST(ConsoleRestore, ASummonsFrozenByTheFaceGoesWithIt) {
    ConsoleScreen s({.contacts = 3, .links = 3.5, .package = 3.5, .activate = 1});
    s.g().create<obj_AI_glitch>(0, 0, 0);
    s.g().create<obj_scare_timer>(0, 0, 0).set_timer(obj_scare_timer::kTimerSummonFace, s.g().game_speed() * 12.0);
    s.g().create_by_name("obj_AI_face", 512, 384, 0);
    // Checks the starting point: creating the face has already switched the timer off. The restore
    // must then cancel a summons on an entity that was inactive before it ran.
    ASSERT_FALSE(s.named("obj_scare_timer")->active());
    s.run("/systemCheck");
    EXPECT_EQ(s.run("/systemRestore"), "System84 has been deleted, restoring to previous version");
    s.g().set_active_named("obj_scare_timer", true);
    s.h.seconds(16);
    EXPECT_FALSE(s.g().exists_named("obj_AI_face"));
}

// The AI is there and links is 3.5, so the answer is the same as in the job, but package 2 and
// activate 0 mean that no job is being finished. Package stays as it was, the button keeps working
// and no fade follows.
TEST(ConsoleRestore, WithNoJobRunningTheWayOutStaysOpen) {
    ConsoleScreen s({.contacts = 3, .links = 3.5, .package = 2, .activate = 0});
    s.g().create<obj_AI_glitch>(0, 0, 0);
    s.run("/systemCheck");
    EXPECT_EQ(s.run("/systemRestore"), "System84 has been deleted, restoring to previous version");
    EXPECT_EQ(s.gl().package, 2);
    EXPECT_TRUE(s.close_button_active());
    // One second past the longest delay of the job's fade.
    s.h.seconds(11);
    EXPECT_FALSE(s.g().exists<obj_fade_cutscene>());
}

// ---------------------------------------------------------------- repository clone

TEST(ConsoleClone, RightAddressWhileThePackageWaits) {
    // The package and links given here are the values expected after the command. A successful
    // clone takes package from 5.5 to 5 and leaves links at 5.5, whether links began at 5 or was
    // there already. A refused one changes neither.
    struct Case {
        State st;
        std::string address;  // "" for the right one
        double package, links;
        bool cloned;
    };
    const std::vector<Case> cases = {
        {{.contacts = 5, .links = 5, .package = 5.5}, "", 5, 5.5, true},
        {{.contacts = 5, .links = 5.5, .package = 5.5}, "", 5, 5.5, true},
        {{.contacts = 5, .links = 5, .package = 5}, "", 5, 5, false},       // already whole
        {{.contacts = 5, .links = 5, .package = 5.5}, std::string(story::kCloneAddressPrefix) + "ab12C", 5.5, 5, false},
        {{.contacts = 4, .links = 4, .package = 4.5}, "", 4.5, 4, false},   // not the clone job
        {{.contacts = 8, .links = 5, .package = 5.5, .call = 1, .replay = 5}, "", 5, 5.5, true},
    };
    for (const auto& k : cases) {
        // The address to clone is a fixed prefix followed by the ending saved here. The row ending
        // in "ab12C" differs by one capital and is refused, so case counts.
        ConsoleScreen s(k.st, [](engine::Game& g) { save_string(g, "ab12c", "url"); });
        const std::string address =
            k.address.empty() ? std::string(story::kCloneAddressPrefix) + "ab12c" : k.address;
        // A longer line would be cut by the console's input limit, and the command would then be
        // refused for the wrong reason.
        ASSERT_LE(("/jitClone " + address).size(), obj_console::kMaxInput);
        const std::string r = s.run("/jitClone " + address);
        EXPECT_EQ(r, k.cloned ? "Your depository is downloading...\nDownload Complete"
                              : "Not a valid address, is your depository correct?")
            << address;
        EXPECT_EQ(s.gl().package, k.package);
        EXPECT_EQ(s.gl().links, k.links);
        if (k.cloned) {
            EXPECT_EQ(read(s.g(), "package", -1), k.package);
            EXPECT_EQ(read(s.g(), "links", -1), k.links);
        }
    }
}

// ---------------------------------------------------------------- upload

TEST(ConsoleUpload, EveryOneArgumentUploadUsesTheConnectionUp) {
    struct Case {
        std::vector<std::string> lines;
        std::string last;
    };
    // An upload with one argument spends the connection whatever its answer, even "INVALID
    // STATEMENT": after "/diskUpload true" a correct FALSE finds no network. Without an argument
    // the connection survives, so the TRUE that follows still gets as far as "UPLOAD FAILED".
    const std::vector<Case> cases = {
        {{"/diskUpload TRUE"}, "Not Connected to any network, have you tried connecting?"},
        {{"/connectServer", "/diskUpload TRUE"}, "UPLOAD FAILED. Try again later."},  // links 6, no lock
        {{"/connectServer", "/diskUpload TRUE", "/diskUpload TRUE"},
         "Not Connected to any network, have you tried connecting?"},
        {{"/connectServer", "/diskUpload true"}, "INVALID STATEMENT"},
        {{"/connectServer", "/diskUpload true", "/diskUpload FALSE"},
         "Not Connected to any network, have you tried connecting?"},
        {{"/connectServer", "/diskUpload", "/diskUpload TRUE"}, "UPLOAD FAILED. Try again later."},
        {{"/connectServer", "/diskUpload FALSE"}, "Uploading [NOTHING] to the internet"},
        {{"/connectServer", "/diskUpload 'FALSE'"}, "Uploading [NOTHING] to the internet"},  // as help2 shows it
        {{"/connectServer", "/diskUpload 'TRUE/FALSE'"}, "INVALID STATEMENT"},
    };
    for (const auto& k : cases) {
        // Activate is 0 and no access flag is saved, so TRUE cannot start the real upload. The
        // test after this one sets both.
        ConsoleScreen s({.contacts = 6, .links = 6});
        std::string answer;
        for (const auto& line : k.lines) answer = s.run(line);
        EXPECT_EQ(answer, k.last) << k.lines.back();
        EXPECT_EQ(s.h.platform.achievements().unlocked("USELESS_UPLOAD"),
                  k.last == "Uploading [NOTHING] to the internet");
        // The real upload leaves the console a little over nine seconds after the command, so ten
        // seconds would show a wrongly started one.
        s.h.seconds(10);
        EXPECT_EQ(s.g().room_name(), "console");
    }
}

TEST(ConsoleUpload, LockedBankJobBootsOffIntoTheEscape) {
    // The saved access flag is the lock that the upload is meant to lift. It has to hold until the
    // upload completes, not just until the command is accepted.
    ConsoleScreen s({.contacts = 6, .links = 6, .activate = 1}, [](engine::Game& g) { save(g, 1, "access"); });
    s.run("/connectServer");
    EXPECT_EQ(s.run("/diskUpload TRUE"), "Uploading Information...this might take a while.");
    EXPECT_FALSE(s.close_button_active());
    // At 3.9 seconds the lock still stands; by 3.9 + 2.2 = 6.1 the upload is complete. The new
    // answer comes from a timer, with no further line typed.
    s.h.seconds(3.9);
    EXPECT_EQ(read(s.g(), "access", 0), 1);
    s.h.seconds(2.2);
    EXPECT_EQ(s.c().commandResult, "Upload Complete. Booting off computer...");
    EXPECT_EQ(read(s.g(), "access", 0), 0);
    EXPECT_TRUE(s.h.audio.played("ai_beep"));
    // The close button was off during the upload and works again for the short time before the
    // console is left.
    EXPECT_TRUE(s.close_button_active());
    EXPECT_EQ(s.g().room_name(), "console");
    s.h.seconds(3.1);
    EXPECT_EQ(s.g().room_name(), "Black_Screen_Good");
    EXPECT_TRUE(s.h.audio.played("boot_off_sound"));
}

// ---------------------------------------------------------------- location override

TEST(ConsoleOverride, ListingThenBlackThenTheAssemblyConsole) {
    ConsoleScreen s({.contacts = 8, .links = 8.5, .activate = 1});
    const std::string r = s.run("/locationChange OVERRIDE");
    EXPECT_EQ(r,
              "OVERRIDING LOCATION...\nfunction nonzero_return(){\n\tRETVAL = $\n"
              "[ $RETVAL -ne 0 ] && echo \"$RETVAL\"\n}\n\nOVERWRITTEN...Location at:\nQuito, ECUADOR");
    // Looks for a filled black rectangle over the whole 1024 by 768 screen in the last frame
    // drawn. An outlined one is passed over, because it would leave the console visible.
    auto black_drawn = [&] {
        for (const auto& d : s.h.renderer.last_frame())
            if (d.kind == engine::DrawCall::Kind::Rect && d.x == 0 && d.y == 0 && d.x2 == 1024 && d.y2 == 768 &&
                d.color == engine::colors::black && !d.outline)
                return true;
        return false;
    };
    // The waits add up from the command: still visible at 2.9 seconds, black at 3.1, still in the
    // console room at 4.9 and in the next room by 5.2. Black therefore covers the screen for about
    // two seconds before the room changes.
    s.h.seconds(2.9);
    EXPECT_FALSE(black_drawn());
    s.h.seconds(0.2);
    EXPECT_EQ(s.c().mission_8, 1);
    EXPECT_TRUE(black_drawn());
    EXPECT_TRUE(s.h.audio.played("boot_off_sound"));
    s.h.seconds(1.8);
    EXPECT_EQ(s.g().room_name(), "console");
    s.h.seconds(0.3);
    EXPECT_EQ(s.g().room_name(), "assembly_console");
}

}  // namespace
