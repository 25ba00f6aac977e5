/*
 * Runs the start menu as a set of separate objects: a panel, tab icons, tab elements and two kinds
 * of window. Mouse handlers pass the clicked object to instance_depth, and its effect waits in
 * on_user under event 0. The panel opens the settings tab, and open_menu_tab swaps one tab's
 * elements for another's. Menu parts remove themselves once no panel exists, while window parts
 * hold their window's id and follow or vanish with it. Frame rate, volume and wallpaper are stored
 * as the player changes them or leaves the tab.
 */
#include "desktop/start_menu.hpp"

#include <algorithm>
#include <cmath>

#include "assets/asset_ids.hpp"
#include "desktop/desktop.hpp"
#include "shell/fades.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"
#include "shell/settings.hpp"
#include "story/scare_timer.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_menu_background);
ENGINE_REGISTER(obj_settings_icon);
ENGINE_REGISTER(obj_change_icon);
ENGINE_REGISTER(obj_manual_icon);
ENGINE_REGISTER(obj_settings_info);
ENGINE_REGISTER(obj_change_info);
ENGINE_REGISTER(obj_manual_info);
ENGINE_REGISTER(obj_30_fps);
ENGINE_REGISTER(obj_60_fps);
ENGINE_REGISTER(obj_sound_slider);
ENGINE_REGISTER(obj_logout);
ENGINE_REGISTER(obj_change_button);
ENGINE_REGISTER(obj_manual_open_icon);
ENGINE_REGISTER(obj_manual);
ENGINE_REGISTER(obj_manual_controls);
ENGINE_REGISTER(obj_manual_exit_icon);
ENGINE_REGISTER(obj_logout_background);
ENGINE_REGISTER(obj_logout_icon);

namespace {

constexpr double kElementDepth = 0;
constexpr double kWindowDepth = -100;
constexpr double kWindowPartDepth = -200;

// Zero image_speed holds the frame still, so image_index is free to carry meaning: the manual's
// page, or the role of a log-out or page button.
void still(Object& e, const engine::SpriteDef& s, int frame = 0) {
    e.sprite = &s;
    e.image_speed = 0;
    e.image_index = frame;
}

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

template <class T>
void create_missing(engine::Game& g, double x, double y) {
    // An element that already exists keeps its state, so choosing the tab that is already open
    // neither doubles nor resets anything.
    if (!g.exists<T>()) g.create<T>(x, y, kElementDepth);
}

// The start-menu button would otherwise need a second click to open the menu again.
void menu_closed(engine::Game& g) {
    if (auto* button = g.find<obj_menu_icon>()) button->is_open = 0;
}

double room_centre_x(engine::Game& g) { return g.room_width() / 2.0; }
double room_centre_y(engine::Game& g) { return g.room_height() / 2.0; }

}  // namespace

// ---- panel ----

void obj_menu_background::on_create() {
    still(*this, spr::spr_menu_background);
    engine::Game& g = game();
    // Icons of a closed panel last until their next begin step, so a panel created before then
    // would get a second set without these checks.
    if (!g.exists<obj_settings_icon>()) g.create<obj_settings_icon>(40, 360, 0);
    if (!g.exists<obj_change_icon>()) g.create<obj_change_icon>(40, 460, 0);
    if (!g.exists<obj_manual_icon>()) g.create<obj_manual_icon>(40, 560, 0);
    open_menu_tab(g, MenuTab::Settings);
}

void obj_menu_background::on_global_left_release() {
    // The event arrives for releases anywhere, so the panel enters itself for the click only when
    // the pointer is outside it.
    if (!contains_point(game().mouse_x(), game().mouse_y())) instance_depth(*this);
}

void obj_menu_background::on_user(int n) {
    if (n != 0) return;
    menu_closed(game());
    // Only the panel goes here; icons and tab elements notice its absence in
    // MenuPart::on_begin_step and destroy themselves.
    destroy();
}

void MenuPart::on_begin_step() {
    if (!game().exists<obj_menu_background>()) destroy();
}

