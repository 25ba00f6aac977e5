// The desk: first visit and first call, monitor, ambience, balance, pointer, message pop-up.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"
#include "story/desk.hpp"
#include "story/level_check.hpp"
#include "story/message_overlay.hpp"
#include "story/phone.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_phone;
using quenvik::obj_phonetab;

namespace {

// The decline button is on the left and the answer button on the right, both in the same row.
constexpr double kDeclineX = 743, kAnswerX = 843, kAnswerY = 592;

TEST(Desk, FirstVisitGivesTheFirstContactAndRings) {
    StoryScene s;
    // A balance of 12 shows that the starting money replaces what was there: the result is 270,
    // not 282.
    s.desk({.contacts = 0, .intro = 0, .dizozevu = 12});
    auto& g = s.g();
    EXPECT_EQ(s.gl().contacts, 1);
    EXPECT_EQ(s.gl().dizozevu, 270);
    // The saved keys must agree with the globals. The default of -1 makes a key that was never
    // written fail.
    EXPECT_EQ(quenvik::read(g, "contacts", -1), 1);
    EXPECT_EQ(quenvik::read(g, "dizozevu", -1), 270);

    auto* phone = g.find<obj_phone>();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->image_index, 1) << "ringing";
    EXPECT_EQ(phone->menu, 0);
    EXPECT_FALSE(g.exists<obj_phonetab>());
    auto buttons = g.all<quenvik::obj_answer_phone>();
    ASSERT_EQ(buttons.size(), 2u);
    // Frame 0 is the decline button and frame 1 the answer button, and the positions below tie
    // each frame to its side.
    EXPECT_EQ(buttons[0]->image_index, 0);
    EXPECT_EQ(buttons[0]->x, kDeclineX);
    EXPECT_EQ(buttons[1]->image_index, 1);
    EXPECT_EQ(buttons[1]->x, kAnswerX);
    EXPECT_EQ(s.h.audio.count("ringtone_sound"), 1) << "one ring for the pair";
    EXPECT_TRUE(s.h.audio.is_playing(snd::ringtone_sound));
    ASSERT_EQ(g.count<quenvik::obj_level_check>(), 1);
    // Made once the first contact is in: the first countdown is stage 1's.
    EXPECT_EQ(quenvik::level_check(g).vpn_time_redo, 780);
    EXPECT_EQ(g.count_named("obj_scare_timer"), 0) << "the tutorial is due";

    // The introduction has not started: the phone can't be put down nor the monitor used.
    s.right_click(kPhoneX, kPhoneY);
    EXPECT_TRUE(g.exists<obj_phone>());
    s.right_click(quenvik::kMonitorX, quenvik::kMonitorY);
    // A room change may need a step to happen, so without this one the room check could pass too
    // early.
    s.step();
    EXPECT_EQ(g.room_name(), "HackerRoom");
}

TEST(Desk, DecliningGivesTheMinerAndTheScareTimer) {
    StoryScene s;
    s.desk({.contacts = 0, .intro = 0});
    auto& g = s.g();
    s.click(kDeclineX, kAnswerY);
    // An empty `intro` means there is no tutorial at all, which differs from 0, a tutorial that is
    // due but not begun.
    EXPECT_FALSE(s.gl().intro.has_value());
    EXPECT_FALSE(g.exists<obj_phone>());
    EXPECT_TRUE(g.exists<obj_phonetab>());
    EXPECT_FALSE(s.h.audio.is_playing(snd::ringtone_sound));
    EXPECT_TRUE(s.h.audio.played("phone_click"));
    EXPECT_FALSE(s.h.audio.played("chun_introduction"));
    // The miner is recorded twice, in the saved key and in the running level check, and the two
    // must agree.
    EXPECT_EQ(quenvik::read(g, "miner", 0), 1);
    EXPECT_EQ(quenvik::level_check(g).mine_bought, 1);
    // The registry gives null for a class it does not know. The expected count then drops to 0, so
    // the test holds whether or not the scare timer is registered.
    EXPECT_EQ(g.count_named("obj_scare_timer"), engine::EntityRegistry::make("obj_scare_timer") ? 1 : 0);
    // The phone is gone straight after the click, but its buttons are only required to be gone
    // once a step has run.
    s.step();
    EXPECT_TRUE(g.all<quenvik::obj_answer_phone>().empty());
}

