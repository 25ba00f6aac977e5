/*
 * Builds two linked sites: a page-turning file host and a one-time scare page that hands out a
 * document. On the first, build() adds what a page needs if it is not there yet, and the buttons
 * compare zippy_page() with their own page instead of being cleared by the page that replaces
 * them. The sign-in check reads the checkbox's state through a lookup in the room. On the second,
 * the background's timer ends the scare, unlocks the download button and saves that the scare was
 * seen, in that order, so the button depends on the background having run its timer.
 */
#include "browser/file_zippy.hpp"

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "desktop/exe_manifest.hpp"
#include "shell/fades.hpp"
#include "shell/glitch.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_file_zippy_background);
ENGINE_REGISTER(obj_signin_zippy);
ENGINE_REGISTER(obj_home_zippy_icon);
ENGINE_REGISTER(obj_goback_zippy);
ENGINE_REGISTER(obj_checkbox_zippy);
ENGINE_REGISTER(obj_not_robot_file_zippy);
ENGINE_REGISTER(obj_browse_file_zippy_icon);
ENGINE_REGISTER(obj_mediaice_background);
ENGINE_REGISTER(obj_media_ice_download);

namespace {

constexpr double kButtonDepth = 1;

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

// Keeps build() repeatable: an entity of type T that already exists is returned where it stands,
// and x and y count only when a new one is created.
template <class T>
T* make_once(engine::Game& g, double x, double y) {
    if (T* e = g.find<T>()) return e;
    return &g.create<T>(x, y, kButtonDepth);
}

// Where the hidden link to Media Ice hides in the FAQ: one word of an answer.
constexpr double kMediaIceLinkX = 658, kMediaIceLinkY = 565, kMediaIceLinkWidth = 3.3125;
constexpr double kGoBackX = 80, kGoBackY = 210;

}  // namespace

QUENVIK_ROOM("file_zippy") {
    site_room(room, engine::Color::hex(0xeef3f8));
    room.instances.push_back({"obj_file_zippy_background", 0, 0, "Page", {}});
}

QUENVIK_ROOM("media_ice") {
    site_room(room, engine::colors::black);
    room.instances.push_back({"obj_mediaice_background", 0, 0, "Page", {}});
    room.instances.push_back({"obj_media_ice_download", 512, 560, "Buttons", {}});
}

std::string file_zippy_address(int page) {
    static constexpr std::string_view kPaths[] = {"", "signin", "upload_file", "faq", "not_available"};
    std::string a(kFileZippyAddress);
    if (page > kZippyHome && page <= kZippyNotAvailable) {
        a += '/';
        a += kPaths[page];
    }
    return a;
}

std::string media_ice_document() {
    // The fields and main() of the listing, its run call broken.
    const std::string_view listing = kActivationListing;
    // The cut depends on the listing's exact text. Without this marker substr() throws
    // std::out_of_range, and so does replace() below if "run(crux);" does not lie inside the cut.
    // Without the end marker the cut would run to the end of the listing. Anyone editing
    // kActivationListing has to keep all three strings, in this order.
    const size_t from = listing.find("  int crux;");
    const size_t to = listing.find("\n\n  pulse()");
    std::string body(listing.substr(from, to - from));
    const std::string_view call = "run(crux);";
    body.replace(body.find(call), call.size(), "run(ERR_PACKAGE_NOT_FOUND: argument lost in transfer);");
    std::string doc = "ERROR 0x3E7: SERVICE PACKAGE INCOMPLETE\n\n";
    doc += body;
    return doc;
}

// ---------------------------------------------------------------- File Zippy page

void obj_file_zippy_background::on_create() {
    open(spr::spr_file_zippy_background, kZippyHome);
    // Every entry counts, the go-back's reload included.
    post_achievement(game(), "HIDDEN_WEBSITE_FILE_ZIPPY");
}

// Adds the buttons of page p without removing those of the page before. The not-available page
// falls to the default case and gets only the go-back button.
void obj_file_zippy_background::build(int p) {
    engine::Game& g = game();
    if (p != kZippyHome) make_once<obj_goback_zippy>(g, kGoBackX, kGoBackY);
    switch (p) {
        case kZippyHome:
            if (!g.exists<obj_signin_zippy>()) g.create<obj_signin_zippy>(960, 197, kButtonDepth);
            if (!g.exists<obj_home_zippy_icon>()) {
                constexpr double kXs[] = {124, 367, 652, 911};
                // The frame is also the button's identity: act() uses it to look up the page to
                // open, so the order of kXs has to match the order of kTo there.
                for (int i = 0; i < 4; ++i) g.create<obj_home_zippy_icon>(kXs[i], 263, kButtonDepth).image_index = i;
            }
            break;
        case kZippySignIn:
            make_once<obj_checkbox_zippy>(g, 397, 575);
            if (!g.exists<obj_user_input>()) g.create<obj_user_input>(313, 495, 2);
            make_once<obj_not_robot_file_zippy>(g, 512, 690);
            break;
        case kZippyUpload: make_once<obj_browse_file_zippy_icon>(g, 515, 430); break;
        case kZippyFaq: {
            // The test is by type, so a hidden square already in the room keeps its place and no
            // second one is made.
            if (!g.exists<obj_invisible_squar>()) {
                auto& link = g.create<obj_invisible_squar>(kMediaIceLinkX, kMediaIceLinkY, kButtonDepth);
                link.image_xscale = kMediaIceLinkWidth;
            }
            // The agency site's audio-log button, here with File Zippy's own recording.
            // Its picture is centred on its position; here its corner goes to (22, 640), clear of the
            // page's edge and of the founder heading above it.
            if (!g.exists_named("obj_audio_logs"))
                g.create_by_name("obj_audio_logs", 22 + spr::spr_audio_logs.xorigin, 640 + spr::spr_audio_logs.yorigin,
                                 kButtonDepth);
            break;
        }
        default: break;
    }
}

