/*
 * Runs four kinds of desktop pop-up, two of which drive a scare by counting clicks. A clicked
 * system-stopped window or AI notification stores the raised count and then creates a successor,
 * which reads it back in on_create, so the save carries the count from window to window. The first
 * kind replaces itself, while the second stays and piles up. The count is compared with limits
 * drawn at random, and reaching one brings the overlay or a face. The other two kinds keep no
 * count.
 */
#include "desktop/ai_popups.hpp"

#include "assets/asset_ids.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"
#include "shell/surface_glitch.hpp"
#include "story/ai_scares.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_system_stopped);
ENGINE_REGISTER(obj_AI_notification);
ENGINE_REGISTER(obj_download_failed);
ENGINE_REGISTER(obj_warning_virus);

namespace {

void beep(engine::Game& g) { g.audio().play(snd::error_beep, 1, false); }
void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

}  // namespace

// ---- system stopped ----

void obj_system_stopped::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_system_stopped;
    image_speed = 0;
    depth = -1;
    beep(g);
    // Each new window draws its own limit, so the end point shifts from click to click. With a
    // stored count of 7, a window that draws 5, 6 or 7 brings the face on its next step; from 15
    // on every draw does.
    amount = static_cast<int>(g.random().irandom_range(5, 15));
    {
        // The inner scope ends the batch before the desk is told about the lock written here.
        SaveBatch s(g);
        s.write("access", 1);
        click = s.read_whole("click", 0);
    }
    if (auto* desk = g.find<obj_computerscreen_computer>()) desk->user(obj_computerscreen_computer::kUserReadLock);
}

void obj_system_stopped::on_step() {
    engine::Game& g = game();
    if (g.room_name() == "jump_scare") {
        destroy();
        return;
    }
    // While a face is already present the window stays and repeats the test each step, so two
    // faces never come from here at once.
    if (click >= amount && !g.exists<obj_AI_face>()) {
        g.create<obj_AI_face>(g.room_width() / 2.0, g.room_height() / 2.0, 0);
        destroy();
    }
}

void obj_system_stopped::on_pointer_enter() { cursor_hover(game(), true); }
void obj_system_stopped::on_pointer_leave() { cursor_hover(game(), false); }

void obj_system_stopped::on_left_release() {
    // On the computer screen a release goes through instance_depth; in other rooms it counts as a
    // click directly.
    if (game().room_name() == "computer_screen") instance_depth(*this);
    else user(0);
}

void obj_system_stopped::on_user(int n) {
    // The alive test keeps a window that is already destroyed from counting another click and
    // leaving a second successor.
    if (n != 0 || !alive()) return;
    engine::Game& g = game();
    click_sound(g);
    click += 1;
    // Must come before the create below, because the successor takes its count from the save.
    save(g, click, "click");
    g.create<obj_system_stopped>(g.random().random_range(120, 950), g.random().random_range(100, 700), 0);
    destroy();
}

// ---- AI notification ----

int ai_notification_frame(int clicks) {
    if (clicks < 4) return 0;
    if (clicks < 8) return 1;
    return 2;
}

void obj_AI_notification::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_AI_notification;
    image_speed = 0;
    beep(g);
    SaveBatch s(g);
    start_glitch = s.read_whole("glitch random", 0);
    // Zero means that no click was drawn yet. The first notification stores its draw, so the later
    // ones share it.
    if (start_glitch == 0) {
        start_glitch = static_cast<int>(g.random().irandom_range(2, 8));
        s.write("glitch random", start_glitch);
    }
    amount = static_cast<int>(g.random().irandom_range(12, 18));
    click = s.read_whole("click", 0);
    once = s.read_whole("create once", 0);
    image_index = ai_notification_frame(click);
}

void obj_AI_notification::on_step() {
    if (!first_frame_) return;
    first_frame_ = false;
    // Notifications created together all read "create once" as 0; only the first wipes.
    if (once == 0 && read(game(), "create once", 0) == 0) wipe_desktop();
}

