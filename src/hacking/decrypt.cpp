/*
 * Runs the decrypt game from its start-up room to the return to quenvik_room. Each target counts
 * down to spawn circles in its lane and judges its key; hits, misses and lost circles add to two
 * meters kept on obj_decrypt_background. At the end of a step that object stops circles and
 * targets once a meter is full. display_progress reads the same meters, starts the outcome's
 * timers and letters, and on completion puts the new package into the globals and the save. All
 * random amounts come from the game's one generator, which the first lane re-seeds each step.
 */
#include "hacking/decrypt.hpp"

#include <cmath>

#include "assets/asset_ids.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/desk.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_decrypt_initializer);
ENGINE_REGISTER(obj_loading_txt);
ENGINE_REGISTER(obj_decrypt_background);
ENGINE_REGISTER(obj_tab_circle_one);
ENGINE_REGISTER(obj_tab_circle_two);
ENGINE_REGISTER(obj_tab_circle_three);
ENGINE_REGISTER(obj_buttom_one);
ENGINE_REGISTER(obj_buttom_two);
ENGINE_REGISTER(obj_buttom_three);
ENGINE_REGISTER(display_progress);
ENGINE_REGISTER(obj_decrypt_exit);

// The touch squares are centred on the targets: 387 + 37.5 is 424.5 against kTargetY's 424.
// Circles start at y 0 and fall straight down, since spawn_x is also the target's x.
const std::array<DecryptLane, 3> kDecryptLanes{{
    {SDLK_a, 327, 0, {291, 387, 291 + 75, 387 + 75}},
    {SDLK_s, 511, 0, {475, 387, 475 + 75, 387 + 75}},
    {SDLK_d, 696, 0, {660, 387, 660 + 75, 387 + 75}},
}};

namespace {

constexpr double kTargetY = 424;
constexpr double kProgressX = 30, kProgressY = 24;
constexpr double kExitX = 968, kExitY = 48;
constexpr double kLoadingSpeed = 0.12;

// Tells a stage number that is set from one that is not: 3 passes, 0 and 2.5 do not.
bool whole_nonzero(double v) { return v != 0 && std::floor(v) == v; }

// Keys are judged even when no band applies, so this falls back to the easiest one.
// decrypt_band(2) always holds a value, which makes the dereference valid.
DecryptBand band_or_easy(double links) {
    auto b = decrypt_band(links);
    return b ? *b : *decrypt_band(2);
}

obj_decrypt_background* board(engine::Game& g) { return g.find<obj_decrypt_background>(); }

void raise_glitches(engine::Game& g, double amount) {
    if (auto* b = board(g)) b->glitches += amount;
}

template <class F>
void each_circle_of_lane(engine::Game& g, int lane, F&& f) {
    for (auto* c : g.all<DecryptCircle>())
        if (c->lane == lane) f(*c);
}

}  // namespace

// The bounds are compared in order, so a fraction lands in the band below the next bound: 1.5 and
// 3.9 take the first, 4 the second, 6 and up the third.
std::optional<DecryptBand> decrypt_band(double links) {
    if (links <= 1) return std::nullopt;
    if (links < 4) return DecryptBand{0.1, 1, 4, 6, 2, 4, 10, 15, 4, 10};
    if (links < 6) return DecryptBand{0.4, 1.3, 6, 10, 4, 8, 5, 10, 7, 14};
    return DecryptBand{0.6, 1.6, 8, 12, 8, 12, 4, 8, 9, 16};
}

// With call 1, replay 3 and extra set, the result is 3.5. With another call and contacts 0, the
// package passed in is kept, and extra still adds its half to it.
double decrypt_package(double package, double call, double replay, double contacts, bool extra) {
    if (call == 1) {
        if (whole_nonzero(replay)) package = replay;
    } else if (whole_nonzero(contacts)) {
        package = contacts;
    }
    if (extra) package += 0.5;
    return package;
}

// ---- start-up ----

void obj_decrypt_initializer::on_create() {
    game().audio().play(snd::decrpt_menu_start, 1, false);
    set_timer(0, seconds(1.5));
}

// The start-up and the end screen are the tool's own time: job 9's minute waits for them.
void obj_decrypt_initializer::on_begin_step() { hold_job9_deadline(game()); }