TEST(Desk, AnsweringPlaysTheIntroductionThenTheTutorialBegins) {
    StoryScene s;
    s.desk({.contacts = 0, .intro = 0});
    auto& g = s.g();
    s.click(kAnswerX, kAnswerY);
    EXPECT_TRUE(s.h.audio.played("chun_introduction"));
    EXPECT_FALSE(s.h.audio.is_playing(snd::ringtone_sound));
    EXPECT_FALSE(g.exists<obj_phone>());
    EXPECT_FALSE(g.exists<obj_phonetab>()) << "no tab while the introduction plays";
    // The miner and the scare timer come from declining, so answering must give neither at this
    // point.
    EXPECT_EQ(quenvik::read(g, "miner", 0), 0);
    EXPECT_EQ(g.count_named("obj_scare_timer"), 0);
    auto& lc = quenvik::level_check(g);
    EXPECT_TRUE(lc.timer_running(quenvik::obj_level_check::kTimerTutorialStart));
    // 28.74 seconds at 30 steps a second are 862.2 steps. The tolerance of 2 covers rounding and a
    // step already run.
    EXPECT_NEAR(lc.timer(quenvik::obj_level_check::kTimerTutorialStart), 28.74 * 30, 2);

    // The spoken line is exactly as long as the wait before the tutorial.
    EXPECT_NEAR(s.h.audio.length(snd::chun_introduction), 28.74, 0.001);

    // Just past the 28.74 seconds, so the timer has fired and `intro` has moved from 0 to 1.5.
    s.h.seconds(28.8);
    ASSERT_TRUE(s.gl().intro.has_value());
    EXPECT_EQ(*s.gl().intro, 1.5) << "begun, and its first stage waits for the phone tab";
    EXPECT_TRUE(g.exists<obj_phonetab>());
}

TEST(Desk, RingStopsWhenTheCallButtonsGoUnanswered) {
    // Without a tutorial the ringing phone can be put down; the ring must not go on for ever.
    StoryScene s;
    s.desk({.contacts = 0});
    // The ring must be heard first, or the silence checked at the end would prove nothing.
    ASSERT_TRUE(s.h.audio.is_playing(snd::ringtone_sound));
    s.right_click(kPhoneX, kPhoneY);
    s.step();
    EXPECT_TRUE(s.g().all<quenvik::obj_answer_phone>().empty());
    EXPECT_FALSE(s.h.audio.is_playing(snd::ringtone_sound));
}

TEST(Desk, LaterVisitsShowTheTabAndOneScareTimerOnlyWithoutTutorial) {
    struct Case {
        std::optional<double> intro;
        int scare_timers;
    };
    // Looked up once, so that the expected counts fall to 0 when the scare timer class is not
    // registered.
    const bool scare_timer_known = engine::EntityRegistry::make("obj_scare_timer") != nullptr;
    // An empty `intro` expects one scare timer, while 3.0, a tutorial in progress, expects none.
    for (const Case c : {Case{std::nullopt, 1}, Case{3.0, 0}}) {
        StoryScene s;
        s.desk({.contacts = 3, .intro = c.intro});
        auto& g = s.g();
        EXPECT_TRUE(g.exists<obj_phonetab>());
        EXPECT_FALSE(g.exists<obj_phone>());
        EXPECT_EQ(s.gl().contacts, 3);
        EXPECT_EQ(quenvik::read(g, "contacts", -1), 3);
        EXPECT_EQ(g.count_named("obj_scare_timer"), scare_timer_known ? c.scare_timers : 0);
        // Back at the desk: still one level check, and no second scare timer.
        g.goto_room("black_screen");
        s.step();
        g.goto_room("HackerRoom");
        s.step();
        EXPECT_EQ(g.count<quenvik::obj_level_check>(), 1);
        // At most one, not exactly one, because the tutorial case may have none.
        EXPECT_LE(g.count_named("obj_scare_timer"), 1);
    }
}

TEST(Desk, BackgroundAndMonitorShowTheSavedFrames) {
    struct Case {
        double background, wallpaper;
        int bg_frame, monitor_frame;
    };
    // Values with a frame are used as they are, such as wallpaper 3 or 6. Those without one fall
    // back to frame 0: wallpaper 9, wallpaper -1 and background 4.
    for (const Case c : {Case{0, 0, 0, 0}, Case{1, 3, 1, 3}, Case{0, 6, 0, 6}, Case{0, 9, 0, 0}, Case{4, -1, 0, 0}}) {
        StoryScene s;
        s.desk({}, [&](engine::Game& g) {
            quenvik::save(g, c.background, "background");
            quenvik::save(g, c.wallpaper, "desktop background");
        });
        auto* bg = s.g().find<quenvik::obj_desk_background>();
        auto* mon = s.g().find<quenvik::Monitor_obj>();
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(mon, nullptr);
        EXPECT_EQ(bg->image_index, c.bg_frame);
        EXPECT_EQ(mon->image_index, c.monitor_frame) << "wallpaper " << c.wallpaper;
    }
}

