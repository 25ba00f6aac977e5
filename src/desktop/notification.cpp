/*
 * Drives one toast through a single flag, intro, which is read at every step: at 1 the alpha
 * climbs, at 0 it falls until the toast destroys itself. Timer 0, user event 0 and a click outside
 * computer_screen do no more than clear that flag, so there is one way out. The slide to the rest
 * point runs beside the fade and does not wait for it.
 */
#include "desktop/notification.hpp"

#include <algorithm>
#include <cmath>

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_notification_commputer);

namespace {
constexpr double kFadeStep = 0.05;
constexpr double kSlideSpeed = 27;  // pixels a frame at 30 frames per second
}  // namespace

void obj_notification_commputer::on_create() {
    // It runs its course across room changes; only the desk puts it away.
    persistent = true;
    depth = kDepth;
    sprite = &spr::spr_notification_commputer;
    image_speed = 0;
    image_alpha = 0;
    intro = 1;
    set_timer(0, seconds(4));
    game().audio().play(snd::notification_sound, 1, false);
    rate = Object::rate();
}

void obj_notification_commputer::on_step() {
    if (intro == 1) {
        image_alpha = std::min(1.0, image_alpha + kFadeStep);
    } else {
        image_alpha = std::max(0.0, image_alpha - kFadeStep);
        // Float steps of 0.05 need not land exactly on 0.
        if (image_alpha < 1e-9) {
            destroy();
            return;
        }
    }

    const double dx = kRestX - x, dy = kRestY - y;
    const double dist = std::hypot(dx, dy);
    if (dist > 1) {
        const double step = kSlideSpeed / rate;
        // With rate 2 a step is 13.5 pixels. When no more than that is left, the toast lands
        // exactly on the rest point instead of overshooting and swinging back.
        if (step >= dist) {
            x = kRestX;
            y = kRestY;
        } else {
            x += dx / dist * step;
            y += dy / dist * step;
        }
    }

    if (game().room_name() == "HackerRoom") destroy();
}

void obj_notification_commputer::on_timer(int n) {
    if (n == 0) intro = 0;
}

void obj_notification_commputer::on_left_release() {
    if (game().room_name() == "computer_screen")
        instance_depth(*this);
    else
        intro = 0;
}

void obj_notification_commputer::on_user(int n) {
    if (n == 0) intro = 0;
}

}  // namespace quenvik
