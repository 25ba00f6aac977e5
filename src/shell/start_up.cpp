/*
 * Runs the boot screen while the game is made ready behind it. On creation the loading object
 * checks the save, draws the in-game credentials, sets the frame rate and starts the typed text;
 * at game start it fills Globals from the save and applies the display, sound and language
 * settings. A chain of timers then ends the screen: the glitch after eight seconds, and the title
 * room shortly after that.
 */
#include "shell/start_up.hpp"

#include <array>

#include "assets/asset_ids.hpp"
#include "engine/log.hpp"
#include "engine/picture_prefetch.hpp"
#include "engine/text_shaper.hpp"
#include "shell/credentials.hpp"
#include "shell/display.hpp"
#include "shell/glitch.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "shell/settings.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_loading_screen);

namespace {

// Eight lines of the boot sequence.
constexpr std::string_view kBootText =
    "-Initializing System...\n-Getting software files...\n-Getting Updates\n-Updating Kernel...Done\n"
    "-version 2.8.3\n-Custom OS started\n-Ready...\n-Quenvik...Initialized";

// Seconds are scaled by 1000 before the clock's milliseconds are added, so two seedings within one
// second can still differ.
void seed_from_clock(engine::Game& g) {
    engine::Clock& c = g.clock();
    g.random().seed(c.epoch_seconds() * 1000 + static_cast<uint64_t>(c.now_ms()));
}

}  // namespace

// Frame 0 is the one obj_loading_screen shows; this only helps if it is called before that object
// is created.
void read_boot_screen_ahead() {
    engine::prefetch_picture(spr::spr_loading_screen, 0);
    const auto& fonts = game_assets().fonts;
    engine::TextShaper::find_font_files_ahead({fonts.begin(), fonts.end()});
}

// The boot loop and the title music both start with the screen. glitch_short_sound, first played
// eight seconds in, is not in the list.
std::vector<const engine::SoundDef*> boot_sounds() { return {&snd::digital_text_sound, &snd::title_music}; }

std::string get_message_info(engine::Game& g) {
    const engine::Platform& p = g.platform();
    return std::string(engine::os_type_name(p.os_type())) + " " + p.os_version() + ", " + p.os_language() + "-" +
           p.os_region();
}

// Each read opens and closes the store by itself, so no SaveBatch may be open here. The defaults
// are a new game's values, and they also fill in the keys that death_reset doesn't write back.
void load_game_state(engine::Game& g) {
    Globals& gl = globals(g);
    gl.links = read(g, "links", 0);
    gl.package = read(g, "package", 0);
    gl.contacts = read(g, "contacts", 0);
    gl.messages = read(g, "messages", 0);
    gl.location = read_string(g, "location", "Canada");
    gl.vpn_on = read(g, "vpn", 1);
    gl.win = read(g, "win", 0);
    gl.activate = read(g, "activate", 0);
    gl.shootVirus = read(g, "shootVirus", 0);
    gl.wallVirus = read(g, "wallVirus", 0);
    gl.dizozevu = read(g, "dizozevu", 270);
    gl.call = read(g, "call", 0);
    gl.replay = read(g, "replay", 0);
    gl.progress = read(g, "progress", 0);

    // These three don't come from the save; they start from the same values on every run.
    gl.hack = 0;
    gl.browse = 22;
    gl.previous_room = 22;
}

void apply_start_settings(engine::Game& g) {
    engine::Platform& p = g.platform();
    engine::Renderer& r = g.renderer();
    if (p.touch()) {
        g.set_gui_size(engine::kCanvasWidth, engine::kCanvasHeight);
    } else {
        int w = 0, h = 0;
        // An unknown number leaves the window, surface and GUI sizes as they are.
        if (graphics_size(static_cast<int>(settings_read(g, "graphics", 2)), w, h)) {
            p.set_window_size(w, h);
            r.set_application_size(w, h);
            g.fit_surface_to_view();
            g.set_gui_size(g.room_width(), g.room_height());
        }
    }
    // 0 means filtering on, matching the toggle on the settings screen.
    if (settings_read(g, "interpolation", 0) == 0) {
        if (!r.filtering()) r.set_filtering(true);
    } else {
        r.set_filtering(false);
    }
    if (settings_read(g, "fullscreen", 1) == 0) {
        if (p.fullscreen()) p.set_fullscreen(false);
    } else {
        p.set_fullscreen(true);
    }
    const double volume = settings_read(g, "master volume", 1);
    globals(g).lang = settings_read_string(g, "language", "en");
    g.audio().set_master_gain(volume);
}

// ---- obj_loading_screen ----

