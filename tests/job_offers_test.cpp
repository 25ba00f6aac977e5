// Job offers: accepting the newest contact's offer with its extras, and calling earlier ones back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "engine/list_text.hpp"
#include "story/job_offers.hpp"
#include "story/level_check.hpp"
#include "story/phone.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_level_check;

namespace {

namespace fs = std::filesystem;

// The hint files go to the working directory: run each test in its own.
class InDir {
public:
    // The member list reads the current directory before the body changes it, so old_ holds the
    // directory to go back to. The destructor restores it even when a failed ASSERT leaves the
    // test early.
    explicit InDir(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~InDir() { fs::current_path(old_); }

private:
    fs::path old_;
};

// Where the buttons of an offer panel take a left release.
struct ButtonSpot {
    double x, y;
};
// The spots mirror where open_offer puts the buttons. From contact 5 to 6 the buttons rise from -5
// to -20, so y drops by 15, from 626 to 611; from contact 7 the accept button also stands 30
// further left, so x goes from 854 to 824. Change the two together.
ButtonSpot accept_spot(int contact) {
    if (contact <= 5) return {854, 626};
    if (contact == 6) return {854, 611};
    return {824, 611};
}
// Contacts above 6 also get a spot here, but open_offer creates no call button for them, so
// call_back is meaningful for panels 1 to 6.
ButtonSpot call_spot(int contact) { return contact <= 5 ? ButtonSpot{746, 626} : ButtonSpot{746, 611}; }

// The StoryScene base is built before cwd, so h.dir already exists when InDir enters it.
// Destruction runs the other way round: the old working directory is restored before the base and
// its directory go.
struct Offers : StoryScene {
    InDir cwd;
    explicit Offers(DeskState st) : cwd(h.dir.path()) { desk(st); }

    // Raises the phone and puts a contact's offer on it, as choosing its entry does.
    void open_offer(int contact) {
        // The tab is clicked when no phone is up, so a second call in the same test puts its offer
        // on the phone that is already raised.
        if (!g().exists<quenvik::obj_phone>()) click(kPhoneTabX, kPhoneTabY);
        auto* p = g().find<quenvik::obj_phone>();
        // A fatal assertion returns from this helper, not from the test that called it, and it
        // needs a function that returns void.
        ASSERT_NE(p, nullptr);
        p->menu = 0;
        const auto& info = quenvik::contact_info(contact);
        g().create_by_name(info.panel, p->x, p->y + (contact <= 4 ? 0 : -5), 1);
        // The panel and its buttons change height at different contacts. Contact 5 has the panel
        // at -5 and the buttons at -5 too; contact 6 keeps the panel at -5 but has the buttons at
        // -20.
        const double dy = contact <= 5 ? -5 : -20;
        if (contact <= 6) {
            g().create_by_name("obj_call_button", p->x, p->y + dy, 0);
            g().create_by_name("obj_accept_button", p->x, p->y + dy, 0);
        } else {
            g().create_by_name("obj_accept_button", p->x - 30, p->y - 20, 0);
        }
        step();
    }
    // Clicks a fixed canvas position instead of calling the button's handler, so a button that
    // moved away from its place makes the tests fail as well.
    void accept(int contact) {
        auto at = accept_spot(contact);
        click(at.x, at.y);
    }
    void call_back(int contact) {
        auto at = call_spot(contact);
        click(at.x, at.y);
    }
    obj_level_check& lc() { return quenvik::level_check(g()); }
    // Decodes the saved list of delivered documents. A missing entry reads as empty text, which
    // the cases without a document expect to give an empty list.
    std::vector<std::string> documents() {
        std::vector<std::string> docs;
        engine::list_from_text(quenvik::read_string(g(), "file text", ""), docs);
        return docs;
    }
    static std::string file(std::string_view name) {
        std::string text;
        return engine::read_file(std::string(name), text) ? text : std::string("<none>");
    }
};

// ---------------------------------------------------------------- the job table

struct JobCase {
    // One row per contact. The number serves both as the count of contacts reached and as the
    // panel opened, which makes the offer the newest one.
    int contact;
    int toast;                 // -1: none requested
    std::string voice;         // "" none
    // When this is false, popup_sound is not compared; the test then checks just that no overlay
    // is up.
    bool briefing;
    std::string popup_sound;
    std::string message;       // "" none
    // Which document is expected follows from the contact: the agent record for 7, the server
    // snippet for the others.
    bool document;
    std::string hint_file;     // "" none
};

// The parameterised cases run under the suite name Contacts/Accept, while the plain TEST(Accept,
// ...) cases below form a suite named Accept. A test filter has to tell them apart.
class Accept : public ::testing::TestWithParam<JobCase> {};

TEST_P(Accept, StartsTheJobWithItsExtras) {
    const auto c = GetParam();
    Offers s({.contacts = static_cast<double>(c.contact), .lang = "fr"});
    // A package left over from before must not hold an accept back, and starting from 3 makes the
    // later check for 0 prove a reset. Calling back differs: there a waiting package blocks the
    // button.
    s.gl().package = 3;
    s.open_offer(c.contact);
    s.accept(c.contact);
    auto& g = s.g();

    EXPECT_EQ(s.gl().links, c.contact);
    EXPECT_EQ(s.gl().activate, 1);
    EXPECT_EQ(s.gl().package, 0);
    // The live globals and the save are checked separately, since accepting must change both. The
    // default of -1 matches none of the expected values, so an entry that was never written fails.
    EXPECT_EQ(quenvik::read(g, "links", -1), c.contact);
    EXPECT_EQ(quenvik::read(g, "activate", -1), 1);
    EXPECT_EQ(quenvik::read(g, "package", -1), 0);
    EXPECT_TRUE(s.h.audio.played("beep_sound"));
    EXPECT_EQ(s.lc().vpn_time_redo, quenvik::vpn_lifetime(c.contact));
    EXPECT_FALSE(g.exists<quenvik::obj_phone>());
    auto* tab = g.find<quenvik::obj_phonetab>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->x, 807);
    EXPECT_EQ(tab->y, 695);

