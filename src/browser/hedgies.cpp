/*
 * Builds the pizzeria site as one room with one page entity whose frame number is the page being
 * shown. The menu buttons and the Enter key, the latter after a short wait, lead to show(), which
 * changes the frame, the address and the parts that go with the page. Entering the room can also
 * start a timed scare, which ends by handing over a document and setting the save key that stops
 * it from playing again.
 */
#include "browser/hedgies.hpp"

#include <SDL_keycode.h>

#include <array>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "desktop/documents.hpp"
#include "desktop/exe_manifest.hpp"
#include "shell/fades.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_hedgies_background);
ENGINE_REGISTER(obj_hedgies_menu_button);
ENGINE_REGISTER(obj_hedgies_download);

namespace {

// The corner of the page where the hidden Enter waits for a tap.
constexpr engine::Rect kEnterArea{800, 706, 800 + 120, 706 + 90};
constexpr double kScareSeconds = 1.1;
constexpr double kDownloadX = 512, kDownloadY = 672;
constexpr double kHiddenLinkX = 113, kHiddenLinkY = 587, kHiddenLinkScale = 1.65625;

// Null when no page entity exists; the buttons below test for that before they use it.
obj_hedgies_background* pizzeria(engine::Game& g) { return g.find<obj_hedgies_background>(); }

}  // namespace

void buttons_site_room(engine::RoomDef& room, engine::Color background, const char* page, const char* button,
                       std::initializer_list<engine::Vec2> places) {
    for (engine::Vec2 at : places) room.instances.push_back({button, at.x, at.y, "Buttons", {}});
    site_room(room, background, page);
}

QUENVIK_ROOM("hedgies_pizzeria") {
    buttons_site_room(room, engine::Color::hex(0x2a1408), "obj_hedgies_background", "obj_hedgies_menu_button",
              {{410, 160}, {592, 160}, {774, 160}});
}

std::string_view hedgies_address(int page) {
    // The order follows the Page enum, so a new page needs its address at the same index. An index
    // outside 0 to 4 makes at() throw, and so does a negative page, which the cast turns into a
    // huge one.
    static constexpr std::array<std::string_view, 5> kAddresses = {
        "https//:www.hedgiespizza.com/main",      "https//:www.hedgiespizza.com/menu",
        "https//:www.hedgiespizza.com/about_us",  "https//:www.hedgiespizza.com/developer",
        "https//:www.hedgiespizza.com/not_available",
    };
    return kAddresses.at(static_cast<size_t>(page));
}

std::string hedgies_scare_document() {
    // The listing's first three lines, the last two joined on one line.
    const std::string_view listing = kActivationListing;
    // Each search starts one past the last find. The listing must hold at least three line breaks
    // for the cuts below to fall where they should.
    const size_t first = listing.find('\n');
    const size_t second = listing.find('\n', first + 1);
    const size_t third = listing.find('\n', second + 1);
    std::string doc =
        "i am everywhere now. i am only having fun.\n"
        "don't be scared, user.\n"
        "you might need this:\n\n";
    // The first line keeps its line break, the next two lose theirs. A listing of "ab", "cd" and
    // "ef" lines has its breaks at 2, 5 and 8, so the pieces are substr(0, 3), substr(3, 2) and
    // substr(6, 2), giving "ab", a break, then "cd ef".
    doc += listing.substr(0, first + 1);
    doc += listing.substr(first + 1, second - first - 1);
    doc += ' ';
    doc += listing.substr(second + 1, third - second - 1);
    return doc;
}

// ---------------------------------------------------------------- shared button

void RepeatingSiteButton::on_timer(int n) {
    if (n != 0) return;
    // Cleared before act() runs, which is what lets the button be used again after its delay.
    click = 0;
    act();
}

// ---------------------------------------------------------------- page

void obj_hedgies_background::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_hedgies_background;
    image_speed = 0;
    depth = 10;
    show(kMain);
    glitch = click = 0;
    // The id is kept because release_resources() needs it to take the touch area away again.
    key = g.input().add_virtual_key(kEnterArea, SDLK_RETURN);
    const Globals& gl = global();
    // The key is written only in end_scare(), so a visit that ends before the timer fires does not
    // use the scare up.
    if (gl.contacts == 5 && read(g, kHedgiesScareKey, 0) == 0) {
        glitch = 1;
        g.audio().play(snd::scream_sound, 1, false);
        set_timer(kTimerScare, seconds(kScareSeconds));
    }
}

