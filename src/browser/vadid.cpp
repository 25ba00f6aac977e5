/*
 * Runs a two-stage login and the menu page behind it. One button serves both login stages: press()
 * judges the typed text, and act() later either moves on through next_stage() or shows an error.
 * The field's text holds the expected answer, so swapping it turns the user stage into the
 * password stage. On the menu page, a button's label decides which frame and address it opens.
 */
#include "browser/vadid.hpp"

#include <array>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "shell/fades.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_vadid_login);
ENGINE_REGISTER(obj_login_vadid_button);
ENGINE_REGISTER(obj_vadid_ip_page);
ENGINE_REGISTER(obj_vadid_ip_button);
ENGINE_REGISTER(obj_vadid_back_buttom);

namespace {

// The system page's addresses: the menu, then System, Parameters and More Info.
constexpr std::array<std::string_view, 4> kSystemAddresses = {
    "https//:www.192routix.net/success/",
    "https//:www.192routix.net/system/",
    "https//:www.192routix.net/parameters/",
    "https//:www.192routix.net/more_info/",
};
// Entry i belongs to page frame i + 1 and to kSystemAddresses[i + 1]. act() compares button text
// with these same strings.
constexpr std::array<std::string_view, 3> kMenuLabels = {"System", "Parameters", "More Info"};

constexpr double kInstancesDepth = 1;
constexpr double kBackScale = 2.0 / 3.0;

const engine::Color kBackground = engine::Color::hex(0x0d1117);

}  // namespace

std::string vadid_user_address() { return "https://www.vadid.ip/" + std::string(story::kRouterAddress); }

QUENVIK_ROOM("vadid_login") {
    site_room(room, kBackground, "obj_vadid_login");
    room.instances.push_back({"obj_user_input", 342, 390, "Field", {}});
    room.instances.push_back({"obj_login_vadid_button", 512, 450, "Buttons", {}});
}

QUENVIK_ROOM("vadid_system") {
    site_room(room, kBackground, "obj_vadid_ip_page");
    // The number of buttons must equal the size of kMenuLabels, or on_step() labels none of them
    // and they open nothing.
    for (double y : {300.0, 380.0, 460.0}) room.instances.push_back({"obj_vadid_ip_button", 512, y, "Buttons", {}});
}

// ---------------------------------------------------------------- login

void obj_vadid_login::on_create() {
    sprite = &spr::spr_vadid_login;
    image_speed = 0;
    image_index = 0;
    depth = 10;
    set_address(game(), vadid_user_address());
}

void obj_login_vadid_button::on_create() {
    sprite = &spr::spr_login_vadid_button;
    image_speed = 0;
    image_index = 0;
    click = 0;
}

void obj_login_vadid_button::press() {
    // Only a right answer sets click, so a wrong one can be tried again while a right one blocks
    // further presses until next_stage() clears it.
    if (click != 0) return;
    engine::Game& g = game();
    const auto* field = g.find<obj_user_input>();
    // Judged before the input is cleared below, and kept in right_ so that typing during the delay
    // cannot change the result. A missing field counts as wrong.
    right_ = field && g.input().typed() == field->text;
    text.clear();
    g.input().typed().clear();
    if (right_) click = 1;
    start_delay();
}

void obj_login_vadid_button::act() {
    if (right_) next_stage();
    else text = image_index == 0 ? "incorrect user" : "incorrect password";
}

// Frame 0 turns into the password stage in the same room; frame 1 leaves for the system page.
void obj_login_vadid_button::next_stage() {
    engine::Game& g = game();
    if (image_index != 0) {
        clear_copyable(g);
        g.goto_room("vadid_system");
        return;
    }
    image_index = 1;
    if (auto* page = g.find<obj_vadid_login>()) page->image_index = 1;
    // press() compares against text, so from here on the password is the expected answer.
    if (auto* field = g.find<obj_user_input>()) field->text = field->password;
    set_copyable_address(g, story::kVadidLoginHackAddress, true);
    click = 0;
}

// Cleared on destruction and at room end alike, so the address next_stage() made copyable does not
// outlast this button.
void obj_login_vadid_button::on_destroy() { clear_copyable(game()); }
void obj_login_vadid_button::on_room_end() { clear_copyable(game()); }

void obj_login_vadid_button::on_draw() {
    draw_self();
    if (text.empty()) return;
    engine::TextStyle s;
    s.font = &fnt::fn_links;
    s.halign = engine::HAlign::Center;
    s.xscale = s.yscale = kVadidErrorScale;
    s.top = s.bottom = engine::colors::red;
    game().renderer().text(kVadidErrorX, kVadidErrorY, text, s);
}

// ---------------------------------------------------------------- system page

void obj_vadid_ip_page::on_create() {
    sprite = &spr::spr_vadid_ip_page;
    image_speed = 0;
    image_index = 0;
    depth = 10;
    set_address(game(), kSystemAddresses[0]);
}

void obj_vadid_ip_page::on_step() {
    auto buttons = game().all<obj_vadid_ip_button>();
    // Once act() has removed the buttons the count no longer matches, and nothing is labelled.
    if (buttons.size() != kMenuLabels.size()) return;
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->text = kMenuLabels[i];
}

void obj_vadid_ip_button::on_create() {
    sprite = &spr::spr_vadid_ip_button;
    image_speed = 0;
}

void obj_vadid_ip_button::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_links;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    game().renderer().text(x, y, text, s);
}

void obj_vadid_ip_button::act() {
    engine::Game& g = game();
    // 0 means no label matched. "More Info" is entry 2, so page becomes 3, which selects the last
    // address and adds the hidden link.
    size_t page = 0;
    for (size_t i = 0; i < kMenuLabels.size(); ++i)
        if (text == kMenuLabels[i]) page = i + 1;
    if (page == 0) return;  // not labelled yet: nothing to open
    if (auto* p = g.find<obj_vadid_ip_page>()) p->image_index = static_cast<double>(page);
    set_address(g, kSystemAddresses[page]);
    if (page == 3) {
        g.create<obj_invisible_squar>(kVadidHiddenLinkX, kVadidHiddenLinkY, kInstancesDepth);
        save(g, 1, "article");
    }
    g.create<obj_vadid_back_buttom>(kVadidBackX, kVadidBackY, kInstancesDepth);
    // The button running this is among those destroyed, so it comes last.
    g.destroy_all<obj_vadid_ip_button>();
}

void obj_vadid_back_buttom::on_create() {
    sprite = &spr::spr_vadid_back_buttom;
    image_speed = 0;
    image_xscale = image_yscale = kBackScale;
}

void obj_vadid_back_buttom::act() { game().goto_room("vadid_system"); }

}  // namespace quenvik
