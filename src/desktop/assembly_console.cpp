/*
 * Runs a rotation puzzle and what follows from solving it. The room definition at the end places
 * twelve numbered pieces and one button; a click turns a piece, and the button counts the upright
 * ones through a weighted list. Enough of them start a chain of two timers: the first unlocks the
 * computer and saves the package, the second leaves the room. The button also draws the room's
 * final look, taking the counter-attack's picture as its source while that glitch exists.
 */
#include "desktop/assembly_console.hpp"

#include <cmath>
#include <string>

#include "assets/asset_ids.hpp"
#include "desktop/remote_connect.hpp"
#include "desktop/warning_box.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_assembly_console);
ENGINE_REGISTER(obj_assembly_console_icon);

namespace {

using Icon = obj_assembly_console_icon;

constexpr engine::Color kGreen = engine::Color::hex(0x00FF00);
constexpr engine::Color kSplitRed = engine::Color::hex(0xFF0000);
constexpr engine::Color kSplitGreen = engine::Color::hex(0x008000);
constexpr engine::Color kSplitBlue = engine::Color::hex(0x0000FF);
constexpr double kInstructionY = 50, kInstructionScale = 0.8;

// The pieces make a 4 x 3 picture around the room's centre.
constexpr int kColumns = 4;
// Column centres fall at 287, 437, 587 and 737 and rows at 234, 384 and 534, so the middle of the
// picture is (512, 384).
constexpr double kPieceSize = 150, kGridLeft = 287, kGridTop = 234;
constexpr double kCheckX = 512, kCheckY = 690;

using Texts = std::array<std::string_view, 4>;  // en, es, fr, ru

constexpr Texts kInstruction = {
    "COMPLETE THE PUZZLE BY CONNECTING THE PIECES TOGETHER",
    "COMPLETA EL ROMPECABEZAS CONECTANDO LAS PIEZAS",
    "COMPLÉTEZ LE PUZZLE EN RELIANT LES PIÈCES",
    "ЗАПОЛНИТЕ ГОЛОВОЛКУ, ПОДКЛЮЧЯЯ ЧАСЫ ВМЕСТЕ",
};

constexpr Texts kServerChanged = {
    "Chun: That was close, you nearly lost everything. The server was changed just in time. "
    "Send me the package now.",
    "Chun: Eso estuvo cerca, casi lo pierdes todo. El servidor se cambió justo a tiempo. "
    "Envíame el paquete ahora.",
    "Chun : C'était moins une, tu as failli tout perdre. Le serveur a été changé juste à temps. "
    "Envoie-moi le paquet maintenant.",
    "Чун: Было близко, ты чуть не потерял всё. Сервер сменили как раз вовремя. Пришли мне пакет "
    "прямо сейчас.",
};

// An unknown language code falls back to index 0, English. The order must match the entries of
// Texts.
size_t lang_index(std::string_view lang) {
    if (lang == "es") return 1;
    if (lang == "fr") return 2;
    if (lang == "ru") return 3;
    return 0;
}

bool whole(double v) { return std::floor(v) == v; }

}  // namespace

std::string_view server_changed_message(std::string_view lang) { return kServerChanged[lang_index(lang)]; }
std::string_view assembly_instruction(std::string_view lang) { return kInstruction[lang_index(lang)]; }

// ---------------------------------------------------------------- pieces

void obj_assembly_console::on_create() {
    sprite = &spr::spr_assembly_console;
    image_speed = 0;
    image_angle = game().random().choose({0.0, 90.0, 180.0, 270.0, 360.0});
}

void obj_assembly_console::on_left_release() {
    game().audio().play(snd::glitch_short_sound, 1, false);
    image_angle += 90;
    // The wrap also takes care of a piece that starts at 360: 360 + 90 = 450 becomes 0, so one
    // click sets it upright. After its first click a piece can hold just 0, 90, 180 or 270.
    if (image_angle > 270) image_angle = 0;
}

// ---------------------------------------------------------------- check button

void Icon::on_create() {
    sprite = &spr::spr_assembly_console_icon;
    image_speed = 0;
    game().audio().play(snd::boot_on, 1, false);
    is_finish = 0;
    check = 0;
    surface = 0;
}

void Icon::on_destroy() { free_glitch_surface(game(), surface); }
void Icon::on_room_end() { free_glitch_surface(game(), surface); }

int Icon::upright_entries() const {
    // Indexed by piece number, so slot 0 stays unused. A number without a piece stays null and
    // counts as not upright.
    std::array<const obj_assembly_console*, kPieces + 1> by_number{};
    for (const auto* p : game().all<obj_assembly_console>())
        if (p->piece >= 1 && p->piece <= kPieces) by_number[static_cast<size_t>(p->piece)] = p;
    int n = 0;
    // Walks the check list, not the pieces, so a number listed twice adds two.
    for (int piece : kChecked)
        if (const auto* p = by_number[static_cast<size_t>(piece)]; p && p->upright()) ++n;
    return n;
}