// The loading text takes over from here: its own timer, 2 to 4 seconds, changes the room.
void obj_decrypt_initializer::on_timer(int n) {
    if (n == 0) game().create<obj_loading_txt>(x, y, depth);
}

void obj_loading_txt::on_create() {
    sprite = &spr::spr_decrypt_loading;
    image_speed = kLoadingSpeed / rate();
    set_timer(0, seconds(game().random().random_range(2, 4)));
}

void obj_loading_txt::on_timer(int n) {
    if (n == 0) game().goto_room("decrypt_exe_room");
}

// ---- the board ----

void obj_decrypt_background::on_create() {
    sprite = &spr::spr_decrypt_background;
    image_speed = 0;
    progress = 0;
    glitches = 0;
    // Moves the intro on from exactly this step; any other value stays as it is. 10.5 is exact in
    // binary, so comparing with == works.
    if (global().intro == 10.5) global().intro = 11.0;
}

// After every step, so a circle lost or a key judged this frame ends the game in the same frame.
void obj_decrypt_background::on_end_step() {
    // Circles and targets are what raise the meters, so deactivating them keeps the outcome fixed
    // while display_progress runs its timers. The clamp keeps the shown figures at 100% when the
    // last draw overshoots, as 95 + 12 would.
    if (!over()) return;
    progress = std::min(progress, 100.0);
    glitches = std::min(glitches, 100.0);
    engine::Game& g = game();
    for (auto* c : g.all<DecryptCircle>()) g.deactivate(*c);
    for (auto* t : g.all<DecryptTarget>()) g.deactivate(*t);
}

void DecryptCircle::on_create() {
    static const engine::SpriteDef* const kSprites[3] = {&spr::spr_tab_circle_one, &spr::spr_tab_circle_two,
                                                         &spr::spr_tab_circle_three};
    // The lane is set by the derived class's constructor, so it is already known here; it must
    // stay within 0 to 2.
    sprite = kSprites[lane];
    image_speed = 0;
}

void DecryptCircle::on_step() {
    // The 50 px margin lets a circle leave the view before it counts as lost. The penalty of 1 to
    // 20 does not depend on the band, unlike a missed key's.
    if (y <= game().room_height() + 50) return;
    engine::Game& g = game();
    raise_glitches(g, g.random().random_range(1, 20));
    g.audio().play(snd::decrypt_button_failed, 1, false);
    destroy();
}

void DecryptTarget::on_create() {
    static const engine::SpriteDef* const kSprites[3] = {&spr::spr_buttom_one, &spr::spr_buttom_two,
                                                         &spr::spr_buttom_three};
    sprite = kSprites[lane];
    image_speed = 0;
    time = kStartTime;
}

void DecryptTarget::on_step() {
    engine::Game& g = game();
    if (lane == 0) {
        // Draws repeat within one clock second: the seed only moves with the wall clock.
        const engine::LocalTime t = g.clock().local_time();
        // At 10:20:30 the seed is 30 * 20 * 10 / 2 = 3000. This runs before the band check, so the
        // generator is re-seeded even when nothing falls.
        g.random().seed(static_cast<uint64_t>(static_cast<long long>(t.second) * t.minute * t.hour / 2));
    }
    const auto band = decrypt_band(global().links);
    if (!band) return;
    // A steady draw of 0.5 empties the starting 50 in 100 frames at 30 fps; later rounds start
    // from 100 and take twice as long. Dividing by rate() keeps that pace at other frame rates.
    time -= g.random().random_range(band->countdown_low, band->countdown_high) / rate();
    if (time > 0) return;
    const DecryptLane& l = kDecryptLanes[static_cast<size_t>(lane)];
    DecryptCircle* c = nullptr;
    switch (lane) {
        case 0: c = &g.create<obj_tab_circle_one>(l.spawn_x, l.spawn_y, depth - 1); break;
        case 1: c = &g.create<obj_tab_circle_two>(l.spawn_x, l.spawn_y, depth - 1); break;
        default: c = &g.create<obj_tab_circle_three>(l.spawn_x, l.spawn_y, depth - 1); break;
    }
    // The first lane has its own range, faster than the others in the first band. At 4 px a frame
    // a circle needs 106 frames at 30 fps to come from y 0 to the target at 424.
    const double speed = lane == 0 ? g.random().random_range(band->speed_one_low, band->speed_one_high)
                                   : g.random().random_range(band->speed_low, band->speed_high);
    c->vspeed = speed / rate();
    time = kResetTime;
}

