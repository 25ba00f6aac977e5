/*
 * Plays a result picture once, freezes it on its last frame, glitches it and goes back to
 * "quenvik_room". The base class owns the timing and the glitch surface, while the two derived
 * classes supply the last frame and settle the progress. The outcome is stored in two steps:
 * on_create() sets `win` at once, and leave() sets `hack` after the room change has been
 * requested.
 */
#include "hacking/hack_results.hpp"

#include <cmath>

#include "assets/asset_ids.hpp"
#include "hacking/hack_board.hpp"
#include "shell/glitch.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_hack_successful);
ENGINE_REGISTER(obj_hack_unsuccessful);

QUENVIK_ROOM("hack_successful") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"obj_hack_successful", 512, 384, "Instances", {}});
}

QUENVIK_ROOM("hack_failed") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"obj_hack_unsuccessful", 512, 384, "Instances", {}});
}

void HackResult::on_begin_step() { hold_job9_deadline(game()); }

void HackResult::on_step() {
    // `stopped_` lets this pass once; without it each later step would set both timers again.
    if (stopped_ || image_index < last_frame()) return;
    stopped_ = true;
    image_speed = 0;
    image_index = last_frame();
    set_timer(kTimerGlitch, seconds(0.5));
    set_timer(kTimerLeave, seconds(1));
}

void HackResult::on_timer(int n) {
    if (n == kTimerGlitch) {
        glitching = 1;
        game().audio().play(snd::glitch_short_sound, 1, false);
    } else if (n == kTimerLeave) {
        game().goto_room("quenvik_room");
        leave();
    }
}

void HackResult::on_draw_gui() {
    if (glitching == 1) draw_glitch(game(), surface_, GlitchLook::GlitchFrame);
}

void HackResult::on_room_end() { free_glitch_surface(game(), surface_); }

void obj_hack_successful::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_hack_successful;
    image_index = 0;
    image_speed = 0.5;
    extra = read(g, "extra", 0);
    global().win = 1;
    save(g, 1, "win");
    g.audio().play(snd::hack_success_sound, 1, false);
}

void obj_hack_successful::leave() {
    engine::Game& g = game();
    Globals& gl = global();
    // With `hack` at 0 the target square no longer fills in an address. The lost screen sets it to
    // 1, so the same target can be tried again.
    gl.hack = 0;
    // The job's hack stage is done; with the extra address the decrypt adds the half step instead.
    if (gl.links != 0 && gl.links == std::floor(gl.links) && extra == 0) gl.links += 0.5;
    // A `links` of 3 is 3.5 by now if `extra` is 0, while 3.5 is not whole and stays as it is.
    save(g, gl.links, "links");
    save_virus_counts(g);
}

void obj_hack_unsuccessful::on_create() {
    sprite = &spr::spr_hack_unsuccessful;
    image_index = 0;
    image_speed = 0.4;
    global().win = 0;
    game().audio().play(snd::hack_failed_sound, 1, false);
}

void obj_hack_unsuccessful::leave() {
    global().hack = 1;
    save_virus_counts(game());
}

}  // namespace quenvik
