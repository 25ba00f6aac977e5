// The send screen: recipient and readiness, one delivery per screen, first play and replay.
#include <gtest/gtest.h>

#include <string>

#include "assets/asset_ids.hpp"
#include "story/delivery.hpp"
#include "story/level_check.hpp"
#include "story/phone.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_level_check;

namespace {

constexpr double kSendX = 800, kSendY = 587;  // the send button

// A story scene already at the send screen with a job running: `activate` is forced to 1 whatever
// the caller passed, so a test that needs no job must build on StoryScene instead. The callback
// given to `desk` fills in the globals that DeskState does not set here.
struct Send : StoryScene {
    explicit Send(DeskState st, double package, double call = 0, double replay = 0) {
        st.activate = 1;
        desk(st, [&](engine::Game& g) {
            auto& gl = quenvik::globals(g);
            gl.package = package;
            gl.call = call;
            gl.replay = replay;
            // The job being delivered: the replayed contact on a call-back, otherwise the story's
            // own contact. With contacts 8, call 1 and replay 2 this gives 2, which is why that
            // case expects Garret and not Chun.
            gl.links = call == 1 ? replay : st.contacts;
        });
        open_send_screen();
    }
    // Raises the phone and chooses the send tab.
    void open_send_screen() {
        // The tab brings up the phone that carries the send tab, so the order of the two clicks
        // matters.
        click(kPhoneTabX, kPhoneTabY);
        step();
        click(kPhoneX, kSendTabY);
        step();
    }
    void lower_phone() {
        right_click(kPhoneX, kPhoneY);
        step();
    }
    void press_send() { click(kSendX, kSendY); }
    obj_level_check& lc() { return quenvik::level_check(g()); }
    quenvik::obj_send_text* label() { return g().find<quenvik::obj_send_text>(); }
    // Timers count in steps, so dividing by the game speed gives seconds: 60 steps at speed 30 are
    // 2 seconds.
    double timer_seconds(int n) { return lc().timer(n) / g().game_speed(); }
};

// ---------------------------------------------------------------- the label

struct LabelCase {
    double contacts, call, replay, package;
    std::string recipient, readiness;
};

class SendLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SendLabel, ShowsRecipientAndReadiness) {
    const auto c = GetParam();
    // "Ready" is expected only when `package` equals the job's number, which is the replayed
    // contact on a call-back. Contact 2 with 2.5 and contact 3 with 0 both read "Not\nReady".
    Send s({.contacts = c.contacts}, c.package, c.call, c.replay);
    auto* label = s.label();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(s.g().exists<quenvik::obj_send_screen>());
    EXPECT_TRUE(s.g().exists<quenvik::obj_send_button>());
    EXPECT_EQ(label->text, c.recipient);
    EXPECT_EQ(label->package, c.readiness);
    // The label's fields can be read at once, but the drawn text needs a step that draws a frame.
    s.step();
    EXPECT_TRUE(s.h.drew_text(c.recipient));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendLabel,
    ::testing::Values(LabelCase{1, 0, 0, 1, "Chun", "Ready"}, LabelCase{2, 0, 0, 2.5, "Garret", "Not\nReady"},
                      LabelCase{3, 0, 0, 0, "Nick", "Not\nReady"}, LabelCase{4, 0, 0, 4, "JP", "Ready"},
                      LabelCase{5, 0, 0, 5, "Afton", "Ready"}, LabelCase{6, 0, 0, 6, "Donny", "Ready"},
                      LabelCase{7, 0, 0, 7, "ANON", "Ready"}, LabelCase{8, 0, 0, 8, "Chun", "Ready"},
                      LabelCase{9, 0, 0, 9, "Chun", "Ready"}, LabelCase{10, 0, 0, 10, "Chun", "Ready"},
                      // A call-back names the replayed contact.
                      LabelCase{8, 1, 2, 2, "Garret", "Ready"}, LabelCase{9, 1, 6, 6, "Donny", "Ready"}));