// Judged on release, for this lane's key only. Only one circle is taken per release, the one
// closest to the target's centre line among those touching it; a release with none touching is a
// miss, even when nothing falls at all.
void DecryptTarget::on_key_release(int key) {
    if (key != kDecryptLanes[static_cast<size_t>(lane)].key) return;
    engine::Game& g = game();
    const DecryptBand band = band_or_easy(global().links);
    const engine::Rect box = bbox();
    DecryptCircle* nearest = nullptr;
    double best = 0;
    each_circle_of_lane(g, lane, [&](DecryptCircle& c) {
        // The box test comes first because a circle may have no box to compare.
        if (!c.has_box() || !c.bbox().overlaps(box)) return;
        const double d = std::abs(c.y - y);
        // The strict comparison keeps the first circle found when two are equally near.
        if (!nearest || d < best) nearest = &c, best = d;
    });
    obj_decrypt_background* b = board(g);
    if (nearest) {
        g.audio().play(snd::decrypt_button_success, 1, false);
        if (b) b->progress += g.random().random_range(band.hit_low, band.hit_high);
        nearest->destroy();
    } else {
        g.audio().play(snd::decrypt_button_failed, 1, false);
        if (b) b->glitches += g.random().random_range(band.miss_low, band.miss_high);
    }
}

// ---- meters and outcome ----

void display_progress::on_create() {
    // Anything saved other than exactly 1 counts as no extra.
    extra = read(game(), "extra", 0) == 1 ? 1 : 0;
    engine::Input& in = game().input();
    // Each touch area sends its lane's own key code, so touches are judged by the same
    // on_key_release as the keyboard. The ids are kept for remove_keys.
    for (size_t i = 0; i < kDecryptLanes.size(); ++i) keys_[i] = in.add_virtual_key(kDecryptLanes[i].touch, kDecryptLanes[i].key);
}

void display_progress::remove_keys() {
    for (int& k : keys_) {
        // Zero marks a slot as already released, so the room's end and the object's destruction
        // can both call this without removing a key twice.
        if (k != 0) game().input().remove_virtual_key(k);
        k = 0;
    }
}

void display_progress::on_begin_step() {
    // Job 9's deadline is held only once an outcome has begun; during play it keeps running.
    if (sound != 0) hold_job9_deadline(game());
}

void display_progress::on_step() {
    const obj_decrypt_background* b = board(game());
    if (!b) return;
    const bool done = b->progress >= 100, failed = b->glitches >= 100;
    // Counts letters rather than seconds, about four a second: the 16 characters of "DECRYPT
    // COMPLETE" are all in after 4 seconds, before the glitch at 5.5 and the room change at 6.
    if (done || failed) time += 4.0 / game().game_speed();
    // The meters stay full on later steps, so the bit makes this run once; without it the timers
    // would be set again and the sound replayed every step.
    if (done && !(sound & 1)) {
        sound |= 1;
        set_timer(0, seconds(kDone));
        set_timer(2, seconds(kGlitchAt));
        game().audio().play(snd::decrpty_success, 1, false);
    }
    if (failed && !(sound & 2)) {
        sound |= 2;
        set_timer(1, seconds(kDone));
        set_timer(2, seconds(kGlitchAt));
        game().audio().play(snd::decrpty_failed, 1, false);
    }
}

void display_progress::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
        case 0: complete(); break;
        case 1:
            // A completion in the same frame has already gone back with the package.
            if (!(sound & 1)) g.goto_room("quenvik_room");
            break;
        case 2:
            glitch = 1;
            g.audio().play(snd::glitch_short_sound, 1, false);
            break;
        default: break;
    }
}

