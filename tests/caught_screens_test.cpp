// Being caught: the caught screen's alarm and death reset, the skull, the game-over screen, the
// last jump scare that quits, and the plain restart timer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/asset_ids.hpp"
#include "hacking/game_over_text.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/caught_screens.hpp"
#include "story/scare_timer.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// A notes icon stand-in: it travels across rooms as the real one does.
class notes_icon_stub : public Object {
public:
    // The first test finds the icon again by comparing this name, so the two strings must match.
    std::string_view object_name() const override { return "obj_notes_icon"; }
    // Persistence keeps the icon alive through a room change, so its absence in "jump_scare" shows
    // that it was removed, not merely left behind.
    void on_create() override { persistent = true; }
    void on_draw() override {}
};

using testing_support::saved_keys;

// Each test builds its own instance, so no save, room or sound log carries over from one test to
// the next.
struct Caught {
    Harness h{make_game, {}};
    engine::Game& g() { return h.g(); }
    // Caught in the middle of job 3 with the computer locked, notes and documents kept.
    void caught_mid_job() {
        h.g().start();
        {
            // The inner block ends the batch's lifetime before the room is entered.
            SaveBatch b(g());
            // None of these keys is among the four expected after the catch, so any that survives
            // makes the exact set comparison fail.
            b.write("links", 3);
            b.write("activate", 1);
            b.write("access", 1);
            b.write("vpn", 0);
            b.write_string("file text", "notes");
            b.write_string("location", "Japan");
        }
        h.enter("jump_scare", [](engine::Game& g) {
            auto& gl = globals(g);
            // This value and those of contacts, messages and progress are set only in the globals,
            // never in the batch above, so finding 1234, 3 and 5 in the save shows that the catch
            // wrote them there.
            gl.dizozevu = 1234;
            gl.contacts = 3;
            gl.messages = 5;
            gl.progress = 2;
            gl.links = 3;
            gl.activate = 1;
            g.create<notes_icon_stub>(992, 190, -900);
        });
    }
};

TEST(CaughtScreen, ResetsTheSaveAtOnceAndSoundsTheAlarm) {
    Caught c;
    c.caught_mid_job();
    auto& g = c.g();
    ASSERT_TRUE(g.exists<obj_FBI_screen>());
    const std::set<std::string> four{"dizozevu", "contacts", "messages", "progress"};
    EXPECT_EQ(saved_keys(g), four);
    EXPECT_EQ(read(g, "dizozevu", 0), 1234);
    EXPECT_EQ(read(g, "contacts", 0), 3);
    EXPECT_EQ(read(g, "messages", 0), 5);
    // The default of -1 tells a missing key from a stored 0; the 1 written during setup must be
    // gone.
    EXPECT_EQ(read(g, "activate", -1), -1) << "no job is accepted at the next start";
    EXPECT_TRUE(c.h.audio.is_playing(snd::alarm_sound));
    ASSERT_FALSE(c.h.audio.log.empty());
    bool looping = false;
    // One log entry has to meet all three conditions; a looping sound of another name doesn't
    // count.
    for (auto& p : c.h.audio.log) looping |= p.name == "alarm_sound" && p.loop && p.priority == 1;
    EXPECT_TRUE(looping);
    bool notes = false;
    for (engine::Entity* e : g.instances()) notes |= e->object_name() == "obj_notes_icon";
    EXPECT_FALSE(notes) << "the notes icon is removed";

    // Quitting now undoes nothing.
    g.quit();
    // The step lets the game run on after the quit request before the keys are compared again.
    c.h.step();
    EXPECT_EQ(saved_keys(g), four);
}

TEST(CaughtScreen, SkullComesAfterFourToEightSecondsThenTheGameOverScreen) {
    Caught c;
    c.caught_mid_job();
    auto& g = c.g();
    auto* screen = g.find<obj_FBI_screen>();
    ASSERT_NE(screen, nullptr);
    // The cap of 270 frames lies beyond the accepted maximum of 241, so a skull that never comes
    // fails the upper bound instead of hanging the test.
    int frames = 0;
    while (!g.exists<obj_skull>() && frames < 9 * 30) c.h.step(), ++frames;
    EXPECT_GE(frames, 4 * 30 - 1);
    EXPECT_LE(frames, 8 * 30 + 1);
    EXPECT_FALSE(c.h.audio.is_playing(snd::alarm_sound));
    EXPECT_TRUE(c.h.audio.played("jumpscare_sound"));
    // The pointer was taken before the wait, so this read relies on the caught screen outliving
    // the skull's arrival.
    EXPECT_EQ(screen->glitch, 1);
    c.h.step();
    const engine::DrawCall* shader = nullptr;
    for (auto& d : c.h.renderer.last_frame())
        if (d.kind == engine::DrawCall::Kind::Shader && d.overlay) shader = &d;
    ASSERT_NE(shader, nullptr);
    EXPECT_FLOAT_EQ(shader->params.glitch.intensity, 2) << "the caught screen's look";
    EXPECT_FLOAT_EQ(shader->params.glitch.line_speed, 0.1f);

    // The two waits bracket the room change: still here at 0.9 s, gone by 1.1 s, both counted
    // after the single step above.
    c.h.seconds(0.9);
    EXPECT_EQ(g.room_name(), "jump_scare");
    c.h.seconds(0.2);
    EXPECT_EQ(g.room_name(), "GameOver");
    EXPECT_TRUE(g.exists<obj_gameover_text>());
    EXPECT_TRUE(g.exists<obj_terminating_buttom>());
}

