// The runtime's frame semantics: event order, creation and depth order, timers, rooms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/game.hpp"
#include "harness.hpp"

using testing_support::Harness;

namespace {

// Runs tiny rooms of test entities and checks which handlers ran, in what order and on which
// frame. Probe handlers pass a line to note, which appends it to the list g_log points at; a
// LogScope supplies that list for the length of a test, and without one the lines are dropped.
// Tests often clear the log after their setup, so that only the frames under study remain in it.
// Timer tests record frame numbers in the entities instead.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    // Some tests use probes without a LogScope, so a null list has to be accepted quietly.
    if (g_log) g_log->push_back(s);
}

class obj_probe : public engine::Entity {
    ENGINE_ENTITY(obj_probe)
public:
    // Prefix of each line this probe logs. A test can set it only after create returns, so the
    // creation line still reads "p:create" whatever tag follows.
    std::string tag = "p";
    void on_create() override { note(tag + ":create"); }
    void on_game_start() override { note(tag + ":game_start"); }
    void on_room_start() override { note(tag + ":room_start"); }
    void on_room_end() override { note(tag + ":room_end"); }
    void on_begin_step() override { note(tag + ":begin"); }
    void on_timer(int n) override { note(tag + ":timer" + std::to_string(n)); }
    void on_step() override { note(tag + ":step"); }
    void on_end_step() override { note(tag + ":end"); }
    void on_draw() override { note(tag + ":draw"); }
    void on_draw_gui() override { note(tag + ":gui"); }
    void on_destroy() override { note(tag + ":destroy"); }
    void on_game_end() override { note(tag + ":game_end"); }
};
// Registering ties the class to its name, which room placements and create_by_name use to make
// instances.
ENGINE_REGISTER(obj_probe);

// Creates a child during its step; the child must get its creation handler at once.
class obj_spawner : public engine::Entity {
    ENGINE_ENTITY(obj_spawner)
public:
    void on_step() override {
        // Without this guard the spawner would make another child on each frame.
        if (spawned) return;
        spawned = true;
        note("spawner:before");
        auto& c = game().create<obj_probe>(0, 0);
        c.tag = "child";
        note("spawner:after");
    }
    bool spawned = false;
};
ENGINE_REGISTER(obj_spawner);

class obj_timer_counter : public engine::Entity {
    ENGINE_ENTITY(obj_timer_counter)
public:
    // -1 marks a timer that has not fired, since real frame counts are never negative.
    long long fired_at = -1;
    int fires = 0;
    // During a handler the frame count does not yet include the running frame, so one is added to
    // match counts read between frames. Set at count 1 for 9 frames, the timer fires while the
    // count is 9 and records 10, a difference of 9.
    void on_timer(int) override {
        // Frames finished once this one ends.
        fired_at = static_cast<long long>(game().frame_count()) + 1;
        ++fires;
    }
};
ENGINE_REGISTER(obj_timer_counter);

// Tests declare it before the Harness, so it is destroyed after it and anything logged while the
// game shuts down still has a live list. Scopes must not be nested: the inner one leaves g_log
// null, not pointing at the outer list.
struct LogScope {
    std::vector<std::string> log;
    LogScope() { g_log = &log; }
    ~LogScope() { g_log = nullptr; }
};

engine::RoomDef room(std::string name, std::vector<engine::Placement> placements = {}) {
    engine::RoomDef r;
    r.name = std::move(name);
    // The placements in these tests name this layer, so the two spellings must agree.
    r.layers = {{"Instances", 0}};
    r.instances = std::move(placements);
    return r;
}

}  // namespace

TEST(EngineFrame, GameStartOrderThenOneFrameInEventOrder) {
    LogScope scope;
    auto r = room("first", {{"obj_probe", 10, 10, "Instances", {}}});
    // Logs a line of its own, which shows where the room's code falls between the instances' game
    // start and room start.
    r.creation_code = [](engine::Game&) { note("room:code"); };
    Harness h({r});
    h.step();
    std::vector<std::string> expected = {"p:create", "p:game_start", "room:code", "p:room_start", "p:begin",
                                         "p:step",   "p:end",        "p:draw",    "p:gui"};
    // The whole log is compared, so an extra, missing or repeated event fails as well as a wrong
    // order.
    EXPECT_EQ(scope.log, expected);
}

