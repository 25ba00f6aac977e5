/*
 * Builds a draggable tool window out of separate objects and runs its three checks. The window
 * creates its buttons, text boxes and close button and keeps their ids, while each part keeps the
 * window's id, so both sides look each other up and cope with a missing partner. Typing goes from
 * the shared input buffer into the selected box. A button reads the boxes through the window,
 * compares them with the story's values and answers with a warning box. A successful crack makes
 * the window type out a log in which the stored user name hides among decoys.
 */
#include "desktop/bank_cracker.hpp"

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "desktop/warning_box.hpp"
#include "engine/input.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_bankcracker_background);
ENGINE_REGISTER(obj_bankcracker_icon);
ENGINE_REGISTER(obj_bankcracker_textbox);
ENGINE_REGISTER(obj_bankcracker_exit);

namespace {

constexpr engine::Color kLogBlue = engine::Color::hex(0xAEDFFF);
constexpr double kLogDx = -77, kLogDy = -110;

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

obj_bankcracker_background* window_of(engine::Game& g, int id) {
    // Gives null when the id is gone or belongs to another type, so callers must test the result.
    return dynamic_cast<obj_bankcracker_background*>(g.by_id(id));
}

// The answer box sits at the room's centre, in front of the window.
void warn(obj_bankcracker_background& w, std::string_view text) {
    engine::Game& g = w.game();
    // The parts sit at the window's depth - 1, so - 2 puts the answer in front of them too.
    show_warning(g, g.room_width() / 2.0, g.room_height() / 2.0, w.depth - 2, text);
}

bool keyboard_open(engine::Game& g) { return g.exists_named("obj_onscreen_keyboard", true); }

}  // namespace

// ---------------------------------------------------------------- window

void obj_bankcracker_background::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_bankcracker_background;
    image_speed = 0;
    sequence = 0;
    const double front = depth - 1;
    // The place in each id array must match the place in its offset table, because on_end_step
    // pairs them by index.
    for (int i = 0; i < kButtons; ++i) {
        auto& b = g.create<obj_bankcracker_icon>(x + kButtonDx[i], y + kButtonDy[i], front);
        b.image_index = kButtonFrames[i];
        b.window = id;
        buttons[i] = b.id;
    }
    auto& close = g.create<obj_bankcracker_exit>(x + kExitDx, y + kExitDy, front);
    close.window = id;
    exit = close.id;
    // The checks rely on this order: box 0 is the user name, box 1 the password and box 2 the
    // computer ID.
    for (int i = 0; i < kBoxes; ++i) {
        auto& t = g.create<obj_bankcracker_textbox>(x + kBoxDx[i], y + kBoxDy[i], front);
        t.window = id;
        boxes[i] = t.id;
    }
}

void obj_bankcracker_background::on_destroy() {
    // The log's sound loops; it must not outlive the window.
    if (sequence == 1 && game().audio().is_playing(snd::digital_text_sound)) game().audio().stop(snd::digital_text_sound);
}

void obj_bankcracker_background::on_timer(int n) {
    // Set by start_log: the typing sound loops and would go on without this.
    if (n == 0 && game().audio().is_playing(snd::digital_text_sound)) game().audio().stop(snd::digital_text_sound);
}

void obj_bankcracker_background::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_bankcracker_background::on_left_release() { set_cursor_locked(game(), false); }

void obj_bankcracker_background::on_user(int n) {
    if (n != 0) return;
    // Grabbed: the cursor has given the window its depth; the parts come one nearer.
    engine::Game& g = game();
    auto forward = [&](int part) {
        // A part that no longer exists is skipped.
        if (auto* e = g.by_id(part)) e->depth = depth - 1;
    };
    for (int b : buttons) forward(b);
    for (int t : boxes) forward(t);
    forward(exit);
}

void obj_bankcracker_background::on_end_step() {
    // After the cursor moved a dragged window, so the parts never lag a frame behind.
    engine::Game& g = game();
    auto follow = [&](int part, double dx, double dy) {
        // The comma joins both assignments under the one test, so neither runs for a missing part.
        if (auto* e = g.by_id(part)) e->x = x + dx, e->y = y + dy;
    };
    for (int i = 0; i < kButtons; ++i) follow(buttons[i], kButtonDx[i], kButtonDy[i]);
    for (int i = 0; i < kBoxes; ++i) follow(boxes[i], kBoxDx[i], kBoxDy[i]);
    follow(exit, kExitDx, kExitDy);
}

