#include "tutorial/click_here.hpp"

#include <algorithm>
#include <cmath>

#include "assets/asset_ids.hpp"
#include "tutorial/tutorial.hpp"
#include "tutorial/tutorial_note.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_clickhere);

void obj_clickhere::on_create() {
    sprite = &spr::spr_clickhere;
    image_speed = 0;
}

void obj_clickhere::on_step() {
    // The same pulse at both frame rates.
    const double step = kPulseStep / rate();
    if (grow == 1) {
        image_xscale += step;
        if (image_xscale >= max_amount) grow = 0, shrink = 1;
    } else if (shrink == 1) {
        image_xscale -= step;
        if (image_xscale <= min_amount) shrink = 0, grow = 1;
    }
    image_yscale = image_xscale;

    if (x > end_point_x) return;
    engine::Game& g = game();
    if (auto* t = g.find<obj_tutorial>()) t->user(obj_tutorial::kUserShowNote);
    destroy();
}

void obj_clickhere::on_user(int n) {
    if (n != kUserMove) return;
    const double dx = end_point_x - x, dy = end_point_y - y;
    const double d = std::hypot(dx, dy);
    if (d <= 0) return;
    const double speed = kMoveSpeed / rate();
    hspeed = dx / d * speed;
    vspeed = dy / d * speed;
}

obj_clickhere& place_pointer(engine::Game& g, const PointerLook& look) {
    auto& p = g.create<obj_clickhere>(look.x, look.y, look.depth);
    p.image_index = look.frame;
    p.image_angle = look.angle;
    p.image_xscale = p.image_yscale = look.scale;
    p.min_amount = look.min;
    p.max_amount = look.max;
    return p;
}

engine::Rect drawn_box(const obj_clickhere& p) {
    // Around the spot pointed at, unturned: the arrow lies behind its head, the hand below its
    // fingertip, the carried file around the hand.
    static constexpr engine::Rect kShapes[] = {{-180, -42, 2, 42}, {-56, -20, 76, 174}, {-52, -72, 60, 88}};
    const engine::Rect& s = kShapes[std::clamp(static_cast<int>(p.image_index), 0, 2)];
    const double a = p.image_angle * 3.141592653589793 / 180, k = std::max(p.max_amount, p.image_xscale);
    engine::Rect box{1e9, 1e9, -1e9, -1e9};
    for (double cx : {s.left, s.right})
        for (double cy : {s.top, s.bottom}) {
            const double x = p.x + k * (cx * std::cos(a) + cy * std::sin(a));
            const double y = p.y + k * (-cx * std::sin(a) + cy * std::cos(a));
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    return box;
}

void remove_pointers(engine::Game& g) { g.destroy_all<obj_clickhere>(); }

}  // namespace quenvik