void display_progress::complete() {
    engine::Game& g = game();
    Globals& gl = global();
    gl.win = 0;
    // The package is worked out before extra is cleared, as it depends on it. Clearing it uses the
    // half step up, and the 0 saved below keeps the next decrypt from adding it again.
    gl.package = decrypt_package(gl.package, gl.call, gl.replay, gl.contacts, extra == 1);
    if (extra == 1) extra = 0;
    // Contacts 3 with the extra address gives 3.5 and queues this message.
    if (gl.call != 1 && gl.package == 3.5) queue_message(g, "obj_anonymous_message", g.random().random_range(2, 6));
    {
        // The braces end the batch, through its destructor, before the toast is requested and the
        // room changes.
        SaveBatch batch(g);
        batch.write("win", gl.win);
        batch.write("package", gl.package);
        batch.write("extra", extra);
    }
    request_toast(g, kToastDecrypted);
    g.goto_room("quenvik_room");
}

void display_progress::on_draw() {
    engine::Renderer& r = game().renderer();
    const obj_decrypt_background* b = board(game());
    if (!b) return;
    engine::TextStyle st;
    st.font = &fnt::fn_hacker;
    // fn_hacker is drawn at its own size here and the outcome letters at three times it.
    line_ = "Progress:";
    line_ += number_text(b->progress);
    line_ += '%';
    r.text(x + 100, y, line_, st);
    line_ = "Glitches:";
    line_ += number_text(b->glitches);
    line_ += '%';
    r.text(x + 100, y + 30, line_, st);

    st.xscale = st.yscale = 3;
    auto letters = [&](const std::string& word, double x0) {
        char one[2] = {0, 0};
        for (size_t i = 0; i < word.size(); ++i) {
            // Each letter fades in over one unit of time after the one before it. At time 2.25
            // letters 0 and 1 are solid, letter 2 has alpha 0.25 and letter 3 is skipped.
            const double a = std::min(time - static_cast<double>(i), 1.0);
            if (a <= 0) continue;
            st.alpha = a;
            one[0] = word[i];
            r.text(x0 + spacing * static_cast<double>(i), y_pos, one, st);
        }
    };
    if (b->progress >= 100) letters(say, x_pos);
    if (b->glitches >= 100) letters(fail, x_pos_two);
}

void display_progress::on_draw_gui() {
    // The flag is set by timer 2, so the effect covers the last half second before the room
    // changes.
    if (glitch == 1) draw_glitch(game(), surface_, GlitchLook::GlitchFrame);
}

void display_progress::on_room_end() {
    remove_keys();
    free_glitch_surface(game(), surface_);
}

void display_progress::on_destroy() {
    remove_keys();
    free_glitch_surface(game(), surface_);
}

void obj_decrypt_exit::on_create() {
    sprite = &spr::spr_decrypt_exit;
    image_speed = 0;
}

// Leaves without going through complete(), so the package, extra and the save stay as they were.
void obj_decrypt_exit::on_left_release() { game().goto_room("quenvik_room"); }
void obj_decrypt_exit::on_pointer_enter() { cursor_hover(game(), true); }
void obj_decrypt_exit::on_pointer_leave() { cursor_hover(game(), false); }

// ---- rooms ----

QUENVIK_ROOM("decrypt_initialize") {
    // 512, 384 is the middle of the 1024 by 768 canvas.
    room.background = engine::colors::black;
    room.instances.push_back({"obj_decrypt_initializer", 512, 384, "", {}});
}

QUENVIK_ROOM("decrypt_exe_room") {
    room.background = engine::colors::black;
    room.layers = {{"background", 100}, {"board", 0}};
    // Lane 1 first: its step re-seeds the draws of the other lanes in the same frame.
    room.instances.push_back({"obj_decrypt_background", 512, 384, "background", {}});
    room.instances.push_back({"obj_buttom_one", kDecryptLanes[0].spawn_x, kTargetY, "", {}});
    room.instances.push_back({"obj_buttom_two", kDecryptLanes[1].spawn_x, kTargetY, "", {}});
    room.instances.push_back({"obj_buttom_three", kDecryptLanes[2].spawn_x, kTargetY, "", {}});
    // on_draw adds 100 to x, so starting 100 further left puts the meters' text at kProgressX.
    room.instances.push_back({"display_progress", kProgressX - 100, kProgressY, "", {}});
    room.instances.push_back({"obj_decrypt_exit", kExitX, kExitY, "", {}});
}

}  // namespace quenvik
