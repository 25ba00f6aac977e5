// The bank of job 6: its pages and buttons, the two-stage login with the user-name reset, the
// takeover after the download, the growing glitch and its two ends (the erase and the escape).
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/qd_bank.hpp"
#include "desktop/ai_popups.hpp"
#include "desktop/bank_cracker.hpp"
#include "desktop/console.hpp"
#include "desktop/desktop.hpp"
#include "desktop/keyboards.hpp"
#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "shell/credentials.hpp"
#include "shell/fades.hpp"
#include "story/ai_scares.hpp"
#include "story/endings.hpp"
#include "story/scare_timer.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

const std::string kUser = "corp7ui5";
// All in lower case, so that a single capital letter makes a wrong password that differs in
// nothing else.
const std::string kPass = "k7vex9r4nd0m";
constexpr double kBarX = kAddressBarX + 200, kBarY = kAddressBarY;

using testing_support::kDeathResetKeys;
using testing_support::saved_keys;

// The constructor enters no room. A test calls open() first, or enters a room of its own as the
// glitch tests and the end-to-end test do. The helpers that return references need their object to
// exist, so they hold in the bank room alone.
struct Bank : StoryScene {
    explicit Bank(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}

    // The bank as the browser opens it: address bar, minimise button and the job's accounts.
    void open(const std::function<void(engine::Game&)>& more = {}) {
        // The names are saved before the bank room starts, because its login form takes the
        // awaited name and password from the save.
        h.enter("Browsing_screen", [&](engine::Game& g) {
            Globals& gl = globals(g);
            gl.intro.reset();
            gl.contacts = 6;
            gl.links = 6;
            gl.activate = 1;
            save_string(g, kUser, "username");
            save_string(g, kPass, "password");
            // Runs last, so what a test sets here wins over the values above.
            if (more) more(g);
        });
        g().goto_room("qd_bank");
        step();
    }
    obj_qdbank_background& bg() { return *g().find<obj_qdbank_background>(); }
    int page() { return static_cast<int>(bg().image_index); }
    obj_links_top& bar() { return *g().find<obj_links_top>(); }
    // A click on a site button, then the longest page delay.
    void press(double x, double y) {
        // The pointer gets a frame of its own before the click, so the button beneath it can
        // notice the pointer first.
        h.move(x, y);
        step();
        click(x, y);
        h.seconds(2.1);
    }
    // The same button checks the name and the password; the page it is on decides which. The text
    // is typed first, as the entry is emptied after a check.
    void login(const std::string& typed) {
        h.type(typed);
        press(kQdLoginX, kQdLoginY);
    }
    obj_login_account_qd& login_button() { return *g().find<obj_login_account_qd>(); }
    // The button goes away with the login pages, so a placeholder is returned instead of reading
    // through a null pointer.
    std::string answer() {
        auto* b = g().find<obj_login_account_qd>();
        return b ? b->text : "(no login)";
    }
    // The field's text is what the bank waits for, not what has been typed; the typed part sits in
    // the input.
    std::string expected() {
        auto* f = g().find<obj_user_input>();
        return f ? f->text : "(no field)";
    }
    void to_login() { press(kQdLoginLinkX, kQdLoginLinkY); }
    // Starts from the home page, since that is where the login link is, and uses the names saved
    // by open().
    void to_transactions() {
        to_login();
        login(kUser);
        login(kPass);
    }
    // Runs frames until `done` holds; the seconds it took, or -1 past the limit.
    double until(const std::function<bool()>& done, double limit_s) {
        // The condition is asked before the first frame and after the last. At 30 frames a second
        // a limit of 40 s makes 1200 frames and 1201 questions, and a condition met after 45
        // frames returns 1.5. One that holds at once returns 0, so a caller that needs time to
        // have passed checks for more than 0, not for at least 0.
        const int frames = static_cast<int>(limit_s * g().game_speed());
        for (int i = 0; i <= frames; ++i) {
            if (done()) return static_cast<double>(i) / g().game_speed();
            step();
        }
        return -1;
    }
    int windows() { return g().count<obj_download_failed>(); }
    double until_room(std::string_view room, double limit_s) {
        return until([&] { return g().room_name() == room; }, limit_s);
    }
    bool active(std::string_view cls) { return g().find_named(cls) != nullptr; }
};

