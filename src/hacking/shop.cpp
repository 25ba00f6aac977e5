/*
 * Runs the shop room around one controller whose image frame is the current page number; controls
 * change that frame, and page buttons compare it on their steps and leave when it is not theirs.
 * The software, updates and extras tabs first close any upgrade page, then show their page, then
 * create its buttons, so a new button's first step already finds its own page. Virus purchases
 * change only the balance and counts in the globals, which the back button saves, while program
 * purchases are saved at once. The tutorial is an optional number in the globals that clicks move
 * from one exact value to the next.
 */
#include "hacking/shop.hpp"

#include "assets/asset_ids.hpp"
#include "hacking/shop_upgrades.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/desk.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_shop_menu);
ENGINE_REGISTER(obj_bestsellers_tab);
ENGINE_REGISTER(obj_software_tab);
ENGINE_REGISTER(obj_updates_tab);
ENGINE_REGISTER(obj_extras_tab);
ENGINE_REGISTER(obj_buyvirus_button);
ENGINE_REGISTER(obj_buywallvirus_button);
ENGINE_REGISTER(obj_freehixoins_button);
ENGINE_REGISTER(obj_buyconsole_button);
ENGINE_REGISTER(obj_buynotes_button);
ENGINE_REGISTER(obj_buyminer_button);
ENGINE_REGISTER(obj_update_button);
ENGINE_REGISTER(obj_achievements_icon);
ENGINE_REGISTER(obj_shop_text);
ENGINE_REGISTER(obj_back_button_shop);

namespace {

// Where the placed entities stand (the page pictures are drawn around these).
constexpr double kTabY = 86;
constexpr double kBestsellersTabX = 118, kSoftwareTabX = 314, kUpdatesTabX = 510, kExtrasTabX = 706;
constexpr double kShootVirusX = 232, kWallVirusX = 620, kVirusY = 470;
constexpr double kFreeCoinsX = 430, kFreeCoinsY = 720;
constexpr double kBackX = 928, kBackY = 722;

// The updates page's buttons, in the order that numbers them.
constexpr double kUpdateButtonXY[4][2] = {{205, 337}, {579, 333}, {207, 585}, {584, 585}};

// The tutorial's pointers at the software and the updates tabs: arrows from below, the head (their
// position) just under the tab.
constexpr double kPointerSoftware[3] = {kSoftwareTabX, kTabY + 22 + 3, 90};
// Both pointers stand at y = 86 + 22 + 3 = 111; the third number is the image angle that on_timer
// applies.
constexpr double kPointerUpdates[3] = {kUpdatesTabX, kTabY + 22 + 3, 90};
// Lower depths lie in front, so this puts the arrow over the buttons at 0 and -10.
constexpr double kPointerDepth = -500;

void sound(engine::Game& g, const engine::SoundDef& s) { g.audio().play(s, 1, false); }
// The software, best-sellers and updates tabs share one sound.
void tab_sound(engine::Game& g) { sound(g, snd::menu_sound); }

obj_shop_menu* menu(engine::Game& g) { return g.find<obj_shop_menu>(); }

// T must supply its own kX and kY. The tabs pass their own depth, which puts the buttons on the
// tabs' layer.
template <class T>
void create_program_button(engine::Game& g, double depth) {
    T& b = g.create<T>(T::kX, T::kY, depth);
    b.image_xscale = b.image_yscale = ProgramBuyButton::kScale;
}

}  // namespace

// Of the buttons for pages that can be shown, only the first page's are placed here; the rest are
// created by a tab or an update button.
QUENVIK_ROOM("Shop") {
    room.background = engine::Color::hex(0x05080d);
    room.layers = {{"Background", kShopPageDepth}, {"Instances", kShopInstancesDepth},
                   {"Instances_1", kShopInstances1Depth}};
    room.instances = {
        {"obj_shop_menu", 0, 0, "Background", {}},
        {"obj_bestsellers_tab", kBestsellersTabX, kTabY, "Instances", {}},
        {"obj_software_tab", kSoftwareTabX, kTabY, "Instances", {}},
        {"obj_updates_tab", kUpdatesTabX, kTabY, "Instances", {}},
        {"obj_extras_tab", kExtrasTabX, kTabY, "Instances", {}},
        {"obj_back_button_shop", kBackX, kBackY, "Instances", {}},
        {"obj_shop_text", 0, 0, "Instances", {}},
        {"obj_buyvirus_button", kShootVirusX, kVirusY, "Instances", {}},
        {"obj_buywallvirus_button", kWallVirusX, kVirusY, "Instances", {}},
        {"obj_freehixoins_button", kFreeCoinsX, kFreeCoinsY, "Instances", {}},
    };
    room.creation_code = [](engine::Game& g) {
        // The controls act on their own; the cursor is only drawn.
        if (!g.platform().touch()) ensure_cursor(g);
    };
}