    EXPECT_EQ(s.lc().notification == 1, c.toast >= 0);
    if (c.toast >= 0) {
        EXPECT_EQ(s.lc().notification_image, c.toast);
    }
    // Every voice is checked in both directions: the expected one must have played and the others
    // must not. With an empty c.voice all six must stay silent.
    for (const char* v : {"garret_audio", "nick_audio", "afton_audio", "donny_audio", "chun_mission_7",
                          "chun_mission_9_intro"})
        EXPECT_EQ(s.h.audio.played(v), c.voice == v) << v;

    EXPECT_EQ(s.lc().message_overlay == 1, c.briefing);
    if (c.briefing) {
        EXPECT_EQ(s.lc().message_text, quenvik::story::briefing_text(c.contact, "fr"));
        // Guards the comparison above, which two empty texts would also satisfy.
        EXPECT_FALSE(s.lc().message_text.empty());
        EXPECT_EQ(s.lc().message_audio->name, c.popup_sound);
    }

    const bool queued = s.lc().timer_running(obj_level_check::kTimerMessage);
    EXPECT_EQ(queued, !c.message.empty());
    if (queued) {
        EXPECT_EQ(s.lc().object, c.message);
        // The timer counts frames, so dividing by the game speed gives seconds. The lower bound
        // leaves 0.1 s for frames that tick off before this read: at 30 frames a second, 899
        // frames left are 29.97 s and still pass.
        const double secs = s.lc().timer(obj_level_check::kTimerMessage) / g.game_speed();
        EXPECT_GE(secs, 30 - 0.1);
        EXPECT_LE(secs, 120);
    }

    const auto docs = s.documents();
    EXPECT_EQ(docs.size(), c.document ? 1u : 0u);
    if (c.document) {
        const std::string_view want = c.contact == 7 ? quenvik::story::kAgentRecord : quenvik::story::kServerSnippet;
        EXPECT_EQ(docs[0], want);
        // This entry holds the plain text of the newest document, while "file text" holds the
        // encoded list of them.
        EXPECT_EQ(quenvik::read_string(g, "downloaded file text", ""), want);
    }

