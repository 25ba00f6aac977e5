#pragma once
// The VPN tool's switch and banner. Both read the VPN state ("refresh", "vpn") in their creation
// handler; the level check runs those handlers again when a cut or a lock's end changes it.
#include "shell/globals.hpp"

namespace quenvik {

class obj_turn_on_location : public Object {
    ENGINE_ENTITY(obj_turn_on_location)
public:
    int refresh = 0;  // 1 while the VPN is locked after a cut
    int state_reads = 0;
    void on_create() override { ++state_reads; }
};

class obj_ui_vpn : public Object {
    ENGINE_ENTITY(obj_ui_vpn)
public:
    int state_reads = 0;
    void on_create() override { ++state_reads; }
};

}  // namespace quenvik