TEST(QdBank, EveryPageShowsItsAddressAndItsOwnButtons) {
    Bank s;
    struct Step {
        double x, y;  // the button pressed to get here (none for the first page)
        int page;
        int buttons;  // the page's own buttons and tiles
    };
    // Home, accounts, a tile, the error page, back to the accounts, back home, the login.
    const std::vector<Step> road = {{0, 0, kQdHome, 2},
                                    {kQdAccountsX, kQdAccountsY, kQdAccounts, 4},
                                    {kQdTileX[1], kQdTileY, kQdError, 1},
                                    {kQdBackX, kQdBackY, kQdAccounts, 4},
                                    {kQdBackX, kQdBackY, kQdHome, 2},
                                    {kQdLoginLinkX, kQdLoginLinkY, kQdLogin, 1}};
    s.open();
    for (const Step& st : road) {
        // The first row has x = 0 because open() already shows the home page. The other rows
        // depend on their order: each press is made on the page the row before it reached.
        if (st.x > 0) s.press(st.x, st.y);
        ASSERT_EQ(s.page(), st.page);
        EXPECT_EQ(s.bar().text, qd_bank_address(st.page)) << st.page;
        // All four kinds are added up, so a button left over from the page before would raise the
        // sum. The accounts page has 3 account tiles and one other button, which makes 4.
        const int buttons = s.g().count<obj_login_qdbank_icon>() + s.g().count<obj_qd_account_icon>() +
                            s.g().count<obj_qd_quickaction_icon>() + s.g().count<obj_login_account_qd>();
        EXPECT_EQ(buttons, st.buttons) << st.page;
        EXPECT_EQ(s.g().count<obj_user_input>(), st.page == kQdLogin ? 1 : 0) << st.page;
        EXPECT_EQ(s.bar().copy, 0) << st.page;
    }
    // The first two pages show no scheme, the rest the secure one.
    for (int p = kQdHome; p <= kQdDownload; ++p)
        EXPECT_EQ(qd_bank_address(p).starts_with("https://www.qdbank.com/"), p > kQdAccounts) << p;
    EXPECT_EQ(qd_bank_address(kQdPassword), story::kRaVodeHackAddress) << "the tool pastes what the bar shows";
}

TEST(QdBank, EveryClickStartsTheDelayAgainAndTheButtonActsOnce) {
    Bank s;
    s.open();
    s.h.move(kQdAccountsX, kQdAccountsY);
    s.step();
    // Counted as a difference, so clicks made earlier are not mixed in.
    const int before = s.h.audio.count("mouse_click");
    for (int i = 0; i < 4; ++i) {
        s.click(kQdAccountsX, kQdAccountsY);
        s.step(10);  // well inside the shortest delay
        EXPECT_EQ(s.page(), kQdHome) << "the last click's delay has not ended";
    }
    EXPECT_EQ(s.h.audio.count("mouse_click") - before, 4);
    // A single wait after four clicks. If the clicks queued up their own page changes, the tiles
    // would be made more than once and the count would pass 3.
    s.h.seconds(2);
    EXPECT_EQ(s.page(), kQdAccounts);
    EXPECT_EQ(s.g().count<obj_qd_account_icon>(), 3) << "one page change, one set of tiles";
}

TEST(QdBank, RightUserWrongPasswordRightPassword) {
    Bank s;
    s.open();
    s.to_login();
    // The login page waits for the saved name from the moment it opens.
    ASSERT_EQ(s.expected(), kUser);
    s.login(kUser);
    EXPECT_EQ(s.page(), kQdPassword);
    EXPECT_EQ(s.expected(), kPass);
    EXPECT_EQ(s.bar().text, story::kRaVodeHackAddress);
    EXPECT_EQ(s.bar().copy, 1);
    EXPECT_EQ(s.g().input().typed(), "") << "the entry is emptied after every check";

    // Differs from the right password by one capital letter, so the comparison has to respect
    // case.
    s.login("k7vex9R4nd0m");
    EXPECT_EQ(s.page(), kQdPassword);
    EXPECT_EQ(s.answer(), "Incorrect Password");
    EXPECT_EQ(read_string(s.g(), "username", ""), kUser) << "a wrong password changes nothing";

    // The password page's address copies for the hack with the extra mark.
    s.right_click(kBarX, kBarY);
    // A right click on the bar copies the address. The hack mark is set in the running game, the
    // extra mark in the save.
    EXPECT_EQ(s.gl().hack, 1);
    EXPECT_EQ(read(s.g(), "extra", 0), 1);

    s.login(kPass);
    EXPECT_EQ(s.page(), kQdTransactions);
    EXPECT_EQ(s.bar().copy, 0);
    EXPECT_EQ(s.bar().show_extra, 0);
    // The objects of the old page are counted one frame later, to give them time to go.
    s.step();
    EXPECT_EQ(s.g().count<obj_user_input>(), 0) << "the form goes with its pages";
    EXPECT_EQ(s.g().count<obj_login_account_qd>(), 0);
    EXPECT_EQ(s.g().count<obj_qd_quickaction_icon>(), 1) << "the download button";
}

