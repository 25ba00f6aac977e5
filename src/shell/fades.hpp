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

// An invisible click area over a hidden link: 32 x 32 from its position at scale 1; the
// website scales it over the link.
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

// Where a hidden link in `room` leads ("Articles" for rooms without one of their own).
std::string_view hidden_link_destination(std::string_view room);

// Depth the fades are created at: over every window and overlay, under nothing but the cursor.
inline constexpr double kFadeDepth = -990;

// Sets `next_room` and starts a cut-scene fade unless one runs. False when one already ran.
bool fade_to_room(engine::Game& g, int room);
// Any of the three fades darkening or clearing.
bool fade_running(engine::Game& g);

}  // namespace quenvik
