#pragma once
// The VPN tool (room VPN_tool_room): the window, the change-location button and the location
// panel. The switch and the banner, which others refresh, are in vpn_switch.hpp. The controls act
// in their own left release, outside the click arbitration.
#include <array>
#include <string>
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

// Shown as the player's IP until the first change of location (the hacking tool shows it too).
inline constexpr std::string_view kDefaultIpAddress = "384.063.704";

struct VpnLocation {
    std::string_view country, city;
};
// The change-location cycle; the panel's `refresh` indexes it.
inline constexpr std::array<VpnLocation, 5> kVpnLocations{{
    {"Canada", "Calgary"},
    {"Ecuador", "Quito"},
    {"Japan", "Tokyo"},
    {"Russia", "Moscow"},
    {"United States", "New York"},
}};
// The groups a new IP address is drawn from, three of them joined with ".".
inline constexpr std::array<std::string_view, 11> kIpGroups{"192", "932", "934", "384", "039", "063",
                                                            "883", "402", "404", "704", "093"};

// "M:S" of whole minutes and seconds, neither padded (4 minutes 5 seconds reads "4:5").
std::string vpn_countdown_text(double seconds_left);

class obj_VPN_tool_exe : public Object {
    ENGINE_ENTITY(obj_VPN_tool_exe)
public:
    void on_create() override;
};

class obj_change_location_button : public Object {
    ENGINE_ENTITY(obj_change_location_button)
public:
    void on_create() override;
    void on_left_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
};

class obj_locations_text : public Object {
    ENGINE_ENTITY(obj_locations_text)
public:
    static constexpr int kUserNewLocation = 0;
    std::string city, country, ip_address;
    int refresh = 0;  // index into kVpnLocations

    void on_create() override;
    void on_user(int n) override;
    void on_draw() override;
};

}  // namespace quenvik
