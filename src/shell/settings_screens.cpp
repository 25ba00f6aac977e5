/*
 * Builds the settings, language and about screens and the controls on them. A settings control
 * reads its value from the file when created, applies a change to the running game at once and
 * holds the new value in a field; leaving the screen gathers those fields and writes them. On the
 * language screen a button changes the shared language in Globals and tells Apply to relabel
 * itself, and Apply writes the choice. The room setups at the end place the controls by class
 * name.
 */
#include "shell/settings_screens.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "assets/asset_ids.hpp"
#include "shell/fades.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/settings.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_screen_picture);
ENGINE_REGISTER(obj_soundbar_settings);
ENGINE_REGISTER(obj_fps_settings);
ENGINE_REGISTER(obj_interpolation_settings);
ENGINE_REGISTER(obj_graphics_settings);
ENGINE_REGISTER(obj_fullscreen_settings);
ENGINE_REGISTER(obj_back_settings);
ENGINE_REGISTER(obj_language_settings);
ENGINE_REGISTER(obj_language_button);
ENGINE_REGISTER(obj_apply_language_button);
ENGINE_REGISTER(obj_credits);

namespace {

void menu_sound(engine::Game& g, int priority = 1) { g.audio().play(snd::menu_sound, priority, false); }

// With the animation stopped, image_index can serve as the control's state: the toggles use their
// setting's number as the frame.
void still(Object& e, const engine::SpriteDef& s, int frame = 0) {
    e.sprite = &s;
    e.image_speed = 0;
    e.image_index = frame;
}

// Back and Language: store the screen's values and fade, unless a fade already runs.
void leave_settings(engine::Game& g, std::string_view room) {
    const int target = room_number(room);
    globals(g).next_room = target;
    if (!fade_running(g)) {
        // Stored before the fade, while the controls still exist to be found. A release during a
        // running fade skips both steps, so the file isn't written twice, but the sound still
        // plays.
        store_settings_screen(g);
        fade_to_room(g, target);
    }
    menu_sound(g);
}

engine::TextStyle centred_black(double scale) {
    engine::TextStyle st;
    st.font = &fnt::fn_hack;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Middle;
    st.top = st.bottom = engine::colors::black;
    st.xscale = st.yscale = scale;
    return st;
}

// Both the buttons, created in this order from the top down, and language_of_label use this table,
// so a label changed here still finds its code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLanguages = {{
    {"ENGLISH", "en"},
    {"ESPAÑOL", "es"},
    {"FRANCAIS", "fr"},
    {"РУССКИЙ", "ru"},
}};

}  // namespace

// Depth 100 is that of the "Background" layer set in screen_room; the controls sit on "Instances"
// at 0.
void obj_screen_picture::on_create() {
    image_speed = 0;
    depth = 100;
}

// ---- sound bar ----

void obj_soundbar_settings::on_create() {
    still(*this, spr::spr_soundbar_empty);
    value = std::clamp(settings_read(game(), "master volume", 1), 0.0, 1.0);
    selected = 0;
}

// The knob's centre is value * 320 to the right of x, so 0.5 puts it at x + 160. A press takes
// hold anywhere within one full knob width of that centre, a circle twice as wide as the picture.
void obj_soundbar_settings::on_left_press() {
    const double kx = x + value * kWidth, ky = y;
    const double dx = game().mouse_x() - kx, dy = game().mouse_y() - ky;
    if (std::sqrt(dx * dx + dy * dy) <= spr::spr_soundbar_knob.width) selected = 1;
}

// The button is polled every step, so letting go ends the drag even when the mouse is off the
// knob. During a drag, a mouse at x + 80 gives 0.25 and one beyond either end gives 0 or 1. The
// volume changes at once.
void obj_soundbar_settings::on_step() {
    engine::Game& g = game();
    if (!g.input().check(engine::MouseButton::Left)) selected = 0;
    if (selected == 1) {
        value = std::clamp((g.mouse_x() - x) / kWidth, 0.0, 1.0);
        g.audio().set_master_gain(value);
    }
}

void obj_soundbar_settings::on_draw() {
    engine::Renderer& r = game().renderer();
    const engine::SpriteDef& full = spr::spr_soundbar_full;
    r.sprite(spr::spr_soundbar_empty, 0, x, y);
    // The pictures run past both ends of the bar so the knob's box is clickable at 0 and 1.
    const double fill = value * kWidth;
    // The full picture starts xorigin to the left of x, so the part drawn is xorigin + fill wide
    // to end under the knob: at 0.5 that is xorigin + 160. At 0 it is skipped, or its left
    // overhang would still show.
    if (fill > 0)
        r.sprite_part(full, 0, 0, 0, full.xorigin + fill, full.height, x - full.xorigin, y - full.yorigin);
    r.sprite(spr::spr_soundbar_knob, 0, x + fill, y);
}

// ---- toggles ----

