#pragma once
// Room changes through black, the restart, and hidden links.
#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// Fades out, goes to the next room in order, fades back in.
class obj_fade : public Object {
    ENGINE_ENTITY(obj_fade)
public:
    double a = 0;
    int fade = 1;
    void on_create() override;
    void on_draw_gui() override;
};

// The same, to the room in `next_room`; with no `next_room` the game quits.
class obj_fade_cutscene : public Object {
    ENGINE_ENTITY(obj_fade_cutscene)
public:
    double a = 0;
    int fade = 1;
    std::optional<int> my_room;
    engine::Color color = engine::colors::black;
    void on_create() override;
    void on_draw_gui() override;
};

// Fades out and restarts the game.
class obj_restart : public Object {
    ENGINE_ENTITY(obj_restart)
public:
    double a = 0;
    int fade = 1;
    void on_create() override;
    void on_draw_gui() override;
};

// An invisible click area over a hidden link.
class obj_invisible_squar : public Object {
    ENGINE_ENTITY(obj_invisible_squar)
public:
    int click = 0;
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_timer(int n) override;
};

// Sets `next_room` and starts a cut-scene fade unless one runs. False when one already ran.
bool fade_to_room(engine::Game& g, int room);
bool fade_running(engine::Game& g);

}  // namespace quenvik
