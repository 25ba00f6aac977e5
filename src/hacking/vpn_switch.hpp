#pragma once
// The VPN tool's switch and banner. Both read the VPN state ("refresh", "vpn") in their creation
// handler; the level check and the scare timer run those handlers again when a cut or a lock's end
// changes it.
#include <string>

#include "shell/globals.hpp"

namespace quenvik {

// The on/off switch: frame 0 on, frame 1 off. Saves nothing: the close button saves "vpn".
class obj_turn_on_location : public Object {
    ENGINE_ENTITY(obj_turn_on_location)
public:
    static constexpr int kFrameOn = 0, kFrameOff = 1;
    int refresh = 0;  // 1 while the VPN is locked after a cut
    int state_reads = 0;  // creation handler runs, counted for the re-reads others trigger

    void on_create() override;
    // Also run by the tutorial as if the player had pressed the switch.
    void on_left_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
};

// The status banner: frame 0 protected, frame 1 vulnerable; fades in on every (re-)creation.
class obj_ui_vpn : public Object {
    ENGINE_ENTITY(obj_ui_vpn)
public:
    static constexpr double kFadeStep = 0.03;  // a frame, at either frame rate
    std::string text;
    int state_reads = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace quenvik