TEST(EngineFrame, InstanceCreatedMidEventRunsItsCreationAtOnce) {
    LogScope scope;
    Harness h({room("r", {{"obj_spawner", 0, 0, "Instances", {}}})});
    h.step();
    ASSERT_GE(scope.log.size(), 3u);
    EXPECT_EQ(scope.log[0], "spawner:before");
    // The child's creation line falls between the spawner's two notes, so create runs the handler
    // before it returns. It is tagged "p" because the spawner renames the child only afterwards.
    EXPECT_EQ(scope.log[1], "p:create");
    EXPECT_EQ(scope.log[2], "spawner:after");
    // The child joins from the next event of the frame.
    EXPECT_EQ(scope.log[3], "child:end");
}

TEST(EngineFrame, CreationOrderWithinAnEventAndDepthOrderWhenDrawing) {
    LogScope scope;
    Harness h({room("r")});
    h.step();
    // The third argument is the depth. The deepest probe is made second, so creation order and
    // drawing order give different results.
    auto& a = h.g().create<obj_probe>(0, 0, 5);
    a.tag = "a";
    auto& b = h.g().create<obj_probe>(0, 0, 50);
    b.tag = "b";
    auto& c = h.g().create<obj_probe>(0, 0, 5);
    c.tag = "c";
    // Drops the creation lines, so the lists below come from a single frame.
    scope.log.clear();
    h.step();
    std::vector<std::string> steps, draws;
    for (auto& s : scope.log) {
        if (s.ends_with(":step")) steps.push_back(s);
        if (s.ends_with(":draw")) draws.push_back(s);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"a:step", "b:step", "c:step"}));
    // Greater depth first; equal depths keep creation order.
    EXPECT_EQ(draws, (std::vector<std::string>{"b:draw", "a:draw", "c:draw"}));
}

struct TimerCase {
    int fps;
    double seconds;
    long long expected_frame;  // frames after the one on which it was set
};

class EngineTimers : public ::testing::TestWithParam<TimerCase> {};

// A timer given a fraction of a frame fires on the next whole one: 28.74 s at 30 is 862.2 frames,
// so it fires on 863; at 60 it is 1724.4, so 1725.
TEST_P(EngineTimers, FireOnTheCeilingFrame) {
    auto [fps, secs, expected] = GetParam();
    Harness h({room("r")}, {.game_speed = fps});
    h.step();
    auto& t = h.g().create<obj_timer_counter>(0, 0);
    long long set_on = static_cast<long long>(h.g().frame_count());
    t.set_timer(0, secs * fps);
    // Five frames beyond the due one, so that a timer firing twice would show in the count.
    h.step(static_cast<int>(expected) + 5);
    EXPECT_EQ(t.fires, 1);
    EXPECT_EQ(t.fired_at - set_on, expected);
}

// The whole-number cases, such as 8 s at 30 giving 240, check that nothing is added when there is
// no fraction. The last case lasts half a frame and must still wait for one.
INSTANTIATE_TEST_SUITE_P(Seconds, EngineTimers,
                         ::testing::Values(TimerCase{30, 28.74, 863}, TimerCase{60, 28.74, 1725},
                                           TimerCase{30, 8, 240}, TimerCase{60, 8, 480},
                                           TimerCase{30, 0.3, 9}, TimerCase{60, 0.3, 18},
                                           TimerCase{30, 1.0 / 30 / 2, 1}));

TEST(EngineTimersMisc, NonPositiveDisarmsAndRearmingReplaces) {
    Harness h({room("r")});
    h.step();
    auto& t = h.g().create<obj_timer_counter>(0, 0);
    t.set_timer(3, 5);
    // Zero cancels the timer set just above. Ten frames is twice its length, so it would have
    // fired by then.
    t.set_timer(3, 0);
    h.step(10);
    EXPECT_EQ(t.fires, 0);
    // A negative length on a timer that is already off must leave it off, not fire it at once.
    t.set_timer(3, -2);
    h.step(3);
    EXPECT_EQ(t.fires, 0);
    t.set_timer(3, 10);
    h.step(4);
    // Four of the ten frames have passed. The new length replaces the six that remain, so the
    // timer fires after two.
    t.set_timer(3, 2);
    h.step(2);
    EXPECT_EQ(t.fires, 1);
    // A timer that has fired is off until it is set again.
    EXPECT_FALSE(t.timer_running(3));
}

