/*
 * Shows what the miner has earned and lets the player move it into the balance. The window reads
 * stock and rate from the save when it opens and again at each refresh event, and draws from those
 * copies. Its three buttons are separate instances that it creates and moves along with itself at
 * every end step. Collecting works on the window's copy, then brings the level check and the save
 * into line with it.
 */
#include "desktop/miner_window.hpp"

#include <algorithm>
#include <cmath>

#include "assets/asset_ids.hpp"
#include "engine/number_text.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_vazedirminer_background);
ENGINE_REGISTER(obj_vazedirminer_update);
ENGINE_REGISTER(obj_vazedirminer_exit);
ENGINE_REGISTER(obj_vazedirminer_collect);

namespace {

// The big lines are sized to the window's right pane.
constexpr double kBigScale = 0.62;

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

}  // namespace

// ---------------------------------------------------------------- window

void obj_vazedirminer_background::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_vazedirminer_background;
    image_speed = 0;
    reload();
    engine::Random& r = g.random();
    // These three figures are drawn once per opening, from 1 to 99; a refresh leaves them as they
    // are.
    percentage = static_cast<int>(r.irandom_range(1, 99));
    discount = static_cast<int>(r.irandom_range(1, 99));
    rate = static_cast<int>(r.irandom_range(1, 99));
    // The window on a layer of its own in front of documents and pop-ups, its buttons nearer still.
    depth = kWindowDepth;
    // The buttons sit at fixed offsets from the window: with the window at (500, 300) this one is
    // at (276, 492).
    g.create<obj_vazedirminer_update>(x + kUpdateDx, y + kUpdateDy, kButtonDepth);
    g.create<obj_vazedirminer_exit>(x + kExitDx, y + kExitDy, kButtonDepth);
    g.create<obj_vazedirminer_collect>(x + kCollectDx, y + kCollectDy, kButtonDepth);
}

// Keys absent from the save read as a stock of 0 and a rate of 80. The save must be written before
// kUserRefresh is sent, or the old figures are read again.
void obj_vazedirminer_background::reload() {
    SaveBatch b(game());
    dizozevu = b.read("hixmine", 0);
    time = b.read("mineTime", 80);
}

