/*
 * Sets up the desk room and carries the first call through to either the tutorial or free play.
 * The room's creation code starts the level check, while desk_obj decides whether this is a first
 * visit and, if so, opens the phone with an incoming call. The optional gl.intro links the parts:
 * empty means no tutorial, and its value otherwise decides whether the monitor lets the player
 * into the computer. Answering or declining ends the call by destroying the phone, which the
 * buttons follow.
 */
#include "story/desk.hpp"

#include <cmath>
#include <cstdio>

#include "assets/asset_ids.hpp"
#include "engine/number_text.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/phone.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_desk_background);
ENGINE_REGISTER(Monitor_obj);
ENGINE_REGISTER(desk_obj);
ENGINE_REGISTER(obj_currency_bar);
ENGINE_REGISTER(obj_room_cursor);
ENGINE_REGISTER(obj_answer_phone);

QUENVIK_ROOM("HackerRoom") {
    room.background = engine::Color::hex(0x070912);
    room.layers = {{"Background", kBackgroundDepth}, {"data", kDataLayerDepth}, {"Instances", 0}, {"Cursor", -1000}};
    room.instances.push_back({"obj_desk_background", 0, 0, "Background", {}});
    room.instances.push_back({"Monitor_obj", kMonitorX, kMonitorY, "Instances", {}});
    room.instances.push_back({"obj_currency_bar", kCurrencyBarX, kCurrencyBarY, "Instances", {}});
    room.instances.push_back({"obj_phonetab", obj_phonetab::kX, obj_phonetab::kY, "Instances", {}});
    room.instances.push_back({"obj_room_cursor", 0, 0, "Cursor", {}});
    // Last, so that the phone tab it may remove already stands.
    room.instances.push_back({"desk_obj", 0, 0, "data", {}});
    room.creation_code = [](engine::Game& g) {
        if (auto* bg = g.find<obj_desk_background>()) {
            const double frame = read(g, "background", 0);
            // A saved frame outside the sprite's range, such as -1, falls back to 0, and a
            // fraction is rounded down, so 2.7 shows frame 2.
            bg->image_index = frame >= 0 && frame < spr::spr_desk_background.frame_count ? std::floor(frame) : 0;
        }
        // The story engine lives from here on, in every room.
        level_check(g);
    };
}

namespace {

constexpr int kAmbientPriority = 1;
constexpr int kRingPriority = 5;
constexpr int kVoicePriority = 10;

// An empty intro means there is no tutorial and the computer is open. During the tutorial it stays
// shut until intro rises above 0.
bool computer_allowed(const Globals& gl) { return !gl.intro || *gl.intro > 0; }

}  // namespace

// The marker tells the tutorial's lock from any other: without it "access" is left alone. Both
// keys go in one batch, so the marker is not dropped while its lock stays behind.
void lift_tutorial_lock(engine::Game& g) {
    SaveBatch b(g);
    if (!b.exists(kTutorialLockKey)) return;
    b.remove(kTutorialLockKey);
    b.remove("access");
}

// Can be called repeatedly: desk start and declining the call both use it, and the existence check
// keeps a second call from adding another timer.
void ensure_scare_timer(engine::Game& g) {
    if (!g.exists_named("obj_scare_timer")) g.create_by_name("obj_scare_timer", 0, 0, kDataLayerDepth);
}

std::string number_text(double v) { return engine::shown_number(v); }

// ---------------------------------------------------------------- background and monitor

void obj_desk_background::on_create() {
    sprite = &spr::spr_desk_background;
    image_speed = 0;
    image_index = 0;
}

void Monitor_obj::on_create() {
    sprite = &spr::spr_monitor;
    image_speed = 0;
    const double wallpaper = read(game(), "desktop background", 0);
    image_index = wallpaper >= 0 && wallpaper < spr::spr_monitor.frame_count ? std::floor(wallpaper) : 0;
}

// Handles three cases: silence, playing below full level, and full level. A monitor created while
// the ambience is still faded down starts with raising_ false, so its first step begins the rise.
void Monitor_obj::on_step() {
    engine::Audio& a = game().audio();
    if (!a.is_playing(snd::ambient_sound)) {
        // The gain is set to 0 before playing so that the sound starts silent and then rises,
        // instead of opening at its previous level.
        a.set_gain(snd::ambient_sound, 0, 0);
        a.play(snd::ambient_sound, kAmbientPriority, true);
        a.set_gain(snd::ambient_sound, 1, 2000);
        raising_ = true;
    } else if (a.gain(snd::ambient_sound) < 1) {
        // One rise at a time: restarting it every frame would never reach full level.
        if (!raising_) a.set_gain(snd::ambient_sound, 1, 2000);
        raising_ = true;
    } else {
        raising_ = false;
    }
}