// ---------------------------------------------------------------- helpers

int shop_page(engine::Game& g) {
    auto* m = menu(g);
    // -1 equals no page constant, so without a controller the tabs stay unlit and page buttons
    // stay where they are.
    return m ? m->page() : -1;
}

int first_shop_page(engine::Game& g) { return g.platform().touch() ? kPageFirstTouch : kPageFirstDesktop; }

void advance_tutorial(engine::Game& g, double from, double to) {
    auto& intro = globals(g).intro;
    // The exact comparison of doubles works while the stored step comes from the same literal. A
    // click out of turn changes nothing: at 3.1 the software tab's move from 3.3 to 3.4 is
    // skipped.
    if (intro && *intro == from) intro = to;
}

void purchase_sound(engine::Game& g, bool bought) {
    sound(g, bought ? snd::purchase_successful_sound : snd::purchase_rejected);
}

// hovered_ pairs the cursor calls: leaving clears it, so on_destroy reports a leave only for a
// button that goes while the pointer is still on it.
void ShopControl::on_pointer_enter() {
    hovered_ = true;
    cursor_hover(game(), true);
}

void ShopControl::on_pointer_leave() {
    hovered_ = false;
    cursor_hover(game(), false);
}

void ShopControl::on_destroy() {
    // A button that leaves under the pointer must not keep the hand up.
    if (hovered_) cursor_hover(game(), false);
}

void ShopPageButton::on_step() {
    const int p = shop_page(game());
    // An update button, for example, accepts only page 2 and goes on its first step after page 3
    // is shown. A subclass that overrides on_step must call this one or its button will stay.
    if (p >= 0 && !on_page(p)) destroy();
}

// ---------------------------------------------------------------- page controller

void obj_shop_menu::on_create() {
    sprite = &spr::spr_shop_menu;
    // The frame is the page number, so a running animation would turn the pages by itself.
    image_speed = 0;
    advance_tutorial(game(), 2.7, 3);
    show(first_shop_page(game()));
}

void obj_shop_menu::on_timer(int n) {
    if (n != kTimerPointerSoftware && n != kTimerPointerUpdates) return;
    engine::Game& g = game();
    // The old arrow goes first, so that the software pointer does not remain beside the updates
    // pointer.
    g.destroy_named("obj_clickhere", true);
    const double* at = n == kTimerPointerSoftware ? kPointerSoftware : kPointerUpdates;
    if (engine::Entity* e = g.create_by_name("obj_clickhere", at[0], at[1], kPointerDepth)) {
        e->image_angle = at[2];
        if (n == kTimerPointerSoftware) e->image_index = 0;
    }
}

// Runs once for each update button created and numbers them all again from 0: after the third one
// they hold 0, 1 and 2. This relies on all<> listing them in creation order, which ties each place
// in kUpdateButtonXY to its upgrade page.
void obj_shop_menu::on_user(int n) {
    if (n != kUserNumberUpdateButtons) return;
    box.clear();
    int next = 0;
    for (auto* b : game().all<obj_update_button>()) {
        b->define = next++;
        box.push_back(b->id);
    }
}

// ---------------------------------------------------------------- tabs

void ShopTab::on_create() {
    sprite = &picture();
    image_speed = 0;
    // Sets the lit or unlit frame at once instead of waiting for the first step.
    on_step();
}

// The page is polled, so code that calls show has no need to tell the tabs.
void ShopTab::on_step() { image_index = lit(shop_page(game())) ? 1 : 0; }

const engine::SpriteDef& obj_bestsellers_tab::picture() const { return spr::spr_bestsellers_tab; }
const engine::SpriteDef& obj_software_tab::picture() const { return spr::spr_software_tab; }
const engine::SpriteDef& obj_updates_tab::picture() const { return spr::spr_updates_tab; }
const engine::SpriteDef& obj_extras_tab::picture() const { return spr::spr_extras_tab; }

