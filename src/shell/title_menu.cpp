/*
 * Builds the title room and runs its buttons and logo. Each button draws its picture and then a
 * label looked up by the current language on every draw, so a language change needs no rebuild.
 * Start Game begins a plain fade, Settings and About ask for a fade to a named room, and Exit
 * quits. The logo runs apart from them on three linked timers that now and then swap its picture
 * and draw a glitch frame.
 */
#include "shell/title_menu.hpp"

#include <cmath>
#include <cstdio>

#include "assets/asset_ids.hpp"
#include "engine/number_text.hpp"
#include "shell/fades.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"

namespace quenvik {

ENGINE_REGISTER(StartGame_obj);
ENGINE_REGISTER(obj_about_button);
ENGINE_REGISTER(obj_tutorial_help);
ENGINE_REGISTER(obj_exit_game);
ENGINE_REGISTER(obj_main_menu);

namespace {

constexpr TitleLabels kEnglish{"Start Game", "Settings", "About", "Exit Game"};
constexpr TitleLabels kSpanish{"Empezar Juego", "Ajustes", "Acerca de", "Salir del juego"};
constexpr TitleLabels kFrench{"Démarrer jeu", "Réglages", "Sur", "Quitter le jeu"};
constexpr TitleLabels kRussian{"Начать игру", "настройки", "Около", "Выход из игры"};

engine::TextStyle label_style() {
    engine::TextStyle st;
    st.font = &fnt::fn_hack;
    st.halign = engine::HAlign::Left;
    st.valign = engine::VAlign::Top;
    return st;
}

// Settings and About: a fade to a named room unless one already runs.
void fade_from_title(engine::Game& g, int room) {
    // The click sounds only when the fade was really started, so further clicks during a fade stay
    // silent.
    if (fade_to_room(g, room)) g.audio().play(snd::menu_sound, 1, false);
}

}  // namespace

const TitleLabels& title_labels(std::string_view lang) {
    if (lang == "es") return kSpanish;
    if (lang == "fr") return kFrench;
    if (lang == "ru") return kRussian;
    return kEnglish;
}

std::string progress_text(double contacts) {
    const double percent = contacts / 10 * 100;
    return engine::shown_number(percent) + "% Completed";
}

void TitleButton::on_pointer_enter() { cursor_hover(game(), true); }
void TitleButton::on_pointer_leave() { cursor_hover(game(), false); }

void TitleButton::on_draw() {
    draw_self();
    game().renderer().text(x + label_dx(), y, label(), label_style());
}

// ---- Start Game ----

void StartGame_obj::on_create() {
    sprite = &spr::spr_title_start;
    image_speed = 0;
    play = 0;
    engine::Game& g = game();
    if (g.platform().touch()) {
        // Touch screens have no drawn cursor on the title.
        g.destroy_all<obj_mouse_cursor>();
        engine::Achievements& store = g.platform().achievements();
        if (!store.signed_in()) store.sign_in();
    }
}

std::string_view StartGame_obj::label() const { return title_labels(global().lang).start; }

void StartGame_obj::on_left_release() {
    engine::Game& g = game();
    // A second fade would take the next room after wherever the first one lands.
    if (play != 0 || fade_running(g)) return;
    // Not reset until the button is created again, so one visit to the title starts one fade from
    // here.
    play = 1;
    g.audio().play(snd::menu_sound, 1, false);
    g.create<obj_fade>(0, 0, kFadeDepth);
    g.audio().set_gain(snd::title_music, 0, 1000);
}

void StartGame_obj::on_draw() {
    TitleButton::on_draw();
    engine::Renderer& r = game().renderer();
    const double contacts = global().contacts;
    r.sprite(spr::spr_progressbar_empty, 0, x + 60, y + 30);
    // The full bar is stretched over the empty one by tenths: 3 contacts give a width factor of
    // 0.3, and 10 cover it.
    r.sprite(spr::spr_progressbar_full, 0, x + 60, y + 30, contacts / 10, 1);
    engine::TextStyle st = label_style();
    st.xscale = st.yscale = 0.6;
    r.text(x + 80, y + 50, progress_text(contacts), st);
}

// ---- Settings ----

void obj_about_button::on_create() {
    sprite = &spr::spr_title_settings;
    image_speed = 0;
}

std::string_view obj_about_button::label() const { return title_labels(global().lang).settings; }

void obj_about_button::on_left_release() { fade_from_title(game(), room_number("settings_screen")); }

// ---- About ----

void obj_tutorial_help::on_create() {
    sprite = &spr::spr_title_about;
    image_speed = 0;
}

std::string_view obj_tutorial_help::label() const { return title_labels(global().lang).about; }

void obj_tutorial_help::on_left_release() { fade_from_title(game(), room_number("credits_screen")); }

// ---- Exit Game ----

void obj_exit_game::on_create() {
    sprite = &spr::spr_title_exit;
    image_speed = 0;
    // Phone and tablet apps are left through the system, not a button.
    if (game().platform().touch()) destroy();
}

std::string_view obj_exit_game::label() const { return title_labels(global().lang).exit; }

// Acts while the button is down; the other buttons wait for the release.
void obj_exit_game::on_left_held() {
    game().audio().play(snd::menu_sound, 1, false);
    game().quit();
}

// ---- logo ----

void obj_main_menu::on_create() {
    sprite = &spr::spr_main_menu;
    image_speed = 0;
    image_index = 0;
    one = two = three = 0;
}

// With no timer pending, timer 1 tosses a 1 or a 2 after 2 seconds. A 1 is cleared here and tossed
// again; a 2 sets `two`, which arms timer 0 for a roll 2 seconds later. Such a pass ends in a
// glitch with a chance of 1/2 times 1/3, or one in six.
void obj_main_menu::on_step() {
    if (one == 2) {
        two = 1;
    } else {
        one = 0;
        // Without the running test the countdown would be put back to 2 seconds on every step and
        // would not end.
        if (!timer_running(1)) set_timer(1, seconds(2));
    }
    if (two == 1 && !timer_running(0)) set_timer(0, seconds(2));
    if (image_index == 2 && !timer_running(2)) set_timer(2, seconds(0.2));
}

void obj_main_menu::on_timer(int n) {
    engine::Random& rnd = game().random();
    switch (n) {
        case 1:
            one = static_cast<int>(rnd.irandom_range(1, 2));
            break;
        case 0:
            three = static_cast<int>(rnd.irandom_range(1, 3));
            if (three == 3) {
                image_index = 2;
                game().audio().play(snd::glitch_short_sound, 1, false);
            } else {
                one = two = three = 0;
                // Stops the roll; with `two` back at 0 it is not armed again until a toss gives 2.
                set_timer(0, -1);
            }
            break;
        case 2:
            image_index = 0;
            // Clearing `three` also ends the glitch drawing, and clearing `one` lets the tossing
            // start again.
            one = two = three = 0;
            break;
        default:
            break;
    }
}

void obj_main_menu::on_draw_gui() {
    if (three == 3) draw_glitch(game(), surface, GlitchLook::GlitchFrame);
}

void obj_main_menu::on_room_end() { free_glitch_surface(game(), surface); }
void obj_main_menu::on_destroy() { free_glitch_surface(game(), surface); }

// ---- the room ----

namespace {
constexpr double kButtonX = 362;
}

QUENVIK_ROOM("Title_Screen") {
    room.background = engine::Color::hex(0x06080e);
    room.layers = {{"Instances", 0}};
    // Start Game sits 100 above Settings while the rest are 60 apart, since its bar and percentage
    // are drawn 30 and 50 below its own y, at 382 and 402.
    room.instances = {
        {"obj_main_menu", 512, 36, "Instances", {}},
        {"obj_texteffect", 512, 214, "Instances", {}},
        {"StartGame_obj", kButtonX, 352, "Instances", {}},
        {"obj_about_button", kButtonX, 452, "Instances", {}},
        {"obj_tutorial_help", kButtonX, 512, "Instances", {}},
        {"obj_exit_game", kButtonX, 572, "Instances", {}},
    };
    room.creation_code = [](engine::Game& g) {
        // Agrees with StartGame_obj::on_create, which removes the cursor on touch screens; the two
        // tests have to stay the same.
        if (!g.platform().touch()) ensure_cursor(g);
    };
}

}  // namespace quenvik
