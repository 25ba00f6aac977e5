/*
 * Keeps the player's notes in a window that can be swapped for an icon. While capture is on, the
 * window shows the shared typed buffer as its input line, and Enter files that line as a note or
 * runs it as a command. Notes and the capture flag are read from the save on creation and written
 * back when the window is destroyed or its room ends. The icon persists between rooms and opens
 * the window again.
 */
#include "desktop/notes.hpp"

#include <SDL_keycode.h>

#include <cmath>

#include "assets/asset_ids.hpp"
#include "desktop/keyboards.hpp"
#include "engine/list_text.hpp"
#include "engine/log.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_notes_background);
ENGINE_REGISTER(obj_notes_icon);

namespace {

constexpr double kIconX = 992, kIconClosedY = 170, kIconRoomEndY = 190;
// Compared as 1.5, because on_left_held() counts each frame as a tenth.
constexpr int kHoldFramesToToggle = 15;

}  // namespace

obj_notes_background* notes_capturing(engine::Game& g) {
    for (auto* w : g.all<obj_notes_background>())
        if (w->click == 1) return w;
    return nullptr;
}

// True means the line is used up and the buffer already emptied, so the caller should not also
// treat it as a command or a new line.
bool file_note_from_keyboards(engine::Game& g) {
    auto* w = notes_capturing(g);
    if (!w) return false;
    w->file_line(NoteSource::Keyboards);
    return true;
}

// ---- window ----

void obj_notes_background::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_notes_background;
    image_speed = 0;
    depth = kDepth;
    inventory.clear();
    std::string stored;
    {
        SaveBatch s(g);
        // The key also counts the system-stopped window's clicks; any count means on, and the
        // flag is written back as 0/1 so every field reads the same capture.
        click = s.read("click", 1) != 0 ? 1 : 0;
        s.write("click", click);
        stored = s.store().read_text(kListsSection, notes_list_key(g), "");
    }
    if (click == 1 && g.room_name() != "console") g.input().typed().clear();
    time = 0;
    blinking = 1;
    set_timer(0, seconds(0.5));
    if (!stored.empty() && !engine::list_from_text(stored, inventory))
        engine::log_error("the saved notes are damaged; the notes start empty");
}

// Meant to run once per window, from on_destroy() or on_room_end(). It empties the list at the
// end, so a second call would write an empty list over the saved notes.
void obj_notes_background::store() {
    engine::Game& g = game();
    SaveBatch s(g);
    s.write("click", click);
    s.store().write_text(kListsSection, notes_list_key(g), engine::list_to_text(inventory));
    s.close();
    inventory.clear();
}

void obj_notes_background::on_destroy() { store(); }

void obj_notes_background::on_room_end() {
    engine::Game& g = game();
    // The window goes with its room, but the icon is persistent, so one made here is carried into
    // the next room.
    if (!g.exists<obj_notes_icon>()) g.create<obj_notes_icon>(kIconX, kIconRoomEndY, 0);
    store();
}

void obj_notes_background::on_timer(int n) {
    if (n != 0) return;
    blinking = blinking ? 0 : 1;
    set_timer(0, seconds(0.5));
}

void obj_notes_background::on_step() {
    const engine::Input& in = game().input();
    // This handles a physical Enter, on its release. The drawn keyboard's Enter arrives through
    // file_note_from_keyboards().
    if (click == 1 && (in.key_released(SDLK_RETURN) || in.key_released(SDLK_KP_ENTER))) file_line(NoteSource::Window);
}

void obj_notes_background::file_line(NoteSource from) {
    std::string& buf = game().input().typed();
    // The line is added before the commands are tested, so "$help" stands above its answer and
    // "$clear" removes itself as well. An empty buffer files an empty note.
    inventory.push_back(buf);
    if (buf == "$help") {
        if (from == NoteSource::Window) {
            inventory.emplace_back("-$clear: Clears Notes");
            inventory.emplace_back("-$deact: Deactivate Note Keyboard");
            inventory.emplace_back("-Hold down Notes.xh to deactivate");
            inventory.emplace_back("-Hold down Notes.xh to activate");
        } else {
            inventory.emplace_back("\n$clear: Clears Notes\n$deact: Deactivates Note's Keyboard");
        }
    }
    if (buf == "$clear") inventory.clear();
    if (buf == "$deact") toggle_capture();
    // Drops the oldest notes. "$help" can add five entries at once, so more than one may have to
    // go.
    if (inventory.size() > kMaxNotes) inventory.erase(inventory.begin(), inventory.end() - kMaxNotes);
    // This is the shared buffer itself, not a copy, so it is cleared only after the last test that
    // reads it.
    buf.clear();
}

