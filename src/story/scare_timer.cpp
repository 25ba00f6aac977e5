#include "story/scare_timer.hpp"

#include <algorithm>
#include <string_view>

#include "assets/asset_ids.hpp"
#include "desktop/ai_popups.hpp"
#include "hacking/vpn_switch.hpp"
#include "shell/save.hpp"
#include "shell/surface_glitch.hpp"
#include "story/ai_scares.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_scare_timer);

namespace {

constexpr std::string_view kDeskRoom = "HackerRoom";
constexpr std::string_view kDesktopRoom = "computer_screen";
constexpr int kShutDownRoom = 11;
constexpr int kWarningPriority = 10;
constexpr int kAmbientPriority = 3;
// Seconds a player has to switch the VPN on before the agency catches them, once the switch is
// free again or the VPN tool can be reached again.
constexpr double kReactSeconds = 2;

// Rooms that hold the player away from the VPN tool: the hack board and the decrypt with the
// rooms that lead to and from them. The hacking tool's terminal is on the way there.
bool away_from_the_vpn(engine::Game& g) {
    static constexpr std::string_view kAway[] = {"hack_initialize",    "cryptonic",        "hack_successful",
                                                 "hack_failed",        "decrypt_initialize", "decrypt_exe_room"};
    const std::string room = g.room_name();
    for (std::string_view r : kAway)
        if (room == r) return true;
    return room == "quenvik_room" && g.exists_named("obj_terminal_cryptonic");
}

}  // namespace

bool scare_delays(double contacts, ScareDelays& out) {
    if (contacts >= 1 && contacts <= 3) out = {24, 30, 40, 50};
    else if (contacts >= 4 && contacts <= 5) out = {12, 24, 24, 30};
    else if (contacts >= 6 && contacts <= 7) out = {6, 12, 12, 24};
    else if (contacts >= 8 && contacts <= 10) out = {4, 10, 6, 12};
    else return false;
    return true;
}

std::optional<int> death_choices(double call, double replay, double contacts) {
    const double s = call == 1 ? replay : contacts;
    if (s >= 1 && s <= 3) return 2;
    if (s >= 4 && s <= 10) return 3;
    return std::nullopt;
}

void obj_scare_timer::on_create() {
    persistent = true;
    time = decide = scare = death = is_jumpscare = 0;
    random1 = random2 = 0;
}

void obj_scare_timer::timer(double first_stage_s, double second_stage_s) {
    random1 = first_stage_s;
    random2 = second_stage_s;
    if (time == 3) {
        decide = 1;
    } else {
        time = 0;
        if (!timer_running(kTimerFirstStage)) set_timer(kTimerFirstStage, seconds(random1));
    }
    if (decide == 1 && !timer_running(kTimerSecondStage)) set_timer(kTimerSecondStage, seconds(random2));
}

void obj_scare_timer::reset_tracking() {
    time = decide = scare = 0;
    set_timer(kTimerSecondStage, -1);
    set_timer(kTimerFirstStage, -1);
    set_timer(kTimerCaught, -1);
}

void obj_scare_timer::on_step() {
    if (pending_scare_) return;
    engine::Game& g = game();
    Globals& gl = global();
    ScareDelays d;
    if (scare_delays(gl.contacts, d))
        timer(g.random().random_range(d.first_low, d.first_high), g.random().random_range(d.second_low, d.second_high));
    if (gl.vpn_on == 0) {
        if (!timer_running(kTimerCaught))
            set_timer(kTimerCaught, seconds(static_cast<double>(g.random().irandom_range(10, 14))));
        // A VPN lock keeps the switch from the player: the catch waits until the lock has
        // ended and the player has had time to switch the VPN on again.
        // Away from the VPN tool the catch waits in the same way, until the player is back.
        double wait_s = -1;
        const obj_level_check* lc = find_level_check(g);
        if (lc && lc->vpn_refresh == 1) wait_s = std::max(0.0, lc->vpn_time);
        if (away_from_the_vpn(g)) wait_s = std::max(wait_s, 0.0);
        if (wait_s >= 0) {
            const double least = seconds(wait_s + kReactSeconds) + 1;
            if (Entity::timer(kTimerCaught) < least) set_timer(kTimerCaught, least);
        }
    } else {
        set_timer(kTimerCaught, -1);
    }
    if (is_jumpscare == 1 && g.room_name() != kDeskRoom) {
        on_user(kUserBinaryFace);
        is_jumpscare = 0;
    }
}

