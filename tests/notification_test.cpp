// The computer's notification toast: slide, show, fade, click, and where it may live.
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/notification.hpp"
#include "harness.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "story/level_check.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Steps notification toasts frame by frame and checks where they are, how opaque they are and when
// they are gone. The scene fixes the game speed, then creates toasts at this starting point and
// gives them their kind; the tests advance frames and read x, image_alpha and intro. intro is 1
// while a toast comes in and stays, and 0 once it fades. The fade ends with the entity destroyed,
// so tests that outlast it take the id beforehand and ask by id.
constexpr double kStartX = 1200, kStartY = 160;

struct Scene {
    Harness h;
    explicit Scene(int speed = 30, const char* room = "computer_screen") : h(make_game, {}) {
        h.enter(room);
        // Has to come before any toast is made: a toast has its rate right after creation, 1 at 30
        // frames per second and 2 at 60.
        h.g().set_game_speed(speed);  // start-up took the settings file's rate
        ensure_cursor(h.g());
        h.step();
    }
    engine::Game& g() { return h.g(); }
    // As the level check makes one: create, then give it the kind.
    obj_notification_commputer& toast(int kind = 0) {
        auto& t = g().create<obj_notification_commputer>(kStartX, kStartY);
        t.image_index = kind;
        return t;
    }
};

TEST(Notification, CreationPutsItOnItsLayerUnseenWithASound) {
    Scene s;
    auto& t = s.toast(3);
    EXPECT_EQ(t.depth, -998);
    EXPECT_EQ(t.image_alpha, 0);
    EXPECT_EQ(t.intro, 1);
    EXPECT_EQ(t.image_speed, 0);
    EXPECT_EQ(s.h.audio.count("notification_sound"), 1);
    s.h.step(10);
    EXPECT_EQ(t.image_index, 3) << "the kind never animates";
    // A lower depth is nearer the viewer, so staying above -1000 keeps the toast behind the
    // cursor.
    EXPECT_GT(t.depth, -1000) << "under the cursor";
}