void open_menu_tab(engine::Game& g, MenuTab tab) {
    if (tab != MenuTab::Settings) {
        g.destroy_all<obj_settings_info>();
        g.destroy_all<obj_30_fps>();
        g.destroy_all<obj_60_fps>();
        g.destroy_all<obj_logout>();
        // Destroying the slider runs its on_destroy, so leaving the settings tab is also what
        // saves the volume.
        g.destroy_all<obj_sound_slider>();
    }
    if (tab != MenuTab::Change) {
        g.destroy_all<obj_change_info>();
        g.destroy_all<obj_change_button>();
    }
    if (tab != MenuTab::Manual) {
        g.destroy_all<obj_manual_info>();
        g.destroy_all<obj_manual_open_icon>();
    }
    switch (tab) {
        case MenuTab::Settings:
            create_missing<obj_settings_info>(g, kMenuX, kMenuY);
            create_missing<obj_30_fps>(g, 234, 424);
            create_missing<obj_60_fps>(g, 350, 424);
            create_missing<obj_logout>(g, 245, 680);
            create_missing<obj_sound_slider>(g, 210, 496);
            break;
        case MenuTab::Change:
            create_missing<obj_change_info>(g, 262, 422);
            create_missing<obj_change_button>(g, 262, 498);
            break;
        case MenuTab::Manual:
            create_missing<obj_manual_info>(g, 262, 400);
            create_missing<obj_manual_open_icon>(g, 262, 498);
            break;
    }
}

// ---- tabs ----

void MenuTabIcon::on_create() {
    // The sprite depends on the pure virtual tab(), which a MenuTabIcon constructor could not
    // call, so the choice is made in on_create.
    still(*this, tab() == MenuTab::Settings ? spr::spr_settings_icon
                 : tab() == MenuTab::Change ? spr::spr_change_icon
                                            : spr::spr_manual_icon);
}

void MenuTabIcon::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void MenuTabIcon::on_user(int n) {
    if (n == 0) open_menu_tab(game(), tab());
}

void obj_settings_info::on_create() { still(*this, spr::spr_settings_info); }
void obj_change_info::on_create() { still(*this, spr::spr_change_info); }
void obj_manual_info::on_create() { still(*this, spr::spr_manual_info); }

void MenuButton::on_pointer_enter() { cursor_hover(game(), true); }
void MenuButton::on_pointer_leave() { cursor_hover(game(), false); }

// ---- frame rate ----

void FpsChoice::on_create() {
    still(*this, own() == 0 ? spr::spr_30_fps : spr::spr_60_fps);
    reread();
}

void FpsChoice::reread() {
    // Any stored value other than 1 counts as 0, so a missing or odd setting shows 30 as chosen.
    frames = settings_read(game(), "frames", 0) == 1 ? 1 : 0;
    image_blend = frames == own() ? kChosenTint : engine::colors::white;
}

void FpsChoice::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void FpsChoice::on_user(int n) {
    // A click on the current choice changes nothing. Clicking 60 while frames is 0 sets the speed
    // to 60 and writes 1; the 30 choice then reads 1, which is not its own 0, and turns white.
    if (n != 0 || frames == own()) return;
    engine::Game& g = game();
    frames = own();
    image_blend = kChosenTint;
    g.set_game_speed(own() == 1 ? 60 : 30);
    // The write must come before the loop, because the other choices take their tint from the
    // stored setting.
    settings_write(g, "frames", own());
    for (auto* other : g.all<FpsChoice>())
        if (other != this) other->reread();
}

// ---- master volume ----

void obj_sound_slider::on_create() {
    still(*this, spr::spr_sound_slider, 0);
    // A missing setting means full volume, and a stored value outside the range is pulled in, so
    // 1.7 becomes 1.
    value = std::clamp(settings_read(game(), "master volume", 1), 0.0, max_value);
    selected = 0;
}

void obj_sound_slider::on_left_press() { instance_depth(*this); }

void obj_sound_slider::on_user(int n) {
    if (n != 0) return;
    // The knob's position follows from value: at 0.5 it is half the bar's width right of x. A
    // press takes hold within one knob width of that point, and elsewhere on the bar it does
    // nothing.
    const double kx = x + sprite_width() * value, ky = y;
    const double dx = game().mouse_x() - kx, dy = game().mouse_y() - ky;
    if (std::sqrt(dx * dx + dy * dy) <= spr::spr_sound_slider_button.width) selected = 1;
}

