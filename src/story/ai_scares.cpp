/*
 * Stages the AI's scares and the ways they end the player's run. The takeover face, the jump scare
 * and the broken screen run on their own timers, clear desktop objects by class name and end in a
 * switch to the room `black_screen`, where another entity shows a face, a taunt and then the
 * restart. The jump scare and the broken screen apply the death reset before they leave; the
 * takeover face deletes the save and leaves the reset to the black screen. The binary face is a
 * separate short flash that changes no saved state.
 */
#include "story/ai_scares.hpp"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "assets/asset_ids.hpp"
#include "shell/fades.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/scare_timer.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_AI_face);
ENGINE_REGISTER(obj_ai_face_jump_scare);
ENGINE_REGISTER(obj_ai_black_solid);
ENGINE_REGISTER(obj_ai_binary_face);
ENGINE_REGISTER(obj_broken_screen_controller);

const std::array<std::string_view, 7> kBlackScreenTaunts = {
    "Maybe next time",        "Try Again?",          "I am everywhere.",         "you are the malware.",
    "remember what you did?", "do you remember me?", "Z.O.D.U is not who I am",
};

namespace {

constexpr double kTauntY = 700, kTauntMargin = 16;

constexpr std::string_view kPlacedShortcuts[] = {"obj_quenvik_tool", "obj_browser", "obj_vpn_shortcut"};

// A timer of a real number of seconds in [lo, hi]; never less than one frame, so it always fires.
void arm(Object& o, int n, double lo, double hi) {
    o.set_timer(n, std::max(1.0, o.seconds(o.game().random().random_range(lo, hi))));
}

// Acts only when all three are present, so a desktop that is partly filled or partly cleared is
// left alone.
void remove_placed_shortcuts(engine::Game& g) {
    for (auto cls : kPlacedShortcuts)
        if (!g.exists_named(cls)) return;
    for (auto cls : kPlacedShortcuts) g.destroy_named(cls);
}

void remove_gained_shortcuts(engine::Game& g) {
    g.destroy_named("obj_console_shortcut");
    g.destroy_named("obj_vazedirminer_shortcut");
    g.destroy_named("obj_package");
}

}  // namespace

// The disk restore shortcut has its own flag so that a caller can keep it; the broken screen
// passes true.
void remove_ai_shortcuts(engine::Game& g, bool disk_restore) {
    remove_placed_shortcuts(g);
    remove_gained_shortcuts(g);
    if (disk_restore) g.destroy_named("obj_diskrestore_shortcut");
}

// obj_surface_glitch is persistent, so without this it would go on into the black screen, where a
// pending shut-down timer could pull the player out again.
void remove_ai_leftovers(engine::Game& g) {
    g.destroy_all<obj_mouse_cursor>();
    for (auto cls : {"obj_AI_notification", "obj_surface_glitch", "obj_file_in_desktop", "obj_notes_icon",
                     "obj_notes_background", "obj_links_top"})
        g.destroy_named(cls);
}

void switch_off_to_black_screen(engine::Game& g) {
    g.audio().play(snd::boot_off_sound, 50, false);
    g.goto_room("black_screen");
}

// ---------------------------------------------------------------- takeover face

void obj_AI_face::on_create() {
    engine::Game& g = game();
    persistent = true;  // it takes the player to the desktop and on to the switch-off
    sprite = &spr::spr_AI_face;
    // A 1 saved by an earlier face takes effect at once: on_step then looks for shortcuts from the
    // first frame.
    erase = read_whole(g, "erase", 0);
    g.audio().play(snd::ai_laughing, 10, false);
    image_alpha = g.random().random_range(0, 0.8);
    arm(*this, kTimerFlicker, 0, 0.5);
    type.init(g, "", 0.5, 2, true, 5);
    for (auto* t : g.all<obj_scare_timer>()) g.deactivate(*t);
    // One frame past the laugh's length, so the next stage does not cut in on its end.
    set_timer(kTimerLaughEnds, seconds(g.audio().length(snd::ai_laughing)) + 1);
    image_speed = 0.3 / rate();
    SaveBatch batch(g);
    batch.remove("amount");
    batch.remove("click");
}

// Restarting the typewriter drops whatever was still being typed. The typing pauses after a full
// stop, an exclamation mark or a question mark.
void obj_AI_face::type_text(std::string text) { type.init(game(), std::move(text), 1, 2, true, 5); }

