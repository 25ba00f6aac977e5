/*
 * Runs two browser rooms as small page machines. In both, the page object's image_index is the
 * frame on show, and show() sets it and then calls on_user(0), which writes the address bar and
 * creates that frame's buttons. Control comes back through the buttons: a press arms timer 0, and
 * act() looks up the page object and turns it. Frame-bound buttons watch the page in their step
 * and destroy themselves when it moves on, so the pages rarely remove them. The Backspace key
 * opens a prompt in the first room, and a matching entry leads to the second.
 */
#include "browser/blackmail.hpp"

#include <SDL_keycode.h>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_blackmail);
ENGINE_REGISTER(obj_black_mail_button);
ENGINE_REGISTER(obj_code_sellers);
ENGINE_REGISTER(obj_design_sellers);
ENGINE_REGISTER(obj_animation_sellers);
ENGINE_REGISTER(obj_goback_blackmail);
ENGINE_REGISTER(obj_code_prompt);
ENGINE_REGISTER(obj_exitprompt);
ENGINE_REGISTER(obj_enter_prompt_blackmail);
ENGINE_REGISTER(obj_blackmail_blacksales);
ENGINE_REGISTER(obj_blacksales_sellers);
ENGINE_REGISTER(obj_buy_blackmail);
ENGINE_REGISTER(obj_goback_blackmail_descr);

namespace {

// The right side of the home page, where the hidden way in waits for a tap.
constexpr engine::Rect kBackspaceArea{825, 100, 825 + 200, 100 + 350};

constexpr double kGoBackX = 69, kGoBackY = 728;
constexpr double kBuyX = 773, kBuyY = 729;
constexpr double kFrontDepth = -1000;

struct Place {
    double x, y;
};
constexpr Place kCategoryPlaces[3] = {{876, 639}, {514, 639}, {160, 639}};
constexpr Place kSellerPlaces[4] = {{320, 384}, {800, 384}, {320, 640}, {800, 640}};
constexpr Place kProductPlaces[3] = {{320, 416}, {768, 416}, {320, 640}};

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

obj_blackmail* home_page(engine::Game& g) { return g.find<obj_blackmail>(); }
obj_blackmail_blacksales* sales_page(engine::Game& g) { return g.find<obj_blackmail_blacksales>(); }

// A missing page reads as -1, which equals no Frame value, so callers can compare without a null
// check of their own.
int frame_of(const engine::Entity* e) { return e ? static_cast<int>(e->image_index) : -1; }

template <class T>
T& put(engine::Game& g, double x, double y, double depth, int frame = 0) {
    T& e = g.create<T>(x, y, depth);
    e.image_index = frame;
    return e;
}

template <class T>
void put_unless_exists(engine::Game& g, double x, double y, double depth) {
    if (!g.exists<T>()) put<T>(g, x, y, depth);
}

template <class T>
void put_sellers(engine::Game& g, int count) {
    for (int i = 0; i < count; ++i) put<T>(g, kSellerPlaces[i].x, kSellerPlaces[i].y, -100, i);
}

constexpr engine::Color kMarketBackground = engine::Color::hex(0x0b0d0c);

}  // namespace

QUENVIK_ROOM("black_mail") { site_room(room, kMarketBackground, "obj_blackmail"); }
QUENVIK_ROOM("black_mail_blacksales") { site_room(room, kMarketBackground, "obj_blackmail_blacksales"); }

// ---------------------------------------------------------------- shared button

void BlackmailButton::on_user(int n) {
    if (n == 0) press();
}

void BlackmailButton::on_timer(int n) {
    if (n == 0) act();
}

void BlackmailButton::press() {
    click_sound(game());
    arm_once();
}

bool BlackmailButton::arm_once() {
    // `click` stays set after the first accepted press, so a button armed here acts once in its
    // life and has to be created anew to work again. With the default bounds that action comes 0.5
    // to 1.5 seconds later.
    if (timer_running(0) || click != 0) return false;
    click = 1;
    set_timer(0, seconds(game().random().random_range(delay_low, delay_high)));
    return true;
}

void BlackmailButton::look(const engine::SpriteDef& image) {
    sprite = &image;
    // Keeps the sprite from animating, which would change the image_index that act() reads.
    image_speed = 0;
}