TEST(Notification, SlidesToRestAtTheSameSpeedInPixelsPerSecond) {
    struct Case {
        int speed;
        double per_frame;
        int frames_to_rest;  // 530 pixels to go
    };
    // From 1200 to 670 is 530 pixels. At 27 a frame, 19 frames cover 513 and the 20th is cut to
    // the last 17; at 13.5, 39 frames cover 526.5 and the 40th adds 3.5.
    const Case cases[] = {{30, 27, 20}, {60, 13.5, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Scene s(c.speed);
        auto& t = s.toast();
        EXPECT_EQ(t.rate, c.speed == 60 ? 2 : 1);
        s.h.step();
        EXPECT_DOUBLE_EQ(t.x, kStartX - c.per_frame);
        EXPECT_DOUBLE_EQ(t.y, 160);
        // One step is already taken, so this stops one frame short of rest: 1 + 18 = 19 of 20 at
        // the lower speed.
        s.h.step(c.frames_to_rest - 2);
        EXPECT_GT(t.x, 670);
        s.h.step();
        EXPECT_DOUBLE_EQ(t.x, 670) << "the last step ends on the point";
        s.h.step(5);
        EXPECT_DOUBLE_EQ(t.x, 670);
        EXPECT_DOUBLE_EQ(t.y, 160);
    }
}

TEST(Notification, ShowsFourSecondsThenFadesInTwentyFrames) {
    for (int speed : {30, 60}) {
        SCOPED_TRACE(speed);
        Scene s(speed);
        auto& t = s.toast();
        const int id = t.id;
        // The fade-in is counted in frames, not seconds: full alpha comes on the 20th step at both
        // speeds.
        s.h.step(19);
        EXPECT_LT(t.image_alpha, 1);
        s.h.step();
        EXPECT_DOUBLE_EQ(t.image_alpha, 1);
        // Four seconds from creation, the fade starts.
        s.h.step(4 * speed - 21);
        // 20 + (4 * speed - 21) steps have run, one short of four seconds: 119 of 120 at 30 frames
        // per second, 239 of 240 at 60.
        EXPECT_EQ(t.intro, 1);
        s.h.step();
        EXPECT_EQ(t.intro, 0);
        // The step that cleared intro is the first of the twenty fade frames; 18 more leave one to
        // go.
        s.h.step(18);
        ASSERT_TRUE(s.g().exists(id));
        s.h.step();
        EXPECT_FALSE(s.g().exists(id));
    }
}

TEST(Notification, AClickWhileFadingInFadesOutFromTheAlphaReached) {
    // On the desktop the click goes through arbitration; elsewhere it acts directly.
    for (const char* room : {"computer_screen", "Browsing_screen"}) {
        SCOPED_TRACE(room);
        Scene s(30, room);
        auto& t = s.toast(5);
        const int id = t.id;
        s.h.step(20);  // at rest and fully shown
        // Set back to half shown after the slide has ended, so a click at a fixed point hits the
        // toast although it counts as still fading in.
        t.image_alpha = 0.5;
        t.intro = 1;
        s.h.press(700, 160);
        s.h.step();
        EXPECT_EQ(t.intro, 1) << "a press alone does nothing";
        s.h.release(700, 160);
        s.h.step();
        EXPECT_EQ(t.intro, 0);
        EXPECT_NEAR(t.image_alpha, 0.5, 1e-9);
        // From 0.5 the fade needs ten more frames, half of the full twenty. Had it restarted from
        // 1, the toast would outlive the last step.
        s.h.step(9);
        ASSERT_TRUE(s.g().exists(id));
        s.h.step();
        EXPECT_FALSE(s.g().exists(id));
    }
}

TEST(Notification, AWindowAboveTheToastTakesTheClick) {
    Scene s;
    auto& t = s.toast();
    s.h.step(20);
    // A clickable nearer the viewer than the toast, over the same spot.
    auto& cover = s.toast();
    // One nearer than the -998 a toast gets on creation. It also needs the resting toast's
    // position, since a new one starts off at x 1200.
    cover.depth = -999;
    cover.x = t.x;
    cover.y = t.y;
    const int id = cover.id;
    s.h.click(700, 160);
    // Looked up by id because the clicked toast may already be destroyed; being gone or fading
    // both count as having taken the click.
    auto* still_there = s.g().by_id_as<obj_notification_commputer>(id);
    EXPECT_TRUE(!still_there || still_there->intro == 0) << "the nearer one took the click";
    EXPECT_EQ(t.intro, 1);
}

TEST(Notification, SeveralToastsRunTheirOwnCourseAcrossRoomsButNeverAtTheDesk) {
    Scene s(30, "Browsing_screen");
    auto& a = s.toast(1);
    // More than the 20 frames the slide takes, so the first toast is at rest while the second is
    // still moving when the room changes.
    s.h.step(30);
    auto& b = s.toast(4);
    const int ida = a.id, idb = b.id;
    s.g().goto_room("computer_screen");
    s.h.step(2);
    ASSERT_TRUE(s.g().exists(ida));
    ASSERT_TRUE(s.g().exists(idb));
    EXPECT_DOUBLE_EQ(a.x, 670);
    EXPECT_GT(b.x, 670);
    s.g().goto_room("HackerRoom");
    s.h.step(2);
    EXPECT_FALSE(s.g().exists(ida));
    EXPECT_FALSE(s.g().exists(idb));
}

TEST(Notification, LevelCheckRequestWaitsForARoomAwayFromTheDesk) {
    Scene s(30, "HackerRoom");
    engine::Game& g = s.g();
    auto& lc = level_check(g);
    lc.notification_image = kToastNewContact;
    lc.notification = 1;
    s.h.step(5);
    EXPECT_FALSE(g.exists<obj_notification_commputer>());
    g.goto_room("computer_screen");
    s.h.step(2);
    auto* t = g.find<obj_notification_commputer>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->image_index, kToastNewContact);
    EXPECT_EQ(t->sprite->frame_count, 7);
}

}  // namespace
