// Job 9's minute counts the player's own time: it stands still while the hacking tool runs one
// of its fixed sequences (the terminal, the start-up rooms, the result screens, the decrypt's end
// screen) and runs on everywhere else, until it wipes the game or a payment stops it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/files.hpp"
#include "hacking/decrypt.hpp"
#include "harness.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

constexpr double kSquareX = 400, kSquareY = 144;
constexpr double kGetIpX = 582, kGetIpY = 384;
constexpr double kHackX = 569, kHackY = 621;
constexpr int kMinute = obj_level_check::kTimerJob9Deadline;

struct Minute {
    Harness h;
    int fps;
    explicit Minute(int rate) : h(make_game, HarnessOptions{.game_speed = rate}), fps(rate) {}
    engine::Game& g() { return h.g(); }
    // Enters a room on job 9 with the job's hack or decrypt ahead.
    void enter(std::string_view room, double win = 0) {
        h.enter(room, [&](engine::Game& g) {
            g.set_game_speed(fps);  // after start-up applied the settings' rate
            auto& gl = globals(g);
            gl.contacts = 9;
            gl.links = 9;
            gl.hack = 1;
            gl.win = win;
        });
    }
    // What the server page does once the archive can be copied.
    void arm(double seconds = 64) {
        auto& lc = level_check(g());
        lc.set_timer(kMinute, lc.seconds(seconds));
    }
    double left() { return level_check(g()).timer(kMinute); }
    std::string room() { return std::string(g().room_name()); }
    // Steps until `done`, for at most `limit_s`; the frames stepped.
    int until(const std::function<bool()>& done, double limit_s) {
        int frames = 0;
        while (!done() && frames < limit_s * fps) {
            h.step();
            ++frames;
        }
        return frames;
    }
    // The decrypt with nothing falling, its progress or glitches a hit or a miss from full.
    void decrypt_one_from_the_end(bool complete) {
        enter("decrypt_exe_room", 1);
        for (auto* t : g().all<DecryptTarget>()) t->time = 1e9;
        auto& bg = *g().find<obj_decrypt_background>();
        if (complete) {
            bg.progress = 99;
            const auto* target = g().find<obj_buttom_one>();
            g().create<obj_tab_circle_one>(target->x, target->y);
        } else {
            bg.glitches = 99.5;
        }
    }
};

struct Case {
    const char* name;
    // Brings the game to the frame where the sequence (or the player's own time) starts; the
    // minute is armed before its last action.
    std::function<void(Minute&)> start;
    // The room the sequence ends in; none for the player's own time, which is watched a while.
    const char* ends_in;
};

// The room entered with the minute armed in its first frame.
std::function<void(Minute&)> entered(const char* room, double win = 0) {
    return [=](Minute& m) {
        m.enter(room, win);
        m.arm();
    };
}

}  // namespace

TEST(Job9Minute, StandsStillOnlyWhileTheToolRunsItsFixedSequences) {
    const Case cases[] = {
        {"the hack's terminal, started by the tool's buttons",
         [](Minute& m) {
             m.enter("quenvik_room");
             m.h.right_click(kSquareX, kSquareY);
             m.h.click(kGetIpX, kGetIpY);
             m.arm();
             m.h.click(kHackX, kHackY);
         },
         "hack_initialize"},
        {"the decrypt's terminal, started by the tool's buttons",
         [](Minute& m) {
             m.enter("quenvik_room", 1);
             m.h.click(kGetIpX, kGetIpY);
             m.arm();
             m.h.click(kHackX, kHackY);
         },
         "decrypt_initialize"},
        {"the hack's start-up",
         entered("hack_initialize"),
         "cryptonic"},
        {"the won hack's screen",
         entered("hack_successful"),
         "quenvik_room"},
        {"the lost hack's screen",
         entered("hack_failed"),
         "quenvik_room"},
        {"the decrypt's start-up",
         entered("decrypt_initialize", 1),
         "decrypt_exe_room"},
        {"the decrypt's end screen after DECRYPT COMPLETE",
         [](Minute& m) {
             m.decrypt_one_from_the_end(true);
             m.arm();
             m.h.key(SDLK_a);
         },
         "quenvik_room"},
        {"the decrypt's end screen after DECRYPT FAILED",
         [](Minute& m) {
             m.decrypt_one_from_the_end(false);
             m.arm();
             m.h.key(SDLK_s);
         },
         "quenvik_room"},
        {"the hack board",
         entered("cryptonic"), nullptr},
        {"the decrypt while it is played",
         entered("decrypt_exe_room", 1), nullptr},
        {"the tool's window",
         entered("quenvik_room"), nullptr},
        {"the desktop",
         entered("computer_screen"), nullptr},
        {"the browser",
         entered("Browsing_screen"), nullptr},
    };
    for (int fps : {30, 60}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << fps << " fps");
            Minute m(fps);
            c.start(m);
            const double before = m.left();
            ASSERT_GT(before, 60 * fps);
            const int frames = m.until([&] { return c.ends_in && m.room() == c.ends_in; }, c.ends_in ? 12 : 5);
            if (c.ends_in) {
                ASSERT_EQ(m.room(), c.ends_in) << "the sequence never ended";
            }
            ASSERT_GT(frames, fps) << "the sequence lasts more than a second";
            const double spent = before - m.left();
            if (c.ends_in) {
                EXPECT_LE(spent, 2) << "frames of the minute spent in " << frames;
            } else {
                EXPECT_NEAR(spent, frames, 1);
            }
        }
    }
}

// A minute about to run out when a sequence starts neither runs out in it nor loses what is left.
TEST(Job9Minute, TheLastFramesWaitThroughTheStartUpAndRunOutOnTheBoard) {
    Minute m(30);
    m.enter("hack_initialize");
    m.arm(0.1);
    const double left = m.left();
    ASSERT_TRUE(m.until([&] { return m.room() != "hack_initialize"; }, 3));
    EXPECT_EQ(m.room(), "cryptonic");
    EXPECT_EQ(m.left(), left);
    m.h.step(static_cast<int>(left) + 1);
    EXPECT_EQ(m.room(), "jump_scare");
}

TEST(Job9Minute, WaitingOnTheDesktopRunsItOutUnlessAPaymentCameFirst) {
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid" : "waited");
        Minute m(30);
        m.enter("computer_screen");
        save(m.g(), 9, "links");
        m.arm();
        m.h.seconds(30);
        if (paid) {
            auto& lc = level_check(m.g());
            lc.call = 0;
            lc.set_timer(obj_level_check::kTimerPayment, 1);
        }
        m.h.seconds(33.9);
        EXPECT_EQ(m.room(), "computer_screen");
        m.h.seconds(0.2);
        EXPECT_EQ(m.room() == "jump_scare", !paid);
        EXPECT_EQ(read(m.g(), "links", -1) == -1, !paid) << "the wipe deletes the save";
    }
}