void obj_AI_face::on_step() {
    engine::Game& g = game();
    const engine::Input& in = g.input();
    if (in.released(engine::MouseButton::Left) || in.released(engine::MouseButton::Right))
        g.audio().play(snd::error_beep, 10, false);
    if (erase != 1) return;
    // Shortcuts only appear with a desktop set-up or a purchase, and either changes the
    // instance count or the room: scanning every frame would find nothing new.
    const size_t n = g.instance_count();
    // The room is compared too, because a new room can hold the same number of instances.
    if (n == seen_instances_ && g.room() == seen_room_) return;
    remove_placed_shortcuts(g);
    remove_gained_shortcuts(g);
    seen_instances_ = g.instance_count();
    seen_room_ = g.room();
}

// The stages form a chain in which each arms the next: the laugh, three taunts, the deletion
// message and the switch-off. From the end of the laugh to the switch-off this takes 18 seconds at
// the shortest (1+1+1+5+10) and 48 at the longest (5+10+8+10+15). The flicker and the clearing of
// the text run beside it.
void obj_AI_face::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
        case kTimerFlicker:
            image_alpha = g.random().random_range(0, 0.8);
            arm(*this, kTimerFlicker, 0, 0.5);
            break;
        case kTimerLaughEnds:
            arm(*this, kTimerScaredYet, 1, 5);
            image_alpha = 0;
            // Without this the pending flicker would bring the face back at once; the next stage
            // arms it again, 4 to 19 seconds ahead.
            set_timer(kTimerFlicker, -1);
            break;
        case kTimerScaredYet:
            type_text(std::string(kTauntScaredYet));
            g.audio().play(snd::ai_beep, 10, false);
            arm(*this, kTimerFlicker, 4, 19);
            arm(*this, kTimerOneOfMany, 1, 10);
            break;
        case kTimerOneOfMany:
            type_text(std::string(kTauntOneOfMany));
            g.audio().play(snd::ai_beep, 10, false);
            arm(*this, kTimerHaveFun, 1, 8);
            break;
        case kTimerHaveFun:
            type_text(std::string(kTauntHaveFun));
            if (g.room_name() != "computer_screen") g.goto_room("computer_screen");
            // Removed one by one even if some are missing, unlike in remove_placed_shortcuts.
            for (auto cls : kPlacedShortcuts) g.destroy_named(cls);
            g.audio().play(snd::scream_sound, 10, false);
            g.audio().play(snd::ai_beep, 10, false);
            remove_gained_shortcuts(g);
            arm(*this, kTimerSystemDeleted, 5, 10);
            // From here on_step keeps clearing shortcuts that come back, and the saved value makes
            // a later face do the same.
            erase = 1;
            save(g, 1, "erase");
            break;
        case kTimerSystemDeleted:
            type_text(std::string(kTauntSystemDeleted));
            g.audio().play(snd::ai_beep, 10, false);
            arm(*this, kTimerSwitchOff, 10, 15);
            // At most 7 seconds, so the text is gone before the switch-off, which comes after 10
            // at the earliest.
            arm(*this, kTimerClearText, 3, 7);
            break;
        case kTimerClearText:
            type_text("");
            break;
        case kTimerSwitchOff:
            // Has to come first: after switch_off_to_black_screen it would cut the switch-off
            // sound as well.
            g.audio().stop_all();
            // The black AI screen writes the death reset's values back.
            delete_save(g);
            g.destroy_named("obj_AI_glitch");
            g.destroy_named("obj_system_stopped");
            g.destroy_named("obj_notes_icon");
            switch_off_to_black_screen(g);
            // The face is persistent, so it would carry on in the black screen if it were not
            // removed here.
            destroy();
            break;
        default:
            break;
    }
}

void obj_AI_face::on_draw() {
    engine::Game& g = game();
    draw_self();
    engine::TextStyle st;
    st.font = &fnt::fn_AI;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Top;
    st.top = st.bottom = engine::colors::red;
    // The taunts start at y 700; a longer text rises so that all of it stays on the screen.
    const double height = g.renderer().text_height(fnt::fn_AI, type.str);
    // In a room 768 high, a text 40 high starts at 700, while one 100 high starts at 768 - 16 -
    // 100 = 652. The height is that of the full text, so the line does not move while it is being
    // typed.
    const double y = std::min(kTauntY, g.room_height() - kTauntMargin - height);
    g.renderer().text(g.room_width() / 2.0, y, type.getvalue(g), st);
}

// ---------------------------------------------------------------- face jump scare

