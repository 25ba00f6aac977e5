/*
 * Drives the endings by timers: an entity arms its first timer in on_create, and a later one
 * changes room or restarts the game. The escape closes job 6 in the globals and the save while
 * fading back to HackerRoom. The final skull leads to end_game_screen, where end_close deletes the
 * save and types its report, and from there to end_credits, which creates obj_restart. The skull
 * and the credits each hold a surface for the glitch drawing, made in on_create and released on
 * room end or destruction.
 */
#include "story/endings.hpp"

#include <algorithm>

#include "assets/asset_ids.hpp"
#include "shell/fades.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/ai_scares.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"

namespace quenvik {

// The room blocks below refer to several of these classes by string, so renaming one means
// changing its room entry too.
ENGINE_REGISTER(obj_incoming_message);
ENGINE_REGISTER(obj_black_scene_good);
ENGINE_REGISTER(obj_skull_final);
ENGINE_REGISTER(end_close);
ENGINE_REGISTER(obj_end_credits);
ENGINE_REGISTER(obj_demo_background);

namespace {

struct Warning {
    std::string_view lang, text;
};
// English has to stay first, because incoming_warning_text falls back to entry 0. The views point
// at string literals, so a returned text stays valid for the whole run.
constexpr std::array<Warning, 4> kWarnings = {{
    {"en",
     "What did you do?! Your VPN is off and the police are on their way. Get out of there, now! Save all the "
     "information on your computer to the internet before they get to you. There is no time to explain how."},
    {"es",
     "¿¡Qué hiciste!? Tu VPN está apagada y la policía viene en camino. ¡Sal de ahí ya! Guarda toda la "
     "información de tu computadora en internet antes de que lleguen. No hay tiempo para explicarte cómo."},
    {"fr",
     "Qu'est-ce que tu as fait ?! Ton VPN est coupé et la police arrive. Sors de là, tout de suite ! Sauvegarde "
     "toutes les informations de ton ordinateur sur internet avant qu'ils n'arrivent. Pas le temps de t'expliquer "
     "comment."},
    {"ru",
     "Что ты наделал?! Твой VPN выключен, и полиция уже едет. Уходи оттуда, немедленно! Сохрани всю информацию "
     "с компьютера в интернет, пока они не добрались до тебя. Нет времени объяснять как."},
}};

constexpr std::array<std::string_view, 12> kBootOffReport = {
    "-Getting Files...",         "-Activating Boot...",         "-Getting Updated Bios...",
    "-Download Configuration",   "-Connecting Nodes...",        "-Preparing for boot off",
    "-Preparing Packacges...",   "-Upload Complete...",         "-Closing Simulation",
    "-Sending Report.........Done", "-Please Wait.................", "-Project Core has successfully been completed.",
};

// The slide in on_step runs while y is greater than this. Its last move may pass the mark by less
// than one step: at rate() 1, a y of 770 ends at 750.
constexpr double kWarningBottom = 768;

// The credits ask for the restart on a click and again from their repeating timer; the check keeps
// that to a single obj_restart.
void ensure_restart(engine::Game& g) {
    if (!g.exists<obj_restart>()) g.create<obj_restart>(0, 0, kFadeDepth);
}

}  // namespace

// Only the first two characters count and the match is case-sensitive: "es-MX" gives "es", while
// "de", "ES" or a single letter gives "en".
std::string warning_language(std::string_view os_language) {
    const std::string_view code = os_language.substr(0, std::min<size_t>(2, os_language.size()));
    for (const auto& w : kWarnings)
        if (w.lang == code) return std::string(code);
    return "en";
}

std::string_view incoming_warning_text(std::string_view lang) {
    for (const auto& w : kWarnings)
        if (w.lang == lang) return w.text;
    return kWarnings[0].text;
}

std::string boot_off_report() {
    std::string out;
    for (auto line : kBootOffReport) {
        // The break goes in front of each line but the first, so twelve lines get eleven breaks
        // and none trails at the end.
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

// ---------------------------------------------------------------- Chun's warning

void obj_incoming_message::on_create() {
    engine::Game& g = game();
    persistent = true;  // the player runs from the bank site to the console with it on screen
    sprite = &spr::spr_incoming_message;
    intro = 1;
    // When this runs out, on_timer sets intro to 0, and from then on on_step fades the message.
    set_timer(0, seconds(10));
    image_alpha = 1;
    image_speed = 0;
    g.audio().play(snd::notification_sound, 10, false);
    g.audio().play(snd::chun_incoming_message, 10, false);
    depth = -998;
    lang = warning_language(g.platform().os_language());
    image_index = language_frame(lang);  // the header speaks the warning's language
}

void obj_incoming_message::on_step() {
    // Being persistent, the message survives room changes, so it has to remove itself at the desk.
    // It goes at once there, without the fade.
    if (game().room_name() == "HackerRoom") {
        destroy();
        return;
    }
    if (y > kWarningBottom) y -= 20.0 / rate();
    if (intro == 0) {
        // From 1 the fade takes about 20 steps. Repeated subtraction of 0.05 is not exact in
        // binary, so the end is tested with a small tolerance rather than against 0.
        image_alpha -= 0.05;
        if (image_alpha <= 1e-9) destroy();
    }
}

void obj_incoming_message::on_timer(int n) {
    if (n == 0) intro = 0;
}

void obj_incoming_message::on_left_release() { instance_depth(*this); }

// Lets other code dismiss the warning early. It takes the same path as the timer, so the message
// still fades out.
void obj_incoming_message::on_user(int n) {
    if (n == 0) intro = 0;
}

void obj_incoming_message::on_draw() {
    draw_self();
    engine::TextStyle st;
    st.font = &fnt::fn_computer_screen;
    st.wrap_width = 380;
    st.alpha = image_alpha;
    game().renderer().text(x - 187, y - 170, incoming_warning_text(lang), st);
}

// ---------------------------------------------------------------- the escape

void obj_black_scene_good::on_create() {
    set_timer(0, seconds(game().random().random_range(2, 4)));
}

void obj_black_scene_good::on_timer(int n) {
    engine::Game& g = game();
    Globals& gl = global();
    // The job is recognised by links; with any number but 6 the timer ends here, before the fade
    // and the save.
    if (n != 0 || gl.links != 6) return;
    fade_to_room(g, room_number("HackerRoom"));
    gl.vpn_on = 1;
    SaveBatch batch(g);
    batch.write("vpn", 1);
    batch.write("bank cracker", 0);
    batch.write("free software", 0);
    // activate is 1 while a job is running. Otherwise the VPN and site values above are still
    // written, but no job is closed and no contact is announced.
    if (gl.activate != 1) return;
    // Taken before gl.call is cleared, because the last step needs it too. A replay neither sets
    // the background nor brings a new contact, so repeating an old job does not advance the story.
    const bool replayed = gl.call == 1;
    if (replayed) {
        gl.call = 0;
        gl.replay = 0;
    } else {
        batch.write("background", 1);
    }
    // The globals reach their closed state before write_job_closed is handed them.
    gl.activate = 0;
    gl.package = 0;
    write_job_closed(batch, gl);
    batch.close();
    // The level check opens the store itself: only after the batch is written.
    if (!replayed)
        expect_next_contact(g, static_cast<double>(g.random().irandom_range(7, 10)));
}

QUENVIK_ROOM("Black_Screen_Good") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"obj_black_scene_good", 0, 0, "Instances", {}});
}