void Icon::on_left_release() {
    engine::Game& g = game();
    g.audio().play(snd::mouse_click, 1, false);
    // All pieces upright give 13. Piece 11 turned alone leaves 11, and so do two other turned
    // pieces, which is still enough; piece 11 and one more leave 10 and fail.
    check += upright_entries();
    if (check < kEnough) {
        g.audio().play(snd::error_beep, 1, false);
        // The count is added to, so a failed try must clear it or repeated presses would add up to
        // a pass.
        check = 0;
        return;
    }
    // The countdown to the save's deletion ends with the glitch.
    g.destroy_all<obj_glitch_remoconnect>();
    open_warning(g, g.room_width() / 2.0, g.room_height() / 2.0, 0, "Change\nSuccessful");
    g.audio().set_gain(snd::distorted_computer_sound, 0, 3000);
    // Nothing is unlocked or saved until this timer fires; the window must live through both
    // timers.
    set_timer(kTimerDone, seconds(2));
}

void Icon::on_timer(int n) {
    engine::Game& g = game();
    Globals& gl = global();
    if (n == kTimerDone) {
        // Has to come before the message and the shutdown sound below, or it would cut them off.
        g.audio().stop_all();
        // A contact value of 0 or with a fraction, such as 2.5, leaves the package as it was, and
        // that older value is what gets saved.
        if (whole(gl.contacts) && gl.contacts != 0) gl.package = gl.contacts;
        {
            // The package is kept with the unlock, so quitting before the delivery loses nothing.
            SaveBatch b(g);
            b.write("access", 0);
            b.write("package", gl.package);
        }
        request_popup(g, std::string(server_changed_message(gl.lang)), &snd::chun_server_changed);
        // From here on_draw_gui covers the picture in black for the three seconds before the room
        // changes.
        is_finish = 1;
        g.audio().play(snd::boot_off_sound, 1, false);
        set_timer(kTimerLeave, seconds(3));
    } else if (n == kTimerLeave) {
        post_achievement(g, "MISSION_8");
        g.goto_room("computer_screen");
    }
}

void Icon::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_hack;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.xscale = s.yscale = kInstructionScale;
    s.top = s.bottom = kGreen;
    game().renderer().text(game().room_width() / 2.0, kInstructionY, assembly_instruction(global().lang), s);
}

void Icon::on_draw_gui() {
    engine::Game& g = game();
    engine::Renderer& r = g.renderer();
    const int w = r.application_width(), h = r.application_height();
    // on_create leaves the handle at 0, so the first draw makes the surface. One that has ceased
    // to exist is replaced the same way.
    if (surface == 0 || !r.surface_exists(surface)) {
        free_glitch_surface(g, surface);
        surface = r.create_surface(w, h);
    }
    // The counter-attack's glitch draws first; its picture is the scene this look starts from.
    engine::SurfaceId glitched = 0;
    if (auto* glitch = g.find<obj_glitch_remoconnect>(); glitch && r.surface_exists(glitch->surface))
        glitched = glitch->surface;
    // The scene is copied first and the target reset, because the shader pass below reads this
    // surface and cannot draw from it while it is the target.
    r.set_target(surface);
    if (glitched != 0) r.draw_surface(glitched, 0, 0, w, h);
    else r.draw_application_surface(0, 0, w, h);
    r.reset_target();

    // The shift is given in GUI units and scaled to the surface: with a surface 2048 wide and a
    // GUI 1024 wide, 5 becomes 5 * 2048 / 1024 = 10.
    const double gw = g.gui_width(), gh = g.gui_height();
    engine::ShaderParams sp;
    sp.resolution_w = static_cast<float>(w);
    sp.resolution_h = static_cast<float>(h);
    // Screen-blended tinted copies over the scanlines: each only brightens. The shift is in the
    // surface's pixels, which the overlay may stretch.
    sp.split = static_cast<float>(kSplit * w / gw);
    sp.split_tints = {kSplitRed, kSplitGreen, kSplitBlue};
    r.set_shader(engine::ShaderKind::ScanlinesSplit, sp);
    r.draw_surface(surface, 0, 0, gw, gh);
    r.reset_shader();
    // Drawn last and without the shader, so it hides everything above.
    if (is_finish == 1) r.rect(0, 0, engine::kCanvasWidth, engine::kCanvasHeight, engine::colors::black, 1);
}

}  // namespace quenvik

QUENVIK_ROOM("assembly_console") {
    room.background = engine::colors::black;
    // The check button draws its look after the counter-attack's glitch (depth 0).
    room.layers = {{"Pieces", 0}, {"Console", -10}, {"Cursor", quenvik::obj_mouse_cursor::kDepth}};
    // For i = 6 the column is 6 % 4 = 2 and the row 6 / 4 = 1, which puts piece 7 with frame 6 at
    // (587, 384).
    for (int i = 0; i < quenvik::Icon::kPieces; ++i) {
        const double x = quenvik::kGridLeft + quenvik::kPieceSize * (i % quenvik::kColumns);
        const double y = quenvik::kGridTop + quenvik::kPieceSize * (i / quenvik::kColumns);
        // The index is captured by value because the setup function is stored and outlives the
        // loop. The piece's on_create sets neither field, so it cannot undo this setup.
        room.instances.push_back({"obj_assembly_console", x, y, "Pieces", [i](engine::Entity& e) {
                                      auto& p = static_cast<quenvik::obj_assembly_console&>(e);
                                      p.piece = i + 1;
                                      p.image_index = i;
                                  }});
    }
    room.instances.push_back({"obj_assembly_console_icon", quenvik::kCheckX, quenvik::kCheckY, "Console", {}});
    room.creation_code = [](engine::Game& g) { quenvik::ensure_cursor(g); };
}
