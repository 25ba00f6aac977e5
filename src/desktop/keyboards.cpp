/*
 * Turns clicks on a drawn keyboard, and input from the system's touch keyboard, into text in the
 * engine's shared typed buffer. The key table is built once, and hit testing and drawing both read
 * it, so a key is pressed where it is seen. A press or the repeat timer only raises a flag; the
 * end step then performs the key, which may type, change shift or remove the keyboard. Enter is
 * offered to the notes window first and after that depends on the room. The backdrop watches for
 * the keyboard and goes when it is gone.
 */
#include "desktop/keyboards.hpp"

#include <SDL_keycode.h>

#include <array>
#include <cmath>
#include <vector>

#include "assets/asset_ids.hpp"
#include "desktop/console.hpp"
#include "desktop/documents.hpp"
#include "desktop/notes.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_onscreen_keyboard);
ENGINE_REGISTER(obj_keyboard_background);
ENGINE_REGISTER(obj_virtual_keyboard);
ENGINE_REGISTER(obj_show_keyboard_string);

namespace {

constexpr double kCharWidth = 64;
// Left edge of the first key in each row, relative to the keyboard's corner. layout() walks right
// from here: a key of width w puts the next one w + 2 further on.
constexpr std::array<double, obj_onscreen_keyboard::kRows> kRowStart{0, 3, 10, 16, 22};

// A key before it is placed; layout() adds position and width. Keys that type nothing leave both
// texts empty and are drawn with an icon.
struct KeySpec {
    KeyKind kind;
    std::string_view normal, shifted;
};

constexpr KeySpec ch(std::string_view n, std::string_view s) { return {KeyKind::Character, n, s}; }

// Built on the first call and not changed afterwards, so the spans that row() hands out stay
// valid. The texts are views of string literals, which live as long as the program.
const std::array<std::vector<KeyboardKey>, obj_onscreen_keyboard::kRows>& layout() {
    static const auto rows = [] {
        const std::array<std::vector<KeySpec>, obj_onscreen_keyboard::kRows> specs{{
            {ch("1", "!"), ch("2", "\""), ch("3", "£"), ch("4", "$"), ch("5", "%"), ch("6", "^"), ch("7", "&"),
             ch("8", "*"), ch("9", "("), ch("0", ")"), ch("-", "#"), ch("+", "="), {KeyKind::Backspace, "", ""}},
            {ch("q", "Q"), ch("w", "W"), ch("e", "E"), ch("r", "R"), ch("t", "T"), ch("y", "Y"), ch("u", "U"),
             ch("i", "I"), ch("o", "O"), ch("p", "P"), ch("{", "["), ch("}", "]"), ch("@", "'")},
            {ch("a", "A"), ch("s", "S"), ch("d", "D"), ch("f", "F"), ch("g", "G"), ch("h", "H"), ch("j", "J"),
             ch("k", "K"), ch("l", "L"), {KeyKind::Enter, "", ""}},
            {ch("z", "Z"), ch("x", "X"), ch("c", "C"), ch("v", "V"), ch("b", "B"), ch("n", "N"), ch("m", "M"),
             ch(",", "<"), ch(".", ">"), ch(":", ";"), ch("/", "?")},
            {{KeyKind::Shift, "", ""}, ch(" ", " "), {KeyKind::Hide, "", ""}},
        }};
        std::array<std::vector<KeyboardKey>, obj_onscreen_keyboard::kRows> out;
        for (size_t r = 0; r < specs.size(); ++r) {
            double x = kRowStart[r];
            // Rows are 58 apart, 56 of key and 2 of gap, so row 2 starts at 116.
            const double y = static_cast<double>(r) * (obj_onscreen_keyboard::kKeyHeight + obj_onscreen_keyboard::kGap);
            for (const KeySpec& s : specs[r]) {
                double w = kCharWidth;
                switch (s.kind) {
                    case KeyKind::Backspace: w = spr::spr_keyboard_backspace.width; break;
                    case KeyKind::Enter: w = spr::spr_keyboard_enter.width; break;
                    case KeyKind::Shift: w = spr::spr_keyboard_shift.width; break;
                    case KeyKind::Hide: w = spr::spr_keyboard_hide.width; break;
                    case KeyKind::Character:
                        // The space bar is an ordinary character key, known only by its text.
                        // key_picture() makes the same test and must agree with this one, or the
                        // clickable width would differ from the picture.
                        w = s.normal == " " ? spr::spr_keyboard_space.width : spr::spr_keyboard_key.width;
                        break;
                }
                out[r].push_back({s.kind, s.normal, s.shifted, x, y, w});
                x += w + obj_onscreen_keyboard::kGap;
            }
        }
        return out;
    }();
    return rows;
}

const engine::SpriteDef& key_picture(const KeyboardKey& k) {
    switch (k.kind) {
        case KeyKind::Backspace: return spr::spr_keyboard_backspace;
        case KeyKind::Enter: return spr::spr_keyboard_enter;
        case KeyKind::Shift: return spr::spr_keyboard_shift;
        case KeyKind::Hide: return spr::spr_keyboard_hide;
        case KeyKind::Character: break;
    }
    return k.normal == " " ? spr::spr_keyboard_space : spr::spr_keyboard_key;
}

// Null for character keys, which tells on_draw_gui() to print the key's text instead.
const engine::SpriteDef* key_icon(const KeyboardKey& k) {
    switch (k.kind) {
        case KeyKind::Backspace: return &spr::spr_keyboard_backspace_icon;
        case KeyKind::Enter: return &spr::spr_keyboard_enter_icon;
        case KeyKind::Shift: return &spr::spr_keyboard_shift_icon;
        case KeyKind::Hide: return &spr::spr_keyboard_hide_icon;
        case KeyKind::Character: break;
    }
    return nullptr;
}

bool in_console(engine::Game& g) { return g.room_name() == "console"; }

}  // namespace