void obj_bestsellers_tab::on_left_release() {
    engine::Game& g = game();
    if (shop_page(g) == kPageFreeCoins) return;
    tab_sound(g);
    // Entering the room again brings the first page with fresh virus buttons.
    g.goto_room("Shop");
}

void obj_software_tab::on_left_release() {
    engine::Game& g = game();
    advance_tutorial(g, 3.3, 3.4);
    // Upgrade buttons are not ShopPageButtons and do not remove themselves, so coming from pages 3
    // to 6 they would stay on top of the new page.
    close_upgrade_page(g);
    auto* m = menu(g);
    // Without this return a second click on the tab would stack another set of buttons on the
    // first.
    if (!m || m->page() == kPageSoftware) return;
    tab_sound(g);
    m->show(kPageSoftware);
    create_program_button<obj_buyconsole_button>(g, depth);
    create_program_button<obj_buynotes_button>(g, depth);
    create_program_button<obj_buyminer_button>(g, depth);
}

void obj_updates_tab::on_left_release() {
    engine::Game& g = game();
    advance_tutorial(g, 3.52, 3.53);
    close_upgrade_page(g);
    auto* m = menu(g);
    // On an upgrade page such as 3 this test lets the click through, so the tab is also the way
    // back to the four buttons.
    if (!m || m->page() == kPageUpdates) return;
    tab_sound(g);
    m->show(kPageUpdates);
    for (const auto& at : kUpdateButtonXY) g.create<obj_update_button>(at[0], at[1], kShopInstances1Depth);
}

void obj_extras_tab::on_left_release() {
    engine::Game& g = game();
    advance_tutorial(g, 3.3, 3.4);
    close_upgrade_page(g);
    auto* m = menu(g);
    if (!m || m->page() == kPageExtras) return;
    sound(g, snd::mouse_click);
    m->show(kPageExtras);
    g.create<obj_achievements_icon>(obj_achievements_icon::kX, obj_achievements_icon::kY, depth);
}

// ---------------------------------------------------------------- viruses

void VirusBuyButton::on_create() {
    sprite = &picture();
    image_speed = 0;
}

void VirusBuyButton::on_left_release() {
    engine::Game& g = game();
    tutorial_step();
    double& balance = global().dizozevu;
    // An exact balance is enough: with 60 the wall virus at 60 is bought and leaves 0. Both
    // balance and count() are references into the globals, so obj_shop_text shows the change on
    // its next draw.
    const bool ok = balance >= price();
    purchase_sound(g, ok);
    if (!ok) return;
    balance -= price();
    count() += 1;
}

const engine::SpriteDef& obj_buyvirus_button::picture() const { return spr::spr_buyvirus_button; }
const engine::SpriteDef& obj_buywallvirus_button::picture() const { return spr::spr_buywallvirus_button; }

void obj_buyvirus_button::tutorial_step() { advance_tutorial(game(), 3.1, 3.2); }

void obj_freehixoins_button::on_create() {
    sprite = &spr::spr_freehixoins_button;
    image_speed = 0;
}

// ---------------------------------------------------------------- programs

void ProgramBuyButton::on_create() {
    sprite = &picture();
    image_speed = 0;
    // The frame is also what owned() tests, so changing it for looks alone would change whether
    // the program can be bought.
    image_index = read(game(), key(), 0) == 1 ? 1 : 0;
}

bool ProgramBuyButton::pay_and_save(double price, std::string_view k) {
    double& balance = global().dizozevu;
    // An owned program is refused like one that is too dear, so a second click costs nothing and
    // plays the rejected sound.
    if (owned() || balance < price) return false;
    balance -= price;
    // Balance and key go into one batch, so payment and ownership are saved together. With 400 the
    // miner at 350 saves a balance of 50 and its key as 1.
    SaveBatch b(game());
    b.write("dizozevu", balance);
    b.write(k, 1);
    b.close();
    image_index = 1;
    return true;
}

const engine::SpriteDef& obj_buyconsole_button::picture() const { return spr::spr_buyconsole_button; }
const engine::SpriteDef& obj_buynotes_button::picture() const { return spr::spr_buynotes_button; }
const engine::SpriteDef& obj_buyminer_button::picture() const { return spr::spr_buyminer_button; }