void obj_sound_slider::on_step() {
    engine::Game& g = game();
    // The button is polled, so letting go anywhere ends the drag, even far from the slider.
    // Testing it first keeps the frame of the release from moving the value.
    if (!g.input().check(engine::MouseButton::Left)) selected = 0;
    if (selected == 1) {
        // A pointer a quarter of the bar's width past x gives 0.25; left of x gives 0 and beyond
        // the right end gives max_value. The gain changes at once, but the setting is written only
        // by store().
        value = std::clamp((g.mouse_x() - x) / sprite_width(), 0.0, max_value);
        g.audio().set_master_gain(value);
    }
}

void obj_sound_slider::on_draw() {
    engine::Renderer& r = game().renderer();
    const engine::SpriteDef& bar = spr::spr_sound_slider;
    // Drawing part of a sprite needs the bar's top left corner, so the origin is taken off here.
    // Frame 1 is then laid over frame 0, cropped to the filled width.
    const double left = x - bar.xorigin, top = y - bar.yorigin;
    r.sprite(bar, 0, x, y);
    const double fill = bar.width * value;
    if (fill > 0) r.sprite_part(bar, 1, 0, 0, fill, bar.height, left, top);
    r.sprite(spr::spr_sound_slider_button, 0, x + fill, y);
}

void obj_sound_slider::store() {
    // Both the destroy and the room-end event call this, and the flag lets only the first of them
    // write.
    if (stored_) return;
    stored_ = true;
    settings_write(game(), "master volume", value);
}

void obj_sound_slider::on_destroy() { store(); }
void obj_sound_slider::on_room_end() { store(); }

// ---- log out ----

void obj_logout::on_create() { still(*this, spr::spr_logout); }

void obj_logout::on_left_release() {
    // Only once the agency is watching: not during the tutorial nor while a scene holds it.
    if (!game().exists<obj_scare_timer>()) return;
    instance_depth(*this);
    click_sound(game());
}

void obj_logout::on_user(int n) {
    engine::Game& g = game();
    // One dialog at a time: further clicks on the button are ignored while it is open.
    if (n != 0 || g.exists<obj_logout_background>()) return;
    g.create<obj_logout_background>(room_centre_x(g), room_centre_y(g), kWindowDepth);
}

void obj_logout_background::on_create() {
    still(*this, spr::spr_logout_background);
    engine::Game& g = game();
    auto& out = g.create<obj_logout_icon>(649, 496, kWindowPartDepth);
    out.image_index = 0;
    // attach() sets the position to the dialog's x plus (649 - x), which is 649 again, so the
    // button keeps its room position wherever the dialog was centred.
    out.attach(*this, 649 - x, 496 - y);
    auto& cancel = g.create<obj_logout_icon>(412, 496, kWindowPartDepth);
    // Creating the icon runs on_create, which sets frame 0, so the cancel role has to be assigned
    // afterwards.
    cancel.image_index = 1;
    cancel.attach(*this, 412 - x, 496 - y);
}

void obj_logout_icon::on_create() { still(*this, spr::spr_logout_icon); }

void obj_logout_icon::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_logout_icon::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    if (image_index == 0) {
        log_out(g);
        return;
    }
    g.destroy_all<obj_logout_background>();
    g.destroy_all<obj_logout_icon>();
    // The icon under the pointer has just been destroyed, so the hover cursor is reset here and
    // not left to a pointer-leave event.
    cursor_hover(g, false);
}

void log_out(engine::Game& g) {
    // An existing obj_restart means a log-out is already under way; a second call would save again
    // and start another restart.
    if (g.exists<obj_restart>()) return;
    Globals& gl = globals(g);
    {
        // The inner block ends the batch's lifetime before obj_restart is created.
        SaveBatch s(g);
        s.write("contacts", gl.contacts);
        s.write("messages", gl.messages);
        s.write("links", gl.links);
        s.write("call", gl.call);
        s.write("vpn", gl.vpn_on);
        s.write_string("location", gl.location);
        s.write("dizozevu", gl.dizozevu);
    }
    g.create<obj_restart>(0, 0, kFadeDepth);
}

// ---- change background ----