TEST(SendScreen, LabelSpeaksThePlayersLanguageThroughTheSend) {
    struct Case {
        std::string lang, ready, not_ready, sent;
    };
    for (const Case& c : {Case{"en", "Ready", "Not\nReady", "Sent"}, Case{"es", "Listo", "No\nlisto", "Enviado"},
                          Case{"fr", "Prêt", "Pas\nprêt", "Envoyé"}, Case{"ru", "Готово", "Не\nготово", "Отправлено"}}) {
        SCOPED_TRACE(c.lang);
        // Two scenes per language: this one is held at 2.5 to show the waiting text, and the next
        // has package 2, so it goes from ready to sent.
        Send waiting({.contacts = 2, .lang = c.lang}, 2.5);
        waiting.step();
        EXPECT_TRUE(waiting.h.drew_text(c.not_ready));

        Send s({.contacts = 2, .lang = c.lang}, 2);
        s.step();
        EXPECT_TRUE(s.h.drew_text(c.ready));
        s.press_send();
        // Payment comes at most 3 seconds after the send, so 3.1 seconds is enough for the label
        // to change.
        s.h.seconds(3.1);
        EXPECT_TRUE(s.h.drew_text(c.sent));
    }
}

TEST(SendScreen, NoJobShowsNoSendScreen) {
    StoryScene s;
    s.desk({.contacts = 2, .activate = 0});
    s.click(kPhoneTabX, kPhoneTabY);
    s.click(kPhoneX, kSendTabY);
    s.step();
    EXPECT_FALSE(s.g().exists<quenvik::obj_send_screen>());
    EXPECT_FALSE(s.g().exists<quenvik::obj_send_button>());
}

// ---------------------------------------------------------------- delivery

TEST(Delivery, FirstPlaySchedulesPaymentAndNextContactAndClosesTheJob) {
    Send s({.contacts = 3}, 3);
    // These three keys are filled beforehand so that finding them empty later proves the send
    // cleared them.
    quenvik::save_string(s.g(), "admin", "username");
    quenvik::save_string(s.g(), "k7k7k7", "password");
    quenvik::save_string(s.g(), "the router dump", "downloaded file text");
    // A nearly spent lifetime, so that a value above 599 after the send can only come from a
    // restart.
    s.lc().vpn_time = 12;
    s.press_send();
    auto& g = s.g();
    auto& gl = s.gl();

    EXPECT_TRUE(s.h.audio.played("beep_sound"));
    EXPECT_EQ(gl.package, 0);
    EXPECT_EQ(gl.activate, 0);
    EXPECT_EQ(gl.links, 3) << "links keeps the delivered job";
    // Checks the saved copies, not the globals. The default of -1 is none of the wanted values, so
    // a missing key fails instead of passing for 0.
    for (auto [key, want] : {std::pair{"contacts", 3.0}, {"links", 3.0}, {"package", 0.0}, {"activate", 0.0},
                             {"call", 0.0}, {"replay", 0.0}})
        EXPECT_EQ(quenvik::read(g, key, -1), want) << key;
    for (const char* key : {"downloaded file text", "username", "password"})
        EXPECT_EQ(quenvik::read_string(g, key, "?"), "") << key;
    EXPECT_EQ(s.lc().vpn_time_redo, 600) << "the lifetime restarts for the stage";
    EXPECT_GT(s.lc().vpn_time, 599);

    const double pay = s.timer_seconds(obj_level_check::kTimerPayment);
    const double next = s.timer_seconds(obj_level_check::kTimerNextContact);
    // The 0.05 seconds allow for a step or so that may pass between the press and this reading.
    EXPECT_GE(pay, 1 - 0.05);
    EXPECT_LE(pay, 3);
    EXPECT_GE(next, 5 - 0.05);
    EXPECT_LE(next, 10);

    // The payment comes first and the label says so; then the next contact.
    s.h.seconds(3.1);
    ASSERT_NE(s.label(), nullptr) << "the screen stays until the phone is lowered";
    EXPECT_EQ(s.label()->package, "Sent");
    EXPECT_TRUE(s.h.audio.played("cash_recieved"));
    EXPECT_GE(gl.dizozevu, 500 + 300);
    EXPECT_EQ(gl.contacts, 3);
    // With the 3.1 seconds above this makes 10.1, just past the latest moment for the next
    // contact. At 3.1 the contact was still 3 because its timer runs for about 5 seconds at least.
    s.h.seconds(7);
    EXPECT_EQ(gl.contacts, 4);
    EXPECT_FALSE(quenvik::read_string(g, "username", "").empty()) << "new credentials came with the contact";
}