void obj_loading_screen::on_create() {
    engine::Game& g = game();
    g.renderer().flush_textures();
    sprite = &spr::spr_loading_screen;
    image_speed = 0;
    image_alpha = 0;
    image_index = 0;
    change = 0;
    glitch = 0;

    // Comes before the username and password draws below, which take from this generator.
    seed_from_clock(g);

    // Before the first write below replaces it: a save that cannot be used is kept aside, and why.
    set_aside_unusable_save(g);
    {
        // One write, not one a key: each is synced to disk before the first frame can show.
        SaveBatch b(g);
        b.write_string("username", "");
        b.write_string("password", "");
        b.write_string("url", "");
        const std::string password = b.read_string("password", "");
        const std::string username = b.read_string("username", "");
        if (username.empty()) b.write_string("username", draw_target_username(g.random()));
        if (password.empty()) b.write_string("password", draw_target_password(g.random()));
    }

    g.set_game_speed(settings_read(g, "frames", 0) == 1 ? 60 : 30);
    // Started once the frame rate is known, so the boot types at the same pace in seconds at 60.
    type.init(g, std::string(kBootText), 0, 0, true, 3);

    // Starts the chain in on_timer: the glitch, then the title screen.
    set_timer(0, seconds(8));

    // Starts silent and swells in over five seconds.
    g.audio().set_gain(snd::digital_text_sound, 0, 0);
    g.audio().play(snd::digital_text_sound, 1, true, 1);
    g.audio().set_gain(snd::digital_text_sound, 1, 5000);
}

void obj_loading_screen::on_game_start() {
    engine::Game& g = game();
    // The glitch shader's two variants and their parameters are looked up by the renderer when it starts.
    // Already checked at creation; a save spoilt since is kept aside the same way.
    set_aside_unusable_save(g);

    // Has to follow the check above, so that the values come from a save that opens or from the
    // defaults, and precede the contacts test below.
    load_game_state(g);
    get_message_info(g);
    seed_from_clock(g);
    apply_start_settings(g);
    // Centres the desktop window a moment after apply_start_settings has resized it; timers 0 and
    // 1 are taken by the glitch and the exit.
    set_timer(2, 2);

    Globals& gl = global();
    // intro holds a value only for a player without contacts; otherwise it is left empty.
    if (gl.contacts == 0)
        gl.intro = 0;
    else
        gl.intro.reset();
    // A returning player always owns the coin miner.
    if (gl.contacts > 0 && read(g, "miner", 0) == 0) save(g, 1, "miner");
}

// The picture pulses by 0.03 a step: 34 steps to reach 1, the last one cut from 1.02, then 34 back
// to 0. That is about 1.1 seconds each way at 30 steps a second and half that at 60. The music
// check starts title_music on the first step and again whenever it has stopped.
void obj_loading_screen::on_step() {
    if (change == 0) {
        image_alpha = std::min(1.0, image_alpha + 0.03);
        if (image_alpha >= 1) change = 1;
    } else {
        image_alpha = std::max(0.0, image_alpha - 0.03);
        if (image_alpha <= 0) change = 0;
    }
    engine::Audio& a = game().audio();
    if (!a.is_playing(snd::title_music)) a.play(snd::title_music, 5, true, 1);
}

void obj_loading_screen::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
        case 0:
            glitch = 1;
            g.audio().play(snd::glitch_short_sound, 5, false, 1);
            // The glitch shows for 0.3 seconds, as on_draw_gui draws it while the flag is 1,
            // before timer 1 changes the room.
            set_timer(1, seconds(0.3));
            break;
        case 1: g.goto_room("Title_Screen"); break;
        case 2:
            if (!g.platform().touch()) g.platform().center_window();
            break;
        default: break;
    }
}

void obj_loading_screen::on_draw() {
    draw_self();
    engine::TextStyle st;
    st.font = &fnt::fn_clean;
    st.halign = engine::HAlign::Left;
    st.valign = engine::VAlign::Top;
    st.top = engine::colors::white;
    st.bottom = engine::Color::hex(0x808080);
    game().renderer().text(0, 0, type.getvalue(game()), st);
}

void obj_loading_screen::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface, GlitchLook::GlitchFrame);
}

// digital_text_sound loops, so it would run on into the title screen unless stopped here.
// title_music is left playing.
void obj_loading_screen::on_room_end() {
    free_glitch_surface(game(), surface);
    if (game().audio().is_playing(snd::digital_text_sound)) game().audio().stop(snd::digital_text_sound);
}

// Covers the object being destroyed without its room ending.
void obj_loading_screen::on_destroy() { free_glitch_surface(game(), surface); }

QUENVIK_ROOM("start_up_screen") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"obj_loading_screen", 0, 0, "Instances", {}});
    room.creation_code = [](engine::Game& g) {
        g.platform().show_system_cursor(false);
        if (g.platform().touch()) scr_width_height(g);
    };
}

}  // namespace quenvik