void obj_bankcracker_background::on_draw() {
    draw_self();
    // The typer gets its text in start_log, so before that there is no log to draw.
    if (sequence != 1) return;
    engine::TextStyle s;
    s.font = &fnt::fn_hack;
    s.xscale = s.yscale = 0.5;
    s.top = s.bottom = kLogBlue;
    game().renderer().text(x + kLogDx, y + kLogDy, typer.getvalue(game()), s);
}

std::string obj_bankcracker_background::box_text(int i) const {
    auto* t = dynamic_cast<const obj_bankcracker_textbox*>(game().by_id(boxes[static_cast<size_t>(i)]));
    // A missing box reads as empty text.
    return t ? t->text : std::string();
}

void obj_bankcracker_background::empty_box(int i) {
    if (auto* t = dynamic_cast<obj_bankcracker_textbox*>(game().by_id(boxes[static_cast<size_t>(i)]))) t->text.clear();
}

void obj_bankcracker_background::start_log(const std::array<std::string, 3>& names) {
    std::string log = "-Getting Components...\n-Initliazing Proccess...\n-Connected\n-Getting Server...\n"
                      "-Updating Information\n_OUPUT_Three Possible Usernames:\n";
    for (const auto& n : names) log += n + "\n";
    log += "-Progam Complete.";
    typer.init(game(), log, 0, 0, true, 3);
    // Turns on the drawing of the log and lets on_destroy know that the sound may be running.
    sequence = 1;
    set_timer(0, seconds(8));
}

// ---------------------------------------------------------------- buttons

void obj_bankcracker_icon::on_create() {
    sprite = &spr::spr_bankcracker_icon;
    image_speed = 0;
}
void obj_bankcracker_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_bankcracker_icon::on_pointer_leave() { cursor_hover(game(), false); }
void obj_bankcracker_icon::on_left_release() { instance_depth(*this); }

void obj_bankcracker_icon::on_user(int n) {
    auto* w = window_of(game(), window);
    if (n != 0 || !w) return;
    // The frame is the button's identity: the window sets it at creation, and an image speed of 0
    // keeps it from moving on. Changing the frames changes what the buttons do.
    switch (static_cast<int>(image_index)) {
        case obj_bankcracker_background::kCheckId: check_id(*w); break;
        case obj_bankcracker_background::kCheckLogin: check_login(*w); break;
        case obj_bankcracker_background::kCrack: crack(*w); break;
        default: break;
    }
}

void obj_bankcracker_icon::check_id(obj_bankcracker_background& w) {
    engine::Game& g = game();
    if (w.box_text(2) == story::kComputerId) {
        g.audio().play(snd::menu_sound, 1, false);
        warn(w, "Computer ID\nhas been found");
    } else {
        g.audio().play(snd::error_beep, 1, false);
        warn(w, "Computer ID\nnot found");
        // Empties just the ID box; the name and password stay.
        w.empty_box(2);
    }
}

void obj_bankcracker_icon::check_login(obj_bankcracker_background& w) {
    engine::Game& g = game();
    if (w.box_text(0) == story::kComputerUserName && w.box_text(1) == story::kComputerPassword) {
        g.audio().play(snd::menu_sound, 1, false);
        warn(w, "Username/Password\nis correct");
    } else {
        g.audio().play(snd::error_beep, 1, false);
        warn(w, "Username/Password\nis not correct");
        // Both boxes are emptied even if one was right, and the answer does not tell which was
        // wrong.
        w.empty_box(0);
        w.empty_box(1);
    }
}