bool onscreen_keyboard_open(engine::Game& g) { return g.exists<obj_onscreen_keyboard>(); }

bool open_onscreen_keyboard(engine::Game& g) {
    if (onscreen_keyboard_open(g)) return false;
    g.audio().play(snd::phone_grab, 1, false);
    g.create<obj_onscreen_keyboard>(kKeyboardX, keyboard_y(g), 1);
    return true;
}

bool close_onscreen_keyboard(engine::Game& g) {
    if (!onscreen_keyboard_open(g)) return false;
    g.destroy_all<obj_onscreen_keyboard>();
    return true;
}

// ---- drawn keyboard ----

std::span<const KeyboardKey> obj_onscreen_keyboard::row(int r) {
    // An unknown row gives an empty span, so a search through it finds no key.
    if (r < 0 || r >= kRows) return {};
    return layout()[static_cast<size_t>(r)];
}

// Finds the row by division, then scans that row's keys. A dy of 60 gives row 1, 2 into the key; a
// dy of 57 gives row 0 but lies in the gap, so both outputs stay -1.
void obj_onscreen_keyboard::key_at(double dx, double dy, int& row_out, int& col_out) {
    row_out = col_out = -1;
    if (dy < 0) return;
    const int r = static_cast<int>(std::floor(dy / (kKeyHeight + kGap)));
    // The 2-px gap under a row belongs to no key.
    if (r >= kRows || dy - r * (kKeyHeight + kGap) >= kKeyHeight) return;
    const auto keys = row(r);
    for (size_t c = 0; c < keys.size(); ++c) {
        // The right edge is excluded, so the gap between two neighbours belongs to neither.
        if (dx >= keys[c].x && dx < keys[c].x + keys[c].w) {
            row_out = r;
            col_out = static_cast<int>(c);
            return;
        }
    }
}

void obj_onscreen_keyboard::on_create() {
    engine::Game& g = game();
    depth = kDepth;
    sprite = nullptr;
    if (!g.exists<obj_keyboard_background>())
        g.create<obj_keyboard_background>(g.room_width() / 2.0, g.room_height() / 2.0, obj_keyboard_background::kDepth);
    // The console keeps its cursor while the keyboard is up; elsewhere it is hidden until the
    // keyboard goes.
    if (!in_console(g)) cursor_show(g, false);
}

void obj_onscreen_keyboard::on_destroy() { cursor_show(game(), true); }

// A room change takes the keyboard without destroying it; the cursor must not stay hidden.
void obj_onscreen_keyboard::on_room_end() { cursor_show(game(), true); }

// The repeat clock only marks the key as pressed; on_end_step() performs it. A held key acts at
// once, again after 18 frames, then every 2. The repeat ends because the timer is not set again
// after a release or for a key that set no_repeat.
void obj_onscreen_keyboard::on_timer(int n) {
    if (n != 0) return;
    if (held && !no_repeat) {
        pressed = true;
        set_timer(0, kRepeatEvery);
    }
}

// The order matters: note a new press, perform the pending key, then look for the release. A tap
// that begins and ends within one frame therefore still types.
void obj_onscreen_keyboard::on_end_step() {
    engine::Game& g = game();
    engine::Input& in = g.input();
    // The first device with a fresh press decides. If it missed the keys, no key starts, and later
    // devices are not looked at in this frame.
    for (int d = 0; d < engine::kPointerDevices; ++d) {
        if (!in.pressed(engine::MouseButton::Left, d)) continue;
        int r = -1, c = -1;
        key_at(g.gui_mouse_x(d) - x, g.gui_mouse_y(d) - y, r, c);
        if (r >= 0) {
            held_row = r;
            held_col = c;
            pressed = held = true;
            no_repeat = false;
            set_timer(0, kFirstRepeat);
        }
        break;
    }

    if (pressed && held_row >= 0) {
        pressed = false;
        g.audio().play(snd::keyboard_click, 1, false);
        act(row(held_row)[static_cast<size_t>(held_col)]);
        // Hide and Enter can destroy the keyboard, and nothing below should run on it then.
        if (!alive()) return;
    }
    pressed = false;

    if (held) {
        bool down = false;
        // Any pointer still down keeps the key held, even one that has slid off it.
        for (int d = 0; d < engine::kPointerDevices; ++d) down = down || in.check(engine::MouseButton::Left, d);
        if (!down) {
            held = false;
            held_row = held_col = -1;
        }
    }
}

