#pragma once
// The drawn cursor and click arbitration: clickables register under the pointer, the one
// nearest the viewer wins, and the cursor runs its user event 0.
//
// A frame runs: the cursor's begin step clears `instance_clicked`; the clickables' pointer
// handlers call instance_depth(); the cursor's step moves to the pointer and runs the winner's
// user event 0 (grabbing it first when `locked` was set); any left release ends a drag.
//
// A draggable window sets the drag flag (set_cursor_locked(g, true)) in its left press before
// instance_depth(), clears it in its left release, and in user event 0 brings itself and its
// parts forward with `new_depth`. At that point the cursor has already given the window the old
// `new_depth` and lowered `new_depth` by one.
#include "shell/globals.hpp"

namespace quenvik {

class obj_mouse_cursor : public Object {
    ENGINE_ENTITY(obj_mouse_cursor)
public:
    int locked = 0;
    int instance_locked = -1;  // id of the dragged entity
    double inst_dx = 0, inst_dy = 0;
    double new_depth = -1;
    // image_index is the frame (0 arrow, 1 hand); image_alpha 0 hides it.

    static constexpr double kDepth = -1000;

    void on_create() override;
    void on_begin_step() override;
    void on_room_start() override;
    void on_step() override;
    void on_global_left_release() override;
    void on_draw() override;
};

// While the AI face takes the computer over, no clickable acts (every click only beeps).
bool input_frozen(engine::Game& g);
// Registers the calling entity as the click's candidate (the nearer one keeps it; on equal
// depths the one drawn later, on top).
void instance_depth(Object& self);
// Hover frame: 1 over a clickable, 0 off it; does nothing without a cursor.
void cursor_hover(engine::Game& g, bool over);
// Sets the cursor's alpha (hidden cursors still arbitrate).
void cursor_show(engine::Game& g, bool shown);
// Makes sure one cursor exists (rooms with arbitration call it at their start).
obj_mouse_cursor& ensure_cursor(engine::Game& g);
// The drag flag a window sets in its left press and clears in its left release; no-op without a cursor.
void set_cursor_locked(engine::Game& g, bool locked);
// The depth for a window or icon a program opens now, in front of everything grabbed so far
// (-2 when there is no cursor, the depth the first grab gives).
double cursor_front_depth(engine::Game& g);

}  // namespace quenvik