void Monitor_obj::on_right_release() {
    Globals& gl = global();
    if (!computer_allowed(gl)) return;
    game().audio().set_gain(snd::ambient_sound, 0, 1000);
    raising_ = false;
    // Only the step at exactly 4.7 moves on to 5 by entering the computer; any other intro value
    // passes through unchanged.
    if (gl.intro == 4.7) gl.intro = 5;
    game().goto_room("computer_screen");
}

// ---------------------------------------------------------------- desk start

void desk_obj::on_create() {
    engine::Game& g = game();
    Globals& gl = global();
    save(g, gl.contacts, "contacts");
    // Zero contacts marks a first visit. The block raises it to 1 and saves it with the opening
    // balance of 270, so the next visit skips this and cannot grant the balance or the call again.
    // The phone tab goes because the full phone takes over until the call is settled.
    if (gl.contacts == 0) {
        // First visit: the first contact calls.
        g.destroy_all<obj_phonetab>();
        auto& phone = g.create<obj_phone>(obj_phone::kX, obj_phone::kY, obj_phone::kDepth);
        phone.menu = 0;
        phone.user(obj_phone::kUserIncomingCall);
        gl.contacts = 1;
        gl.dizozevu = 270;
        save(g, gl.contacts, "contacts");
        save(g, gl.dizozevu, "dizozevu");
    }
    // Reached on every visit without a tutorial, including after the call was declined, so a
    // leftover lock is lifted and the scare timer exists before play goes on.
    if (!gl.intro) {
        lift_tutorial_lock(g);
        ensure_scare_timer(g);
    }
}

// ---------------------------------------------------------------- balance and pointer

void obj_currency_bar::on_create() {
    sprite = &spr::spr_currency_bar;
    image_speed = 0;
}

void obj_currency_bar::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_hacker;
    s.halign = engine::HAlign::Left;
    s.valign = engine::VAlign::Middle;
    // Read from the globals on each draw, so a changed balance shows without anyone notifying the
    // bar.
    game().renderer().text(x + 70, y + 7, number_text(global().dizozevu), s);
}

void obj_room_cursor::on_create() {
    // On touch input the entity leaves before hiding the system cursor, so there is nothing to
    // undo at room end.
    if (game().input().touch()) {
        destroy();
        return;
    }
    sprite = &spr::spr_room_cursor;
    mask = nullptr;
    image_speed = 0;
    depth = -1000;
    // The room places this at 0, 0; taking the mouse position now keeps the pointer from first
    // appearing in the corner.
    x = game().mouse_x();
    y = game().mouse_y();
    // The desk draws its own pointer.
    cursor_show(game(), false);
}

void obj_room_cursor::on_step() {
    x = game().mouse_x();
    y = game().mouse_y();
}

// Undoes the hiding done at creation; without it the next room would start with no system cursor.
void obj_room_cursor::on_room_end() { cursor_show(game(), true); }

// ---------------------------------------------------------------- first call

void obj_answer_phone::on_create() {
    sprite = &spr::spr_answer_phone;
    image_speed = 0;
    engine::Audio& a = game().audio();
    // One ring for the pair.
    if (!a.is_playing(snd::ringtone_sound)) {
        a.set_gain(snd::ringtone_sound, 0, 0);
        a.play(snd::ringtone_sound, kRingPriority, true);
        a.set_gain(snd::ringtone_sound, 1, 2000);
    }
}

void obj_answer_phone::on_step() {
    if (!game().exists<obj_phone>()) destroy();
}

void obj_answer_phone::on_left_release() {
    engine::Game& g = game();
    Globals& gl = global();
    g.audio().play(snd::phone_click, 3, false);
    g.audio().stop(snd::ringtone_sound);
    if (image_index < 1) {
        // Declined: no tutorial, the coin miner at once, and the agency starts watching.
        gl.intro.reset();
        g.create<obj_phonetab>(obj_phonetab::kX, obj_phonetab::kY, 0);
        ensure_scare_timer(g);
        // Saved before the event below asks the level check to reload the miner, so the reload
        // comes after the new value is in place.
        save(g, 1, "miner");
        level_check(g).user(obj_level_check::kUserReloadMiner);
    } else {
        // The timer and the voice start together, which is what lets the tutorial begin as the
        // speech ends; a changed recording needs a changed kIntroductionSeconds.
        level_check(g).set_timer(obj_level_check::kTimerTutorialStart, seconds(kIntroductionSeconds));
        g.audio().play(snd::chun_introduction, kVoicePriority, false);
    }
    // Both choices end here. With the phone gone, each button destroys itself in its next on_step,
    // so the pair cannot be clicked again for a second outcome.
    g.destroy_all<obj_phone>();
}

// The ring belongs to the pair: it never outlives the last of them, however they go.
void obj_answer_phone::on_destroy() {
    if (game().count<obj_answer_phone>() == 0) game().audio().stop(snd::ringtone_sound);
}

void obj_answer_phone::on_room_end() { game().audio().stop(snd::ringtone_sound); }

}  // namespace quenvik
