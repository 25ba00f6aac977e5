#pragma once
// The desktop's about window: a draggable picture with a close button, opened from the
// taskbar's about icon at the room's centre, one at a time.
#include "shell/globals.hpp"

namespace quenvik {

class obj_about_background : public Object {
    ENGINE_ENTITY(obj_about_background)
public:
    static constexpr double kDepth = 2;
    static constexpr double kCloseDx = 223, kCloseDy = -121;
    void on_create() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
};

class obj_about_exit_icon : public Object {
    ENGINE_ENTITY(obj_about_exit_icon)
public:
    int window = -1;  // id of the about window
    void on_create() override;
    void on_begin_step() override;
    void on_end_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// Opens the about window at the room's centre unless one is open.
void open_about_window(engine::Game& g);

}  // namespace quenvik
