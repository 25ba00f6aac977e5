#pragma once
// The hack room on the test harness, for the board, unit and route changer tests.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hacking/hack_board.hpp"
#include "hacking/hack_units.hpp"
#include "hacking/route_changers.hpp"
#include "harness.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace hack_test {

// Where the room's controls stand, and a spot of the board away from every unit.
inline constexpr double kStripX = 38, kBackY = 40, kRedY = 150, kYellowY = 280, kBlueY = 430;
inline constexpr double kBoardX = 1010, kBoardY = 760;
inline constexpr int kSpace = 32, kEnter = 13;

struct HackSetup {
    double links = 1;
    double contacts = 1;
    double call = 0, replay = 0;
    double shootVirus = 0, wallVirus = 0;
    std::optional<double> intro;
    int game_speed = 30;
    uint64_t seed = 1;
    std::map<std::string, double> saves;  // stats and the like
};

// Viruses that shots cannot stop, for tests about routes and towers.
inline HackSetup durable(HackSetup s = {}) {
    s.saves.insert({{"shoot hp", 1e6}, {"disable hp", 1e6}, {"normal hp", 1e6}});
    return s;
}
// And quick: a red virus crosses any board in a few hundred frames.
inline HackSetup durable_fast() {
    HackSetup s = durable();
    s.saves.insert({{"normal min speed", 6}, {"normal max speed", 6}});
    return s;
}

struct HackScene {
    testing_support::Harness h;
    HackSetup setup;

    explicit HackScene(const HackSetup& s = {}) : h(quenvik::make_game, {.game_speed = s.game_speed}), setup(s) {
        enter(s.seed);
    }

    // (Re-)enters the hack room; the seed picks the board and its layout.
    void enter(uint64_t seed) {
        h.enter("cryptonic", [&](engine::Game& g) {
            g.set_game_speed(setup.game_speed);
            auto& gl = quenvik::globals(g);
            gl.links = setup.links;
            gl.contacts = setup.contacts;
            gl.call = setup.call;
            gl.replay = setup.replay;
            gl.shootVirus = setup.shootVirus;
            gl.wallVirus = setup.wallVirus;
            gl.intro = setup.intro;
            for (const auto& [k, v] : setup.saves) quenvik::save(g, v, k);
            g.random().seed(seed);
        });
        h.step();  // the room's first drawn frame
    }

    // Enters until the board is of that kind and layout.
    void enter_layout(quenvik::BoardKind kind, int layout) {
        setup.links = kind == quenvik::BoardKind::Easy ? 1 : kind == quenvik::BoardKind::Middle ? 4 : 9;
        for (uint64_t seed = 1; seed < 2000; ++seed) {
            enter(seed);
            if (const auto* b = board(); b && b->kind() == kind && b->path == layout) return;
        }
        ADD_FAILURE() << "no seed gives layout " << layout;
    }

    engine::Game& g() { return h.g(); }
    quenvik::Globals& gl() { return quenvik::globals(h.g()); }
    quenvik::HackBoard* board() { return quenvik::path_present(h.g()); }
    template <class T>
    std::vector<T*> all() {
        return h.g().all<T>();
    }
    template <class T>
    int count() {
        return h.g().count<T>();
    }

    void click_red() { h.click(kStripX, kRedY); }
    void click_yellow() { h.click(kStripX, kYellowY); }
    void click_blue() { h.click(kStripX, kBlueY); }
    void release_over_board() { h.click(kBoardX, kBoardY); }
    void send_red() {
        click_red();
        release_over_board();
    }
    // Steps until the room is `room` or the frames run out; true when it got there.
    bool run_until_room(std::string_view room, int max_frames) {
        for (int i = 0; i < max_frames; ++i) {
            if (h.g().room_name() == room) return true;
            h.step();
        }
        return h.g().room_name() == room;
    }
};

// The named route a virus is on, or "".
inline std::string_view route_of(const engine::Entity& e) {
    for (int i = 0; i < quenvik::kHackPathCount; ++i)
        if (e.path() == &quenvik::hack_path(i)) return quenvik::hack_path_name(i);
    return "";
}

}  // namespace hack_test