void obj_fps_settings::on_create() {
    // 1 means 60 steps a second, anything else 30, as in obj_loading_screen::on_create.
    frames = settings_read(game(), "frames", 0) == 1 ? 1 : 0;
    still(*this, spr::spr_fps_settings, frames);
}

void obj_fps_settings::on_left_release() {
    frames = frames == 1 ? 0 : 1;
    image_index = frames;
    game().set_game_speed(frames == 1 ? 60 : 30);
    menu_sound(game());
}

void obj_interpolation_settings::on_create() {
    // The setting runs opposite to the renderer's flag: 0 means filtering is on, 1 means it is
    // off.
    interpolation = settings_read(game(), "interpolation", 0) == 0 ? 0 : 1;
    still(*this, spr::spr_interpolation_settings, interpolation);
}

void obj_interpolation_settings::on_left_release() {
    engine::Renderer& r = game().renderer();
    // What the screen shows now, not what the file said.
    const bool on = r.filtering();
    // With filtering on, this turns it off and holds 1, which apply_start_settings reads as off at
    // the next start.
    r.set_filtering(!on);
    interpolation = on ? 1 : 0;
    image_index = interpolation;
    menu_sound(game());
}

// On touch it returns straight after destroy(), before reading a setting or taking a sprite.
void obj_graphics_settings::on_create() {
    if (game().platform().touch()) {
        destroy();
        return;
    }
    graphics = static_cast<int>(settings_read(game(), "graphics", 2));
    int w = 0, h = 0;
    // Called only to test the number; w and h are not used here.
    if (!graphics_size(graphics, w, h)) graphics = 2;
    still(*this, spr::spr_graphics_settings, graphics);
}

void obj_graphics_settings::on_left_release() {
    engine::Game& g = game();
    // Steps through 0, 1, 2, 3 and back to 0, so graphics_size always finds a size below.
    graphics = (graphics + 1) % 4;
    image_index = graphics;
    int w = 0, h = 0;
    graphics_size(graphics, w, h);
    g.platform().set_window_size(w, h);
    // The drawing surface follows the window, so the view is fitted again, while the GUI keeps the
    // room's size and its coordinates don't depend on the window. Centring waits for timer 0,
    // after the resize.
    g.renderer().set_application_size(w, h);
    g.fit_surface_to_view();
    g.set_gui_size(g.room_width(), g.room_height());
    set_timer(0, 2);
    menu_sound(g);
}

void obj_graphics_settings::on_timer(int n) {
    if (n == 0) game().platform().center_window();
}

void obj_fullscreen_settings::on_create() {
    if (game().platform().touch()) {
        destroy();
        return;
    }
    full_screen = settings_read(game(), "fullscreen", 1) == 0 ? 0 : 1;
    still(*this, spr::spr_fullscreen_settings, full_screen);
}

void obj_fullscreen_settings::on_left_release() {
    engine::Platform& p = game().platform();
    // Flips what the platform reports, not the field, so the button stays right if the window's
    // state was changed some other way.
    full_screen = p.fullscreen() ? 0 : 1;
    p.set_fullscreen(full_screen == 1);
    image_index = full_screen;
    set_timer(0, 2);
    menu_sound(game());
}

void obj_fullscreen_settings::on_timer(int n) {
    if (n == 0) game().platform().center_window();
}

// Must run while the settings room is still up. A control that isn't found leaves its key in the
// file as it was, and on touch the two window keys are not written.
void store_settings_screen(engine::Game& g) {
    if (auto* bar = g.find<obj_soundbar_settings>()) settings_write(g, "master volume", bar->value);
    if (auto* fps = g.find<obj_fps_settings>()) settings_write(g, "frames", fps->frames);
    if (auto* filt = g.find<obj_interpolation_settings>()) settings_write(g, "interpolation", filt->interpolation);
    if (g.platform().touch()) return;
    if (auto* gr = g.find<obj_graphics_settings>()) settings_write(g, "graphics", gr->graphics);
    if (auto* fs = g.find<obj_fullscreen_settings>()) settings_write(g, "fullscreen", fs->full_screen);
}

void obj_back_settings::on_create() { still(*this, spr::spr_back_settings); }
void obj_back_settings::on_left_release() { leave_settings(game(), "Title_Screen"); }

void obj_language_settings::on_create() { still(*this, spr::spr_language_settings); }
void obj_language_settings::on_left_release() { leave_settings(game(), "language_screen"); }

// ---- language screen ----

std::string_view language_of_label(std::string_view label) {
    // The match is exact. The returned view points into the constant table, so it doesn't depend
    // on the label's lifetime.
    for (auto [name, code] : kLanguages)
        if (name == label) return code;
    return "en";
}

std::string_view apply_label(std::string_view lang) {
    if (lang == "es") return "APLICAR";
    if (lang == "fr") return "APPLIQUER";
    if (lang == "ru") return "ПРИМЕНЯТЬ";
    return "APPLY";
}

