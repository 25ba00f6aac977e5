/*
 * Shows five pages in one room by changing the frame and buttons of a single page object. Every
 * page change goes through show(), which the buttons reach by to_page(): it destroys the old
 * buttons, sets frame and address, then creates the new ones. On the certificate page the file
 * picker fills the upload field, and the download button compares that text with the agent record.
 * The text lives in the field object, so leaving the page loses it.
 */
#include "browser/ruv_page_new.hpp"

#include <string_view>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "desktop/documents.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_ruv_webpage_background);
ENGINE_REGISTER(obj_ruv_home_icon);
ENGINE_REGISTER(obj_ruv_about_icon);
ENGINE_REGISTER(obj_ruv_back_icon);
ENGINE_REGISTER(obj_ruv_upload_icon);
ENGINE_REGISTER(obj_ruv_download_icon);

namespace {

// The scheme lacks its colon on every page of this site.
constexpr std::string_view kAddresses[] = {
    "https//www.ruv.gov/welcome/guest_/0394932",
    "https//www.ruv.gov/home",
    "https//www.ruv.gov/about",
    "https//www.ruv.gov/about",
    "https//www.ruv.gov/certificate/upload=true/waiting/3938_2o",
};

constexpr double kBackIconX = 115, kBackIconY = 145;
constexpr double kWelcomeY = 448;
constexpr double kWelcomeX[] = {160, 512, 864};
constexpr double kAboutY = 448;
constexpr double kAboutX[] = {256, 800};
constexpr double kUploadX = 138, kUploadY = 424;
constexpr double kDownloadX = 512, kDownloadY = 640;

// The bool exists only to run the registration while the program's statics are set up. The cast is
// unchecked, so the class named here and the class cast to must stay the same.
const bool kUploadTakesPicked [[maybe_unused]] =
    add_picker_receiver("ruv_page_new", "obj_ruv_upload_icon", [](engine::Entity& e, const std::string& t) {
        static_cast<obj_ruv_upload_icon&>(e).text = t;
    });

void to_page(engine::Game& g, int page) {
    if (auto* bg = g.find<obj_ruv_webpage_background>()) bg->show(page);
}

}  // namespace

QUENVIK_ROOM("ruv_page_new") { site_room(room, engine::Color::hex(0x0b1626), "obj_ruv_webpage_background"); }

void obj_ruv_webpage_background::on_create() {
    sprite = &spr::spr_ruv_webpage_background;
    image_speed = 0;
    depth = 10;
    show(kWelcome);
}

void obj_ruv_webpage_background::show(int page) {
    engine::Game& g = game();
    // All five kinds go, so show() need not know which page came before. The button whose act()
    // led here is among them, which is why those methods do nothing more after to_page().
    g.destroy_all<obj_ruv_home_icon>();
    g.destroy_all<obj_ruv_about_icon>();
    g.destroy_all<obj_ruv_back_icon>();
    g.destroy_all<obj_ruv_upload_icon>();
    g.destroy_all<obj_ruv_download_icon>();
    // The page number indexes both the picture's frames and kAddresses, so it must lie between 0
    // and 4.
    image_index = page;
    set_address(g, kAddresses[page]);
    if (page == kWelcome) {
        for (int i = 0; i < 3; ++i) g.create<obj_ruv_home_icon>(kWelcomeX[i], kWelcomeY, 0).image_index = i;
        return;
    }
    // Welcome has returned by now, as it has nowhere to go back to. Home and the plain about page
    // get this button and nothing else.
    g.create<obj_ruv_back_icon>(kBackIconX, kBackIconY, 0);
    if (page == kAboutWithLinks) {
        for (int i = 0; i < 2; ++i) g.create<obj_ruv_about_icon>(kAboutX[i], kAboutY, 0).image_index = i;
    } else if (page == kServerCertificate) {
        g.create<obj_ruv_upload_icon>(kUploadX, kUploadY, 0);
        g.create<obj_ruv_download_icon>(kDownloadX, kDownloadY, 0);
    }
}

// ---------------------------------------------------------------- buttons

void obj_ruv_home_icon::on_create() {
    sprite = &spr::spr_ruv_home_icon;
    image_speed = 0;
}

// Frames count from 0 but welcome is page 0, so the target is one higher: frame 2 opens page 3,
// the about page with links.
void obj_ruv_home_icon::act() { to_page(game(), static_cast<int>(image_index) + 1); }

void obj_ruv_about_icon::on_create() {
    sprite = &spr::spr_ruv_about_icon;
    image_speed = 0;
}

void obj_ruv_about_icon::act() {
    if (image_index == 0) game().goto_room("Articles");
    else to_page(game(), obj_ruv_webpage_background::kServerCertificate);
}

void obj_ruv_back_icon::on_create() {
    sprite = &spr::spr_ruv_back_icon;
    image_speed = 0;
}

void obj_ruv_back_icon::act() { to_page(game(), obj_ruv_webpage_background::kWelcome); }

void obj_ruv_upload_icon::on_create() {
    sprite = &spr::spr_ruv_upload_icon;
    image_speed = 0;
    text.clear();
}

void obj_ruv_upload_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_ruv_upload_icon::on_pointer_leave() { cursor_hover(game(), false); }
void obj_ruv_upload_icon::on_left_release() { reloading_release(*this); }

void obj_ruv_upload_icon::on_user(int n) {
    if (n == 0) open_file_picker(game());
}

void obj_ruv_upload_icon::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_clean;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = engine::colors::black;
    // Only a short label is drawn; text keeps the whole document for the download button to
    // compare.
    game().renderer().text(x + 5, y, short_label(text, ".xhj"), s);
}

void obj_ruv_download_icon::on_create() {
    sprite = &spr::spr_ruv_download_icon;
    image_speed = 0;
}

void obj_ruv_download_icon::act() {
    engine::Game& g = game();
    const auto* field = g.find<obj_ruv_upload_icon>();
    // The whole text must match, so one changed character gives nothing. No flag is kept, and each
    // completed press with the right text hands the certificate over again.
    if (field && field->text == story::kAgentRecord) download_document(g, story::kServerCertificate, true);
}

}  // namespace quenvik
