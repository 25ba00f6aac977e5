/*
 * Shows a message box that draws its text centred at half scale and closes on event 0, after a
 * mouse release has gone through instance_depth.
 */
#include "desktop/warning_box.hpp"

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_warning);

void obj_warning::on_create() {
    sprite = &spr::spr_warning;
    image_speed = 0;
    // Creation empties the text, so callers must assign it after create, as both functions below
    // do.
    text.clear();
}

void obj_warning::on_left_press() { depth = kGrabbedDepth; }

void obj_warning::on_left_release() {
    set_cursor_locked(game(), false);
    instance_depth(*this);
}

void obj_warning::on_user(int n) {
    if (n == 0) game().destroy(*this);
}

void obj_warning::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_hack;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.xscale = s.yscale = 0.5;
    s.top = s.bottom = engine::colors::black;
    game().renderer().text(x, y, text, s);
}

obj_warning& show_warning(engine::Game& g, double x, double y, double depth, std::string_view text) {
    // A box that is already open keeps its place and depth; x, y and depth count only when a new
    // one is made.
    obj_warning* box = g.find<obj_warning>();
    if (!box) box = &g.create<obj_warning>(x, y, depth);
    box->text = text;
    return *box;
}

obj_warning& open_warning(engine::Game& g, double x, double y, double depth, std::string_view text) {
    auto& box = g.create<obj_warning>(x, y, depth);
    box.text = text;
    return box;
}

}  // namespace quenvik
