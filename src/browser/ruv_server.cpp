/*
 * Runs a server page whose background object moves between four frames. build() chooses denied or
 * server from a saved flag and adds what the story value links calls for; the two buttons then set
 * the frame and call on_user() or build() to fit the page to it. The archive frame starts a chain
 * of two timers, an error box and then a message, which ends by setting the job's deadline. Each
 * button checks the frame every step and removes itself once the page is no longer its own.
 */
#include "browser/ruv_server.hpp"

#include <string>
#include <string_view>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "desktop/warning_box.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/endings.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_ruv_server_background);
ENGINE_REGISTER(obj_ruv_server_download);
ENGINE_REGISTER(obj_ruv_server_goback);

namespace {

constexpr std::string_view kDeniedAddress = "https://ERROR_RESPONSE_CODE==DENIED";
constexpr std::string_view kServerPageAddress = "https://www.ruv.gov/server/";
// Under the frame on the left: the right-hand corner is where contacts' pop-ups stand.
constexpr double kDownloadX = 160, kDownloadY = 736;
constexpr double kGoBackX = 640, kGoBackY = 512;

// Chun's word from the archive; by the system's language, as the late story pop-ups are.
constexpr std::string_view kArchiveMessageEn =
    "Chun: The RUV found me. I will keep the server up while you download the archive. Hurry, you "
    "have about a minute left.";
constexpr std::string_view kArchiveMessageEs =
    "Chun: La RUV me encontró. Mantendré el servidor mientras descargas el archivo. Date prisa, te "
    "queda más o menos un minuto.";

obj_ruv_server_background* background(engine::Game& g) { return g.find<obj_ruv_server_background>(); }

}  // namespace

QUENVIK_ROOM("ruv_server") { site_room(room, engine::Color::hex(0x05080f), "obj_ruv_server_background"); }

void obj_ruv_server_background::on_create() {
    sprite = &spr::spr_ruv_server_background;
    image_speed = 0;
    build();
}

void obj_ruv_server_background::build() {
    engine::Game& g = game();
    depth = 10;
    // Any saved value other than 1 shows the denied page.
    image_index = read(g, "ruv server", 0) == 1 ? kServer : kDenied;
    if (image_index == kDenied) {
        set_address(g, kDeniedAddress);
        return;
    }
    const double links = global().links;
    // Only exactly 7 and 9 add anything. With another value the server picture shows, but neither
    // address nor button is set here.
    if (links == 7) {
        set_copyable_address(g, story::kRuvServerHackAddress);
    } else if (links == 9) {
        set_address(g, kServerPageAddress);
        g.create<obj_ruv_server_download>(kDownloadX, kDownloadY, 0);
    }
}

// The caller sets image_index first; this event then supplies the address and button for that
// frame.
void obj_ruv_server_background::on_user(int n) {
    if (n != kUserShowPage) return;
    engine::Game& g = game();
    if (image_index == kDeniedRequest) {
        set_copyable_address(g, story::kRuvServerDeniedHackAddress, true);
        g.create<obj_ruv_server_goback>(kGoBackX, kGoBackY, 0);
        return;
    }
    // The archive's own address becomes copyable only with the message, so an earlier one is
    // withdrawn until then.
    clear_copyable(g);
    if (image_index == kArchive) {
        set_address(g, story::kArchiveAddress);
        // A running timer is left alone, so showing the archive again does not put the error box
        // off.
        if (timer(kTimerErrorBox) <= 0) set_timer(kTimerErrorBox, seconds(g.random().random_range(2, 5)));
    }
}

void obj_ruv_server_background::on_timer(int n) {
    engine::Game& g = game();
    if (n == kTimerErrorBox) {
        open_warning(g, g.room_width() / 2.0, g.room_height() / 2.0, 0, "ERROR\nERROR");
        // With the 2 to 5 seconds before the box, the message comes 4 to 9 seconds after the
        // archive appears.
        set_timer(kTimerMessage, seconds(g.random().random_range(2, 4)));
    } else if (n == kTimerMessage) {
        const bool spanish = warning_language(g.platform().os_language()) == "es";
        request_popup(g, std::string(spanish ? kArchiveMessageEs : kArchiveMessageEn), &snd::chun_archive_message);
        if (!g.audio().is_playing(snd::chun_mission_9)) g.audio().play(snd::chun_mission_9, 50, false);
        set_copyable_address(g, story::kArchiveHackAddress);
        // The timer is set on the level check, with that object's own seconds(), so the countdown
        // does not hang on this page object.
        auto& lc = level_check(g);
        lc.set_timer(obj_level_check::kTimerJob9Deadline, lc.seconds(kDeadlineSeconds));
    }
}

void obj_ruv_server_background::on_room_end() { clear_copyable(game()); }

// ---------------------------------------------------------------- buttons

void obj_ruv_server_download::on_create() {
    sprite = &spr::spr_ruv_server_download;
    image_speed = 0;
}

void obj_ruv_server_download::on_step() {
    const auto* bg = background(game());
    // act() changes the frame and this test then removes the button. Going back runs build(),
    // which creates a new one if links is still 9.
    if (!bg || bg->image_index != obj_ruv_server_background::kServer) destroy();
}

void obj_ruv_server_download::act() {
    auto* bg = background(game());
    if (!bg) return;
    // The archive opens only at exactly 9.5; any other package value leads to the denied request.
    bg->image_index = global().package == 9.5 ? obj_ruv_server_background::kArchive
                                              : obj_ruv_server_background::kDeniedRequest;
    bg->on_user(obj_ruv_server_background::kUserShowPage);
}

void obj_ruv_server_goback::on_create() {
    sprite = &spr::spr_ruv_server_goback;
    image_speed = 0;
}

void obj_ruv_server_goback::on_step() {
    const auto* bg = background(game());
    if (!bg || bg->image_index != obj_ruv_server_background::kDeniedRequest) destroy();
}

void obj_ruv_server_goback::act() {
    auto* bg = background(game());
    if (!bg) return;
    // Must come before build(): with links at 9 that sets only a plain address, and the denied
    // page's copyable one would otherwise remain.
    clear_copyable(game());
    bg->image_index = obj_ruv_server_background::kServer;
    // Reads the save again and sets the frame itself, so its choice replaces the one just made.
    bg->build();
}

}  // namespace quenvik