void obj_buyconsole_button::on_left_release() {
    // Not during the tutorial, which has its own way through the shop.
    const bool ok = !global().intro.has_value() && pay_and_save(kPrice, key());
    // During the tutorial the && skips the payment, so the rejected sound plays and the balance is
    // untouched.
    purchase_sound(game(), ok);
}

void obj_buynotes_button::on_left_release() {
    engine::Game& g = game();
    // A key apart from "notes", so the message is tied to the first purchase and not to ownership.
    const bool first = read(g, "notes bought", 0) == 0;
    const bool ok = pay_and_save(kPrice, key());
    purchase_sound(g, ok);
    if (!ok || !first) return;
    queue_message(g, "obj_chun_message", static_cast<double>(g.random().irandom_range(2, 6)));
    // save takes the value before the key, the reverse of SaveBatch::write.
    save(g, 1, "notes bought");
}

void obj_buyminer_button::on_left_release() {
    engine::Game& g = game();
    const bool ok = pay_and_save(kPrice, key());
    purchase_sound(g, ok);
    // Sent only once pay_and_save has closed its batch, so that the reload can find the miner's
    // key.
    if (ok) level_check(g).user(obj_level_check::kUserReloadMiner);
    // Not tied to ok: a refused purchase moves the tutorial on too.
    advance_tutorial(g, 3.5, 3.51);
}

// ---------------------------------------------------------------- updates page

void obj_update_button::on_create() {
    sprite = &spr::spr_update_button;
    image_speed = 0;
    if (auto* m = menu(game())) m->user(obj_shop_menu::kUserNumberUpdateButtons);
}

void obj_update_button::on_draw() {
    // Set at draw time because define is given by the controller and can change after on_create.
    image_index = define;
    draw_self();
}

void obj_update_button::on_left_release() {
    engine::Game& g = game();
    auto* m = menu(g);
    // The other update buttons remain until their next step; this keeps one of them from opening a
    // second upgrade page.
    if (!m || m->page() != kPageUpdates) return;
    // Must come before open_upgrade_page, whose entities read the page as they are created. A
    // button with define 2 shows page 3 + 2 = 5.
    m->show(kFirstUpgradePage + define);
    sound(g, snd::mouse_click);
    open_upgrade_page(g, kShopInstances1Depth);
}

// ---------------------------------------------------------------- extras page

void obj_achievements_icon::on_create() {
    sprite = &spr::spr_achievements_icon;
    image_speed = 0;
}

void obj_achievements_icon::on_left_release() {
    engine::Game& g = game();
    engine::Achievements& a = g.platform().achievements();
    if (g.platform().os_type() == engine::OsType::Android) {
        // A tap while signed out only starts the sign-in; the list needs another tap once that is
        // done.
        if (a.signed_in()) a.show_overlay("achievements");
        else a.sign_in();
        return;
    }
    // The local store stands in for the desktop store's client, always running and ready.
    a.show_overlay("achievements");
}

// ---------------------------------------------------------------- counts and back

void obj_shop_text::on_draw() {
    const Globals& gl = global();
    engine::TextStyle s;
    s.font = &fnt::fn_shop;
    s.top = s.bottom = engine::colors::white;
    auto& r = game().renderer();
    r.text(940, 144, number_text(gl.shootVirus), s);
    r.text(926, 205, number_text(gl.wallVirus), s);
    // The style is shared, so centring must come after the two counts, which keep the default
    // alignment.
    s.halign = engine::HAlign::Center;
    r.text(927, 310, number_text(gl.dizozevu), s);
}

void obj_back_button_shop::on_create() {
    sprite = &spr::spr_back_button_shop;
    image_speed = 0;
}

void obj_back_button_shop::on_left_release() {
    engine::Game& g = game();
    const Globals& gl = global();
    {
        // The inner block ends the batch before the room changes. The virus counts bought here are
        // written at this point, not when they are bought.
        SaveBatch b(g);
        b.write("dizozevu", gl.dizozevu);
        b.write("shootVirus", gl.shootVirus);
        b.write("wallVirus", gl.wallVirus);
    }
    sound(g, snd::mouse_click);
    advance_tutorial(g, 3.55, 3.6);
    g.goto_room("HackerRoom");
}

}  // namespace quenvik
