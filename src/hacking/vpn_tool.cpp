/*
 * Lays out the VPN tool's room and moves the player's location on. The change-location button does
 * its work only while the VPN is on and not locked: it resets the scare timers, refills the level
 * check's countdown, then advances the panel's index and raises its user event. The panel answers
 * by drawing a new address and saving it with the country. The city is not saved; the panel looks
 * it up from the country when it is created.
 */
#include "hacking/vpn_tool.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "assets/asset_ids.hpp"
#include "hacking/vpn_switch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_VPN_tool_exe);
ENGINE_REGISTER(obj_change_location_button);
ENGINE_REGISTER(obj_locations_text);

namespace {

constexpr engine::Color kPanelText = engine::Color::hex(0x353535);

// Where the panel's four values stand; the window's picture labels them.
constexpr double kCityX = 180, kCityY = 90;
constexpr double kCountryX = 180, kCountryY = 320;
constexpr double kIpX = 680, kIpY = 90;
constexpr double kTimeX = 775, kTimeY = 320;

}  // namespace

QUENVIK_ROOM("VPN_tool_room") {
    room.background = engine::Color::hex(0x1d5e66);
    room.layers = {{"Window", 10}, {"Panel", 1}, {"Controls", 0}, {"Cursor", obj_mouse_cursor::kDepth}};
    auto put = [&](const char* cls, double x, double y, const char* layer) {
        room.instances.push_back({cls, x, y, layer, {}});
    };
    put("obj_VPN_tool_exe", 512, 384, "Window");
    put("obj_locations_text", 0, 0, "Panel");
    put("obj_x_butrton", 990, 22, "Panel");
    put("obj_change_location_button", 512, 410, "Controls");
    // The switch reads the saved state the banner shows.
    put("obj_turn_on_location", 503, 652, "Controls");
    put("obj_ui_vpn", 512, 522, "Controls");
    room.creation_code = [](engine::Game& g) { ensure_cursor(g); };
}

// Both parts are rounded down, so 59.9 seconds reads "0:59", and a negative time is shown as
// "0:0".
std::string vpn_countdown_text(double seconds_left) {
    const double t = std::max(0.0, seconds_left);
    const auto minutes = static_cast<long long>(std::floor(t / 60));
    const auto secs = static_cast<long long>(std::floor(std::fmod(t, 60)));
    return std::to_string(minutes) + ":" + std::to_string(secs);
}

void obj_VPN_tool_exe::on_create() {
    sprite = &spr::spr_vpn_tool_exe;
    image_speed = 0;
    auto& intro = global().intro;
    if (intro == 5.98) intro = 6;
}

void obj_change_location_button::on_create() {
    sprite = &spr::spr_change_location_button;
    image_speed = 0;
}

void obj_change_location_button::on_left_release() {
    engine::Game& g = game();
    Globals& gl = global();
    g.audio().play(snd::mouse_click, 1, false);
    const auto* vpn_switch = g.find<obj_turn_on_location>();
    // The live switch's copy of the lock comes first; the saved value stands in when the room
    // holds no switch.
    const int locked = vpn_switch ? vpn_switch->refresh : read_whole(g, "refresh", 0);
    if (locked == 0 && gl.vpn_on == 1) {
        for (auto* tracker : g.all<obj_scare_timer>()) tracker->reset_tracking();
        if (auto* lc = find_level_check(g)) lc->vpn_time = lc->vpn_time_redo;
        if (auto* panel = g.find<obj_locations_text>()) {
            // The index moves before the event, which wraps it: from 4, the last entry, it becomes
            // 5 and the event turns that into 0.
            ++panel->refresh;
            panel->user(obj_locations_text::kUserNewLocation);
        }
    }
    // Runs whether or not the location changed, so the intro goes on even when the VPN is off or
    // locked.
    if (gl.intro == 6.5) gl.intro = 6.6;
}

void obj_change_location_button::on_pointer_enter() { cursor_hover(game(), true); }
void obj_change_location_button::on_pointer_leave() { cursor_hover(game(), false); }

void obj_locations_text::on_create() {
    Globals& gl = global();
    {
        SaveBatch s(game());
        ip_address = s.read_string("ip address", kDefaultIpAddress);
        gl.location = s.read_string("location", "Canada");
    }
    country = gl.location;
    // A saved country that is not in the table keeps its name but leaves the city empty and the
    // index at 0, so the next change goes to entry 1.
    city.clear();
    refresh = 0;
    for (size_t i = 0; i < kVpnLocations.size(); ++i) {
        if (kVpnLocations[i].country == country) {
            refresh = static_cast<int>(i);
            city = kVpnLocations[i].city;
            break;
        }
    }
}

void obj_locations_text::on_user(int n) {
    if (n != kUserNewLocation) return;
    // Wraps past the end and also guards the table access below against a negative index.
    if (refresh > static_cast<int>(kVpnLocations.size()) - 1 || refresh < 0) refresh = 0;
    auto& rnd = game().random();
    ip_address.clear();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) ip_address += '.';
        ip_address += rnd.choose(std::span<const std::string_view>(kIpGroups));
    }
    const VpnLocation& loc = kVpnLocations[static_cast<size_t>(refresh)];
    country = loc.country;
    city = loc.city;
    Globals& gl = global();
    // The global and the store get the same country, so a panel created later finds the location
    // shown here.
    gl.location = country;
    SaveBatch s(game());
    s.write_string("ip address", ip_address);
    s.write_string("location", gl.location);
}

void obj_locations_text::on_draw() {
    engine::Renderer& r = game().renderer();
    engine::TextStyle st;
    st.font = &fnt::fn_vpn;
    st.halign = engine::HAlign::Left;
    st.valign = engine::VAlign::Middle;
    st.top = st.bottom = kPanelText;
    r.text(kCityX, kCityY, city, st);
    r.text(kCountryX, kCountryY, country, st);
    r.text(kIpX, kIpY, ip_address, st);
    // With no level check to ask, the countdown reads "0:0".
    const auto* lc = find_level_check(game());
    r.text(kTimeX, kTimeY, vpn_countdown_text(lc ? lc->vpn_time : 0), st);
}

}  // namespace quenvik