void obj_AI_notification::wipe_desktop() {
    engine::Game& g = game();
    // Eleven icons run from x = 40 to 40 + 94 * 10 = 980. The side columns use those same two x
    // values at y = 200, 320, 440 and 560, and the bottom row closes the frame: 11 + 8 + 11 = 30
    // icons.
    for (int i = 0; i <= 10; ++i) g.create<obj_file_in_desktop>(40 + 94 * i, 90, 0);
    for (int j = 0; j <= 3; ++j) {
        g.create<obj_file_in_desktop>(40, 200 + 120 * j, 0);
        g.create<obj_file_in_desktop>(980, 200 + 120 * j, 0);
    }
    for (int i = 0; i <= 10; ++i) g.create<obj_file_in_desktop>(40 + 94 * i, 662, 0);
    // Covers file icons that were on the desktop before as well as the new ones.
    for (auto* icon : g.all<obj_file_in_desktop>()) icon->text = kWipeText;
    user(kUserRemoveShortcuts);
    once = 1;
    save(g, 1, "create once");
}

void obj_AI_notification::on_pointer_enter() { cursor_hover(game(), true); }
void obj_AI_notification::on_pointer_leave() { cursor_hover(game(), false); }

void obj_AI_notification::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_AI_notification::on_left_release() { set_cursor_locked(game(), false); }

void obj_AI_notification::on_user(int n) {
    engine::Game& g = game();
    if (n == kUserRemoveShortcuts) {
        remove_ai_shortcuts(g, true);
        return;
    }
    if (n != 0) return;
    click_sound(g);
    click += 1;
    save(g, click, "click");
    g.create<obj_AI_notification>(g.random().random_range(120, 950), g.random().random_range(100, 700), 0);
    auto* overlay = g.find<obj_surface_glitch>();
    // The glitch click is at most 8 and the limit at least 12, so the two branches cannot compete
    // for one click.
    if (click == start_glitch) {
        if (overlay) overlay->glitch = 1;
    } else if (click >= amount) {
        if (overlay) overlay->intensity = 2;
        if (!g.exists<obj_ai_face_jump_scare>())
            g.create<obj_ai_face_jump_scare>(g.room_width() / 2.0, g.room_height() / 2.0, -10);
    }
}

void obj_AI_notification::on_game_end() {
    engine::Game& g = game();
    // One notification keeps the three counters for all of them.
    if (g.find<obj_AI_notification>() != this) return;
    const Globals& gl = global();
    // The delete has to come first, or it would take the values written below. They come from
    // memory, so they survive it.
    delete_save(g);
    SaveBatch s(g);
    s.write("dizozevu", gl.dizozevu);
    s.write("contacts", gl.contacts);
    s.write("messages", gl.messages);
}

// ---- download failed ----

void obj_download_failed::on_create() {
    sprite = &spr::spr_download_failed;
    image_speed = 0;
    image_index = 0;
    depth = -20;
    beep(game());
    // Qualified because the member of the same name hides the function here.
    rate = quenvik::rate(game());
}

void obj_download_failed::on_left_release() { instance_depth(*this); }

void obj_download_failed::on_user(int n) {
    if (n == 0) {
        click_sound(game());
        destroy();
    } else if (n == kUserPlain) {
        sprite = &spr::spr_download_failed;
        image_index = 0;
        image_speed = 0;
    } else if (n == kUserGlitching) {
        sprite = &spr::spr_download_failed_glitch;
        // With a rate of 2 the speed is 0.25 instead of 0.5, so the animation keeps its pace at 60
        // frames per second.
        image_speed = 0.5 / rate;
    }
}

// ---- virus warning ----

void obj_warning_virus::on_create() {
    sprite = &spr::spr_warning_virus;
    image_speed = 0;
    // The bounds must match the eight entries of kVirusTaunts; a higher one would read past the
    // table.
    text = kVirusTaunts[game().random().irandom_range(0, 7)];
}

void obj_warning_virus::on_pointer_enter() { cursor_hover(game(), true); }
void obj_warning_virus::on_pointer_leave() { cursor_hover(game(), false); }

void obj_warning_virus::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_warning_virus::on_left_release() { set_cursor_locked(game(), false); }

void obj_warning_virus::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    beep(g);
    const double dy = g.random().choose({-40.0, 40.0});
    // The clicked warning stays, so a staircase builds up. One at (300, 200) with depth 0 adds one
    // at (350, 160) or (350, 240) with depth -1, in front of it.
    g.create<obj_warning_virus>(x + 50, y + dy, depth - 1);
}

void obj_warning_virus::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_clean;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = engine::colors::black;
    s.wrap_width = kWrap;
    s.xscale = s.yscale = kTextScale;
    game().renderer().text(x, y + kTextDy, text, s);
}

}  // namespace quenvik