void obj_ai_face_jump_scare::on_create() {
    engine::Game& g = game();
    // Silence first, then the scream: the other order would stop the scream too.
    g.audio().stop_all();
    sprite = &spr::spr_ai_face_jump_scare;
    depth = -9999;
    image_xscale = image_yscale = 0.1;
    image_speed = 0;
    g.audio().play(snd::ai_scream_one, 100, false);
}

void obj_ai_face_jump_scare::on_step() {
    // 0.2 a frame at either frame rate: the burst is meant to be this fast.
    if (image_xscale < kFullScale - 1e-9) image_xscale = image_yscale = std::min(kFullScale, image_xscale + 0.2);
    // The small tolerance absorbs rounding in the added steps. `grown_` lets the timer be armed
    // once; arming it on every step would keep putting the switch-off back.
    if (image_xscale >= kFullScale - 1e-9 && !grown_) {
        image_xscale = image_yscale = kFullScale;
        grown_ = true;
        set_timer(0, seconds(1));
    }
}

void obj_ai_face_jump_scare::on_timer(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    remove_ai_leftovers(g);
    death_reset(g);
    switch_off_to_black_screen(g);
}

// ---------------------------------------------------------------- black AI screen

constexpr double kBlackScreenTauntScale = 2.5;

void obj_ai_black_solid::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_ai_black_solid;
    image_alpha = 0;
    image_speed = 0;
    scream = &snd::ai_scream_two;
    glitch = get_big = yes = 0;
    arm(*this, 0, 3, 6);
    taunt = std::string(g.random().choose(std::span<const std::string_view>(kBlackScreenTaunts)));
    reveal.init(g, taunt, 2, 5, 5);
    surface = g.renderer().create_surface(g.renderer().application_width(), g.renderer().application_height());
    g.destroy_named("obj_notes_icon");
    g.destroy_named("obj_notes_background");
    g.destroy_named("obj_links_top");
}

void obj_ai_black_solid::on_step() {
    if (get_big != 1) return;
    // A scale of 1 reaches 2 in 25 frames at rate 1 and in 50 at rate 2, the same time either way.
    image_xscale = image_yscale = std::min(2.0, image_xscale + 0.04 / rate());
    if (image_xscale >= 2.0 - 1e-9) {
        image_xscale = image_yscale = 2.0;
        image_alpha = 0;
        glitch = 0;
        if (!timer_running(3)) arm(*this, 3, 2, 5);
        // Cleared so that this block does not run again on the next step and arm timer 3 a second
        // time once it has fired.
        get_big = 0;
    }
}

// Timers 0, 1 and 2 show the face, scream and start the growth. Timer 3 is armed by on_step when
// the growth ends and brings the taunt; timer 4 then resets the game and starts the restart.
void obj_ai_black_solid::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
        case 0:
            image_alpha = 1;
            arm(*this, 1, 1, 6);
            break;
        case 1:
            g.audio().play(*scream, 50, false);
            image_speed = 0.2 / rate();
            set_timer(2, seconds(2.5));
            break;
        case 2:
            g.audio().play(snd::glitch_short_sound, 50, false);
            glitch = 1;
            image_speed = 0.6 / rate();
            get_big = 1;
            break;
        case 3:
            g.audio().play(snd::menu_sound, 10, false);
            yes = 1;
            // Leaves time for the reveal: the longest taunt, 23 characters, is complete after 211
            // draws at rate 1 and 377 at rate 2, while 9 seconds last 270 frames at 30 a second
            // and 540 at 60.
            set_timer(4, seconds(9));
            break;
        case 4:
            death_reset(g);
            if (!g.exists<obj_restart>()) g.create<obj_restart>(0, 0, kFadeDepth);
            break;
        default:
            break;
    }
}

void obj_ai_black_solid::on_draw() {
    engine::Game& g = game();
    draw_self();
    // The reveal is not stepped before this point, so it starts from nothing when the taunt's turn
    // comes.
    if (yes != 1) return;
    engine::TextStyle st;
    st.font = &fnt::fn_console;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Middle;
    st.top = engine::colors::green;
    st.bottom = engine::Color::hex(0x004d00);
    // Alone on a black screen the console's size reads as a speck; the taunt is drawn large.
    st.xscale = st.yscale = kBlackScreenTauntScale;
    g.renderer().text(g.room_width() / 2.0, g.room_height() / 2.0, reveal.getvalue(g), st);
}

void obj_ai_black_solid::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface, GlitchLook::BlackAiScreen);
}

