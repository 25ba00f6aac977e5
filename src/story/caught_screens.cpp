/*
 * Plays out being caught as a chain of timers. Room `jump_scare` holds only the caught screen,
 * which applies the death reset at room start and sounds the alarm; when its timer fires it
 * creates the skull, and the skull's own timer moves on to room `GameOver`. The last two classes
 * stand outside that chain: each only waits on timer 0, then quits or restarts the game.
 */
#include "story/caught_screens.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "assets/asset_ids.hpp"
#include "hacking/game_over_text.hpp"
#include "shell/glitch.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_FBI_screen);
ENGINE_REGISTER(obj_skull);
ENGINE_REGISTER(obj_game_end_jumpscare);
ENGINE_REGISTER(obj_close);

namespace {

constexpr int kScarePriority = 1;
constexpr double kCentreX = engine::kCanvasWidth / 2.0, kCentreY = engine::kCanvasHeight / 2.0;

}  // namespace

void obj_FBI_screen::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_FBI_screen;
    image_speed = 0;
    set_timer(0, seconds(g.random().random_range(4, 8)));
    g.audio().play(snd::alarm_sound, kScarePriority, true);
    g.destroy_named("obj_notes_icon", true);
    g.destroy_named("obj_notes_background", true);
    engine::Renderer& r = g.renderer();
    surface = r.create_surface(r.application_width(), r.application_height());
    glitch = 0;
}

// The surface made in on_create belongs to this object, so both ways of leaving, destruction and
// the end of the room, release it.
void obj_FBI_screen::on_destroy() { free_glitch_surface(game(), surface); }

void obj_FBI_screen::on_room_end() { free_glitch_surface(game(), surface); }

// Every way into this room relies on the penalty landing here, before anything can be quit.
void obj_FBI_screen::on_room_start() { death_reset(game()); }

void obj_FBI_screen::on_timer(int n) {
    if (n != 0) return;
    // One less depth than the screen puts the skull in front of it. The alarm loops, so it has to
    // be stopped here, and setting glitch to 1 is what lets on_draw_gui start drawing the overlay.
    game().create<obj_skull>(x, y, depth - 1);
    game().audio().stop(snd::alarm_sound);
    glitch = 1;
}

void obj_FBI_screen::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface, GlitchLook::CaughtScreen);
}

void obj_skull::on_create() {
    sprite = &spr::spr_skull;
    image_speed = 0;
    image_xscale = image_yscale = 0.4;
    game().audio().play(snd::jumpscare_sound, kScarePriority, false);
    set_timer(0, seconds(1));
}

// It flies at the player over its one second.
void obj_skull::on_step() {
    // Growth starts from the 0.4 set at creation and stops at 2.2. With rate() at 1 each step adds
    // 0.06, so the cap is reached after 30 steps; a higher rate() makes each step smaller.
    const double grown = std::min(image_xscale + 0.06 / rate(), 2.2);
    image_xscale = image_yscale = grown;
}

void obj_skull::on_timer(int n) {
    if (n == 0) game().goto_room("GameOver");
}

void obj_game_end_jumpscare::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_game_end_jumpscare;
    image_index = 0;
    image_speed = 0;
    g.audio().stop(snd::death_sound);
    g.audio().play(snd::helloworld_sound, kScarePriority, false);
    set_timer(0, seconds(static_cast<double>(g.random().irandom_range(2, 5))));
}

void obj_game_end_jumpscare::on_timer(int n) {
    if (n == 0) game().quit();
}

void obj_close::on_create() { set_timer(0, seconds(game().random().random_range(5, 7))); }

void obj_close::on_timer(int n) {
    if (n == 0) game().restart();
}

QUENVIK_ROOM("jump_scare") {
    room.background = engine::Color::hex(0x050a1a);
    room.instances.push_back({std::string(obj_FBI_screen::kName), kCentreX, kCentreY, "", {}});
}

QUENVIK_ROOM("GameOver") {
    room.background = engine::colors::black;
    room.instances.push_back({std::string(obj_gameover_text::kName), kCentreX, kGameOverTextY, "", {}});
    room.instances.push_back({std::string(obj_terminating_buttom::kName), kCentreX, kTerminatingY, "", {}});
}

}  // namespace quenvik
