#include "shell/mouse_cursor.hpp"

#include <cmath>

#include "assets/asset_ids.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_mouse_cursor);

namespace {
// The desktop's wallpaper takes right clicks (leaving the computer) but is never carried.
constexpr std::string_view kWallpaper = "obj_computerscreen_computer";
}  // namespace

bool input_frozen(engine::Game& g) { return g.exists_named("obj_AI_face"); }

void obj_mouse_cursor::on_create() {
    // Kept across rooms; it has no collision box of its own so it never takes pointer events.
    persistent = true;
    depth = kDepth;
    sprite = nullptr;
    image_index = 0;
    image_speed = 0;
    image_alpha = 1;
    x = game().mouse_x();
    y = game().mouse_y();
}

void obj_mouse_cursor::on_begin_step() { global().instance_clicked = -1; }

// The hand shown over the last room's button: the new room's clickables set it again on entry.
void obj_mouse_cursor::on_room_start() { image_index = 0; }

void obj_mouse_cursor::on_step() {
    engine::Game& g = game();
    const double mx = g.mouse_x(), my = g.mouse_y();
    x = mx;
    y = my;

    Globals& gl = global();
    if (gl.instance_clicked != -1 && input_frozen(g)) {
        // The computer no longer obeys: nothing acts and nothing is carried.
        gl.instance_clicked = -1;
        instance_locked = -1;
    }
    if (gl.instance_clicked != -1) {
        if (engine::Entity* winner = g.by_id(gl.instance_clicked)) {
            // Only a left press picks a window up, never a right release made while one is held.
            if (locked == 1 && g.input().pressed(engine::MouseButton::Left) && winner->object_name() != kWallpaper) {
                instance_locked = winner->id;
                inst_dx = winner->x - mx;
                inst_dy = winner->y - my;
                winner->depth = new_depth;
                new_depth -= 1;
                winner->user(0);
                gl.instance_clicked = -1;
            } else {
                winner->user(0);
            }
        }
    }

    if (instance_locked != -1) {
        if (engine::Entity* held = g.by_id(instance_locked)) {
            held->x = mx + inst_dx;
            held->y = my + inst_dy;
        } else {
            instance_locked = -1;
        }
    }
}

void obj_mouse_cursor::on_global_left_release() {
    instance_locked = -1;
    inst_dx = 0;
    inst_dy = 0;
}

void obj_mouse_cursor::on_draw() {
    if (image_alpha <= 0) return;
    game().renderer().sprite(spr::spr_mouse_cursor, static_cast<int>(std::floor(image_index)) % 2, x, y, 1, 1, 0,
                             engine::colors::white, image_alpha);
}

void instance_depth(Object& self) {
    Globals& gl = self.global();
    if (gl.instance_clicked == -1) {
        gl.instance_clicked = self.id;
        return;
    }
    engine::Entity* stored = self.game().by_id(gl.instance_clicked);
    // A candidate destroyed earlier in the frame cannot keep the click. Equal depths draw in
    // creation order and handlers run in it too: the later one is drawn on top and takes it.
    if (!stored || stored->depth >= self.depth) gl.instance_clicked = self.id;
}

void cursor_hover(engine::Game& g, bool over) {
    if (auto* c = g.find<obj_mouse_cursor>()) c->image_index = over ? 1 : 0;
}

void cursor_show(engine::Game& g, bool shown) {
    if (auto* c = g.find<obj_mouse_cursor>()) c->image_alpha = shown ? 1 : 0;
}

obj_mouse_cursor& ensure_cursor(engine::Game& g) {
    if (auto* c = g.find<obj_mouse_cursor>()) return *c;
    return g.create<obj_mouse_cursor>(g.mouse_x(), g.mouse_y(), obj_mouse_cursor::kDepth);
}

void set_cursor_locked(engine::Game& g, bool locked) {
    if (auto* c = g.find<obj_mouse_cursor>()) c->locked = locked ? 1 : 0;
}

double cursor_front_depth(engine::Game& g) {
    if (auto* c = g.find<obj_mouse_cursor>()) return c->new_depth - 1;
    return -2;
}

}  // namespace quenvik