void obj_bankcracker_icon::crack(obj_bankcracker_background& w) {
    engine::Game& g = game();
    const bool right = w.box_text(0) == story::kComputerUserName && w.box_text(1) == story::kComputerPassword &&
                       w.box_text(2) == story::kComputerId;
    // The flag belongs to this button, so a second crack in the same window gets the wrong-data
    // answer and loses the entries even if they are right. A reopened window has a new button.
    if (!right || cracked) {
        g.audio().play(snd::error_beep, 1, false);
        warn(w, "Invavlid Info\nFill Again");
        for (int i = 0; i < obj_bankcracker_background::kBoxes; ++i) w.empty_box(i);
        return;
    }
    engine::Random& r = g.random();
    // The decoys are drawn independently and may be equal. The real name starts last, so the
    // shuffle below is what hides it.
    std::array<std::string, 3> names = {
        std::string(r.choose(std::span<const std::string_view>(kBankCrackerDecoys))),
        std::string(r.choose(std::span<const std::string_view>(kBankCrackerDecoys))),
        read_string(g, "username", ""),
    };
    // Swaps each place with itself or a later one, which makes all six orders equally likely. With
    // m = 0 and k = 2 the real name moves to the front; the last round can pick just k = 2 and
    // changes nothing. The bound 2 is the last index of names.
    for (size_t m = 0; m < names.size(); ++m) {
        const auto k = static_cast<size_t>(r.irandom_range(static_cast<long long>(m), 2));
        if (k != m) std::swap(names[m], names[k]);
    }
    w.start_log(names);
    g.audio().play(snd::menu_sound, 1, false);
    // Looped, and stopped by the window's eight-second timer or by its destruction, whichever
    // comes first.
    g.audio().play(snd::digital_text_sound, 1, true);
    cracked = true;
}

// ---------------------------------------------------------------- text boxes

void obj_bankcracker_textbox::on_create() {
    sprite = &spr::spr_bankcracker_textbox;
    image_speed = 0;
    select = 0;
    text.clear();
    blinking = 0;
    set_timer(0, seconds(0.5));
}

void obj_bankcracker_textbox::on_timer(int n) {
    if (n != 0) return;
    // Flips between 0 and 1 every half second, selected or not; on_draw shows the caret for the
    // selected box alone.
    blinking = 1 - blinking;
    set_timer(0, seconds(0.5));
}

void obj_bankcracker_textbox::on_step() {
    engine::Game& g = game();
    // The notes read the same keyboard, so the box gives up its selection when they take over.
    if (select == 1 && notes_capture_typing(g)) select = 0;
    if (select == 1) {
        g.input().hold_one_line();
        std::string& typed = g.input().typed();
        // The reference makes this shorten the input buffer itself. Cutting just the copy would
        // let unseen characters pile up, to be deleted before a backspace showed. Length is
        // counted in characters, so a multi-byte letter is not split.
        if (engine::utf8_length(typed) > kMaxLength) typed = engine::utf8_substr(typed, 0, kMaxLength);
        text = typed;
    }
}

void obj_bankcracker_textbox::on_pointer_enter() { cursor_hover(game(), true); }
void obj_bankcracker_textbox::on_pointer_leave() { cursor_hover(game(), false); }

void obj_bankcracker_textbox::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_bankcracker_textbox::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    // A click on the selected box ends typing and keeps its text.
    if (select == 1) {
        select = 0;
        return;
    }
    // All boxes read one input buffer, so two selected at once would receive the same text.
    for (auto* t : g.all<obj_bankcracker_textbox>()) t->select = 0;
    // Without this the box would take over what was typed in the previous one. It also means that
    // a box selected again loses its old text on its next step.
    g.input().typed().clear();
    select = 1;
    if (!keyboard_open(g)) {
        g.audio().play(snd::phone_grab, 1, false);
        g.create_by_name("obj_onscreen_keyboard", 15, g.room_height() / 2.0 + 80, 1);
    }
}

void obj_bankcracker_textbox::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_hack;
    s.valign = engine::VAlign::Middle;
    s.xscale = s.yscale = 0.5;
    // The caret goes on a copy, so it never gets into the text that the buttons compare.
    std::string shown = text;
    if (select == 1 && blinking == 1) shown += "|";
    game().renderer().text(x + 1, y, shown, s);
}

// ---------------------------------------------------------------- close button

void obj_bankcracker_exit::on_create() {
    sprite = &spr::spr_bankcracker_exit;
    image_speed = 0;
}
void obj_bankcracker_exit::on_pointer_enter() { cursor_hover(game(), true); }
void obj_bankcracker_exit::on_pointer_leave() { cursor_hover(game(), false); }

void obj_bankcracker_exit::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_bankcracker_exit::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    // The button vanishes under the pointer, so the hover state is cleared here without relying on
    // a leave event.
    cursor_hover(g, false);
    g.destroy_all<obj_bankcracker_icon>();
    g.destroy_all<obj_bankcracker_textbox>();
    // Destroying the window also stops a typing sound that is still running, through its
    // on_destroy.
    g.destroy_all<obj_bankcracker_background>();
    g.destroy(*this);
}

}  // namespace quenvik
