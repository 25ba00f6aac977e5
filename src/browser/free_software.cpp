/*
 * Runs a small software shop in which one background entity turns the pages and one icon type
 * serves as buy, owned and back button. show() is the centre: it sets the frame and address and
 * places the page's buttons, and the buttons call it again to move on. Purchases live in the save,
 * which show() reads to choose the item's frame. A purchase is charged and saved at the click, and
 * act() later adds only what the player sees and hears.
 */
#include "browser/free_software.hpp"

#include "shell/fades.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_freesoftware_background);
ENGINE_REGISTER(obj_freesoftware_product);
ENGINE_REGISTER(obj_free_software_icon);

namespace {

obj_freesoftware_background* site(engine::Game& g) { return g.find<obj_freesoftware_background>(); }

}  // namespace

// The views point at string literals, so they stay valid after the call. An unknown page gives an
// empty address.
std::string_view free_software_address(int page) {
    switch (page) {
        case kFsHome: return "https://www.freesoftware.org/home";
        case kFsOffers: return "https://www.freesoftware.org/best_offers/hidden";
        case kFsBankCracker: return "https://www.freesoftware.org/bank_cracker/item==true";
        case kFsVortex: return "https://www.freesoftware.org/vortex/item==true";
        default: return "";
    }
}

QUENVIK_ROOM("freesoftware") { site_room(room, engine::Color::hex(0x12161c), "obj_freesoftware_background"); }

void obj_freesoftware_background::on_create() {
    sprite = &spr::spr_freesoftware_background;
    image_speed = 0;
    depth = 10;
    // A saved "free software" value of 1 skips the home page and its hidden square.
    show(read(game(), "free software", 0) == 1 ? kFsOffers : kFsHome);
}

void obj_freesoftware_background::show(int page) {
    engine::Game& g = game();
    image_index = page;
    set_address(g, free_software_address(page));
    if (page == kFsHome) {
        auto& square = g.create<obj_invisible_squar>(kFsHiddenX, kFsHiddenY, 0);
        square.image_xscale = kFsHiddenXScale;
        square.image_yscale = kFsHiddenYScale;
        return;
    }
    g.destroy_all<obj_invisible_squar>();
    if (page == kFsOffers) {
        // The index becomes the product's frame, from which its act() picks the page: 0 opens the
        // bank cracker, anything else the vortex.
        for (size_t i = 0; i < kFsOfferX.size(); ++i)
            put_page_button<obj_freesoftware_product>(*this, kFsOfferX[i], kFsOfferY, static_cast<int>(i));
        return;
    }
    // Only the two item pages reach this point, so whatever is not the vortex is treated as the
    // bank cracker.
    const bool vortex = page == kFsVortex;
    const bool owned = read(g, vortex ? "vortex" : "bank cracker", 0) == 1;
    auto& item = put_page_button<obj_free_software_icon>(*this, kFsItemX, kFsItemY,
                                                         owned ? obj_free_software_icon::kOwned
                                                               : obj_free_software_icon::kBuy);
    item.is_vortex = vortex ? 1 : 0;
    put_page_button<obj_free_software_icon>(*this, kFsBackX, kFsBackY, obj_free_software_icon::kBack);
}

void obj_freesoftware_product::on_create() {
    sprite = &spr::spr_freesoftware_product;
    image_speed = 0;
}

void obj_freesoftware_product::act() {
    if (auto* s = site(game())) s->show(static_cast<int>(image_index) == 0 ? kFsBankCracker : kFsVortex);
}

void obj_free_software_icon::on_create() {
    sprite = &spr::spr_free_software_icon;
    image_speed = 0;
}

void obj_free_software_icon::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    g.audio().play(snd::mouse_click, 1, false);
    // The frame decides the role, so the back button turns the page at once and never reaches the
    // purchase code below.
    if (static_cast<int>(image_index) == kBack) {
        if (auto* s = site(g)) s->show(kFsOffers);
        return;
    }
    if (is_vortex == 1) return;
    Globals& gl = global();
    // Owned from the click on, so a click during the purchase's delay is refused too.
    if (gl.dizozevu < kBankCrackerPrice || read(g, "bank cracker", 0) == 1) {
        g.audio().play(snd::purchase_rejected, 1, false);
        return;
    }
    // The check above lets a balance equal to the price through, which leaves exactly 0; the
    // balance cannot go below that here.
    gl.dizozevu -= kBankCrackerPrice;
    {
        // Balance and ownership go into one batch because they must agree: one without the other
        // would mean a charge with no item or an item with no charge.
        SaveBatch batch(g);
        batch.write("dizozevu", gl.dizozevu);
        batch.write("bank cracker", 1);
    }
    set_timer(kTimerAct, seconds(page_delay(g)));
}

// Money and ownership are already saved, so leaving during the delay loses only this frame change,
// sound and toast. The next show() reads the save and places the icon as owned.
void obj_free_software_icon::act() {
    image_index = kOwned;
    game().audio().play(snd::cash_recieved, 1, false);
    request_toast(game(), kToastFileReceived);
}

}  // namespace quenvik
