#include "story/message_overlay.hpp"

#include <algorithm>

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_message_overlay);

void obj_message_overlay::on_create() {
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
    if (game().room_name() == "HackerRoom") {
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
    if (y > 768) y -= 20.0 / rate();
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