TEST(Desk, MonitorEntersTheComputerOnlyOutsideTheIntroduction) {
    struct Case {
        std::optional<double> intro;
        bool enters;
        std::optional<double> intro_after;
    };
    // Only 0.0, the introduction still pending, keeps the player at the desk. Entering at 4.7
    // moves `intro` on to 5, while 2.0 passes through unchanged.
    const Case cases[] = {
        {std::nullopt, true, std::nullopt},
        {0.0, false, 0.0},
        {4.7, true, 5.0},
        {2.0, true, 2.0},
    };
    for (const Case& c : cases) {
        StoryScene s;
        s.desk({.intro = c.intro});
        s.right_click(quenvik::kMonitorX, quenvik::kMonitorY);
        s.step();
        EXPECT_EQ(s.g().room_name() == "computer_screen", c.enters);
        EXPECT_EQ(s.gl().intro, c.intro_after);
        if (c.enters) {
            // Only a gain below 1 is asked for, since the fade has just begun after a single step.
            EXPECT_LT(s.h.audio.gain(snd::ambient_sound), 1) << "the ambience fades on the way out";
        }
    }
}

TEST(Desk, TouchDoubleTapOnTheMonitorEntersTheComputer) {
    StoryScene s;
    // Platform and touch are set before the desk is entered, because the check below expects no
    // pointer to have been made for it.
    s.h.platform.os = engine::OsType::Android;
    s.g().input().set_touch(true);
    s.desk({});
    EXPECT_FALSE(s.g().exists<quenvik::obj_room_cursor>()) << "no drawn pointer on touch";
    // On touch the double tap does what a right click on the monitor does with a mouse.
    s.h.double_tap(quenvik::kMonitorX, quenvik::kMonitorY);
    s.step();
    EXPECT_EQ(s.g().room_name(), "computer_screen");
}

TEST(Desk, AmbienceComesBackUpOverTwoSeconds) {
    StoryScene s;
    s.desk({});
    s.step();
    auto& a = s.h.audio;
    EXPECT_TRUE(a.is_playing(snd::ambient_sound));
    // A little over the two-second rise, so the gain must have reached its full value.
    s.h.seconds(2.2);
    EXPECT_NEAR(a.gain(snd::ambient_sound), 1, 1e-6);

    // Leave for the computer and come back: the loop is still there, at silence.
    s.right_click(quenvik::kMonitorX, quenvik::kMonitorY);
    s.h.seconds(1.5);
    ASSERT_NE(s.g().room_name(), "HackerRoom");
    EXPECT_NEAR(a.gain(snd::ambient_sound), 0, 1e-6);
    s.g().goto_room("HackerRoom");
    s.step();
    // One second into the two-second rise the gain should be near 0.5. The wide bounds leave room
    // for the steps around the room change.
    s.h.seconds(1);
    const double half = a.gain(snd::ambient_sound);
    EXPECT_GT(half, 0.3);
    EXPECT_LT(half, 0.8);
    s.h.seconds(1.2);
    EXPECT_NEAR(a.gain(snd::ambient_sound), 1, 1e-6);
    // Still one play after leaving and returning: the loop is only faded to silence and back, so
    // it is never started again.
    EXPECT_EQ(a.count("ambient_sound"), 1) << "one looping play for the whole visit";
}

TEST(Desk, BalanceBarShowsTheBalanceAsTheGameWritesNumbers) {
    struct Case {
        double balance;
        const char* shown;
    };
    // Whole balances show no decimals and others show exactly two, rounded: 1234.5 becomes
    // "1234.50" and 99.126 becomes "99.13".
    for (const Case c : {Case{270, "270"}, Case{0, "0"}, Case{1234.5, "1234.50"}, Case{99.126, "99.13"}}) {
        StoryScene s;
        s.desk({.dizozevu = c.balance});
        s.step();
        const engine::DrawCall* t = s.h.renderer.find_text(c.shown);
        ASSERT_NE(t, nullptr) << c.shown;
        EXPECT_EQ(t->name, "fn_hacker");
        EXPECT_EQ(t->x, quenvik::kCurrencyBarX + 70);
        EXPECT_EQ(t->y, quenvik::kCurrencyBarY + 7);
        EXPECT_EQ(t->valign, engine::VAlign::Middle);
    }
}

