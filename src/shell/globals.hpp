#pragma once
// The story's and economy's shared state. One per game, reached from every game entity.
#include <optional>
#include <string>
#include <string_view>

#include "engine/game.hpp"
#include "engine/secure_store.hpp"
#include "shell/config.hpp"

namespace quenvik {

struct Globals final : engine::GameState {
    double contacts = 0;
    double call = 0;
    double replay = 0;
    double links = 0;
    double package = 0;
    double activate = 0;
    double messages = 0;
    double progress = 0;
    double win = 0;
    double hack = 0;
    double vpn_on = 1;
    std::string location = "Canada";
    double dizozevu = 270;
    double shootVirus = 0;
    double wallVirus = 0;
    std::optional<double> intro;  // tutorial stage; empty when no tutorial runs
    std::string lang = "en";
    std::optional<int> next_room;  // destination of the next cut-scene fade
    int previous_room = 22;
    int browse = 22;
    int instance_clicked = -1;  // id of the entity that won this frame's click
    double inventory = 0;

    Config config;
    // The open save store (the wrappers open and close it on every call).
    engine::SecureStore store;
};

inline Globals& globals(engine::Game& g) { return g.state<Globals>(); }

// Pictures that exist in every language keep their frames in this order: en, es, fr, ru.
inline int language_frame(std::string_view lang) {
    if (lang == "es") return 1;
    if (lang == "fr") return 2;
    if (lang == "ru") return 3;
    return 0;
}

// Stage-dependent code reads the replayed job while a call-back runs, else the contacts gained.
inline double stage(const Globals& g) { return g.call == 1 ? g.replay : g.contacts; }

// Per-frame divisor of speeds and counters: 2 at 60 frames per second, 1 at 30.
inline int rate(const engine::Game& g) { return g.game_speed() == 60 ? 2 : 1; }

// Base of the game's entity classes: the engine entity plus the shared state.
class Object : public engine::Entity {
public:
    Globals& global() const { return globals(game()); }
    int rate() const { return quenvik::rate(game()); }
    double seconds(double s) const { return s * game().game_speed(); }
};

}  // namespace quenvik
