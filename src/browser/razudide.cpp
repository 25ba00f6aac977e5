/*
 * Lays out three rooms of a streaming site and the buttons that lead from one to the next. Each
 * room places a page object, which sets its picture and address when created, and its buttons. A
 * button that accepts a release runs press(), which locks it, clicks and starts timer 0; when that
 * fires, the room named by destination() opens. The home and plan pages also move the shared story
 * value intro on by one small step.
 */
#include "browser/razudide.hpp"

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "shell/fades.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_razudide_page);
ENGINE_REGISTER(obj_razudide_signup_page);
ENGINE_REGISTER(obj_razudide_choose_plan_page);
ENGINE_REGISTER(obj_joinfree_razudide);
ENGINE_REGISTER(obj_signin_razudide);
ENGINE_REGISTER(obj_razudide_signup_button);
ENGINE_REGISTER(obj_superbasic_button);

namespace {
constexpr engine::Color kRazudideBackground = engine::Color::hex(0x160a26);
}  // namespace

// Where the hidden link to the file host hides: the copyright mark in the plan page's footer.
inline constexpr double kHiddenLinkX = 952, kHiddenLinkY = 724;

QUENVIK_ROOM("Razudide") {
    room.instances.push_back({"obj_razudide_page", 0, 0, "Page", {}});
    room.instances.push_back({"obj_joinfree_razudide", 512, 500, "Buttons", {}});
    room.instances.push_back({"obj_signin_razudide", 930, 150, "Buttons", {}});
    site_room(room, kRazudideBackground);
}

QUENVIK_ROOM("Razudide_signup") {
    room.instances.push_back({"obj_razudide_signup_page", 0, 0, "Page", {}});
    room.instances.push_back({"obj_razudide_signup_button", 512, 590, "Buttons", {}});
    site_room(room, kRazudideBackground);
}

QUENVIK_ROOM("Razudide_choose_plan") {
    room.instances.push_back({"obj_razudide_choose_plan_page", 0, 0, "Page", {}});
    room.instances.push_back({"obj_superbasic_button", 232, 610, "Buttons", {}});
    room.instances.push_back({"obj_invisible_squar", kHiddenLinkX, kHiddenLinkY, "Buttons", {}});
    site_room(room, kRazudideBackground);
}

// ---------------------------------------------------------------- pages

void obj_razudide_page::on_create() {
    sprite = &spr::spr_razudide_page;
    image_speed = 0;
    depth = 10;
    auto& intro = global().intro;
    // Only exactly 7.5 moves on to 7.6, so a visit earlier or later in the story leaves intro
    // alone.
    if (intro == 7.5) intro = 7.6;
    set_address(game(), story::kRazudideHomeAddress);
}

void obj_razudide_signup_page::on_create() {
    sprite = &spr::spr_razudide_signup_page;
    image_speed = 0;
    depth = 10;
    set_address(game(), story::kRazudideSignupAddress);
}

void obj_razudide_choose_plan_page::on_create() {
    sprite = &spr::spr_razudide_choose_plan_page;
    image_speed = 0;
    auto& intro = global().intro;
    // The plan page waits for 7.65, not for the 7.6 the home page sets; 7.6 found here stays 7.6.
    if (intro == 7.65) intro = 7.7;
    set_copyable_address(game(), story::kRazudidePlanAddress);
}

// Cleared on destruction and on room end, so the address set in on_create() does not stay copyable
// after the page has gone.
void obj_razudide_choose_plan_page::on_destroy() { clear_copyable(game()); }
void obj_razudide_choose_plan_page::on_room_end() { clear_copyable(game()); }

// ---------------------------------------------------------------- buttons

void RazudideButton::on_pointer_enter() { cursor_hover(game(), true); }
void RazudideButton::on_pointer_leave() { cursor_hover(game(), false); }

void RazudideButton::press() {
    // Nothing in this class sets click back to 0, so further presses during the delay neither
    // sound nor restart the timer.
    if (click != 0) return;
    click = 1;
    game().audio().play(snd::mouse_click, 1, false);
    set_timer(0, seconds(page_delay(game())));
}

void RazudideButton::on_timer(int n) {
    if (n == 0) game().goto_room(destination());
}

void obj_joinfree_razudide::on_create() {
    sprite = &spr::spr_joinfree_razudide;
    image_speed = 0;
}
void obj_joinfree_razudide::on_left_release() { press(); }

void obj_signin_razudide::on_create() {
    sprite = &spr::spr_signin_razudide;
    image_speed = 0;
}
// The release only enters the button in the arbitration; the press waits for user event 0.
void obj_signin_razudide::on_left_release() { instance_depth(*this); }
void obj_signin_razudide::on_user(int n) {
    if (n == 0) press();
}

void obj_razudide_signup_button::on_create() {
    sprite = &spr::spr_razudide_signup_button;
    image_speed = 0;
}
void obj_razudide_signup_button::on_left_release() { instance_depth(*this); }
void obj_razudide_signup_button::on_user(int n) {
    if (n != 0) return;
    // Only a release on the button itself, under the hand cursor.
    engine::Game& g = game();
    const auto* cursor = g.find<obj_mouse_cursor>();
    if (!contains_point(g.mouse_x(), g.mouse_y())) return;
    // A missing cursor object counts as no hand, and frame 1 is the hand.
    if (!cursor || cursor->image_index != 1) return;
    // User event 0 alone presses nothing here: the input must still report the left button as
    // released.
    if (!g.input().released(engine::MouseButton::Left)) return;
    press();
}

void obj_superbasic_button::on_create() {
    sprite = &spr::spr_superbasic_button;
    image_speed = 0;
}
void obj_superbasic_button::on_left_release() { instance_depth(*this); }
void obj_superbasic_button::on_user(int n) {
    if (n == 0) press();
}

}  // namespace quenvik
