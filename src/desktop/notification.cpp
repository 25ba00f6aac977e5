#include "desktop/notification.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_notification_commputer);

void obj_notification_commputer::on_create() {
    depth = -998;
    image_speed = 0;
    set_timer(0, seconds(4));
}

void obj_notification_commputer::on_step() {
    // Never shown at the desk; gone once its time is up.
    if (game().room_name() == "HackerRoom" || intro == 0) destroy();
}

void obj_notification_commputer::on_timer(int n) {
    if (n == 0) intro = 0;
}

}  // namespace quenvik
