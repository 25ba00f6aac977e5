/*
 * Shows a single draggable about window with a separate close button. The button stores the
 * window's id and looks it up each time, so either can vanish without leaving a dangling pointer.
 * It copies the window's position at the end of each step, and closing destroys both.
 */
#include "desktop/about_window.hpp"

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_about_background);
ENGINE_REGISTER(obj_about_exit_icon);

void open_about_window(engine::Game& g) {
    if (g.exists<obj_about_background>()) return;
    g.create<obj_about_background>(g.room_width() / 2.0, g.room_height() / 2.0, obj_about_background::kDepth);
}

void obj_about_background::on_create() {
    sprite = &spr::spr_about_background;
    image_speed = 0;
    auto& close = game().create<obj_about_exit_icon>(x + kCloseDx, y + kCloseDy, kDepth);
    close.window = id;
}

void obj_about_background::on_left_press() {
    // Locked from press to release; the release handler must undo it.
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_about_background::on_left_release() { set_cursor_locked(game(), false); }

void obj_about_background::on_user(int n) {
    if (n != 0) return;
    // The cursor has just moved the window forward; its close button goes in front of it.
    const double front = cursor_front_depth(game()) + 1;
    // The id test moves only this window's own button.
    for (auto* close : game().all<obj_about_exit_icon>())
        if (close->window == id) close->depth = front;
}

void obj_about_exit_icon::on_create() {
    sprite = &spr::spr_about_exit_icon;
    image_speed = 0;
}

void obj_about_exit_icon::on_begin_step() {
    // Removes the button when its window was destroyed by something other than the button itself.
    if (!game().exists(window)) destroy();
}

// After the cursor's step, so a dragged window carries its button in the same frame.
void obj_about_exit_icon::on_end_step() {
    if (engine::Entity* w = game().by_id(window)) {
        x = w->x + obj_about_background::kCloseDx;
        y = w->y + obj_about_background::kCloseDy;
    }
}

void obj_about_exit_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_about_exit_icon::on_pointer_leave() { cursor_hover(game(), false); }

void obj_about_exit_icon::on_left_release() {
    game().audio().play(snd::mouse_click, 1, false);
    instance_depth(*this);
}

void obj_about_exit_icon::on_user(int n) {
    if (n != 0) return;
    // The window may already be gone, in which case only the button is destroyed.
    if (engine::Entity* w = game().by_id(window)) w->destroy();
    destroy();
}

}  // namespace quenvik