// ---------------------------------------------------------------- home page

void obj_blackmail::on_create() {
    sprite = &spr::spr_blackmail;
    image_speed = 0;
    depth = 10;
    image_index = kHome;
    on_user(0);
    page = 0;
}

// Set `page` before showing kSellers, since on_user(0) picks both the address and the sellers by
// it.
void obj_blackmail::show(int frame) {
    image_index = frame;
    on_user(0);
}

std::string_view obj_blackmail::address() const {
    switch (frame_of(this)) {
        case kSellers:
            if (page == 1) return kBlackmailCodeAddress;
            if (page == 2) return kBlackmailDesignAddress;
            return kBlackmailAnimationAddress;
        case kNotAvailable: return kBlackmailNotAvailableAddress;
        default: return kBlackmailHomePageAddress;
    }
}

void obj_blackmail::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    const int frame = frame_of(this);
    if (frame == kHome) {
        if (key == 0) key = g.input().add_virtual_key(kBackspaceArea, SDLK_BACKSPACE);
        set_address(g, address());
        // Places run from right to left while frames run from left to right: i = 0 puts frame 2 at
        // x 876, which act() turns into page 3, and i = 2 puts frame 0 at x 160, page 1. The check
        // covers the group, so one surviving button keeps all three from being made again.
        if (!g.exists<obj_black_mail_button>())
            for (int i = 0; i < 3; ++i) put<obj_black_mail_button>(g, kCategoryPlaces[i].x, kCategoryPlaces[i].y, 2, 2 - i);
        return;
    }
    // The touch area has to go before another frame shows, or taps on the right side there would
    // still count as Backspace.
    unbind_key();
    set_address(g, address());
    put_unless_exists<obj_goback_blackmail>(g, kGoBackX, kGoBackY, kFrontDepth);
    if (frame != kSellers) return;
    if (page == 1) put_sellers<obj_code_sellers>(g, 4);
    else if (page == 2) put_sellers<obj_design_sellers>(g, 3);
    else if (page == 3) put_sellers<obj_animation_sellers>(g, 3);
}

void obj_blackmail::unbind_key() {
    if (key != 0) game().input().remove_virtual_key(key);
    // Zeroing makes a repeated call do nothing; room end and destruction both come here.
    key = 0;
}

void obj_blackmail::on_key_release(int k) {
    if (k == SDLK_BACKSPACE) open_prompt();
}

// The picture stands for the whole prompt, so it must come and go together with the field and both
// buttons.
bool obj_blackmail::prompt_open() const { return game().exists<obj_code_prompt>(); }

void obj_blackmail::open_prompt() {
    engine::Game& g = game();
    // Typing in the field uses Backspace too: once open, the prompt stays as it is.
    if (prompt_open()) return;
    put<obj_code_prompt>(g, 512, 416, 1);
    put_unless_exists<obj_exitprompt>(g, 310, 260, 0);
    // The field's on_create sets depth 2, behind the picture at 1, so 0 is assigned again once it
    // exists.
    if (!g.exists<obj_user_input>()) put<obj_user_input>(g, 320, 416, 0).depth = 0;
    put_unless_exists<obj_enter_prompt_blackmail>(g, 512, 480, 0);
    set_copyable_address(g, story::kBlackmailHomeHackAddress, true);
}

// Leaves the address bar alone: callers have to restore the address or withdraw the copy
// themselves.
void obj_blackmail::close_prompt() {
    engine::Game& g = game();
    g.destroy_all<obj_code_prompt>();
    g.destroy_all<obj_user_input>();
    g.destroy_all<obj_enter_prompt_blackmail>();
    g.destroy_all<obj_exitprompt>();
}

void obj_blackmail::on_room_end() {
    // The address bar persists across rooms, and without this its copy flags would be carried out
    // of this one.
    clear_copyable(game());
    unbind_key();
}

void obj_blackmail::on_destroy() { unbind_key(); }

// ---------------------------------------------------------------- home buttons

void obj_black_mail_button::on_create() { look(spr::spr_black_mail_button); }

void obj_black_mail_button::on_step() {
    const obj_blackmail* p = home_page(game());
    if (p && p->page != 0) destroy();
}

