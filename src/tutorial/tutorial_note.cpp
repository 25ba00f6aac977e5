/*
 * Runs a note box and its exit button as two objects, each fading in at its own pace. Creating the
 * note pauses the game's audio; destroying it or leaving its room resumes it. The button destroys
 * all notes when released, and removes itself once none is left, whatever closed them.
 */
#include "tutorial/tutorial_note.hpp"

#include <algorithm>

#include "assets/asset_ids.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_tut_note);
ENGINE_REGISTER(obj_tutnote_exit);

void obj_tut_note::on_create() {
    engine::Game& g = game();
    g.audio().pause_all();
    // Has to follow the pause; played before it, the beep would be silenced with the rest.
    g.audio().play(snd::beep_sound, 1, false);
    sprite = &spr::spr_tut_note;
    image_speed = 0;
    image_alpha = 0;
    depth = kDepth;
}

void obj_tut_note::on_step() { image_alpha = std::min(1.0, image_alpha + kFadeStep); }

void obj_tut_note::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_console;
    s.wrap_width = kWrap;
    s.xscale = s.yscale = scale;
    s.top = s.bottom = engine::colors::black;
    s.alpha = image_alpha;
    game().renderer().text(x + kTextDx, y + kTextDy, text, s);
}

void obj_tut_note::on_destroy() { game().audio().resume_all(); }
void obj_tut_note::on_room_end() { game().audio().resume_all(); }

void obj_tutnote_exit::on_create() {
    sprite = &spr::spr_tutnote_exit;
    image_speed = 0;
    image_alpha = 0;
    depth = kDepth;
}

void obj_tutnote_exit::on_step() {
    if (!game().exists<obj_tut_note>()) {
        destroy();
        return;
    }
    image_alpha = std::min(1.0, image_alpha + kFadeStep);
}

void obj_tutnote_exit::on_left_release() {
    engine::Game& g = game();
    g.audio().resume_all();
    g.audio().play(snd::button_press_sound, 1, false);
    g.destroy_all<obj_tut_note>();
    destroy();
}

}  // namespace quenvik
