#include "story/message_overlay.hpp"

#include <algorithm>

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_message_overlay);

namespace {
// The rooms of the simulated computer, desktop and tools and sites alike; the briefing stays up
// across them, as the toast does, and goes everywhere else.
bool on_the_computer(engine::Game& g) {
    const int r = g.room();
    if (r < room_number("computer_screen") || r > room_number("file_hosting")) return false;
    const std::string& name = g.room_name();
    return name != "black_screen" && name != "end_credits" && name != "GameOver" && name != "jump_scare";
}
}  // namespace

engine::Rect obj_message_overlay::shown_box() {
    // It comes to rest less than one 20 px step above kY.
    const auto& s = spr::spr_message_overlay;
    return {kX - s.xorigin, kY - 20 - s.yorigin, kX - s.xorigin + s.width, kY - s.yorigin + s.height};
}

void obj_message_overlay::on_create() {
    persistent = true;
    sprite = &spr::spr_message_overlay;
    image_speed = 0;
    intro = 1;
    text.clear();
    image_alpha = 1;
    depth = kDepth;
    set_timer(0, seconds(kShowSeconds));
    game().audio().play(snd::notification_sound, 4, false);
}

void obj_message_overlay::on_timer(int n) {
    if (n == 0) intro = 0;
}

void obj_message_overlay::on_step() {
    // The desk never shows pop-ups; they wait for the computer side.
    if (!on_the_computer(game())) {
        destroy();
        return;
    }
    if (intro == 0) {
        image_alpha = std::max(0.0, image_alpha - 0.05);
        if (image_alpha <= 0) {
            destroy();
            return;
        }
    }
    if (y > kY) y -= 20.0 / rate();
}

void obj_message_overlay::on_left_release() { instance_depth(*this); }

void obj_message_overlay::on_user(int n) {
    if (n == 0) intro = 0;
}

void obj_message_overlay::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_computer_screen;
    s.wrap_width = 380;
    s.alpha = image_alpha;
    game().renderer().text(x - 187, y - 170, text, s);
}

}  // namespace quenvik