    // Both hint files are checked for every contact, so one written for the wrong job fails too.
    EXPECT_EQ(s.file("help.txt"), c.hint_file == "help.txt" ? std::string(quenvik::story::kHelpText) : "<none>");
    EXPECT_EQ(s.file("notagame.txt"),
              c.hint_file == "notagame.txt" ? std::string(quenvik::story::kNotAGameText) : "<none>");
}

// Contacts 1 and 10 have no extras at all, which shows that the start of the job, the saving and
// the closing of the phone do not depend on any.
INSTANTIATE_TEST_SUITE_P(
    Contacts, Accept,
    ::testing::Values(JobCase{1, -1, "", false, "", "", false, ""},
                      JobCase{2, quenvik::kToastCall, "garret_audio", true, "briefing_sound", "", false, ""},
                      JobCase{3, quenvik::kToastCall, "nick_audio", true, "briefing_sound", "", false, ""},
                      JobCase{4, -1, "", true, "briefing_sound", "", false, "help.txt"},
                      JobCase{5, quenvik::kToastCall, "afton_audio", true, "briefing_sound", "obj_nuhc_message", false,
                              "notagame.txt"},
                      JobCase{6, quenvik::kToastCall, "donny_audio", true, "briefing_sound", "obj_donny_message", false,
                              ""},
                      JobCase{7, quenvik::kToastFileReceived, "chun_mission_7", true, "briefing_sound", "", true, ""},
                      JobCase{8, quenvik::kToastFileReceived, "", true, "message_sound", "", true, ""},
                      JobCase{9, quenvik::kToastCall, "chun_mission_9_intro", true, "message_sound", "", false, ""},
                      JobCase{10, -1, "", false, "", "", false, ""}));

TEST(Accept, BriefingIsInThePlayersLanguageAndNamesTheSharedValues) {
    std::set<std::string> seen;
    for (const char* lang : {"en", "es", "fr", "ru"}) {
        Offers s({.contacts = 2, .lang = lang});
        s.open_offer(2);
        s.accept(2);
        EXPECT_EQ(s.lc().message_text, quenvik::story::briefing_text(2, lang));
        EXPECT_NE(s.lc().message_text.find(quenvik::story::kTargetEmail), std::string::npos) << lang;
        seen.insert(s.lc().message_text);
    }
    // Four distinct texts for four languages: a language that fell back to another one's briefing
    // would shrink the set.
    EXPECT_EQ(seen.size(), 4u);
    for (int n : {8, 9}) {
        const std::string t = quenvik::story::briefing_text(n, "en");
        EXPECT_NE(t.find(quenvik::story::kSnippetWebsiteLine), std::string::npos);
        EXPECT_NE(t.find(quenvik::story::kServerAddress), std::string::npos);
    }
}

TEST(Accept, TheSnippetDocumentMatchesWhatRemoteConnectExpects) {
    const std::string doc(quenvik::story::kServerSnippet);
    const std::string want = quenvik::story::expected_server_snippet();
    std::vector<std::string> a, b;
    for (auto* v : {&doc, &want}) {
        // The loop goes over the addresses of both texts, so comparing the pointer tells which
        // list receives the lines.
        auto& out = v == &doc ? a : b;
        size_t start = 0;
        for (size_t i; (i = v->find('\n', start)) != std::string::npos; start = i + 1) out.push_back(v->substr(start, i - start));
        // The rest after the last line break is a line as well: "a\nb" gives "a" in the loop and
        // "b" here. The 25 lines expected below therefore mean 24 line breaks.
        out.push_back(v->substr(start));
    }
    ASSERT_EQ(a.size(), 25u);
    ASSERT_EQ(b.size(), 25u);
    EXPECT_EQ(a[23], "WEBSITE website = null;");
    EXPECT_EQ(b[23], "WEBSITE website = " + std::string(quenvik::story::kServerAddress) + ";");
    // Index 23 is the one line meant to differ: null in the document the player receives, the
    // server address in the text that is expected back.
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == 23) continue;
        EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
    }
    EXPECT_EQ(a[0], "REMOCONNECT Sever Change Snippet");
    EXPECT_EQ(a[24], "}");
    EXPECT_LE(quenvik::story::kServerAddress.size(), 20u);
}