void obj_notes_background::toggle_capture() {
    click = click == 1 ? 0 : 1;
    // Other fields read the capture from the save while the window is open.
    save(game(), click, "click");
}

// Counted in frames so fifteen of them make exactly 1.5.
void obj_notes_background::on_left_held() { time = (std::round(time * 10) + 1) / 10; }

void obj_notes_background::on_left_release() {
    engine::Game& g = game();
    if (input_frozen(g)) return;
    // Fourteen held frames make 1.4, a plain click; fifteen make 1.5 and flip the capture. The
    // keyboard below opens only if capture is on after that, so a hold that turns it off opens
    // nothing.
    if (time >= kHoldFramesToToggle / 10.0) {
        toggle_capture();
        g.audio().play(snd::notes_sound, 1, false);
        g.input().typed().clear();
    }
    time = 0;
    if (click == 1 && !onscreen_keyboard_open(g)) {
        g.create<obj_onscreen_keyboard>(kKeyboardX, keyboard_y(g), 1);
        g.input().typed().clear();
    }
}

void obj_notes_background::on_right_release() {
    engine::Game& g = game();
    if (g.room_name() == "computer_screen") {
        instance_depth(*this);
        return;
    }
    close();
    g.input().typed().clear();
}

void obj_notes_background::on_user(int n) {
    if (n == kUserClose) close();
    else if (n == kUserToggle) toggle_capture();
}

// Puts the icon in the window's place; the notes themselves are stored by on_destroy(). The
// console's drawn keyboard is left up.
void obj_notes_background::close() {
    engine::Game& g = game();
    if (!alive()) return;
    if (!g.exists<obj_notes_icon>()) g.create<obj_notes_icon>(kIconX, kIconClosedY, 0);
    g.audio().play(snd::notes_open_sound, 1, false);
    if (onscreen_keyboard_open(g) && g.room_name() != "console") {
        g.input().show_system_keyboard(false);
        close_onscreen_keyboard(g);
    }
    cursor_show(g, true);
    destroy();
}

void obj_notes_background::on_draw() {
    engine::Game& g = game();
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_notes;
    s.halign = engine::HAlign::Left;
    s.valign = engine::VAlign::Middle;
    engine::Renderer& r = g.renderer();
    if (click == 1) {
        std::string& buf = g.input().typed();
        s.top = s.bottom = engine::colors::black;
        shown_.assign(buf);
        // The caret is added to a copy, so it cannot end up in a filed note.
        if (blinking) shown_ += '|';
        r.text(x - 160, y + 150, shown_, s);
        // The limit is applied after drawing and counts characters, not bytes, so a multi-byte
        // character such as £ is not cut in half.
        if (engine::utf8_length(buf) > kInputLimit) buf = engine::utf8_substr(buf, 0, kInputLimit);
    }
    s.top = s.bottom = engine::colors::white;
    // Notes are 24 apart, oldest at the top: the third is drawn at y - 92.
    for (size_t i = 0; i < inventory.size(); ++i)
        r.text(x - 170, y - 140 + 24.0 * static_cast<double>(i), inventory[i], s);
}

// ---- icon ----

void obj_notes_icon::on_create() {
    // Travels with the player through the desktop's rooms.
    persistent = true;
    sprite = &spr::spr_notes_icon;
    image_speed = 0;
    depth = kDepth;
}

void obj_notes_icon::on_room_start() {
    if (game().room_name() == "HackerRoom") destroy();
}

void obj_notes_icon::on_step() {
    // Repeats the check made at room start, so an icon created later in that room goes too.
    if (game().room_name() == "HackerRoom") destroy();
}

void obj_notes_icon::on_left_release() {
    if (game().room_name() == "computer_screen") instance_depth(*this);
    else open();
}

void obj_notes_icon::on_user(int n) {
    if (n == 0) open();
}

void obj_notes_icon::open() {
    engine::Game& g = game();
    if (!alive()) return;
    if (!g.exists<obj_notes_background>())
        g.create<obj_notes_background>(obj_notes_background::kX, obj_notes_background::kY, 0);
    g.audio().play(snd::notes_open_sound, 1, false);
    destroy();
}

}  // namespace quenvik