TEST(QdBank, ACheckAnswersOnlyAfterItsDelayAndAClickClearsTheAnswer) {
    Bank s;
    s.open();
    s.to_login();
    s.login("nobody");
    ASSERT_EQ(s.answer(), "Incorrect User");
    s.h.type("again");
    // Done by hand and not with press(), which would wait out the delay and miss the moment when
    // the old answer is blank.
    s.h.move(kQdLoginX, kQdLoginY);
    s.step();
    s.click(kQdLoginX, kQdLoginY);
    EXPECT_EQ(s.answer(), "") << "cleared at the click";
    s.h.seconds(2.1);
    // "again" is the second wrong name in a row after "nobody", so the answer is the reset and not
    // "Incorrect User".
    EXPECT_EQ(s.answer(), "Resetting Username...Username has been changed.");
}

// The login card's label, as its picture writes it: baseline and size in pixels.
std::pair<double, double> login_label(const std::string& label) {
    // Reads the numbers from the picture's source, so the layout is checked against the label as
    // drawn and not against a copied constant. A missing file or label gives {0, 0}, which the
    // caller catches by asking for a size above 0.
    std::string svg;
    engine::read_file(QUENVIK_SOURCE_DIR "/assets/sprites/qdbank/qdbank_background_2.svg", svg);
    std::smatch m;
    // Needs y before font-size within the tag and the label right after it. Changing the order of
    // the attributes in the picture breaks the match. The label goes in as part of the pattern, so
    // marks with a meaning there would not be taken literally.
    const std::regex re("<text[^>]* y=\"([0-9.]+)\"[^>]*font-size=\"([0-9.]+)\"[^>]*>" + label + "<");
    if (!std::regex_search(svg, m, re)) return {0, 0};
    return {std::stod(m[1]), std::stod(m[2])};
}

TEST(QdBank, TheResetMessageKeepsClearOfTheLabelAndTheField) {
    Bank s;
    s.open();
    s.to_login();
    s.login("admin1");
    s.login("admin2");
    s.step();
    // The pointer leads into the recorded draw calls, so no further frame is run while it is in
    // use.
    const engine::DrawCall* msg = s.h.renderer.find_text("Resetting Username");
    ASSERT_NE(msg, nullptr);
    const double h = s.h.renderer.text_height(fnt::fn_clean, msg->text, -1);
    const auto [baseline, size] = login_label("USER NAME");
    ASSERT_GT(size, 0) << "the card names its field";
    auto* field = s.g().find<obj_user_input>();
    ASSERT_NE(field, nullptr);
    // The message is placed by its middle, so half its height goes each way. With the middle at
    // 300, a height of 20 and a baseline at 280, the top is at 290 and the gap is 10, which just
    // passes.
    EXPECT_GE(msg->y - h / 2 - baseline, 10) << "below the label, with a gap";
    EXPECT_GE(field->bbox().top - (msg->y + h / 2), 10) << "above the field, with a gap";
}

TEST(QdBank, TwoWrongUserNamesInARowResetTheName) {
    Bank s;
    s.open();
    s.to_login();
    s.login("admin1");
    EXPECT_EQ(s.answer(), "Incorrect User");
    EXPECT_FALSE(s.h.audio.played("error_beep"));
    // One wrong name costs nothing yet: no beep, and the VPN stays up.
    EXPECT_EQ(s.gl().vpn_on, 1);

    s.login("admin2");
    EXPECT_EQ(s.answer(), "Resetting Username...Username has been changed.");
    EXPECT_TRUE(s.h.audio.played("error_beep"));
    const std::string fresh = read_string(s.g(), "username", "");
    EXPECT_NE(fresh, kUser);
    // Searches the first kResetUserNames entries and not the whole list; getting the end of that
    // range back means the name is not one of them.
    EXPECT_NE(std::find(kTargetUserNames.begin(), kTargetUserNames.begin() + kResetUserNames, fresh),
              kTargetUserNames.begin() + kResetUserNames)
        << fresh;
    // The open form waits for the new name without leaving the page.
    EXPECT_EQ(s.expected(), fresh);
    EXPECT_EQ(s.gl().vpn_on, 0);
    // The fallback of 1 is the wrong answer, so a key missing from the save fails the check
    // instead of passing it.
    EXPECT_EQ(read(s.g(), "vpn", 1), 0);
    s.step(2);
    EXPECT_EQ(s.g().count_named("obj_notification_commputer"), 1) << "the VPN-off toast";
    // The reset also clears the count of wrong names, so the next wrong one is a first again and
    // gets the plain refusal below.
    EXPECT_EQ(s.login_button().click, 0);

    s.login(kUser);
    EXPECT_EQ(s.page(), kQdLogin) << "the old name is refused";
    EXPECT_EQ(s.answer(), "Incorrect User");
    s.login(fresh);
    EXPECT_EQ(s.page(), kQdPassword);
}