TEST(CaughtScreen, FinalJumpScareStopsTheDeathLoopSpeaksAndQuits) {
    Caught c;
    c.h.enter("GameOver");
    auto& g = c.g();
    ASSERT_TRUE(c.h.audio.is_playing(snd::death_sound));
    g.destroy_all<obj_gameover_text>();
    g.create<obj_game_end_jumpscare>(512, 384, -10);
    // No step runs after the creation, so both sound checks require the object to act as it is
    // created.
    EXPECT_FALSE(c.h.audio.is_playing(snd::death_sound));
    EXPECT_TRUE(c.h.audio.played("helloworld_sound"));
    int frames = 0;
    while (!g.quitting() && frames < 6 * 30) c.h.step(), ++frames;
    EXPECT_TRUE(g.quitting());
    EXPECT_GE(frames, 2 * 30 - 1);
    EXPECT_LE(frames, 5 * 30 + 1);
    // The bounds above admit 59 to 151 frames; this leaves only 60, 90, 120 and 150.
    EXPECT_EQ(frames % 30, 0) << "a whole number of seconds";
}

TEST(CaughtScreen, CloseRestartsTheGameFiveToSevenSecondsLater) {
    Caught c;
    c.h.enter("GameOver");
    auto& g = c.g();
    g.destroy_all<obj_gameover_text>();
    g.create<obj_close>(0, 0, 0);
    int frames = 0;
    while (g.room_name() == "GameOver" && frames < 8 * 30) c.h.step(), ++frames;
    EXPECT_EQ(g.room(), 0) << "start-up runs again";
    EXPECT_GE(frames, 5 * 30 - 1);
    EXPECT_LE(frames, 7 * 30 + 1);
}

TEST(CaughtScreen, LeavingTheVpnOffAtTheDeskEndsOnTheGameOverScreen) {
    // Played as a player would: the VPN off at the desk, then nothing but waiting. Which scare a
    // catch picks is drawn, so a few games are tried until the agency's comes up.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Caught c;
        c.h.enter("HackerRoom", [seed](engine::Game& g) {
            auto& gl = globals(g);
            gl.contacts = 2;
            gl.intro.reset();
            gl.dizozevu = 777;
            // A fixed seed per attempt makes the drawn scare repeatable, while changing it gives
            // the next attempt a different draw.
            g.random().seed(seed);
        });
        auto& g = c.g();
        ASSERT_TRUE(g.exists<obj_scare_timer>());
        save(g, 2, "links");
        globals(g).vpn_on = 0;
        c.h.seconds(9.9);
        ASSERT_EQ(g.room_name(), "HackerRoom") << "not before 10 s";
        // Together with the 9.9 s above this reaches 14.1 s, by which time some scare must have
        // moved the player out of the room.
        c.h.seconds(4.2);
        if (g.room_name() != "jump_scare") {
            EXPECT_EQ(g.room_name(), "computer_screen") << "an AI scare instead";
            continue;
        }
        EXPECT_FALSE(g.exists<obj_scare_timer>());
        EXPECT_EQ(saved_keys(g), (std::set<std::string>{"dizozevu", "contacts", "messages", "progress"}));
        EXPECT_EQ(read(g, "dizozevu", 0), 777);
        // Covers the longest skull delay of 8 s plus about one second until the room changes.
        c.h.seconds(9.1);
        ASSERT_EQ(g.room_name(), "GameOver");
        c.h.seconds(14);
        EXPECT_TRUE(g.quitting() || g.exists<obj_game_end_jumpscare>() || g.room() <= 1)
            << "the game ends or starts over, in " << g.room_name();
        // One agency catch is enough; the failure below is reached only when all twenty seeds
        // bring the other scare.
        return;
    }
    FAIL() << "the agency never caught the player";
}

}  // namespace