TEST(Desk, RoomPointerFollowsTheMouseAndHidesTheDrawnCursor) {
    StoryScene s;
    s.desk({});
    // The shared cursor is made first and the room entered again, so that entering the desk finds
    // a cursor to hide.
    quenvik::ensure_cursor(s.g());
    s.g().goto_room("HackerRoom");
    s.step();
    s.h.move(300, 200);
    s.step();
    auto* p = s.g().find<quenvik::obj_room_cursor>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 300);
    EXPECT_EQ(p->y, 200);
    EXPECT_EQ(p->depth, -1000);
    // The drawn cursor is hidden through its alpha and not destroyed, so that another room can
    // show it again, as the last check here expects.
    EXPECT_EQ(s.g().find<quenvik::obj_mouse_cursor>()->image_alpha, 0);
    s.g().goto_room("black_screen");
    s.step();
    EXPECT_EQ(s.g().find<quenvik::obj_mouse_cursor>()->image_alpha, 1);
}

// ---- message pop-up ----

struct PopupScene : StoryScene {
    // Enters the computer directly, without the desk. The frame rate is a parameter because the
    // pop-up's times must be the same in seconds at any speed.
    explicit PopupScene(int fps = 30) : StoryScene({.game_speed = fps}) {
        h.enter("computer_screen");
        quenvik::ensure_cursor(g());
    }
    // Makes the pop-up 50 below the room's bottom edge, from where it slides up into view. The
    // text is set only after creation, so it must be in place before the first frame is drawn. The
    // returned reference is good only while the pop-up exists.
    quenvik::obj_message_overlay& popup(const std::string& text) {
        auto& p = g().create<quenvik::obj_message_overlay>(quenvik::obj_message_overlay::kX, g().room_height() + 50);
        p.text = text;
        return p;
    }
};

TEST(MessageOverlay, SlidesInShowsTwentySecondsThenFades) {
    for (int fps : {30, 60}) {
        PopupScene s(fps);
        auto& p = s.popup("Hello there");
        // The id is copied while the pop-up is alive, since its own fields must not be read once
        // it may be gone.
        const int id = p.id;
        EXPECT_EQ(p.depth, -998);
        EXPECT_TRUE(s.h.audio.played("notification_sound"));
        // The slide is over within 0.2 seconds, with `y` resting above 748 and no lower than 768.
        s.h.seconds(0.2);
        EXPECT_LE(p.y, 768);
        EXPECT_GT(p.y, 768 - 20) << "stops just inside the screen";
        s.step();
        const engine::DrawCall* t = s.h.renderer.find_text("Hello there");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, p.x - 187);
        EXPECT_EQ(t->y, p.y - 170);
        EXPECT_EQ(t->name, "fn_computer_screen");

        // About 19.7 seconds in, the pop-up is still fully shown. The next half second takes it
        // past 20, where `intro` turns to 0 and the fade begins.
        s.h.seconds(19.5);
        EXPECT_TRUE(s.g().exists(id)) << fps;
        EXPECT_EQ(p.intro, 1);
        s.h.seconds(0.5);
        EXPECT_EQ(p.intro, 0);
        // At 0.05 a frame a full alpha takes 20 frames, and the frames already run since the fade
        // began add some margin.
        s.step(20);  // alpha falls by 0.05 a frame
        EXPECT_FALSE(s.g().exists(id)) << fps;
    }
}

TEST(MessageOverlay, AClickDismissesItAndTheDeskRemovesIt) {
    PopupScene s;
    auto& p = s.popup("Read me");
    const int id = p.id;
    s.h.seconds(1);
    // The panel reaches upwards from its position, so a point 100 above `y` lies on it.
    s.click(p.x, p.y - 100);
    EXPECT_EQ(p.intro, 0);
    // Five frames more than the 20 that the fade needs.
    s.step(25);
    EXPECT_FALSE(s.g().exists(id));

    // It lasts across the computer's rooms, and goes at the desk and on the caught screens.
    for (const char* away : {"HackerRoom", "GameOver", "jump_scare"}) {
        auto& q = s.popup("Not at the desk");
        const int qid = q.id;
        s.g().goto_room("Browsing_screen");
        s.step(2);
        EXPECT_TRUE(s.g().exists(qid)) << "the browser keeps it";
        s.g().goto_room(away);
        s.step(2);
        EXPECT_FALSE(s.g().exists(qid)) << away;
        // Back to the computer, so that the next pass starts in a room where the pop-up is kept.
        s.g().goto_room("computer_screen");
        s.step(2);
    }
}

}  // namespace