void obj_scare_timer::on_timer(int n) {
    if (pending_scare_) return;
    engine::Game& g = game();
    switch (n) {
        case kTimerFirstStage: time = static_cast<int>(g.random().irandom_range(1, 5)); break;
        case kTimerSecondStage: second_stage(); break;
        case kTimerCaught: caught(); break;
        case kTimerSummonFace:
            if (!g.exists<obj_AI_face>()) {
                auto* window = g.find<obj_system_stopped>();
                if (!window) window = &g.create<obj_system_stopped>(g.room_width() / 2.0, g.room_height() / 2.0, 0);
                // A full count: the window brings the face in its next frame.
                window->click = window->amount;
            }
            break;
        default: break;
    }
}

void obj_scare_timer::second_stage() {
    engine::Game& g = game();
    scare = static_cast<int>(g.random().irandom_range(1, 3));
    if (scare != 3) {
        scare = decide = time = 0;
        set_timer(kTimerSecondStage, -1);
        return;
    }
    // The agency found the player: the VPN goes down.
    if (g.random().irandom_range(1, 15) == 6) is_jumpscare = 1;
    g.audio().play(snd::warning_sound, kWarningPriority, false);
    if (g.random().irandom_range(0, 5) == 2 && !g.audio().is_playing(snd::creepy_ambient_music))
        g.audio().play(snd::creepy_ambient_music, kAmbientPriority, false);
    Globals& gl = global();
    gl.vpn_on = 0;
    save(g, 0, "vpn");
    if (obj_level_check* lc = find_level_check(g)) {
        lc->notification_image = kToastVpnOff;
        lc->notification = 1;
    }
    if (auto* vpn_switch = g.find<obj_turn_on_location>()) {
        vpn_switch->on_create();
        if (auto* banner = g.find<obj_ui_vpn>()) banner->on_create();
    }
}

void obj_scare_timer::caught() {
    engine::Game& g = game();
    Globals& gl = global();
    g.audio().stop_all();
    if (auto top = death_choices(gl.call, gl.replay, gl.contacts))
        death = static_cast<int>(g.random().irandom_range(0, *top));
    const std::string room = g.room_name();
    switch (death) {
        case 0: g.goto_room("jump_scare"); break;
        case 1:
            g.goto_room(kDesktopRoom);
            save(g, 1, "access");
            g.audio().play(snd::ai_laugh_backwards, 10, false);
            break;
        case 2:
            if (room == kDeskRoom || room == "Shop" || room == kDesktopRoom) g.goto_room(kDesktopRoom);
            save(g, 1, "access");
            break;
        default:
            g.goto_room(kDesktopRoom);
            save(g, 1, "access");
            break;
    }
    for (auto* other : g.all<obj_scare_timer>())
        if (other != this) g.destroy(*other);
    // What the scare places belongs to the room it leads to, so it waits for that room.
    if (g.room_change_pending()) pending_scare_ = true;
    else finish_scare();
}

void obj_scare_timer::on_room_start() {
    if (pending_scare_) finish_scare();
}

void obj_scare_timer::finish_scare() {
    pending_scare_ = false;
    engine::Game& g = game();
    const double cx = g.room_width() / 2.0, cy = g.room_height() / 2.0;
    auto& rnd = g.random();
    if (death == 1) {
        g.create<obj_AI_notification>(cx, cy, 0);
        auto& overlay = g.create<obj_surface_glitch>(0, 0, 0);
        overlay.set_timer(obj_surface_glitch::kTimerShow, seconds(rnd.random_range(6, 10)));
        overlay.set_timer(obj_surface_glitch::kTimerMorePopups, seconds(rnd.random_range(6, 15)));
        overlay.set_timer(obj_surface_glitch::kTimerFaceJumpScare, seconds(rnd.random_range(15, 25)));
    } else if (death == 2) {
        auto& overlay = g.create<obj_surface_glitch>(0, 0, 0);
        overlay.glitch = 1;
        overlay.my_room = kShutDownRoom;
        overlay.set_timer(obj_surface_glitch::kTimerShutDown, seconds(rnd.random_range(2, 6)));
    } else if (death == 3) {
        g.create<obj_broken_screen_controller>(cx, cy, -90);
    }
    destroy();
}

void obj_scare_timer::on_user(int n) {
    if (n != kUserBinaryFace) return;
    engine::Game& g = game();
    if (g.exists<obj_ai_binary_face>()) return;
    auto& face = g.create<obj_ai_binary_face>(g.room_width() / 2.0, g.room_height() / 2.0, -2000);
    face.image_speed = 0.5 / rate();
    face.image_index = 5;
    face.glitch = 1;
    face.option = 0;
}

}  // namespace quenvik