void obj_onscreen_keyboard::act(const KeyboardKey& k) {
    engine::Game& g = game();
    engine::Input& in = g.input();
    switch (k.kind) {
        case KeyKind::Character:
            in.type_text(shift ? k.shifted : k.normal);
            // Shift lasts for one character: Shift, a, b types "Ab".
            shift = false;
            break;
        case KeyKind::Shift:
            shift = !shift;
            // Without this a held Shift would flip on and off at every repeat.
            no_repeat = true;
            break;
        case KeyKind::Backspace:
            in.backspace();
            break;
        case KeyKind::Enter:
            enter();
            break;
        case KeyKind::Hide:
            if (in_console(g)) break;
            no_repeat = true;
            if (auto* f = g.find<obj_file>()) f->is_open = 0;
            destroy();  // shows the cursor
            break;
    }
}

// The notes get the first chance at the line. If they do not take it, the console receives it or
// the open document gets a new line. In other rooms Enter closes the keyboard whether or not a
// note was filed.
void obj_onscreen_keyboard::enter() {
    engine::Game& g = game();
    const bool filed = file_note_from_keyboards(g);
    if (in_console(g)) {
        // A line the notes took is not also a command.
        if (!filed) console_enter(g);
    } else if (g.room_name() == "computer_screen") {
        if (!filed) g.input().type_text("\n");  // the open document's new line
    } else {
        destroy();
    }
}

void obj_onscreen_keyboard::on_draw_gui() {
    engine::Renderer& r = game().renderer();
    engine::TextStyle s;
    s.font = &fnt::font_keys;
    s.halign = engine::HAlign::Left;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = kLabelColour;
    for (int ri = 0; ri < kRows; ++ri) {
        const auto keys = row(ri);
        for (size_t c = 0; c < keys.size(); ++c) {
            const KeyboardKey& k = keys[c];
            // Picture 1 is the pressed look. Shift keeps it after release for as long as it is in
            // force, while the labels below change to the shifted characters.
            const bool down = (ri == held_row && static_cast<int>(c) == held_col) || (k.kind == KeyKind::Shift && shift);
            const double kx = x + k.x, ky = y + k.y;
            r.sprite(key_picture(k), down ? 1 : 0, kx, ky);
            if (const auto* icon = key_icon(k)) r.sprite(*icon, 0, kx, ky, 1, 1, 0, kLabelColour);
            else r.text(kx + 20, ky + 20, shift ? k.shifted : k.normal, s);
        }
    }
}

// ---- backdrop ----

void obj_keyboard_background::on_create() {
    sprite = &spr::spr_keyboard_background;
    image_speed = 0;
    depth = kDepth;
}

void obj_keyboard_background::on_step() {
    // The keyboard does not destroy its backdrop, so each step checks whether it is still needed.
    if (!game().exists<obj_onscreen_keyboard>()) destroy();
}

void obj_keyboard_background::on_left_release() { instance_depth(*this); }
void obj_keyboard_background::on_right_release() { instance_depth(*this); }

void obj_keyboard_background::on_draw_gui() {
    if (sprite) game().renderer().sprite(*sprite, 0, x, y);
}

// ---- system touch keyboard ----

void obj_virtual_keyboard::on_create() {
    engine::Input& in = game().input();
    in.typed().clear();
    in.show_system_keyboard(true);
    check = 0;
    set_timer(0, seconds(2));
}

void obj_virtual_keyboard::on_timer(int n) {
    // The system keyboard's height may still be 0 while it is coming up. Until this flag is set,
    // on_step() does not take that for a closed keyboard.
    if (n == 0) check = 1;
}

void obj_virtual_keyboard::close() {
    game().input().show_system_keyboard(false);
    destroy();
}

void obj_virtual_keyboard::on_step() {
    engine::Game& g = game();
    engine::Input& in = g.input();
    // The system keyboard's return reaches the game as a physical Enter, which the console, the
    // document editor and the notes window already take; the bridge only closes itself.
    const bool ret = in.key_pressed(SDLK_RETURN) || in.key_pressed('\n');
    if (ret) {
        // Each close here returns at once, so the height test below cannot close the bridge a
        // second time.
        if (notes_capturing(g)) {
            close();
            return;
        }
        if (!in_console(g) && g.room_name() != "computer_screen") {
            close();
            cursor_show(g, true);
            return;
        }
    }
    // In the console and on the computer screen Return alone does not end the bridge unless the
    // notes are capturing; it then stays until the system keyboard has gone.
    if (check == 1 && in.system_keyboard_height <= 0) close();
}

void obj_virtual_keyboard::on_room_end() { game().input().show_system_keyboard(false); }

// ---- echo ----

void obj_show_keyboard_string::on_draw() {
    engine::TextStyle s;
    s.font = &fnt::fn_normal;
    // Reads the shared buffer at every draw, so it follows whichever keyboard is typing.
    game().renderer().text(x, y, game().input().typed(), s);
}

}  // namespace quenvik
