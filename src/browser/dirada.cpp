/*
 * Shows one page that is either denied or granted, settled at creation from `global().package`:
 * the granted page draws a clone address, the denied one makes the address bar copyable. The
 * address ends in a random suffix kept in the save, so later visits read back the same one.
 */
#include "browser/dirada.hpp"

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "browser/hedgies.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_dirada);
ENGINE_REGISTER(obj_dirada_download);

namespace {
constexpr double kCloneX = 820, kCloneY = 730;
constexpr double kDownloadX = 814, kDownloadY = 674;
}  // namespace

QUENVIK_ROOM("dirada") { buttons_site_room(room, engine::Color::hex(0xf6f8fa), "obj_dirada"); }

std::string clone_address(std::string_view suffix) {
    std::string a(story::kCloneAddressPrefix);
    a += suffix;
    return a;
}

void obj_dirada::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_dirada;
    image_speed = 0;
    image_index = kDenied;
    depth = 10;
    url = read_string(g, "url", "");
    // An empty read counts as not drawn yet. Drawing on every visit would change the clone address
    // each time.
    if (url.empty()) {
        url = g.random().choose(std::span<const std::string_view>(kRepositorySuffixes));
        save_string(g, url, "url");
    }
    // An exact match, so a package of 6 gets the denied page just as 5 does.
    if (global().package == 5.5) {
        image_index = kGranted;
        set_address(g, story::kDiradaProjectAddress);
        g.create<obj_dirada_download>(kDownloadX, kDownloadY, 1);
    } else {
        set_copyable_address(g, story::kDiradaProjectHackAddress, true);
    }
}

void obj_dirada::on_draw() {
    draw_self();
    if (global().package != 5.5) return;
    engine::TextStyle s;
    s.font = &fnt::fn_shop;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = engine::colors::black;
    game().renderer().text(kCloneX, kCloneY, clone_address(url), s);
}

// The address bar outlives the room, so its copy flags would carry over to the next page.
void obj_dirada::on_room_end() { clear_copyable(game()); }

void obj_dirada_download::on_create() {
    sprite = &spr::spr_dirada_download;
    image_speed = 0;
}
void obj_dirada_download::on_pointer_enter() { cursor_hover(game(), true); }
void obj_dirada_download::on_pointer_leave() { cursor_hover(game(), false); }
// The release just enters the button in the arbitration; the click sounds in user event 0.
void obj_dirada_download::on_left_release() { instance_depth(*this); }
void obj_dirada_download::on_user(int n) {
    if (n == 0) game().audio().play(snd::mouse_click, 1, false);
}

}  // namespace quenvik
