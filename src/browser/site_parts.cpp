/*
 * Lays out the room these sites share and runs their buttons' click cycle: a release plays the
 * sound and enters the click arbitration, user event 0 calls clicked() and arms the timer, and the
 * timer calls act().
 */
#include "browser/site_parts.hpp"

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

// Replaces the layer list outright but appends to the instances, so a caller adds its own layers
// and buttons after this call.
void lay_out_site_room(engine::RoomDef& room, std::string_view page_class, engine::Color background) {
    room.background = background;
    room.layers = {{"Page", 10}, {"Buttons", 1}, {"Instances", 0}, {"Cursor", obj_mouse_cursor::kDepth}};
    room.instances.push_back({std::string(page_class), 0, 0, "Page", {}});
    room.instances.push_back({"obj_x_butrton", kCloseX, kCloseY, "Buttons", {}});
    room.instances.push_back({"obj_back_button", kBackX, kBackY, "Instances", {}});
    room.creation_code = [](engine::Game& g) { ensure_cursor(g); };
}

void site_button_release(Object& self) {
    self.game().audio().play(snd::mouse_click, 1, false);
    instance_depth(self);
}

void DelayedSiteButton::on_pointer_enter() { cursor_hover(game(), true); }
void DelayedSiteButton::on_pointer_leave() { cursor_hover(game(), false); }
void DelayedSiteButton::on_left_release() { site_button_release(*this); }

void DelayedSiteButton::on_user(int n) {
    if (n != 0) return;
    clicked();
    set_timer(kTimerAct, seconds(page_delay(game())));
}

void DelayedSiteButton::on_timer(int n) {
    if (n == kTimerAct) act();
}

}  // namespace quenvik