TEST(EngineRooms, PersistentInstancesSurviveAndOthersGetRoomEnd) {
    LogScope scope;
    Harness h({room("a"), room("b")});
    h.step();
    auto& keep = h.g().create<obj_probe>(0, 0);
    keep.tag = "keep";
    keep.persistent = true;
    // Ids are kept for the lookups after the room change, as an instance left behind may no longer
    // be touched through its reference.
    int keep_id = keep.id;
    auto& gone = h.g().create<obj_probe>(0, 0);
    gone.tag = "gone";
    int gone_id = gone.id;
    h.g().goto_room("b");
    // The change of room waits for the next step, so clearing the log after goto_room still
    // catches the room-end lines.
    scope.log.clear();
    h.step();
    EXPECT_EQ(h.g().room_name(), "b");
    EXPECT_TRUE(h.g().exists(keep_id));
    EXPECT_FALSE(h.g().exists(gone_id));
    auto has = [&](const std::string& s) { return std::find(scope.log.begin(), scope.log.end(), s) != scope.log.end(); };
    EXPECT_TRUE(has("gone:room_end"));
    EXPECT_TRUE(has("keep:room_end"));
    EXPECT_TRUE(has("keep:room_start"));
    // Leaving a room drops an instance without running its destroy handler, so clean-up that must
    // also happen there belongs in the room-end handler.
    EXPECT_FALSE(has("gone:destroy"));
}

TEST(EngineRooms, RestartClearsEverythingAndRunsGameStartAgain) {
    LogScope scope;
    Harness h({room("first", {{"obj_probe", 0, 0, "Instances", {}}}), room("second")});
    h.step();
    auto& keep = h.g().create<obj_probe>(0, 0);
    // Persistence carries this probe into the second room, but a restart must remove it all the
    // same.
    keep.persistent = true;
    int keep_id = keep.id;
    h.g().goto_room(1);
    h.step();
    scope.log.clear();
    h.g().restart();
    h.step();
    EXPECT_EQ(h.g().room(), 0);
    EXPECT_FALSE(h.g().exists(keep_id));
    // The one probe left is the first room's own, placed afresh by the restart.
    EXPECT_EQ(h.g().count<obj_probe>(), 1);
    EXPECT_NE(std::find(scope.log.begin(), scope.log.end(), "p:game_start"), scope.log.end());
}

TEST(EngineRooms, QuitRunsGameEndAndStopsFrames) {
    LogScope scope;
    Harness h({room("r", {{"obj_probe", 0, 0, "Instances", {}}})});
    h.step();
    h.g().quit();
    // Quitting takes effect within the next step, where the game-end handler must be the last
    // thing to run.
    h.step();
    EXPECT_TRUE(h.g().quitting());
    EXPECT_EQ(scope.log.back(), "p:game_end");
    auto frames = h.g().frame_count();
    // Further steps after quitting are harmless but must not advance the frame count.
    h.step(3);
    EXPECT_EQ(h.g().frame_count(), frames);
}

TEST(EngineInstances, CreateByNameAndTypedLookups) {
    Harness h({room("r")});
    h.step();
    // An unknown class name gives null instead of an instance, so callers have to check.
    EXPECT_EQ(h.g().create_by_name("obj_no_such_thing", 0, 0), nullptr);
    engine::Entity* e = h.g().create_by_name("obj_probe", 40, 50, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->object_name(), "obj_probe");
    EXPECT_EQ(h.g().find<obj_probe>(), e);
    h.g().create<obj_probe>(10, 10);
    EXPECT_EQ(h.g().count<obj_probe>(), 2);
    // From (12, 12) the probe at (10, 10) is much closer than the one at (40, 50), though it was
    // made later.
    EXPECT_EQ(h.g().nearest<obj_probe>(12, 12)->x, 10);
    e->destroy();
    // No step runs after destroy, so the count and the id lookup must leave the instance out at
    // once.
    EXPECT_EQ(h.g().count<obj_probe>(), 1);
    EXPECT_FALSE(h.g().exists(e->id));
}

// Leaves a successor of its own class when destroyed.
class obj_heir : public engine::Entity {
    ENGINE_ENTITY(obj_heir)
public:
    // Each heir that is destroyed makes the next, so a destroy_named that also took in new
    // instances would never finish.
    void on_destroy() override { game().create<obj_heir>(x + 1, y); }
};
ENGINE_REGISTER(obj_heir);