TEST(Delivery, SendsOncePerScreen) {
    Send s({.contacts = 2}, 2);
    s.press_send();
    ASSERT_EQ(s.gl().package, 0);
    const int beeps = s.h.audio.count("beep_sound");
    // With both globals put back the job looks ready again, so only the screen's own memory of
    // having sent can refuse the second press.
    s.gl().package = 2;  // a new package became ready meanwhile
    s.gl().activate = 1;
    s.press_send();
    EXPECT_EQ(s.h.audio.count("beep_sound"), beeps);
    EXPECT_EQ(s.gl().package, 2);

    // Lowering the phone and raising it again replaces the send screen, and with it that memory.
    s.lower_phone();
    s.open_send_screen();
    s.press_send();
    EXPECT_EQ(s.h.audio.count("beep_sound"), beeps + 1) << "a fresh screen sends again";
}

TEST(Delivery, AHalfStepPackageIsNotSent) {
    Send s({.contacts = 2}, 2.5);
    // A refused press must leave no trace: no beep, the same package, the job still active and
    // neither timer started.
    s.press_send();
    EXPECT_FALSE(s.h.audio.played("beep_sound"));
    EXPECT_EQ(s.gl().package, 2.5);
    EXPECT_EQ(s.gl().activate, 1);
    EXPECT_FALSE(s.lc().timer_running(obj_level_check::kTimerPayment));
    EXPECT_FALSE(s.lc().timer_running(obj_level_check::kTimerNextContact));
}

TEST(Delivery, AReplayBringsNoContactAndIsPaidByTheReplayTable) {
    // The story stands at contact 8 while job 5 is replayed, so `links` starts as 5. The balance
    // of 100 makes the replay's pay easy to tell.
    Send s({.contacts = 8, .dizozevu = 100}, 5, 1, 5);
    s.press_send();
    auto& gl = s.gl();
    EXPECT_EQ(gl.call, 0);
    EXPECT_EQ(gl.replay, 0);
    // The globals are cleared at the send, but the payment falls due later, so the level check
    // keeps its own `call` and `replay` to choose the replay pay by.
    EXPECT_EQ(s.lc().call, 1) << "the payment's copies";
    EXPECT_EQ(s.lc().replay, 5);
    EXPECT_FALSE(s.lc().timer_running(obj_level_check::kTimerNextContact));
    EXPECT_EQ(s.lc().vpn_time_redo, 300) << "back at the story's own stage";
    // Longer than the 10 seconds a next contact can take, so a contact still at 8 shows that none
    // was scheduled. The pay must lie between 1200 and 2000.
    s.h.seconds(12);
    EXPECT_EQ(gl.contacts, 8);
    EXPECT_GE(gl.dizozevu, 100 + 1200);
    EXPECT_LE(gl.dizozevu, 100 + 2000);
}

TEST(Delivery, SendingJobNineInTimeDisarmsItsDeadlineAtOnce) {
    Send s({.contacts = 9}, 9);
    // Half a second is left, so the one-second wait below would run past the deadline if it were
    // still armed.
    s.lc().set_timer(obj_level_check::kTimerJob9Deadline, s.lc().seconds(0.5));
    s.press_send();
    // Checked before any time passes: the press itself must stop the timer, because waiting for
    // the payment could be too late.
    EXPECT_FALSE(s.lc().timer_running(obj_level_check::kTimerJob9Deadline));
    s.h.seconds(1);
    EXPECT_EQ(s.g().room_name(), "HackerRoom") << "the save survives a send in the last second";
}

}  // namespace