void obj_vazedirminer_background::on_left_press() {
    // The lock lasts from press to release, which is the time a drag can take.
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_vazedirminer_background::on_left_release() { set_cursor_locked(game(), false); }

void obj_vazedirminer_background::on_user(int n) {
    engine::Game& g = game();
    if (n == 0) {
        // Grabbed: it keeps its own layer (the cursor's depth would put it behind documents),
        // and its buttons theirs.
        depth = kWindowDepth;
        for (auto* e : g.all<obj_vazedirminer_update>()) e->depth = kButtonDepth;
        for (auto* e : g.all<obj_vazedirminer_exit>()) e->depth = kButtonDepth;
        for (auto* e : g.all<obj_vazedirminer_collect>()) e->depth = kButtonDepth;
    } else if (n == kUserRefresh) {
        reload();
        ++refreshes;
    }
}

void obj_vazedirminer_background::on_end_step() {
    // After the cursor moved a dragged window, so the buttons never lag a frame behind.
    engine::Game& g = game();
    // The buttons are looked up by type instead of by kept pointers, so one that is already gone
    // is simply passed over.
    for (auto* e : g.all<obj_vazedirminer_update>()) e->x = x + kUpdateDx, e->y = y + kUpdateDy;
    for (auto* e : g.all<obj_vazedirminer_exit>()) e->x = x + kExitDx, e->y = y + kExitDy;
    for (auto* e : g.all<obj_vazedirminer_collect>()) e->x = x + kCollectDx, e->y = y + kCollectDy;
}

void obj_vazedirminer_background::on_draw() {
    engine::Game& g = game();
    draw_self();
    const auto* lc = g.find<obj_level_check>();
    // Whole seconds, not below zero: 12.7 shows as 12 and -0.3 as 0. Without a level check the
    // line shows 60.
    const double wait = lc ? std::max(0.0, std::floor(lc->wait)) : 60;

    engine::TextStyle s;
    s.font = &fnt::fn_vazedir_miner_big;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.xscale = s.yscale = kBigScale;
    s.top = s.bottom = engine::colors::black;
    auto& r = g.renderer();
    // The rate is per minute and the longer spans are multiples of it: 80 is shown as 2400, 400
    // and 80.
    r.text(x + 80, y - 100, engine::shown_number(time * 30) + " Coins Per 30 Minutes", s);
    r.text(x + 80, y - 70, engine::shown_number(time * 5) + " Coins Per 5 Minutes", s);
    r.text(x + 80, y - 40, engine::shown_number(time) + " Coins Per Minute", s);
    r.text(x + 80, y, "Time Left For Collecting: " + engine::shown_number(wait) + " Seconds", s);
    r.text(x + 80, y + 40, "Total: " + engine::shown_number(dizozevu), s);

    s.font = &fnt::fn_vazedir_miner;
    s.xscale = s.yscale = 1;
    r.text(x - 235, y - 120, std::to_string(percentage) + "%", s);
    r.text(x - 235, y - 35, std::to_string(rate) + "%", s);
    r.text(x - 235, y + 30, std::to_string(discount) + "%", s);
}

// ---------------------------------------------------------------- update button

void obj_vazedirminer_update::on_create() {
    sprite = &spr::spr_vazedirminer_update;
    image_speed = 0;
}
void obj_vazedirminer_update::on_pointer_enter() { cursor_hover(game(), true); }
void obj_vazedirminer_update::on_pointer_leave() { cursor_hover(game(), false); }
// The release only calls instance_depth(); the button's action is in on_user(0). The other two
// buttons are split in the same way.
void obj_vazedirminer_update::on_left_release() { instance_depth(*this); }

void obj_vazedirminer_update::on_user(int n) {
    if (n != 0) return;
    click_sound(game());
    game().goto_room("Shop");
}

// ---------------------------------------------------------------- close button

void obj_vazedirminer_exit::on_create() {
    sprite = &spr::spr_vazedirminer_exit;
    image_speed = 0;
}
void obj_vazedirminer_exit::on_pointer_enter() { cursor_hover(game(), true); }
void obj_vazedirminer_exit::on_pointer_leave() { cursor_hover(game(), false); }
void obj_vazedirminer_exit::on_left_release() { instance_depth(*this); }

void obj_vazedirminer_exit::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    // The button goes while the pointer is still on it, so the hover is ended here instead of
    // waiting for on_pointer_leave().
    cursor_hover(g, false);
    click_sound(g);
    g.destroy_all<obj_vazedirminer_background>();
    g.destroy_all<obj_vazedirminer_collect>();
    g.destroy_all<obj_vazedirminer_update>();
    g.destroy(*this);
}

// ---------------------------------------------------------------- collect button

void obj_vazedirminer_collect::on_create() {
    sprite = &spr::spr_vazedirminer_collect;
    image_speed = 0;
}
void obj_vazedirminer_collect::on_pointer_enter() { cursor_hover(game(), true); }
void obj_vazedirminer_collect::on_pointer_leave() { cursor_hover(game(), false); }
void obj_vazedirminer_collect::on_left_release() { instance_depth(*this); }

// Takes the stock that the window shows. With no window or nothing mined it stops before any
// change or sound. A balance of 500 and a stock of 160 become 660 and 0.
void obj_vazedirminer_collect::on_user(int n) {
    engine::Game& g = game();
    auto* window = g.find<obj_vazedirminer_background>();
    if (n != 0 || !window || window->dizozevu <= 0) return;
    Globals& gl = global();
    gl.dizozevu += window->dizozevu;
    // The stock is held in the window, the level check and the save, and all three are zeroed. A
    // figure left in the save would come back at the next reload().
    window->dizozevu = 0;
    if (auto* lc = g.find<obj_level_check>()) lc->dizozevu = 0;
    {
        // Balance and stock are written together. Saving only the first would let the same coins
        // be collected again after a reload; saving only the second would lose them.
        SaveBatch b(g);
        b.write("dizozevu", gl.dizozevu);
        b.write("hixmine", 0);
    }
    click_sound(g);
    g.audio().play(snd::vazedir_collect_sound, 1, false);
}

}  // namespace quenvik
