#pragma once
// The drawn cursor and click arbitration: clickables register under the pointer, the one
// nearest the viewer wins, and the cursor runs its user event 0.
#include "shell/globals.hpp"

namespace quenvik {

class obj_mouse_cursor : public Object {
    ENGINE_ENTITY(obj_mouse_cursor)
public:
    int locked = 0;
    int instance_locked = -1;  // id of the dragged entity
    double inst_dx = 0, inst_dy = 0;
    double new_depth = -1;

    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_global_left_release() override;
    void on_draw() override;
};

// Registers the calling entity as the click's candidate (the nearer one keeps it).
void instance_depth(Object& self);
// Hover frame: 1 over a clickable, 0 off it; does nothing without a cursor.
void cursor_hover(engine::Game& g, bool over);
// Sets the cursor's alpha (hidden cursors still arbitrate).
void cursor_show(engine::Game& g, bool shown);
// Makes sure one cursor exists (rooms with arbitration call it at their start).
obj_mouse_cursor& ensure_cursor(engine::Game& g);

}  // namespace quenvik