// No once-only lock: every press while idle draws a new wait.
void obj_black_mail_button::press() {
    click_sound(game());
    const obj_blackmail* p = home_page(game());
    if (timer_running(0) || (p && p->prompt_open())) return;
    set_timer(0, seconds(game().random().random_range(1, 3)));
}

void obj_black_mail_button::act() {
    if (obj_blackmail* p = home_page(game())) {
        // Frames 0 to 2 become pages 1 to 3: the button with frame 1 sets page 2, and show() then
        // builds the three design sellers.
        p->page = frame_of(this) + 1;
        p->show(obj_blackmail::kSellers);
    }
}

void BlackmailSeller::on_step() {
    const obj_blackmail* p = home_page(game());
    if (!p || frame_of(p) != obj_blackmail::kSellers || p->page != category()) destroy();
}

void BlackmailSeller::act() {
    if (obj_blackmail* p = home_page(game())) p->show(obj_blackmail::kNotAvailable);
    // Removes the whole category at once, this seller included, so that no other seller's wait can
    // end and turn the page again.
    for (BlackmailSeller* s : game().all<BlackmailSeller>())
        if (s->category() == category()) s->destroy();
}

void obj_code_sellers::on_create() { look(spr::spr_code_sellers); }
void obj_design_sellers::on_create() { look(spr::spr_design_sellers); }
void obj_animation_sellers::on_create() { look(spr::spr_animation_sellers); }

void obj_goback_blackmail::on_create() { look(spr::spr_goback_blackmail); }

void obj_goback_blackmail::on_step() {
    if (frame_of(home_page(game())) == obj_blackmail::kHome) destroy();
}

void obj_goback_blackmail::act() {
    obj_blackmail* p = home_page(game());
    if (!p) return;
    // Must be 0 before the category buttons take their first step, as they destroy themselves on
    // any other value.
    p->page = 0;
    p->show(obj_blackmail::kHome);
    if (p->prompt_open()) {
        p->close_prompt();
        clear_copyable(game());
    }
}

// ---------------------------------------------------------------- prompt

void obj_code_prompt::on_create() {
    sprite = &spr::spr_code_prompt;
    image_speed = 0;
    image_xscale = image_yscale = 1.2;
}

void obj_exitprompt::on_create() {
    look(spr::spr_exitprompt);
    image_xscale = image_yscale = 0.4;
}

void obj_exitprompt::press() {
    engine::Game& g = game();
    obj_blackmail* p = home_page(g);
    // The page under the prompt keeps its own address; only the copy is withdrawn.
    set_address(g, p ? p->address() : kBlackmailHomePageAddress);
    global().hack = 0;
    click_sound(g);
    cursor_hover(g, false);
    if (click != 0) return;
    click = 1;
    // Also destroys this button, hence the last place.
    if (p) p->close_prompt();
}

void obj_enter_prompt_blackmail::on_create() {
    look(spr::spr_enter_prompt_blackmail);
    delay_high = 1;
}

// Retrying at once is allowed: the flag is never set, only the running wait holds presses off.
void obj_enter_prompt_blackmail::press() {
    click_sound(game());
    text.clear();
    if (!timer_running(0)) set_timer(0, seconds(game().random().random_range(delay_low, delay_high)));
}

void obj_enter_prompt_blackmail::act() {
    engine::Game& g = game();
    const auto* field = g.find<obj_user_input>();
    // The typed text is read when the wait ends, so edits made meanwhile count. The comparison is
    // exact, against the saved user name that the field loads in this room; a missing field counts
    // as a mismatch.
    if (field && g.input().typed() == field->text) {
        text.clear();
        g.goto_room("black_mail_blacksales");
    } else {
        text = "incorrect password";
    }
}

void obj_enter_prompt_blackmail::on_draw() {
    draw_self();
    if (text.empty()) return;
    engine::TextStyle s;
    s.font = &fnt::fn_normal;
    s.xscale = s.yscale = 2;
    s.top = s.bottom = engine::colors::red;
    game().renderer().text(x - 150, y + 70, text, s);
}

// ---------------------------------------------------------------- black sales

void obj_blackmail_blacksales::on_create() {
    sprite = &spr::spr_blackmail_blacksales;
    image_speed = 0;
    depth = 10;
    // This class has its own Frame values: kSellers is 0 here but 1 in obj_blackmail.
    image_index = kSellers;
    on_user(0);
}

