/*
 * Two timers re-arm each other to alternate calm stretches with bursts, and on_draw_gui turns the
 * flag they flip into one of two looks.
 */
#include "desktop/ai_glitch.hpp"

#include "assets/asset_ids.hpp"
#include "shell/glitch.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_AI_glitch);

void obj_AI_glitch::on_create() {
    // The object outlives its room, so on_step has to end it by room name.
    persistent = true;
    engine::Game& g = game();
    engine::Renderer& r = g.renderer();
    surface = r.create_surface(r.application_width(), r.application_height());
    g.audio().play(snd::glitch_sound, 5, true);
    glitch = 0;
    set_timer(kTimerBurst, seconds(g.random().random_range(0.2, 1)));
}

void obj_AI_glitch::on_destroy() { free_glitch_surface(game(), surface); }

void obj_AI_glitch::on_step() {
    engine::Game& g = game();
    const std::string& room = g.room_name();
    if (room == "HackerRoom" || room == "jump_scare") {
        destroy();
        // This also silences the looping sound started in on_create, which on_destroy leaves
        // alone.
        g.audio().stop_all();
    }
}

void obj_AI_glitch::on_timer(int n) {
    engine::Game& g = game();
    if (n == kTimerBurst) {
        glitch = 1;
        g.audio().play(*g.random().choose({&snd::glitch_short_sound, &snd::glitch_burst_sound}), 5, false);
        set_timer(kTimerCalm, seconds(kBurstSeconds));
    } else if (n == kTimerCalm) {
        // A calm stretch after a burst lasts 0.1 to 1 second, the first one at least 0.2.
        glitch = 0;
        set_timer(kTimerBurst, seconds(g.random().random_range(0.1, 1)));
    }
}

void obj_AI_glitch::on_draw_gui() {
    draw_glitch(game(), surface, glitch == 1 ? GlitchLook::AiFace : GlitchLook::AiGlitchMild);
}

}  // namespace quenvik