TEST(QdBank, EveryResetGivesANameOtherThanTheLastOne) {
    Bank s;
    s.open();
    s.to_login();
    std::string last = kUser;
    // Repeated, because one reset could differ from the last name by chance. Each round takes two
    // wrong names, and the count must be back at 0 for the next round to work.
    for (int i = 0; i < 12; ++i) {
        s.login("wrong");
        s.login("wrong");
        const std::string fresh = read_string(s.g(), "username", "");
        ASSERT_NE(fresh, last) << "reset " << i;
        last = fresh;
    }
}

TEST(QdBank, OneWrongNameThenTheRightOneStartsTheCountAgain) {
    Bank s;
    s.open();
    s.to_login();
    s.login("wrong");
    // Counts the wrong names in a row. A right name has to set it back, or a later slip would
    // reset the name too early.
    EXPECT_EQ(s.login_button().click, 1);
    s.login(kUser);
    ASSERT_EQ(s.page(), kQdPassword);
    EXPECT_EQ(s.login_button().click, 0);
    EXPECT_EQ(read_string(s.g(), "username", ""), kUser);
    EXPECT_FALSE(s.h.audio.played("error_beep"));
    EXPECT_EQ(s.gl().vpn_on, 1);
}

TEST(QdBank, TheDownloadLetsTheAiTakeOver) {
    Bank s;
    s.open();
    // Made by the test so that it can watch the timer being put to sleep during the takeover and
    // woken at its end.
    auto& tracker = s.g().create<obj_scare_timer>(0, 0);
    s.to_transactions();
    ASSERT_EQ(s.page(), kQdTransactions);
    // Something has to be playing, or the silence checked below would prove nothing.
    s.g().audio().play(snd::ambient_sound, 1, true);
    // Pressed by hand, because press() would let up to 2.1 s run and the stage times below are
    // counted from the page change.
    s.h.move(kQdDownloadX, kQdDownloadY);
    s.step();
    s.click(kQdDownloadX, kQdDownloadY);
    ASSERT_GE(s.until([&] { return s.page() == kQdDownload; }, 2.1), 0);

    // Stage 1: silence, no way out but the minimise button.
    EXPECT_EQ(s.bar().text, qd_bank_address(kQdDownload));
    EXPECT_FALSE(s.h.audio.is_playing(snd::ambient_sound));
    EXPECT_FALSE(s.active("obj_x_butrton"));
    EXPECT_FALSE(s.active("obj_back_button"));
    EXPECT_FALSE(tracker.active());
    EXPECT_TRUE(s.active("obj_minimize_icon"));
    s.step();
    EXPECT_EQ(s.g().count<obj_qd_quickaction_icon>(), 0);
    s.click(kCloseX, kCloseY);
    EXPECT_EQ(s.g().room_name(), "qd_bank") << "the close button is gone";

    // Stage 2: one window in the middle, 1 to 4 s on.
    double t = s.until([&] { return s.windows() > 0; }, 4.1);
    // The stage lasts at least 1 s. The slack covers the frames already spent on the step and the
    // click since the page changed.
    EXPECT_GE(t, 0.9);
    EXPECT_EQ(s.windows(), 1);
    const auto* first = s.g().find<obj_download_failed>();
    EXPECT_EQ(first->x, 512);
    EXPECT_EQ(first->y, 384);

    // Stage 3: the music and 6 to 15 plain windows anywhere, 4 to 8 s on.
    t = s.until([&] { return s.windows() > 1; }, 8.1);
    EXPECT_GE(t, 3.9);
    EXPECT_TRUE(s.h.audio.played("suspense_music_two"));
    // The window in the middle is taken off; the rest belong to this stage.
    const int plain = s.windows() - 1;
    EXPECT_GE(plain, 6);
    EXPECT_LE(plain, 15);
    for (auto* w : s.g().all<obj_download_failed>()) {
        EXPECT_TRUE(w->x >= 50 && w->x <= 900 && w->y >= 50 && w->y <= 700);
        EXPECT_TRUE(w->image_index == 0 || w->image_index == 1);
        EXPECT_EQ(w->sprite, &spr::spr_download_failed);
    }

    // Stage 4, 6 s on: as many again, glitching, and the crushing noise.
    s.h.seconds(6);
    // The count of the stage before is taken off as well, leaving the new ones. The two stages
    // draw their numbers separately, so they need not be equal.
    const int glitching = s.windows() - 1 - plain;
    EXPECT_GE(glitching, 6);
    EXPECT_LE(glitching, 15);
    EXPECT_TRUE(s.h.audio.is_playing(snd::crush_sound));

    // Stage 5: the binary face; stage 6 removes it and the AI speaks.
    s.h.seconds(6);
    auto* face = s.g().find<obj_ai_binary_face>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->option, 1);
    // Taken before the stage, so the next check sees exactly one new beep.
    const int beeps = s.h.audio.count("ai_beep");
    s.h.seconds(6);
    EXPECT_EQ(s.h.audio.count("ai_beep"), beeps + 1);
    EXPECT_FALSE(s.g().exists<obj_ai_binary_face>());
    EXPECT_EQ(s.bg().type.str, takeover_line(0, "en"));

    // Stage 7: the second line and Chun's warning rising from below the screen.
    s.h.seconds(6);
    EXPECT_EQ(s.bg().type.str, takeover_line(1, "en"));
    ASSERT_TRUE(s.g().exists<obj_incoming_message>());
    EXPECT_EQ(s.g().find<obj_incoming_message>()->x, 821);
    EXPECT_FALSE(s.active("obj_x_butrton")) << "still held until the last stage";

    // Stage 8, 10 s on: the glitch, the lock, the VPN down, and the way out again.
    s.h.seconds(9.9);
    // Absent after 9.9 s and present 0.2 s later, which pins the stage to about 10 s.
    EXPECT_FALSE(s.g().exists<obj_glitch_qdbank>());
    s.h.seconds(0.2);
    ASSERT_TRUE(s.g().exists<obj_glitch_qdbank>());
    EXPECT_EQ(s.bg().type.str, takeover_line(2, "en"));
    EXPECT_EQ(read(s.g(), "access", 0), 1);
    EXPECT_EQ(s.gl().vpn_on, 0);
    EXPECT_EQ(read(s.g(), "vpn", 1), 0);
    EXPECT_TRUE(s.active("obj_x_butrton"));
    EXPECT_TRUE(s.active("obj_back_button"));
    EXPECT_TRUE(tracker.active());
    // The strength the glitch starts from, before its first burst of static.
    EXPECT_EQ(s.g().find<obj_glitch_qdbank>()->intensity, 0.6);
}

