/*
 * Runs a two-page upload site: the background entity swaps the pages, and the last button starts
 * the closing sequence. show() sets the picture's frame and the address bar and creates the page's
 * buttons, so the background's image_index holds the current page. On the upload page the two
 * buttons share one piece of state, the browse button's text, and the upload button acts only
 * while that text reads kChosen. After that its two timers carry the sequence without further
 * input.
 */
#include "browser/file_hosting.hpp"

#include <cmath>
#include <string_view>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "desktop/ai_popups.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "story/endings.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_file_hosting_background);
ENGINE_REGISTER(obj_file_hosting_icon);
ENGINE_REGISTER(obj_file_hosting_continue);
ENGINE_REGISTER(obj_file_hosting_browse);
ENGINE_REGISTER(obj_file_hosting_upload);

namespace {

constexpr std::string_view kHomeAddress = "https//www.leakvault.net/home";
constexpr std::string_view kUploadAddress = "https//www.leakvault.net/upload/document==ready";
constexpr double kTopicY = 384;
constexpr double kTopicX[] = {96, 320, 544};
constexpr double kContinueX = 847, kContinueY = 367;
constexpr double kBrowseX = 224, kBrowseY = 448;
constexpr double kUploadX = 512, kUploadY = 704;

}  // namespace

QUENVIK_ROOM("file_hosting") { site_room(room, engine::Color::hex(0x111417), "obj_file_hosting_background"); }

void obj_file_hosting_background::on_create() {
    sprite = &spr::spr_file_hosting_background;
    image_speed = 0;
    depth = 10;
    show(kHome);
}

void obj_file_hosting_background::show(int page) {
    engine::Game& g = game();
    // Only the home page's buttons are cleared here, so none of them stays clickable over the
    // upload page and a repeated call for home does not stack a second set.
    g.destroy_all<obj_file_hosting_icon>();
    g.destroy_all<obj_file_hosting_continue>();
    image_index = page;
    if (page == kHome) {
        set_address(g, kHomeAddress);
        for (int i = 0; i < 3; ++i) g.create<obj_file_hosting_icon>(kTopicX[i], kTopicY, 0).image_index = i;
        g.create<obj_file_hosting_continue>(kContinueX, kContinueY, 0);
    } else {
        set_address(g, kUploadAddress);
        g.create<obj_file_hosting_browse>(kBrowseX, kBrowseY, 0);
        g.create<obj_file_hosting_upload>(kUploadX, kUploadY, 0);
    }
}

// ---------------------------------------------------------------- home page

void obj_file_hosting_icon::on_create() {
    sprite = &spr::spr_file_hosting_icon;
    image_speed = 0;
}

void obj_file_hosting_icon::act() { game().goto_room("not_available"); }

void obj_file_hosting_continue::on_create() {
    sprite = &spr::spr_file_hosting_continue;
    image_speed = 0;
}

void obj_file_hosting_continue::act() {
    if (auto* bg = game().find<obj_file_hosting_background>()) bg->show(obj_file_hosting_background::kUpload);
}

// ---------------------------------------------------------------- upload page

void obj_file_hosting_browse::on_create() {
    sprite = &spr::spr_file_hosting_browse;
    image_speed = 0;
    text.clear();
}

// The text doubles as the button's progress: kChoosing from the click, kChosen once act() runs.
// The upload button compares against kChosen, so it refuses while the text is still kChoosing.
void obj_file_hosting_browse::clicked() { text = kChoosing; }
void obj_file_hosting_browse::act() { text = kChosen; }

void obj_file_hosting_browse::on_draw() {
    draw_self();
    if (text.empty()) return;
    engine::TextStyle s;
    s.font = &fnt::fn_normal;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = engine::colors::black;
    game().renderer().text(x + 1, y, text, s);
}

void obj_file_hosting_upload::on_create() {
    sprite = &spr::spr_file_hosting_upload;
    image_speed = 0;
    start = 0;
}

void obj_file_hosting_upload::on_pointer_enter() { cursor_hover(game(), true); }
void obj_file_hosting_upload::on_pointer_leave() { cursor_hover(game(), false); }
void obj_file_hosting_upload::on_left_release() { reloading_release(*this); }

// Event 0 is ignored until the browse button has finished. start then latches at 1 and is not
// reset here, so a second press cannot restart the timers.
void obj_file_hosting_upload::on_user(int n) {
    if (n != 0 || start != 0) return;
    engine::Game& g = game();
    const auto* browse = g.find<obj_file_hosting_browse>();
    if (!browse || browse->text != obj_file_hosting_browse::kChosen) return;
    start = 1;
    set_timer(kTimerFailures, seconds(page_delay(g)));
    // Counted from the same moment as the failures timer, not from the windows' appearance.
    set_timer(kTimerSkull, seconds(kSkullSeconds));
}

void obj_file_hosting_upload::on_timer(int n) {
    engine::Game& g = game();
    if (n == kTimerFailures) {
        g.audio().play(snd::error_beep, 20, false);
        g.destroy_all<obj_x_butrton>();
        g.destroy_all<obj_back_button>();
        g.destroy_all<obj_scare_timer>();
        // The draw is rounded up, so 17.3 gives 18 windows, and only a draw of exactly 15 gives
        // 15.
        const int count = static_cast<int>(std::ceil(g.random().random_range(15, 20)));
        for (int i = 0; i < count; ++i) {
            // Separate declarators fix the order of the draws, x before y. As arguments of one
            // call their order would be unspecified.
            const double wx = g.random().random_range(50, 1000), wy = g.random().random_range(50, 700);
            g.create<obj_download_failed>(wx, wy).on_user(obj_download_failed::kUserPlain);
        }
    } else if (n == kTimerSkull) {
        post_achievement(g, "TAKE_DOWN_RUV");
        g.create<obj_skull_final>(g.room_width() / 2.0, g.room_height() / 2.0);
    }
}

}  // namespace quenvik