// Quitting before timer 4 still writes the reset, which matters when the takeover face has just
// deleted the save.
void obj_ai_black_solid::on_game_end() { death_reset(game()); }
void obj_ai_black_solid::on_room_end() { free_glitch_surface(game(), surface); }
void obj_ai_black_solid::on_destroy() { free_glitch_surface(game(), surface); }

QUENVIK_ROOM("black_screen") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"obj_ai_black_solid", 512, 384, "Instances", {}});
}

// ---------------------------------------------------------------- binary face

void obj_ai_binary_face::on_create() {
    persistent = true;  // the flash outlives a room change
    sprite = &spr::spr_ai_binary_face;
    depth = -2000;
    // Whoever creates the face must give it a speed afterwards; at 0 it stays on the first frame
    // and the timer that removes it is not armed.
    image_speed = 0;
    image_index = 0;
    glitch = option = 0;
    engine::Renderer& r = game().renderer();
    surface = r.create_surface(r.application_width(), r.application_height());
}

void obj_ai_binary_face::on_step() {
    engine::Game& g = game();
    if (g.room_name() == "HackerRoom") {
        destroy();
        return;
    }
    // `done_` makes the ending happen once: the sound, the frozen last frame and the half second
    // before it disappears.
    if (image_index < kLastFrame || done_) return;
    const engine::SoundDef& sound =
        option == 1 ? snd::ai_face_three : *g.random().choose({&snd::ai_face_one, &snd::ai_face_two});
    if (!g.audio().is_playing(sound)) g.audio().play(sound, 20, false);
    image_index = kLastFrame;
    image_speed = 0;
    done_ = true;
    set_timer(0, seconds(0.5));
}

// A fast animation may run past the last frame between two steps: it stops there all the same.
void obj_ai_binary_face::on_animation_end() {
    if (!done_) image_index = kLastFrame;
}

void obj_ai_binary_face::on_timer(int n) {
    if (n == 0) destroy();
}

void obj_ai_binary_face::on_draw_gui() {
    engine::Game& g = game();
    // The glitched screen first, so the face stays readable on top of it.
    if (glitch == 1) draw_glitch(g, surface, GlitchLook::AiFace);
    g.renderer().sprite(*sprite, static_cast<int>(image_index), x, y, image_xscale, image_yscale, image_angle,
                        image_blend, image_alpha);
}

void obj_ai_binary_face::on_destroy() { free_glitch_surface(game(), surface); }

// ---------------------------------------------------------------- broken screen

void obj_broken_screen_controller::on_create() {
    engine::Game& g = game();
    // Its creator may be leaving for the desktop in this very frame.
    persistent = true;
    g.create_by_name("obj_warning_virus", g.room_width() / 2.0, g.room_height() / 2.0, depth);
    // The warning stands for 10 to 20 seconds, then the broken glass for 0.2 seconds before the
    // black screen.
    arm(*this, kTimerBreak, 10, 20);
    set_timer(kTimerShortcuts, seconds(1));
    screen = 0;
}

void obj_broken_screen_controller::on_room_start() {
    // The first pop-up stayed behind in the room its creator left: the scare plays here.
    engine::Game& g = game();
    if (!g.exists_named("obj_warning_virus"))
        g.create_by_name("obj_warning_virus", g.room_width() / 2.0, g.room_height() / 2.0, depth);
}

void obj_broken_screen_controller::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
        case kTimerShortcuts:
            remove_ai_shortcuts(g, true);
            break;
        case kTimerBreak:
            screen = 1;
            g.audio().play(snd::glass_break, 50, false);
            set_timer(kTimerSwitchOff, std::max(1.0, seconds(0.2)));
            break;
        case kTimerSwitchOff:
            remove_ai_leftovers(g);
            death_reset(g);
            switch_off_to_black_screen(g);
            g.destroy_named("obj_warning_virus");
            // Also takes the glass away, as the controller is persistent and would go on drawing
            // it in the next room.
            destroy();
            break;
        default:
            break;
    }
}

// The glass is the monitor's own: it breaks over every window, in screen space.
void obj_broken_screen_controller::on_draw_gui() {
    if (screen != 1) return;
    engine::Game& g = game();
    g.renderer().sprite(spr::spr_broken_screen, 0, g.gui_width() / 2.0, g.gui_height() / 2.0);
}

// Quitting during the scare costs the same reset as sitting through it.
void obj_broken_screen_controller::on_game_end() { death_reset(game()); }

}  // namespace quenvik