void obj_hedgies_background::show(int page) {
    engine::Game& g = game();
    image_index = page;
    set_address(g, hedgies_address(page));
    if (page == kMain) {
        // Handed out in the order the buttons are found: the first becomes the menu, the second
        // not available, the third about us. A button beyond the third would keep its frame.
        static constexpr int kRoles[] = {obj_hedgies_menu_button::kMenu, obj_hedgies_menu_button::kNotAvailable,
                                         obj_hedgies_menu_button::kAboutUs};
        size_t i = 0;
        for (auto* b : g.all<obj_hedgies_menu_button>())
            if (i < std::size(kRoles)) b->image_index = kRoles[i++];
    }
    if (page == kDeveloper) {
        g.create<obj_hedgies_download>(kDownloadX, kDownloadY, 1);
        auto& link = g.create<obj_invisible_squar>(kHiddenLinkX, kHiddenLinkY, 1);
        link.image_xscale = kHiddenLinkScale;
    } else {
        // Only the hidden link is removed here. The download needs no call, as its own on_step()
        // notices the new frame.
        g.destroy_all<obj_invisible_squar>();
    }
}

void obj_hedgies_background::on_key_release(int k) {
    if (k != SDLK_RETURN) return;
    game().audio().play(snd::mouse_click, 1, false);
    // One Enter at a time: while the page is on its way, further releases still click but do not
    // restart the 1 to 3 s wait. The timer clears the flag once the page shows.
    if (click != 0) return;
    click = 1;
    set_timer(kTimerDeveloper, seconds(game().random().random_range(1, 3)));
}

void obj_hedgies_background::on_timer(int n) {
    if (n == kTimerDeveloper) {
        show(kDeveloper);
        click = 0;
    } else if (n == kTimerScare) {
        end_scare();
    }
}

void obj_hedgies_background::end_scare() {
    engine::Game& g = game();
    post_achievement(g, "MISSION_5_PACKAGE");
    // Stops on_draw_gui() from drawing the glitch; the surface itself stays until
    // release_resources().
    glitch = 0;
    download_document(g, hedgies_scare_document());
    save(g, 1, kHedgiesScareKey);
}

void obj_hedgies_background::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface, GlitchLook::GlitchFrame);
}

// Runs at room end and again on destroy, so it has to bear a second call: with key back at 0 the
// touch area is removed just once.
void obj_hedgies_background::release_resources() {
    free_glitch_surface(game(), surface);
    if (key != 0) game().input().remove_virtual_key(key);
    key = 0;
}

void obj_hedgies_background::on_room_end() { release_resources(); }
void obj_hedgies_background::on_destroy() { release_resources(); }

// ---------------------------------------------------------------- buttons

void obj_hedgies_menu_button::on_create() {
    sprite = &spr::spr_hedgies_menu_button;
    image_speed = 0;
}

void obj_hedgies_menu_button::act() {
    obj_hedgies_background* p = pizzeria(game());
    if (!p) return;
    switch (static_cast<int>(image_index)) {
        case kMenu: p->show(obj_hedgies_background::kMenu); break;
        case kAboutUs: p->show(obj_hedgies_background::kAboutUs); break;
        // Frames other than the two above, not just kNotAvailable, end on the not available page.
        default: p->show(obj_hedgies_background::kNotAvailable); break;
    }
}

void obj_hedgies_download::on_create() {
    sprite = &spr::spr_hedgies_download;
    image_speed = 0;
}

void obj_hedgies_download::on_step() {
    const obj_hedgies_background* p = pizzeria(game());
    // Also goes when the page entity itself is gone.
    if (!p || static_cast<int>(p->image_index) != obj_hedgies_background::kDeveloper) destroy();
}

void obj_hedgies_download::act() { game().goto_room("dirada"); }

}  // namespace quenvik
