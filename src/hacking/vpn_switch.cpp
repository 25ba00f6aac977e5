/*
 * Runs the switch that turns the VPN on or off and the banner that reports it. The switch loads
 * the saved value into the global vpn_on, and the banner picks its frame and text from that global
 * alone, so the switch has to be created first. A press flips the switch's frame, derives vpn_on
 * from it and reruns the banner's creation handler, which also restarts the fade.
 */
#include "hacking/vpn_switch.hpp"

#include <algorithm>

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_turn_on_location);
ENGINE_REGISTER(obj_ui_vpn);

void obj_turn_on_location::on_create() {
    ++state_reads;
    sprite = &spr::spr_turn_on_location;
    image_speed = 0;
    double vpn = 1;
    {
        SaveBatch s(game());
        refresh = s.read_whole("refresh", 0);
        vpn = s.read("vpn", 1);
    }
    global().vpn_on = vpn;
    image_index = vpn == 1 ? kFrameOn : kFrameOff;
}

void obj_turn_on_location::on_left_release() {
    Globals& gl = global();
    if (refresh == 0) {
        image_index = image_index == kFrameOn ? kFrameOff : kFrameOn;
        game().audio().play(snd::phone_click, 1, false);
        gl.vpn_on = image_index == kFrameOn ? 1 : 0;
        if (auto* banner = game().find<obj_ui_vpn>()) banner->on_create();
    }
    // Outside the lock test, so a press moves this intro step on even while the switch is locked.
    if (gl.intro == 6.7) gl.intro = 6.8;
}

void obj_turn_on_location::on_pointer_enter() { cursor_hover(game(), true); }
void obj_turn_on_location::on_pointer_leave() { cursor_hover(game(), false); }

void obj_ui_vpn::on_create() {
    ++state_reads;
    sprite = &spr::spr_ui_vpn;
    image_speed = 0;
    image_alpha = 0;
    if (global().vpn_on == 1) {
        image_index = 0;
        text = "Your privacy is protected";
    } else {
        image_index = 1;
        text = "You are currently vunerable";
    }
}

void obj_ui_vpn::on_step() {
    // The min ends the fade at exactly 1: 33 steps reach 0.99 and the next would give 1.02.
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + kFadeStep);
}

void obj_ui_vpn::on_draw() {
    draw_self();
    engine::TextStyle st;
    st.font = &fnt::fn_vpn;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Middle;
    st.alpha = image_alpha;
    game().renderer().text(x, y, text, st);
}

}  // namespace quenvik