// The AI's threats are typed over the failure windows, not under them.
TEST(QdBank, TheAiThreatsAreDrawnInFrontOfTheFailureWindows) {
    Bank s;
    s.open();
    s.g().create<obj_scare_timer>(0, 0);
    s.to_transactions();
    s.h.move(kQdDownloadX, kQdDownloadY);
    s.step();
    s.click(kQdDownloadX, kQdDownloadY);
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        // The first threat comes at most 4 + 8 + 6 + 6 + 6 = 30 s after the page changes, and the
        // others follow 6 and 10 s later. With up to 2.1 s for the button, 40 s is enough for each
        // wait.
        ASSERT_GE(s.until([&] { return s.bg().type.str == takeover_line(line, "en"); }, 40), 0);
        // Gives the typing time to put part of the line on screen, as an empty text is not counted
        // below.
        s.h.seconds(2);
        const auto& calls = s.h.renderer.last_frame();
        // The calls are listed in drawing order, so a higher index lies in front. The last window
        // is kept because the threat has to beat the topmost one; -1 means nothing was found.
        int last_window = -1, threat = -1;
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].name == "spr_download_failed") last_window = static_cast<int>(i);
            // The line may be half typed, so the drawn text is matched as its beginning and not as
            // the whole.
            if (calls[i].kind == engine::DrawCall::Kind::Text && !calls[i].text.empty() &&
                takeover_line(line, "en").starts_with(calls[i].text))
                threat = static_cast<int>(i);
        }
        ASSERT_GE(last_window, 0) << "the windows are up";
        ASSERT_GE(threat, 0) << "the threat is typed";
        EXPECT_GT(threat, last_window) << "drawn under a window";
    }
}