// ---------------------------------------------------------------- the final skull

void obj_skull_final::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_skull_final;
    image_xscale = image_yscale = 0.8;
    image_angle = 0;
    image_speed = 0;
    depth = -1000;
    grow = glitch = 0;
    // The ending has begun: no browser control is left to leave it by.
    g.destroy_named("obj_minimize_icon");
    g.audio().play(snd::ai_laugh_backwards, 20, false);
    set_timer(0, seconds(5));
    engine::Renderer& r = g.renderer();
    surface = r.create_surface(r.application_width(), r.application_height());
}

void obj_skull_final::on_step() {
    // Timer 0 opens this gate after 5 s; until then the skull stays at scale 0.8.
    if (grow != 1) return;
    engine::Game& g = game();
    // Starts the scream again whenever it has run out, so it lasts through the growth and the
    // second that follows.
    if (!g.audio().is_playing(snd::ai_scream_one)) g.audio().play(snd::ai_scream_one, 20, false);
    // From 0.8 in steps of 0.2, full scale 2 is reached after six steps, and min holds it there.
    image_xscale = image_yscale = std::min(kFullScale, image_xscale + 0.2);
    // grown_ lets this happen once. Without it every later step would arm the one-second timer
    // afresh, and the room change in on_timer would never come.
    if (image_xscale >= kFullScale - 1e-9 && !grown_) {
        grown_ = true;
        set_timer(1, seconds(1));
    }
}