// ---------------------------------------------------------------- buttons

bool ZippyHomeButton::on_its_page() const { return zippy_page(game()) == kZippyHome; }

void obj_signin_zippy::on_create() {
    sprite = &spr::spr_signin_zippy;
    image_speed = 0;
}
void obj_signin_zippy::act() {
    if (auto* bg = game().find<obj_file_zippy_background>()) bg->show(kZippySignIn);
}

void obj_home_zippy_icon::on_create() {
    sprite = &spr::spr_home_zippy_icon;
    image_speed = 0;
}
void obj_home_zippy_icon::act() {
    static constexpr int kTo[] = {kZippyUpload, kZippyFaq, kZippyNotAvailable, kZippyNotAvailable};
    const int frame = static_cast<int>(image_index);
    // Guards the table lookup below. Frame 1, for example, opens the FAQ, while a frame outside 0
    // to 3 does nothing.
    if (frame < 0 || frame > 3) return;
    if (auto* bg = game().find<obj_file_zippy_background>()) bg->show(kTo[frame]);
}

void obj_goback_zippy::on_create() {
    sprite = &spr::spr_goback_zippy;
    image_speed = 0;
}
// The reverse of the home buttons' test, matching build(), which makes this button for every page
// except home.
bool obj_goback_zippy::on_its_page() const { return zippy_page(game()) != kZippyHome; }
// Home is not shown by turning the page: the room is entered again, and the new background's
// on_create() opens it.
void obj_goback_zippy::act() { game().goto_room(game().room()); }

// ---------------------------------------------------------------- sign-in page

void obj_checkbox_zippy::on_create() {
    sprite = &spr::spr_checkbox_zippy;
    image_speed = 0;
    click = 0;
}
void obj_checkbox_zippy::on_step() {
    // The box removes itself once the page has turned, since build() clears nothing. Its tick goes
    // with it, and a box made later starts unticked.
    if (zippy_page(game()) != kZippySignIn) destroy();
}
void obj_checkbox_zippy::on_user(int n) {
    if (n != 0) return;
    click_sound(game());
    click = click ? 0 : 1;
}
void obj_checkbox_zippy::on_draw() {
    // The tint is the only sign of the tick: black when ticked, white when not.
    image_blend = click ? engine::colors::black : engine::colors::white;
    draw_self();
}

void obj_not_robot_file_zippy::on_create() {
    sprite = &spr::spr_not_robot_file_zippy;
    image_speed = 0;
    image_index = 0;
    click = 0;
}
void obj_not_robot_file_zippy::on_step() {
    if (zippy_page(game()) != kZippySignIn) destroy();
}

void obj_not_robot_file_zippy::on_user(int n) {
    // One try per button: it needs the box ticked at the moment of the press, and click then stays
    // 1. Unticking the box during the delay does not stop the timer, which looks only at its
    // number.
    if (n != 0 || click != 0 || image_index != 0) return;
    const auto* box = game().find<obj_checkbox_zippy>();
    if (!box || box->click != 1) return;
    click_sound(game());
    click = 1;
    set_timer(0, seconds(page_delay(game())));
}

void obj_not_robot_file_zippy::on_timer(int n) {
    if (n != 0) return;
    game().audio().play(snd::error_beep, 1, false);
    image_index = 1;
}

void obj_browse_file_zippy_icon::on_create() {
    sprite = &spr::spr_browse_file_zippy_icon;
    image_speed = 0;
}
void obj_browse_file_zippy_icon::on_step() {
    if (zippy_page(game()) != kZippyUpload) destroy();
}

// ---------------------------------------------------------------- Media Ice

void obj_mediaice_background::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_mediaice_background;
    image_speed = 0;
    depth = 10;
    glitch = 0;
    set_address(g, kMediaIceAddress);
    engine::Renderer& r = g.renderer();
    // Made on every visit, even when no scare will play, and handed to free_glitch_surface() on
    // both room end and destruction.
    surface = r.create_surface(r.application_width(), r.application_height());
    // Only a visit with the saved flag still 0 plays the scare and starts the timer. On later
    // visits the timer never runs, so the download button stays locked at 0 and gives nothing but
    // the click sound.
    if (read(g, "media scare", 0) == 0) {
        glitch = 1;
        g.audio().play(snd::scream_sound, 10, false);
        set_timer(0, seconds(1.1));
    }
}

void obj_mediaice_background::on_timer(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    glitch = 0;
    if (auto* dl = g.find<obj_media_ice_download>()) dl->is_downloaded = 1;
    // Saved when the scare ends, not when it starts, so a scare cut short before the timer fires
    // does not count as seen.
    save(g, 1, "media scare");
}

void obj_mediaice_background::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface, GlitchLook::GlitchFrame);
}

void obj_mediaice_background::on_room_end() { free_glitch_surface(game(), surface); }
void obj_mediaice_background::on_destroy() { free_glitch_surface(game(), surface); }

void obj_media_ice_download::on_create() {
    sprite = &spr::spr_media_ice_download;
    image_speed = 0;
    is_downloaded = 0;
}

void obj_media_ice_download::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    click_sound(g);
    // The click has already sounded by now, so a locked button is still heard. Clearing the flag
    // before the delay starts means a second press during the wait cannot bring a second document.
    if (is_downloaded != 1) return;
    is_downloaded = 0;
    set_timer(0, seconds(g.random().random_range(0.5, 1.0)));
}

void obj_media_ice_download::on_timer(int n) {
    if (n == 0) download_document(game(), media_ice_document());
}

}  // namespace quenvik