TEST(EngineInstances, LookupsByClassNameSeeActiveOnesUnlessAsked) {
    Harness h({room("r")});
    h.step();
    engine::Game& g = h.g();
    auto& a = g.create<obj_probe>(1, 0);
    auto& b = g.create<obj_probe>(2, 0);
    g.create<obj_spawner>(0, 0);
    EXPECT_EQ(g.count_named("obj_probe"), 2);
    EXPECT_EQ(g.find_named("obj_probe"), &a);
    g.set_active_named("obj_probe", false);
    EXPECT_FALSE(g.exists_named("obj_probe"));
    // Passing true includes inactive instances, and creation order still decides which one is
    // found first.
    EXPECT_EQ(g.find_named("obj_probe", true), &a);
    g.destroy_named("obj_probe");
    EXPECT_TRUE(a.alive()) << "inactive ones stay unless asked";
    g.set_active_named("obj_probe", true);
    EXPECT_EQ(g.count_named("obj_probe"), 2);
    // One probe is now active and the other is not, so the next call has to reach both kinds.
    g.deactivate(b);
    g.destroy_named("obj_probe", true);
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
    EXPECT_TRUE(g.exists_named("obj_spawner")) << "exact class only";

    auto& heir = g.create<obj_heir>(0, 0);
    g.destroy_named("obj_heir");
    EXPECT_FALSE(heir.alive());
    EXPECT_EQ(g.count_named("obj_heir"), 1) << "what a destruction handler makes stays";
}

TEST(EngineInstances, DeactivatedInstancesRunNoEvents) {
    LogScope scope;
    Harness h({room("r")});
    h.step();
    auto& p = h.g().create<obj_probe>(0, 0);
    h.g().deactivate(p);
    // Removes the creation line, so an empty log means that the frame ran no handler.
    scope.log.clear();
    h.step();
    EXPECT_TRUE(scope.log.empty());
    EXPECT_FALSE(h.g().exists<obj_probe>());
    h.g().activate_all();
    h.step();
    EXPECT_FALSE(scope.log.empty());
}

TEST(EngineSpeed, DeltaFollowsGameSpeedChanges) {
    Harness h({room("r")});
    h.step();
    // The frame length follows from the speed: about 33.33 ms at 30 and 16.67 ms at 60.
    EXPECT_NEAR(h.g().delta_ms(), 1000.0 / 30, 1e-9);
    h.g().set_game_speed(60);
    h.step();
    EXPECT_NEAR(h.g().delta_ms(), 1000.0 / 60, 1e-9);
}

namespace {
// Timer 0 arms timer 1, as a chain of timed steps does.
class obj_timer_chain : public engine::Entity {
    ENGINE_ENTITY(obj_timer_chain)
public:
    long long armed_at = -1, fired_at = -1;
    void on_timer(int n) override {
        // Counted as in obj_timer_counter, with the running frame included, so the two recorded
        // frames can be subtracted.
        long long now = static_cast<long long>(game().frame_count()) + 1;
        if (n == 0) {
            armed_at = now;
            set_timer(1, 9);
        } else {
            fired_at = now;
        }
    }
};
ENGINE_REGISTER(obj_timer_chain);
}  // namespace

TEST(EngineTimersMisc, TimerSetByAnEarlierTimerCountsFromTheNextFrame) {
    Harness h({room("r")});
    h.step();
    auto& t = h.g().create<obj_timer_chain>(0, 0);
    t.set_timer(0, 2);
    h.step(20);
    ASSERT_GE(t.armed_at, 0);
    // If the handler's own frame counted for the new timer, the gap would be 8. With timer 0
    // firing on frame 3, timer 1 is due on frame 12.
    EXPECT_EQ(t.fired_at - t.armed_at, 9);
}

namespace {
// Timer 4 arms itself again each time it fires, as a repeating beat does.
class obj_timer_beat : public engine::Entity {
    ENGINE_ENTITY(obj_timer_beat)
public:
    std::vector<long long> beats;
    void on_timer(int n) override {
        beats.push_back(static_cast<long long>(game().frame_count()) + 1);
        // Setting the timer from its own handler must hold: the engine may not switch it off again
        // once the handler returns.
        set_timer(n, 3);
    }
};
ENGINE_REGISTER(obj_timer_beat);
}  // namespace

TEST(EngineTimersMisc, ATimerArmedAgainByItsOwnHandlerBeatsUntilDisarmed) {
    Harness h({room("r")});
    h.step();
    auto& t = h.g().create<obj_timer_beat>(0, 0);
    const long long set_on = static_cast<long long>(h.g().frame_count());
    t.set_timer(4, 3);
    h.step(10);
    // Beats keep exact steps of three, with no frame lost to setting the timer again. The fourth
    // would come at 12, after the ten frames run here.
    EXPECT_EQ(t.beats, (std::vector<long long>{set_on + 3, set_on + 6, set_on + 9}));
    // Ten more frames would hold beats at 12, 15 and 18, so an unchanged count of three shows the
    // chain is broken for good.
    t.set_timer(4, 0);
    h.step(10);
    EXPECT_EQ(t.beats.size(), 3u);
    EXPECT_FALSE(t.timer_running(4));
}