// ---------------------------------------------------------------- when accepting does nothing

struct BlockCase {
    // Used as the name of the generated test, so it must be unique and made of letters and digits.
    const char* why;
    double contacts;
    int panel;
    double activate, call;
};

class AcceptBlocked : public ::testing::TestWithParam<BlockCase> {};

TEST_P(AcceptBlocked, DoesNothingButStillWrites) {
    const auto c = GetParam();
    Offers s({.contacts = c.contacts, .intro = 4.5});
    s.gl().activate = c.activate;
    quenvik::save(s.g(), c.activate, "activate");  // the call button reads it back
    s.gl().call = c.call;
    // 77 and 2.5 are values no accept would set, so the checks can tell untouched state from state
    // that was reset or overwritten.
    s.gl().links = 77;
    s.gl().package = 2.5;
    s.open_offer(c.panel);
    s.accept(c.panel);
    EXPECT_EQ(s.gl().intro, 4.6) << "the tutorial moves on whatever follows";
    EXPECT_EQ(s.gl().links, 77);
    EXPECT_FALSE(s.h.audio.played("beep_sound"));
    EXPECT_TRUE(s.g().exists<quenvik::obj_phone>()) << "the phone stays up";
    // Reading back 77 and 2.5 instead of the default -1 shows that a refused press still wrote the
    // unchanged values to the save.
    EXPECT_EQ(quenvik::read(s.g(), "links", -1), 77);
    EXPECT_EQ(quenvik::read(s.g(), "package", -1), 2.5);
    EXPECT_EQ(quenvik::read(s.g(), "activate", -1), c.activate);
}

// Each case breaks one condition and keeps the others met: panel 2 when 3 contacts have come, a
// job already active, or a call back under way.
INSTANTIATE_TEST_SUITE_P(Cases, AcceptBlocked,
                         ::testing::Values(BlockCase{"OlderContact", 3, 2, 0, 0}, BlockCase{"JobRunning", 2, 2, 1, 0},
                                           BlockCase{"CallBackRunning", 2, 2, 0, 1}),
                         [](const auto& info) { return std::string(info.param.why); });

// ---------------------------------------------------------------- accepting again

TEST(Accept, ADeliveredOfferStaysClosedUntilTheNextContactArrives) {
    Offers s({.contacts = 7});
    s.open_offer(7);
    s.accept(7);
    // Delivered; the next contact is still on its way.
    s.gl().activate = 0;
    // Contact 7 is still the newest here and no job is active, so what refuses the second accept
    // is the pending arrival alone. The 6 seconds run below are enough for contact 8 to come.
    quenvik::expect_next_contact(s.g(), 5);
    s.open_offer(7);
    s.accept(7);
    EXPECT_EQ(s.gl().activate, 0);
    EXPECT_EQ(s.h.audio.count("chun_mission_7"), 1);
    EXPECT_EQ(s.documents().size(), 1u) << "the document is not appended again";
    s.h.seconds(6);
    // Fatal, since accepting panel 8 means nothing unless contact 8 has arrived.
    ASSERT_EQ(s.gl().contacts, 8);
    s.right_click(kPhoneX, kPhoneY);  // the phone down, and up again with the new offer
    s.step();
    s.open_offer(8);
    s.accept(8);
    EXPECT_EQ(s.gl().activate, 1) << "the next offer opens as it arrives";
}