void obj_skull_final::on_timer(int n) {
    engine::Game& g = game();
    if (n == 0) {
        grow = 1;
        glitch = 1;
        image_blend = engine::colors::red;
    } else if (n == 1) {
        g.audio().play(snd::boot_on, 20, false);
        g.destroy_named("obj_links_top");
        g.destroy_named("obj_download_failed");
        g.destroy_all<obj_scare_timer>();
        // The level check is persistent and its VPN countdown runs in every room. Left alive, it
        // could put a toast over the report and write to the save after end_close has deleted it.
        g.destroy_all<obj_level_check>();
        g.goto_room("end_game_screen");
    }
}

void obj_skull_final::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface, GlitchLook::GlitchFrame);
}

void obj_skull_final::on_room_end() { free_glitch_surface(game(), surface); }
void obj_skull_final::on_destroy() { free_glitch_surface(game(), surface); }

// ---------------------------------------------------------------- the boot-off report

void end_close::on_create() {
    engine::Game& g = game();
    // Done on entry, before the report starts, so quitting halfway through the report does not
    // bring the old game back.
    delete_save(g);
    type.init(g, "", 0, 0, true, 3);
    set_timer(0, seconds(4));
}

void end_close::on_timer(int n) {
    engine::Game& g = game();
    if (n == 0) {
        // Counted from the start of the report: with the 4 s before it, the fade to the credits
        // begins 21 s after the room is entered.
        set_timer(1, seconds(17));
        g.audio().play(snd::digital_text_sound, 10, true);
        type.init(g, boot_off_report(), 0, 0, true, 3);
    } else if (n == 1) {
        // Must come before boot_off_sound is played, or it would silence that as well.
        g.audio().stop_all();
        g.audio().play(snd::boot_off_sound, 50, false);
        fade_to_room(g, room_number("end_credits"));
    }
}

void end_close::on_draw() {
    engine::TextStyle st;
    st.font = &fnt::fn_clean;
    st.top = engine::colors::white;
    st.bottom = engine::Color::hex(0x808080);
    game().renderer().text(0, 0, type.getvalue(game()), st);
}

QUENVIK_ROOM("end_game_screen") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"end_close", 0, 0, "Instances", {}});
}

// ---------------------------------------------------------------- end credits

void obj_end_credits::on_create() {
    engine::Game& g = game();
    // Indexed by language_frame, so the order of the pages has to match the frame numbers it
    // returns.
    constexpr const engine::SpriteDef* kPages[] = {&spr::spr_end_credits, &spr::spr_end_credits_es,
                                                   &spr::spr_end_credits_fr, &spr::spr_end_credits_ru};
    sprite = kPages[language_frame(global().lang)];
    image_index = 0;
    image_speed = 0;
    g.renderer().flush_textures();
    g.audio().play(snd::credits_song, 10, false);
    glitch = 0;
    set_timer(0, seconds(10));
    engine::Renderer& r = g.renderer();
    surface = r.create_surface(r.application_width(), r.application_height());
}

void obj_end_credits::on_timer(int n) {
    engine::Game& g = game();
    if (n == 0) {
        g.audio().play(snd::glitch_short_sound, 50, false);
        glitch = 1;
        // Stops at the last frame, so the timer can go on firing without running past the sprite.
        image_index = std::min<double>(image_index + 1, sprite->frame_count - 1);
        set_timer(0, seconds(10));
        // The glitch lasts 0.3 s, but at least one frame however low the frame rate is.
        set_timer(1, std::max(1.0, seconds(0.3)));
        // Page index 6 comes up after 60 s and starts a ten-second fade of the song. Index 7
        // follows at 70 s, just as the song is silent, and brings the restart; the sprite needs
        // eight frames to get that far.
        if (image_index > 5) g.audio().set_gain(snd::credits_song, 0, 10000);
        if (image_index > 6) ensure_restart(g);
    } else if (n == 1) {
        glitch = 0;
    }
}

void obj_end_credits::on_left_release() { ensure_restart(game()); }

void obj_end_credits::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface, GlitchLook::GlitchFrame);
}

void obj_end_credits::on_room_end() { free_glitch_surface(game(), surface); }
void obj_end_credits::on_destroy() { free_glitch_surface(game(), surface); }

QUENVIK_ROOM("end_credits") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"obj_end_credits", 0, 0, "Instances", {}});
}

// ---------------------------------------------------------------- demo end

void obj_demo_background::on_create() {
    sprite = &spr::spr_demo_background;
    image_speed = 0;
    set_timer(0, seconds(10));
}

void obj_demo_background::on_timer(int n) {
    if (n == 0) game().restart();
}

QUENVIK_ROOM("demo_end_screen") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"obj_demo_background", 0, 0, "Instances", {}});
}

}  // namespace quenvik