void obj_blackmail_blacksales::show(int frame) {
    image_index = frame;
    on_user(0);
}

void obj_blackmail_blacksales::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    const int frame = frame_of(this);
    if (frame == kSellers) {
        set_address(g, kBlacksalesAddress);
        // Nothing checks for an existing list, so it must be gone by now;
        // obj_blacksales_sellers::act() clears it whenever a product opens.
        for (int i = 0; i < 3; ++i) put<obj_blacksales_sellers>(g, kProductPlaces[i].x, kProductPlaces[i].y, 2, i);
        return;
    }
    put_unless_exists<obj_goback_blackmail_descr>(g, kGoBackX, kGoBackY, kFrontDepth);
    if (frame == kNotAvailable) {
        set_address(g, kBlacksalesNotAvailableAddress);
        return;
    }
    // Frames 1 to 3 remain here, giving entries 0 to 2: kDiskRestore is 3 and reads entry 2. The
    // not-available frame, 4, would fall outside the array and has returned above.
    set_address(g, kBlacksalesProductAddresses[frame - 1]);
    put_unless_exists<obj_buy_blackmail>(g, kBuyX, kBuyY, kFrontDepth);
}

void obj_blackmail_blacksales::on_timer(int n) {
    if (n == kTimerBoughtSound) game().audio().play(snd::mission_notification, 1, false);
}

void obj_blacksales_sellers::on_create() { look(spr::spr_blacksales_sellers); }

void obj_blacksales_sellers::on_step() {
    if (frame_of(sales_page(game())) != obj_blackmail_blacksales::kSellers) destroy();
}

void obj_blacksales_sellers::act() {
    // Product frames start at 1, so the seller with frame 2 opens kDiskRestore, 3.
    if (obj_blackmail_blacksales* p = sales_page(game())) p->show(frame_of(this) + 1);
    game().destroy_all<obj_blacksales_sellers>();
}

void obj_buy_blackmail::on_create() {
    look(spr::spr_buy_blackmail);
    delay_high = 1;
}

void obj_buy_blackmail::on_step() {
    const int frame = frame_of(sales_page(game()));
    if (frame == obj_blackmail_blacksales::kSellers || frame == obj_blackmail_blacksales::kNotAvailable) destroy();
}

// Once per product page: the flag stays set after the purchase or the refusal.
void obj_buy_blackmail::press() {
    if (arm_once()) click_sound(game());
}

void obj_buy_blackmail::act() {
    obj_blackmail_blacksales* p = sales_page(game());
    if (!p) return;
    const int frame = frame_of(p);
    if (frame == obj_blackmail_blacksales::kDiskRestore) {
        if (bought == 0) buy_disk_restore();
    } else if (frame == obj_blackmail_blacksales::kDownloadAnything || frame == obj_blackmail_blacksales::kZodu) {
        p->show(obj_blackmail_blacksales::kNotAvailable);
        destroy();
    }
}

void obj_buy_blackmail::buy_disk_restore() {
    engine::Game& g = game();
    Globals& gl = global();
    // A balance of exactly 100 is enough and leaves 0; 99 is refused without touching money or
    // save.
    if (gl.dizozevu < kDiskRestorePrice) {
        g.audio().play(snd::purchase_rejected, 1, false);
        return;
    }
    gl.dizozevu -= kDiskRestorePrice;
    g.audio().play(snd::cash_recieved, 1, false);
    request_toast(g, kToastFileReceived);
    {
        // The balance is written after the subtraction, together with the flag for the goods; the
        // braces end the batch's life right after both.
        SaveBatch b(g);
        b.write("dizozevu", gl.dizozevu);
        b.write("restore", 1);
    }
    bought = 1;
    // On the page, so that going back at once does not swallow it.
    if (auto* p = sales_page(g)) p->set_timer(obj_blackmail_blacksales::kTimerBoughtSound, seconds(2));
}

void obj_goback_blackmail_descr::on_create() {
    look(spr::spr_goback_blackmail_descr);
    delay_high = 2;
}

void obj_goback_blackmail_descr::act() {
    if (obj_blackmail_blacksales* p = sales_page(game())) p->show(obj_blackmail_blacksales::kSellers);
    destroy();
}

}  // namespace quenvik