void obj_change_button::on_create() {
    still(*this, spr::spr_change_button);
    background = read_whole(game(), "desktop background", 0);
}

void obj_change_button::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_change_button::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    background += 1;
    // Wallpapers run from 0 to 6 and wrap: 6 becomes 7 and then 0. An out-of-range stored number
    // such as 40 also ends at 0.
    if (background > 6 || background < 0) background = 0;
    save(g, background, "desktop background");
    // The desktop's set-up again: the new wallpaper, and only what is missing besides.
    if (auto* desktop = g.find<obj_computerscreen_computer>()) desktop->setup();
}

// ---- manual ----

void obj_manual_open_icon::on_create() { still(*this, spr::spr_manual_open_icon); }

void obj_manual_open_icon::on_left_release() { instance_depth(*this); }

void obj_manual_open_icon::on_user(int n) {
    engine::Game& g = game();
    if (n != 0 || g.exists<obj_manual>()) return;
    g.create<obj_manual>(room_centre_x(g), room_centre_y(g), kWindowDepth);
}

void obj_manual::on_create() {
    still(*this, spr::spr_manual, 0);
    engine::Game& g = game();
    auto& next = g.create<obj_manual_controls>(847, 591, kWindowPartDepth);
    next.image_index = 1;
    // attach() replaces the creation coordinates, so the offset decides where a part sits. In a
    // room 1024 wide the window's centre is at 512, and 512 + 335 gives 847.
    next.attach(*this, 335, 201);
    auto& previous = g.create<obj_manual_controls>(178, 591, kWindowPartDepth);
    previous.image_index = 0;
    previous.attach(*this, -334, 201);
    auto& close = g.create<obj_manual_exit_icon>(926, 163, kWindowPartDepth);
    close.attach(*this, 414, -221);
}

void obj_manual::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_manual::on_left_release() { set_cursor_locked(game(), false); }

void obj_manual::on_user(int n) {
    if (n != 0) return;
    // The cursor has moved the window forward; its parts go just in front of it.
    const double front = cursor_front_depth(game()) + 1;
    // The log-out icons are window parts too, so the window id picks out the manual's own.
    for (auto* part : game().all<WindowPart>())
        if (part->window == id) part->depth = front;
}

void obj_manual::on_step() {
    if (image_index < 0 || image_index >= kPages) image_index = 0;
}

// Keeping an id instead of a pointer lets the part find out later that its window is gone. The
// position is set at once, so it is right before the first end step.
void WindowPart::attach(const engine::Entity& w, double ox, double oy) {
    window = w.id;
    dx = ox;
    dy = oy;
    x = w.x + dx;
    y = w.y + dy;
}

void WindowPart::on_begin_step() {
    if (!game().exists(window)) destroy();
}

// After the cursor's step, so a dragged window carries its parts in the same frame.
void WindowPart::on_end_step() {
    if (engine::Entity* w = game().by_id(window)) {
        x = w->x + dx;
        y = w->y + dy;
    }
}

void WindowPart::on_pointer_enter() { cursor_hover(game(), true); }
void WindowPart::on_pointer_leave() { cursor_hover(game(), false); }

void obj_manual_controls::on_create() { still(*this, spr::spr_manual_controls); }

void obj_manual_controls::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_manual_controls::on_user(int n) {
    if (n != 0) return;
    auto* manual = game().by_id_as<obj_manual>(window);
    if (!manual) return;
    // Pages run from 0 to 5. Next on page 5 gives 6, which returns to 0; previous on page 0 gives
    // -1, which stays at 0.
    double page = manual->image_index + (image_index == 1 ? 1 : -1);
    if (page < 0 || page >= obj_manual::kPages) page = 0;
    manual->image_index = page;
}

void obj_manual_exit_icon::on_create() { still(*this, spr::spr_manual_exit_icon); }

void obj_manual_exit_icon::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_manual_exit_icon::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    if (engine::Entity* w = g.by_id(window)) w->destroy();
    // The page buttons go together with the window instead of lingering until their next begin
    // step. This icon destroys itself last, since the loop compares against its window id.
    for (auto* part : g.all<obj_manual_controls>())
        if (part->window == window) part->destroy();
    destroy();
}

}  // namespace quenvik
