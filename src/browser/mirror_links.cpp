/*
 * Offers two links whose destinations depend on their frame and on the global `links` value. The
 * page numbers the links when it is created, and a click looks its destination up at that moment,
 * so a changed `links` counts at once.
 */
#include "browser/mirror_links.hpp"

#include "shell/room_order.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_mirror_links_background);
ENGINE_REGISTER(obj_mirror_links_icon);

std::string_view mirror_link_destination(int frame, double links) {
    // Both values must match: frame 0 with 7 opens the riddle website, while frame 0 with 6 falls
    // through to not_available.
    if (frame == 0 && links == 7) return "riddle_website";
    if (frame == 1 && links == 6) return "cool_games";
    return "not_available";
}

QUENVIK_ROOM("mirror_links") {
    // The links first: the page hands them their frames in the order it finds them.
    room.instances.push_back({"obj_mirror_links_icon", kMirrorLinkX, kMirrorRiddleY, "Buttons", {}});
    room.instances.push_back({"obj_mirror_links_icon", kMirrorLinkX, kMirrorCoolGamesY, "Buttons", {}});
    site_room(room, engine::Color::hex(0x101418), "obj_mirror_links_background");
}

void obj_mirror_links_background::on_create() {
    sprite = &spr::spr_mirror_links_background;
    image_speed = 0;
    depth = 10;
    set_address(game(), kMirrorLinksAddress);
    int frame = 0;
    for (auto* link : game().all<obj_mirror_links_icon>()) link->image_index = frame++;
}

void obj_mirror_links_icon::on_create() {
    sprite = &spr::spr_mirror_links_icon;
    image_speed = 0;
}

void obj_mirror_links_icon::act() {
    game().goto_room(mirror_link_destination(static_cast<int>(image_index), global().links));
}

}  // namespace quenvik