void obj_language_button::on_create() { still(*this, spr::spr_language_button); }

void obj_language_button::on_left_release() {
    engine::Game& g = game();
    // Set before user(0), because Apply works out its own label from global().lang.
    global().lang = std::string(language_of_label(label));
    menu_sound(g, 10);
    if (auto* apply = g.find<obj_apply_language_button>()) apply->user(0);
}

void obj_language_button::on_draw() {
    draw_self();
    game().renderer().text(x, y, label, centred_black(1));
}

// The buttons are made here, not in the room, 108 apart: y = 192, 300, 408 and 516. The language
// is read again from the file, and user(0) comes last because it needs it.
void obj_apply_language_button::on_create() {
    engine::Game& g = game();
    still(*this, spr::spr_apply_language_button);
    double by = 192;
    for (auto [name, code] : kLanguages) {
        auto& b = g.create<obj_language_button>(512, by, depth);
        b.label = std::string(name);
        by += 108;
    }
    global().lang = settings_read_string(g, "language", "en");
    user(0);
}

void obj_apply_language_button::on_user(int n) {
    if (n == 0) label = std::string(apply_label(global().lang));
}

void obj_apply_language_button::on_left_release() {
    engine::Game& g = game();
    settings_write_string(g, "language", global().lang);
    fade_to_room(g, room_number("settings_screen"));
    menu_sound(g);
}

void obj_apply_language_button::on_draw() {
    draw_self();
    game().renderer().text(x, y, label, centred_black(1.5));
}

// ---- about screen ----

void obj_credits::on_create() { still(*this, spr::spr_credits_back); }

void obj_credits::on_left_release() {
    // The sound depends on fade_to_room returning true, unlike leave_settings, which plays it
    // either way.
    if (fade_to_room(game(), room_number("Title_Screen"))) menu_sound(game());
}

// ---- rooms ----

namespace {

// The lambda refers to the sprite definition itself, not a copy, so the definition must outlive
// the room table.
engine::Placement picture(const engine::SpriteDef& s) {
    return {"obj_screen_picture", 0, 0, "Background", [&s](engine::Entity& e) { e.sprite = &s; }};
}

// Pushes the picture as the room's first instance, which "credits_screen" relies on. The drawn
// cursor is set up on desktop only.
void screen_room(engine::RoomDef& room, const engine::SpriteDef& backdrop) {
    room.background = engine::Color::hex(0x06080e);
    room.layers = {{"Background", 100}, {"Instances", 0}};
    room.instances.push_back(picture(backdrop));
    room.creation_code = [](engine::Game& g) {
        if (!g.platform().touch()) ensure_cursor(g);
    };
}

// Rows of the settings panel.
constexpr double kRowX = 300, kBarX = 372;
// Rows are 78 apart: 214 + 4 * 78 = 526.
constexpr double kRows[] = {214, 292, 370, 448, 526};

}  // namespace

QUENVIK_ROOM("settings_screen") {
    screen_room(room, spr::spr_settings_screen);
    room.instances.push_back({"obj_soundbar_settings", kBarX, kRows[0], "Instances", {}});
    room.instances.push_back({"obj_fps_settings", kRowX, kRows[1], "Instances", {}});
    room.instances.push_back({"obj_interpolation_settings", kRowX, kRows[2], "Instances", {}});
    // This and the full-screen toggle are listed for every platform; on touch they remove
    // themselves when created.
    room.instances.push_back({"obj_graphics_settings", kRowX, kRows[3], "Instances", {}});
    room.instances.push_back({"obj_fullscreen_settings", kRowX, kRows[4], "Instances", {}});
    room.instances.push_back({"obj_back_settings", 300, 640, "Instances", {}});
    room.instances.push_back({"obj_language_settings", 544, 640, "Instances", {}});
}

QUENVIK_ROOM("language_screen") {
    screen_room(room, spr::spr_language_screen);
    room.instances.push_back({"obj_apply_language_button", 512, 660, "Instances", {}});
}

QUENVIK_ROOM("credits_screen") {
    screen_room(room, spr::spr_about_screen);
    // back() is the picture only until another instance is pushed, so this comes straight after
    // screen_room. The new init replaces the one from picture(), so it has to set the sprite again
    // before choosing the frame for the language.
    room.instances.back().init = [](engine::Entity& e) {
        e.sprite = &spr::spr_about_screen;
        e.image_index = language_frame(globals(e.game()).lang);
    };
    room.instances.push_back({"obj_credits", 60, 690, "Instances", {}});
    // Over the privacy-policy line of the picture.
    room.instances.push_back({"obj_invisible_squar", 412, 566, "Instances", [](engine::Entity& e) {
                                  // Scales of 6.25 and 0.9375 make a 32 by 32 square cover 200 by
                                  // 30.
                                  e.image_xscale = 200.0 / 32;
                                  e.image_yscale = 30.0 / 32;
                              }});
}

}  // namespace quenvik