TEST(Accept, AFailedHintFileIsLoggedAndTheJobStillStarts) {
    Offers s({.contacts = 4});
    // The directory takes the file's name, so opening it for writing fails. The last check makes
    // sure that it was not replaced.
    fs::create_directory("help.txt");  // nothing can be written under that name
    s.open_offer(4);
    s.accept(4);
    EXPECT_EQ(s.gl().activate, 1);
    EXPECT_EQ(s.gl().links, 4);
    EXPECT_TRUE(fs::is_directory("help.txt"));
}

// A list that cannot be decoded must stay byte for byte as it was instead of being replaced by a
// fresh one, while the newest document is still stored under its own entry.
TEST(Accept, ADamagedDocumentListIsKeptAsItIs) {
    Offers s({.contacts = 8});
    quenvik::save_string(s.g(), "L3\nbroken", "file text");
    s.open_offer(8);
    s.accept(8);
    EXPECT_EQ(quenvik::read_string(s.g(), "file text", ""), "L3\nbroken");
    EXPECT_EQ(quenvik::read_string(s.g(), "downloaded file text", ""), quenvik::story::kServerSnippet);
}

// ---------------------------------------------------------------- call back

struct CallCase {
    double contacts;
    int panel;
    double activate, package;
    // Whether the press should start a replay; it picks the branch of checks below.
    bool acts;
};

class CallBack : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallBack, ReplaysAnEarlierJobOnly) {
    const auto c = GetParam();
    Offers s({.contacts = c.contacts});
    quenvik::save(s.g(), c.activate, "activate");  // the button reads it back
    s.gl().package = c.package;
    // 33 is no contact's number, so a refused press is recognised by it staying in place.
    s.gl().links = 33;
    s.open_offer(c.panel);
    s.call_back(c.panel);
    auto& g = s.g();
    if (c.acts) {
        EXPECT_EQ(s.gl().links, c.panel);
        // A replay is marked by replay and call on top of the links and activate that an accept
        // sets as well.
        EXPECT_EQ(s.gl().replay, c.panel);
        EXPECT_EQ(s.gl().call, 1);
        EXPECT_EQ(s.gl().activate, 1);
        EXPECT_EQ(s.gl().package, 0);
        EXPECT_TRUE(s.h.audio.played("mission_notification"));
        EXPECT_FALSE(s.h.audio.played("beep_sound"));
        EXPECT_FALSE(g.exists<quenvik::obj_phone>());
        EXPECT_TRUE(g.exists<quenvik::obj_phonetab>());
        EXPECT_EQ(s.lc().vpn_time_redo, quenvik::vpn_lifetime(c.panel));
        EXPECT_EQ(s.lc().message_overlay, 0) << "a replay has no extras";
        EXPECT_EQ(s.lc().notification, 0);
    } else {
        EXPECT_EQ(s.gl().links, 33);
        EXPECT_EQ(s.gl().call, 0);
        EXPECT_FALSE(s.h.audio.played("mission_notification"));
        EXPECT_TRUE(g.exists<quenvik::obj_phone>());
    }
    // These run for both outcomes: whether the press acted or was refused, the save must agree
    // with the globals afterwards.
    EXPECT_EQ(quenvik::read(g, "activate", -1), s.gl().activate);
    EXPECT_EQ(quenvik::read(g, "call", -1), s.gl().call);
    EXPECT_EQ(quenvik::read(g, "replay", -1), s.gl().replay);
    EXPECT_EQ(quenvik::read(g, "links", -1), s.gl().links);
}

// A replay needs a panel older than the newest contact, no active job and no package. Panels 1 and
// 4 press the button at its lower height and panel 6 at its higher one; 2.5 shows that a
// fractional package value blocks too.
INSTANTIATE_TEST_SUITE_P(Cases, CallBack,
                         ::testing::Values(CallCase{2, 1, 0, 0, true}, CallCase{9, 4, 0, 0, true},
                                           CallCase{7, 6, 0, 0, true},
                                           CallCase{2, 2, 0, 0, false},   // the newest contact
                                           CallCase{5, 1, 1, 0, false},   // a job runs (read from the save)
                                           CallCase{5, 1, 0, 3, false},   // a package waits
                                           CallCase{5, 1, 0, 2.5, false}));

}  // namespace
