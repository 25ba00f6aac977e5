// The frame's passes skip what an instance has no handler for, and nothing else: handlers however a
// class declares them, and instances whose life changes while a pass runs.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/game.hpp"
#include "harness.hpp"

using testing_support::Harness;

namespace {

std::vector<std::string> g_ran;

// Each has one handler of the frame, declared where ENGINE_ENTITY leaves it: private.
class obj_only_begin : public engine::Entity {
    ENGINE_ENTITY(obj_only_begin)
    void on_begin_step() override { g_ran.push_back("begin"); }
};
class obj_only_step : public engine::Entity {
    ENGINE_ENTITY(obj_only_step)
    void on_step() override { g_ran.push_back("step"); }
};
class obj_only_end : public engine::Entity {
    ENGINE_ENTITY(obj_only_end)
    void on_end_step() override { g_ran.push_back("end"); }
};
class obj_only_gui : public engine::Entity {
    ENGINE_ENTITY(obj_only_gui)
    void on_draw_gui() override { g_ran.push_back("gui"); }
};
class obj_only_key : public engine::Entity {
    ENGINE_ENTITY(obj_only_key)
    void on_key_press(int) override { g_ran.push_back("key"); }
};
class obj_only_enter : public engine::Entity {
    ENGINE_ENTITY(obj_only_enter)
    void on_create() override { sprite = &spr::spr_test_square; }
    void on_pointer_enter() override { g_ran.push_back("enter"); }
};
class obj_only_global_press : public engine::Entity {
    ENGINE_ENTITY(obj_only_global_press)
    void on_global_left_press() override { g_ran.push_back("global_press"); }
};
// The handler comes from a class between it and Entity.
class step_base : public engine::Entity {
public:
    void on_step() override { g_ran.push_back("inherited_step"); }
};
class obj_inherits_step : public step_base {
    ENGINE_ENTITY(obj_inherits_step)
};
// Made by a factory that says nothing of its handlers.
class obj_made_by_hand : public engine::Entity {
    ENGINE_ENTITY(obj_made_by_hand)
public:
    void on_end_step() override { g_ran.push_back("hand_made_end"); }
};
const bool made_by_hand_registered [[maybe_unused]] = engine::EntityRegistry::add(
    "obj_made_by_hand", [] { return std::unique_ptr<engine::Entity>(new obj_made_by_hand()); });

engine::RoomDef room() {
    engine::RoomDef r;
    r.name = "r";
    return r;
}

struct HandlerCase {
    const char* ran;
    std::function<void(engine::Game&)> create;
};

class FrameHandlers : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(FrameHandlers, RunForAClassThatHasThemOnly) {
    const HandlerCase& c = GetParam();
    Harness h({room()});
    h.move(10, 10);
    h.step();
    c.create(h.g());
    g_ran.clear();
    // A frame with a key down and the pointer pressed onto the instance's box.
    h.key_down(SDLK_a);
    h.press(100, 100);
    h.step();
    EXPECT_EQ(g_ran, std::vector<std::string>{c.ran});
    g_ran.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, FrameHandlers,
    ::testing::Values(HandlerCase{"begin", [](engine::Game& g) { g.create<obj_only_begin>(100, 100); }},
                      HandlerCase{"step", [](engine::Game& g) { g.create<obj_only_step>(100, 100); }},
                      HandlerCase{"end", [](engine::Game& g) { g.create<obj_only_end>(100, 100); }},
                      HandlerCase{"gui", [](engine::Game& g) { g.create<obj_only_gui>(100, 100); }},
                      HandlerCase{"key", [](engine::Game& g) { g.create<obj_only_key>(100, 100); }},
                      HandlerCase{"enter", [](engine::Game& g) { g.create<obj_only_enter>(100, 100); }},
                      HandlerCase{"global_press", [](engine::Game& g) { g.create<obj_only_global_press>(100, 100); }},
                      HandlerCase{"inherited_step", [](engine::Game& g) { g.create<obj_inherits_step>(100, 100); }},
                      HandlerCase{"hand_made_end",
                                  [](engine::Game& g) { ASSERT_TRUE(g.create_by_name("obj_made_by_hand", 100, 100)); }}));

// Logs its step; its step can destroy, switch off or on, and create others.
class obj_stepper : public engine::Entity {
    ENGINE_ENTITY(obj_stepper)
public:
    std::string tag;
    std::function<void()> during_step;
    void on_step() override {
        g_ran.push_back(tag);
        if (during_step) std::exchange(during_step, nullptr)();
    }
};

struct Crowd {
    Crowd() : h({room()}) { h.step(); }
    obj_stepper& add(std::string tag) {
        auto& e = h.g().create<obj_stepper>(0, 0);
        e.tag = std::move(tag);
        return e;
    }
    std::vector<std::string> frame() {
        g_ran.clear();
        h.step();
        return std::exchange(g_ran, {});
    }
    Harness h;
};

TEST(FramePasses, APassSeesWhatAnEarlierHandlerChangedFurtherOn) {
    Crowd c;
    auto& a = c.add("a");
    auto& gone = c.add("destroyed");
    auto& off = c.add("switched_off");
    auto& on = c.add("switched_on");
    c.h.g().deactivate(on);
    a.during_step = [&] {
        gone.destroy();
        c.h.g().deactivate(off);
        c.h.g().activate(on);
        c.add("created");
    };
    // What is created joins from the next pass; the one switched on runs in this one.
    EXPECT_EQ(c.frame(), (std::vector<std::string>{"a", "switched_on"}));
    EXPECT_EQ(c.frame(), (std::vector<std::string>{"a", "switched_on", "created"}));
    c.h.g().activate_all();
    EXPECT_EQ(c.frame(), (std::vector<std::string>{"a", "switched_off", "switched_on", "created"}));
}

class obj_timed : public engine::Entity {
    ENGINE_ENTITY(obj_timed)
public:
    obj_timed() { set_timer(0, 2); }  // armed before the game has it
    int fires = 0;
    void on_timer(int) override { ++fires; }
};

// A timer armed from anywhere counts, wherever the instance sits in the list after others left it.
TEST(FramePasses, TimersArmedOutsideTheirHandlerFire) {
    Crowd c;
    auto& first = c.add("first");
    auto& armer = c.add("armer");
    auto& timed = c.h.g().create<obj_timed>(0, 0);
    c.frame();
    c.frame();
    EXPECT_EQ(timed.fires, 1);
    first.destroy();
    c.frame();
    armer.during_step = [&] { timed.set_timer(3, 1); };
    c.frame();
    EXPECT_EQ(timed.fires, 1);
    c.frame();
    EXPECT_EQ(timed.fires, 2);
    // Switched off, it does not count; back on, it goes on from where it was.
    timed.set_timer(1, 2);
    c.h.g().deactivate(timed);
    c.frame();
    c.frame();
    c.h.g().activate(timed);
    c.frame();
    EXPECT_EQ(timed.fires, 2);
    c.frame();
    EXPECT_EQ(timed.fires, 3);
}

}  // namespace
