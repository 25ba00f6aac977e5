#pragma once
// Being caught: the agency's screen with its alarm and the death reset, the skull that leads to
// the game-over screen, the last jump scare that quits, and a plain restart timer.
#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// The caught screen of room `jump_scare`.
class obj_FBI_screen : public Object {
    ENGINE_ENTITY(obj_FBI_screen)
public:
    int glitch = 0;
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_destroy() override;
    void on_room_start() override;
    void on_room_end() override;
    void on_timer(int n) override;
    void on_draw_gui() override;
};

// Thrown at the player; one second later the game-over screen.
class obj_skull : public Object {
    ENGINE_ENTITY(obj_skull)
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// The game-over screen's rare ending: a face, a voice, and the application quits.
class obj_game_end_jumpscare : public Object {
    ENGINE_ENTITY(obj_game_end_jumpscare)
public:
    void on_create() override;
    void on_timer(int n) override;
};

// Restarts the game 5 to 7 seconds after it is created.
class obj_close : public Object {
    ENGINE_ENTITY(obj_close)
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}
};

}  // namespace quenvik
