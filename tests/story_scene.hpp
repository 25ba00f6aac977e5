#pragma once
// A whole game on the test harness, entered at the desk, for the desk, phone and story tests.
#include <optional>
#include <string>
#include <string_view>

#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"

// Scenes name only the state they care about (`DeskState{.contacts = 3}`); the rest keeps its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace story_test {

inline int count_named(engine::Game& g, std::string_view cls) {
    int n = 0;
    for (engine::Entity* e : g.instances())
        if (e->active() && e->object_name() == cls) ++n;
    return n;
}

inline engine::Entity* find_named(engine::Game& g, std::string_view cls) {
    for (engine::Entity* e : g.instances())
        if (e->active() && e->object_name() == cls) return e;
    return nullptr;
}

struct DeskState {
    double contacts = 2;
    std::optional<double> intro;  // no tutorial unless given
    double messages = 0;
    double activate = 0;
    double dizozevu = 500;
    std::string lang = "en";
};

struct StoryScene {
    testing_support::Harness h;
    explicit StoryScene(testing_support::HarnessOptions opts = {}) : h(quenvik::make_game, opts) {}

    engine::Game& g() { return h.g(); }
    quenvik::Globals& gl() { return quenvik::globals(h.g()); }

    // Enters the desk with the given state; `more` runs last (save keys and the like).
    void desk(const DeskState& s, const std::function<void(engine::Game&)>& more = {}) {
        h.enter("HackerRoom", [&](engine::Game& g) {
            auto& gl = quenvik::globals(g);
            gl.contacts = s.contacts;
            gl.intro = s.intro;
            gl.messages = s.messages;
            gl.activate = s.activate;
            gl.dizozevu = s.dizozevu;
            gl.lang = s.lang;
            if (more) more(g);
        });
    }
    void click(double x, double y) { h.click(x, y); }
    void right_click(double x, double y) { h.right_click(x, y); }
    void step(int n = 1) { h.step(n); }
    // Steps until `done` holds, for at most `limit_s` seconds (by default the longest page delay
    // and a frame or two); true when it held.
    bool wait_for(const std::function<bool()>& done, double limit_s = 2.2) {
        const int frames = static_cast<int>(limit_s * g().game_speed());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
};

// Where the player clicks on the desk and the raised phone.
inline constexpr double kPhoneTabX = 807, kPhoneTabY = 695;
inline constexpr double kPhoneX = 800, kPhoneY = 480;
inline constexpr double kContactsTabY = 385, kMessagesTabY = 483, kSendTabY = 580;
inline constexpr double kArrowDownY = 633, kArrowUpY = 399;

}  // namespace story_test