TEST(QdBank, TheAiTypesInTheGamesLanguage) {
    for (std::string_view lang : {"en", "es", "fr", "ru"}) {
        // A set drops duplicates, so a size of 3 means that the three lines differ.
        std::set<std::string_view> lines;
        for (int i = 0; i < 3; ++i) lines.insert(takeover_line(i, lang));
        EXPECT_EQ(lines.size(), 3u) << lang;
        if (lang != "en") {
            EXPECT_NE(takeover_line(0, lang), takeover_line(0, "en")) << lang;
        }
    }
    // A language without lines of its own falls back to English.
    EXPECT_EQ(takeover_line(2, "de"), takeover_line(2, "en"));
}

TEST(QdBank, LeavingBeforeTheGlitchEndsTheTakeover) {
    Bank s;
    s.open();
    auto& tracker = s.g().create<obj_scare_timer>(0, 0);
    s.to_transactions();
    s.press(kQdDownloadX, kQdDownloadY);
    ASSERT_EQ(s.page(), kQdDownload);
    // The noise starts at most 4 + 8 + 6 = 18 s after the page change, so it is on whichever
    // delays were drawn.
    s.h.seconds(20);  // the crushing noise is on by now
    ASSERT_TRUE(s.h.audio.is_playing(snd::crush_sound));
    s.click(kMinimizeX, kMinimizeY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    EXPECT_TRUE(tracker.active()) << "the agency's tracking goes on";
    EXPECT_FALSE(s.h.audio.is_playing(snd::crush_sound));
    EXPECT_FALSE(s.h.audio.is_playing(snd::suspense_music_two));
    // With the 20 s before, this passes the 46 s that the stages take at their longest, so a
    // takeover still running in secret would have made its glitch by now.
    s.h.seconds(30);
    EXPECT_FALSE(s.g().exists<obj_glitch_qdbank>());
    EXPECT_EQ(read(s.g(), "access", 0), 0);
    s.g().goto_room("qd_bank");
    // Coming back starts the bank afresh and not on the page that was left.
    s.step();
    EXPECT_EQ(s.page(), kQdHome);
}

// The glitch on its own, on the desktop with the shortcuts the AI takes away.
struct Glitch : Bank {
    // Makes the glitch directly instead of playing through the bank. The save is written first, so
    // the desktop has its shortcuts to lose and there is a file to erase.
    explicit Glitch(const std::string& room = "computer_screen") {
        h.enter(room, [](engine::Game& g) {
            Globals& gl = globals(g);
            gl.intro.reset();
            gl.contacts = 6;
            gl.links = 6;
            // A number chosen to be recognised later, when the test asks what outlives the erased
            // save.
            gl.dizozevu = 777;
            SaveBatch b(g);
            b.write("console", 1);
            b.write("bank cracker", 1);
            b.write("miner", 1);
            b.write("links", 6);
        });
        g().create<obj_glitch_qdbank>(512, 384);
        step();
    }
    // Null once the glitch has gone, so tests that outlive it ask exists() instead.
    obj_glitch_qdbank* glitch() { return g().find<obj_glitch_qdbank>(); }
};

TEST(QdBankGlitch, GrowsWithEveryStaticBurst) {
    Glitch s;
    s.h.seconds(15);
    const int bursts = s.h.audio.count("glitch_static_sound");
    EXPECT_GE(bursts, 4);   // one every 1 to 4 s
    EXPECT_LE(bursts, 15);
    // Five bursts, for example, give 0.6 + 0.3 * 5 = 2.1.
    EXPECT_NEAR(s.glitch()->intensity, 0.6 + 0.3 * bursts, 1e-9);
    s.step();
    // The loop has no break, so the last overlay shader of the frame is the one checked.
    const engine::DrawCall* shader = nullptr;
    for (const auto& d : s.h.renderer.last_frame())
        if (d.kind == engine::DrawCall::Kind::Shader && d.overlay) shader = &d;
    ASSERT_NE(shader, nullptr) << "the screen goes through the shader";
    const auto& p = shader->params.glitch;
    // Read again after the extra frame, since a burst may have fallen in it. A strength of 2.1
    // gives a noise level of 2.6.
    const float i = static_cast<float>(s.glitch()->intensity);
    EXPECT_FLOAT_EQ(p.intensity, i);
    EXPECT_FLOAT_EQ(p.line_vertical_shift, i);
    EXPECT_FLOAT_EQ(p.noise_level, 0.5f + i);
}

TEST(QdBankGlitch, TakesTheShortcutsThenErasesTheSave) {
    Glitch s;
    // The glitch was made on the desktop and has to live through this change of room, then throw
    // the player back out after 20 to 25 s.
    s.g().goto_room("qd_bank");
    s.step();
    auto& tracker = s.g().create<obj_scare_timer>(0, 0);
    // The id is kept because the timer is destroyed before the check, and the reference must not
    // be used after that.
    const int tracker_id = tracker.id;
    ASSERT_GE(s.until_room("computer_screen", 25.1), 19.9);
    EXPECT_TRUE(s.h.audio.played("ai_laughing"));
    s.step();
    for (auto cls : {"obj_quenvik_tool", "obj_browser", "obj_vpn_shortcut", "obj_console_shortcut",
                     "obj_bankcracker_shortcut", "obj_vazedirminer_shortcut"})
        EXPECT_EQ(s.g().count_named(cls), 0) << cls;
    EXPECT_FALSE(s.g().exists(tracker_id));
    EXPECT_EQ(s.glitch()->erase, 0);

    // Shown to be there first, so that its absence later means it was erased.
    ASSERT_TRUE(engine::file_exists(save_path(s.g())));
    // The result is not looked at; the room name checked next tells whether the wait succeeded.
    s.until_room("black_screen", 15);
    EXPECT_EQ(s.g().room_name(), "black_screen");
    EXPECT_FALSE(s.g().exists<obj_glitch_qdbank>());
    EXPECT_TRUE(s.h.audio.played("boot_off_sound"));
    EXPECT_FALSE(engine::file_exists(save_path(s.g())));
    // The black AI screen brings back what a death keeps, then starts a new game.
    ASSERT_GE(s.until([&] { return s.g().exists<obj_restart>(); }, 60), 0);
    // The whole set of keys is compared, so one too many fails as well as one too few.
    EXPECT_EQ(saved_keys(s.g()), kDeathResetKeys);
    EXPECT_EQ(read(s.g(), "dizozevu", 0), 777);
}

TEST(QdBankGlitch, GoesQuietlyBeforeOtherScares) {
    struct Case {
        const char* what;
        std::function<void(engine::Game&)> scare;
    };
    const std::vector<Case> cases = {
        {"jump scare", [](engine::Game& g) { g.goto_room("jump_scare"); }},
        {"AI silhouette", [](engine::Game& g) { g.goto_room("AI_silhoutte"); }},
        {"AI notification", [](engine::Game& g) { g.create<obj_AI_notification>(512, 384); }},
    };
    for (const Case& c : cases) {
        // A new game for each case, as the scare before has already removed the glitch and changed
        // the room.
        Glitch s;
        c.scare(s.g());
        // Two frames, so that a requested room change and the glitch's own leaving are both done.
        s.step(2);
        EXPECT_FALSE(s.g().exists<obj_glitch_qdbank>()) << c.what;
        // Going away for another scare must not take the same path as the erase, so the file
        // stays.
        EXPECT_TRUE(engine::file_exists(save_path(s.g()))) << c.what;
    }
}

TEST(QdBankGlitch, ClosingTheGameWithItErasesTheSave) {
    Glitch s;
    ASSERT_TRUE(engine::file_exists(save_path(s.g())));
    // Quitting is a request; the frame after it lets the game act on it while the glitch is still
    // there.
    s.g().quit();
    s.step();
    EXPECT_FALSE(engine::file_exists(save_path(s.g())));
}

// Job 6 from the desktop, as the player does it: the bank cracker names three candidates, the
// bank takes the real one and the password, the download lets the AI in, and the console's
// upload gets the player out before the glitch erases everything.
class QdBankEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(QdBankEndToEnd, CrackedNameTakeoverAndEscape) {
    testing_support::HarnessOptions opts;
    // The parameter is the number of frames a second. It has to be set before the harness is built
    // from these options.
    opts.game_speed = GetParam();
    Bank s(opts);
    s.h.enter("computer_screen", [](engine::Game& g) {
        Globals& gl = globals(g);
        gl.intro.reset();
        gl.contacts = 6;
        gl.links = 6;
        gl.activate = 1;
        SaveBatch b(g);
        b.write_string("username", kUser);
        b.write_string("password", kPass);
        b.write("console", 1);
        // This mark and "free software" start at 1, so that their return to 0 at the end is a real
        // change.
        b.write("bank cracker", 1);
        b.write("free software", 1);
        b.write("contacts", 6);
        b.write("links", 6);
        b.write("activate", 1);
    });
    s.step();

    // The bank cracker, fed the computer's account, lists three names.
    s.h.move(288, 288);
    s.step();
    s.right_click(288, 288);
    auto* cracker = s.g().find<obj_bankcracker_background>();
    ASSERT_NE(cracker, nullptr);
    // In the order of the cracker's boxes, since the loop pairs them by index.
    const std::string_view account[] = {story::kComputerUserName, story::kComputerPassword, story::kComputerId};
    for (int i = 0; i < 3; ++i) {
        // The cracker keeps ids and not pointers, so each box is looked up when it is needed.
        auto* box = s.g().by_id(cracker->boxes[static_cast<size_t>(i)]);
        s.click(box->x + 20, box->y);
        s.h.type(std::string(account[i]));
        // The on-screen keyboard is put away before the next box or button is clicked.
        close_onscreen_keyboard(s.g());
        s.step();
    }
    const double crack_x = cracker->x + obj_bankcracker_background::kButtonDx[2];
    const double crack_y = cracker->y + obj_bankcracker_background::kButtonDy[2];
    s.click(crack_x, crack_y);
    // Long enough for the tool to type its whole log; the closing line is then looked for, so a
    // log still being typed fails the check.
    s.h.seconds(28);
    const std::string log = cracker->typer.displaystr;
    // Spelled exactly as the log writes them, since they are searched for letter by letter. A
    // change to the tool's text has to be made here too.
    const std::string head = "_OUPUT_Three Possible Usernames:\n", tail = "\n-Progam Complete.";
    const size_t from = log.find(head), to = log.rfind(tail);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << log;
    std::vector<std::string> names;
    // Cuts out what lies between the heading and the closing line. The added line break ends the
    // last name, so the loop, which takes a name up to each break and erases it, finds three names
    // in "a\nb\nc" and not two.
    std::string block = log.substr(from + head.size(), to - from - head.size()) + "\n";
    for (size_t at; (at = block.find('\n')) != std::string::npos; block.erase(0, at + 1)) names.push_back(block.substr(0, at));
    ASSERT_EQ(names.size(), 3u) << log;
    // The real name has to be among the three, but at no fixed place.
    ASSERT_NE(std::find(names.begin(), names.end(), kUser), names.end());
    s.click(cracker->x + obj_bankcracker_background::kExitDx, cracker->y + obj_bankcracker_background::kExitDy);
    s.step();

    // The browser takes the bank's address.
    s.h.move(kShortcutColumnX, kBrowserY);
    s.step();
    s.right_click(kShortcutColumnX, kBrowserY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "Browsing_screen");
    s.click(500, 400);
    s.h.type(std::string(story::kQdBankAddress));
    s.click(746, 400);
    // More than 0 and not at least 0: the page has to take time to load, within 2.6 s.
    ASSERT_GT(s.until_room("qd_bank", 2.6), 0);

    s.to_login();
    s.login(kUser);
    ASSERT_EQ(s.page(), kQdPassword);
    s.login(kPass);
    ASSERT_EQ(s.page(), kQdTransactions);
    s.press(kQdDownloadX, kQdDownloadY);
    ASSERT_EQ(s.page(), kQdDownload);
    // The stages last at most 4 + 8 + 6 + 6 + 6 + 6 + 10 = 46 s, and the limit adds one second.
    ASSERT_GT(s.until([&] { return s.g().exists<obj_glitch_qdbank>(); }, 47), 0);

    // Out through the close button, into the console, and up to the internet.
    s.click(kCloseX, kCloseY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    s.h.move(kConsoleX, kConsoleY);
    s.step();
    s.right_click(kConsoleX, kConsoleY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "console");
    // The order matters to the escape: first the connection, then the upload that goes over it.
    // Return sends each line.
    for (const char* line : {"/connectServer", "/diskUpload TRUE"}) {
        s.h.type(line);
        s.h.key(SDLK_RETURN);
    }
    // The glitch goes first and the rooms change after it, so the waits below follow the escape in
    // its own order.
    ASSERT_GT(s.until([&] { return !s.g().exists<obj_glitch_qdbank>(); }, 6.1), 0);
    // The fallback of 1 would fail, so the lock must really have been written back as 0.
    EXPECT_EQ(read(s.g(), "access", 1), 0);
    ASSERT_GT(s.until_room("Black_Screen_Good", 3.1), 0);
    ASSERT_GT(s.until_room("HackerRoom", 8), 0);
    EXPECT_TRUE(engine::file_exists(save_path(s.g()))) << "the escape keeps the save";
    EXPECT_EQ(read(s.g(), "bank cracker", 1), 0);
    EXPECT_EQ(read(s.g(), "free software", 1), 0);
    // The job's mark is cleared in the running game as well as the tools in the save.
    EXPECT_EQ(s.gl().activate, 0);
}

// Run at two frame rates, so a delay counted in frames instead of seconds would miss its limits at
// one of them.
INSTANTIATE_TEST_SUITE_P(FrameRates, QdBankEndToEnd, ::testing::Values(30, 60));

}  // namespace
