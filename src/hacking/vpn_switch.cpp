#include "hacking/vpn_switch.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_turn_on_location);
ENGINE_REGISTER(obj_ui_vpn);

}  // namespace quenvik
