/*
 * Runs an overlay whose distortion strength swings up and down from the moment it is created, but
 * which draws nothing until a timer sets `glitch` to 1. Timers carry the control: two re-arm each
 * other for the spikes, while the others go on to the user events, show the overlay or add
 * pop-ups. The surface made at creation is handed to the draw step and released at room end or on
 * destruction.
 */
#include "shell/surface_glitch.hpp"

#include <string_view>

#include "assets/asset_ids.hpp"
#include "shell/glitch.hpp"
#include "shell/save.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_surface_glitch);

namespace {

constexpr std::string_view kAiPopup = "obj_AI_notification";
constexpr std::string_view kFaceJumpScare = "obj_ai_face_jump_scare";

}  // namespace

void obj_surface_glitch::on_create() {
    persistent = true;  // it glitches whichever room the scare leads to
    engine::Renderer& r = game().renderer();
    surface = r.create_surface(r.application_width(), r.application_height());
    intensity = kRestingIntensity;
    glitch = 0;
    // Room 0 is where the shut-down leads unless the creator sets another room after creation.
    my_room = 0;
    set_timer(kTimerSpike, seconds(game().random().random_range(1, 4)));
}

void obj_surface_glitch::on_destroy() { free_glitch_surface(game(), surface); }

void obj_surface_glitch::on_room_end() { free_glitch_surface(game(), surface); }

// Quitting mid-scare must not dodge the penalty.
void obj_surface_glitch::on_game_end() { death_reset(game()); }

void obj_surface_glitch::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
        case kTimerSpike:
            intensity = kSpikeIntensity;
            g.audio().play(*g.random().choose({&snd::glitch_short_sound, &snd::glitch_burst_sound}), 5, false);
            set_timer(kTimerSettle, seconds(0.2));
            break;
        case kTimerSettle:
            // Settles at 0.6 to 2, below the spike's 5, and closes the loop: the next spike comes
            // 1 to 4 seconds later.
            intensity = g.random().random_range(kRestingIntensity, 2);
            set_timer(kTimerSpike, seconds(g.random().random_range(1, 4)));
            break;
        case kTimerShutDown: on_user(kUserShutDown); break;
        case kTimerFaceJumpScare: on_user(kUserFaceJumpScare); break;
        case kTimerShow: glitch = 1; break;
        case kTimerMorePopups: add_popups(); break;
        default: break;
    }
}

void obj_surface_glitch::add_popups() {
    engine::Game& g = game();
    const int popups = g.count_named(kAiPopup);
    // Adds to pop-ups already there but does not start them. The limit is checked before adding,
    // so 1 becomes 7 and then stops, while 6 can become 12.
    if (popups == 0 || popups >= kMaxPopups) return;
    for (int i = 0; i < kPopupsAdded; ++i) {
        g.audio().play(snd::error_beep, 5, false);
        g.create_by_name(kAiPopup, g.random().random_range(100, 1000), g.random().random_range(100, 700), 0);
    }
}

void obj_surface_glitch::on_user(int n) {
    engine::Game& g = game();
    if (n == kUserShutDown) {
        g.audio().play(snd::boot_off_sound, 10, false);
        g.goto_room(my_room);
        // Being persistent, it would follow into the next room if it were not destroyed here.
        destroy();
    } else if (n == kUserFaceJumpScare) {
        if (g.count_named(kFaceJumpScare) == 0)
            g.create_by_name(kFaceJumpScare, g.room_width() / 2.0, g.room_height() / 2.0, -10);
    }
}

void obj_surface_glitch::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface, GlitchLook::Overlay, intensity);
}

}  // namespace quenvik
