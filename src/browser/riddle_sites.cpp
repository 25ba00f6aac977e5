/*
 * Runs three sites: product pages that share one room, a page with a text field, and a download
 * page with a box to tick. The first changes pages in place through show(), while moves between
 * sites are room changes. Two saved flags are read before they are written, so the document and
 * the unlock are each given once. The buttons look up the page, field or box they depend on at the
 * moment they act, and do nothing or beep when it is missing.
 */
#include "browser/riddle_sites.hpp"

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "desktop/exe_manifest.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_sailor_bay_background);
ENGINE_REGISTER(obj_sailor_bay_text);
ENGINE_REGISTER(obj_sailor_bay_download);
ENGINE_REGISTER(obj_sailor_bay_back_icon);
ENGINE_REGISTER(obj_riddle_website_background);
ENGINE_REGISTER(obj_riddle_website_download);
ENGINE_REGISTER(obj_giga_background);
ENGINE_REGISTER(obj_giga_textbox);
ENGINE_REGISTER(obj_giga_download);

namespace {

constexpr double kButtonDepth = 1;

void error_beep(engine::Game& g) { g.audio().play(snd::error_beep, 1, false); }

}  // namespace

QUENVIK_ROOM("Sailor_bay") {
    site_room(room, engine::Color::hex(0x0d1420));
    room.instances.push_back({"obj_sailor_bay_background", 0, 0, "Page", {}});
}

QUENVIK_ROOM("riddle_website") {
    site_room(room, engine::colors::black);
    room.instances.push_back({"obj_riddle_website_background", 0, 0, "Page", {}});
    // Both above the drawn keyboard, which the field opens.
    room.instances.push_back({"obj_user_input", 232, 425, "Buttons", {}});
    room.instances.push_back({"obj_riddle_website_download", 702, 425, "Buttons", {}});
}

QUENVIK_ROOM("giga_website") {
    site_room(room, engine::Color::hex(0xf4f4f6));
    room.instances.push_back({"obj_giga_background", 0, 0, "Page", {}});
    room.instances.push_back({"obj_giga_textbox", 352, 500, "Buttons", {}});
    room.instances.push_back({"obj_giga_download", 512, 590, "Buttons", {}});
}

std::string zodaza_address(int page) {
    static constexpr std::string_view kPaths[] = {"home", "product/download=true/remoconnect",
                                                  "product/download_==true/exe_file"};
    // The order of kPaths must follow ZodazaPage. A page outside it, such as -1 or 3, falls back
    // to home instead of reading past the table.
    if (page < kZodazaHome || page > kZodazaExe) page = kZodazaHome;
    return std::string(kZodazaHost) + std::string(kPaths[page]);
}

std::string zodaza_document() {
    const std::string_view listing = kActivationListing;
    // The cut runs from the indented header to the first blank line, so pulse() must hold no blank
    // line of its own. If none follows, substr() takes the rest of the listing.
    const size_t from = listing.find("  pulse()");
    const size_t to = listing.find("\n\n", from);
    std::string pulse(listing.substr(from, to - from));
    const std::string_view count = "    crux = crux + 1;";
    // The new line goes in just before the count, so a node of 2 calls override() with crux as it
    // was before this pulse. The text searched for must match the listing to the letter, indent
    // included.
    pulse.insert(pulse.find(count), "    if (node < 0 || node > 1) override(crux);\n");
    std::string doc =
        "This is a piece of the EXE file document\n\n"
        "class ActivateExe {\n"
        "  // ...other functions come before...\n\n";
    doc += pulse;
    return doc;
}

// ---------------------------------------------------------------- Zodaza Zer

void obj_sailor_bay_background::on_create() { open(spr::spr_sailor_bay_background, kZodazaHome); }

// Adds what page p needs and only when absent, so a repeated call makes no doubles. The two home
// texts are made together, which is why one exists() test covers both. The product pages share
// their buttons, so nothing new is made between pages 1 and 2. Nothing is removed here;
// on_its_page() tells each button whether the page showing is its own.
void obj_sailor_bay_background::build(int p) {
    engine::Game& g = game();
    if (p == kZodazaHome) {
        if (!g.exists<obj_sailor_bay_text>()) {
            g.create<obj_sailor_bay_text>(512, 512, kButtonDepth).image_index = 0;
            g.create<obj_sailor_bay_text>(512, 576, kButtonDepth).image_index = 1;
        }
    } else {
        if (!g.exists<obj_sailor_bay_download>()) g.create<obj_sailor_bay_download>(340, 359, kButtonDepth);
        if (!g.exists<obj_sailor_bay_back_icon>()) g.create<obj_sailor_bay_back_icon>(96, 704, kButtonDepth);
    }
}

void obj_sailor_bay_text::on_create() {
    sprite = &spr::spr_sailor_bay_text;
    image_speed = 0;
}
void obj_sailor_bay_text::act() {
    if (auto* bg = game().find<obj_sailor_bay_background>()) bg->show(image_index == 0 ? kZodazaRemote : kZodazaExe);
}

bool ZodazaProductButton::on_its_page() const {
    const int p = zodaza_page(game());
    return p == kZodazaRemote || p == kZodazaExe;
}

void obj_sailor_bay_download::on_create() {
    sprite = &spr::spr_sailor_bay_download;
    image_speed = 0;
}
void obj_sailor_bay_download::act() {
    engine::Game& g = game();
    // One button serves both product pages, so the page showing decides what it does. On the EXE
    // page the saved flag ends the offer after the first time, and later presses pass without a
    // beep.
    if (zodaza_page(g) == kZodazaRemote) {
        g.goto_room("mirror_links");
    } else if (read(g, "zodaza zer", 0) == 0) {
        download_document(g, zodaza_document());
        save(g, 1, "zodaza zer");
    }
}

void obj_sailor_bay_back_icon::on_create() {
    sprite = &spr::spr_sailor_bay_back_icon;
    image_speed = 0;
}
void obj_sailor_bay_back_icon::act() {
    if (auto* bg = game().find<obj_sailor_bay_background>()) bg->show(kZodazaHome);
}

// ---------------------------------------------------------------- the riddle site

void obj_riddle_website_background::on_create() {
    sprite = &spr::spr_riddle_website_background;
    image_speed = 0;
    depth = 10;
    set_address(game(), kRiddleAddress);
}

void obj_riddle_website_download::on_create() {
    sprite = &spr::spr_riddle_website_download;
    image_speed = 0;
}
void obj_riddle_website_download::act() {
    engine::Game& g = game();
    const auto* field = g.find<obj_user_input>();
    // The strings must be equal down to case and spaces. A mismatch or a missing field keeps the
    // room as it is, with no beep.
    if (field && g.input().typed() == field->text) g.goto_room("giga_website");
}

// ---------------------------------------------------------------- Giga

void obj_giga_background::on_create() {
    sprite = &spr::spr_giga_background;
    image_speed = 0;
    depth = 10;
    set_address(game(), kGigaAddress);
}

void obj_giga_textbox::on_create() {
    sprite = &spr::spr_giga_textbox;
    image_speed = 0;
    check = 0;
}
void obj_giga_textbox::on_left_release() {
    // Sounds before the base class takes the release, so the click is heard whether or not user
    // event 0 follows.
    game().audio().play(snd::mouse_click, 1, false);
    ArbitratedSiteButton::on_left_release();
}
void obj_giga_textbox::on_user(int n) {
    if (n == 0) check = check ? 0 : 1;
}
void obj_giga_textbox::on_draw() {
    // The tick has no frame of its own: the same picture is blended black when ticked and white
    // when not.
    image_blend = check ? engine::colors::black : engine::colors::white;
    draw_self();
}

void obj_giga_download::on_create() {
    sprite = &spr::spr_giga_download;
    image_speed = 0;
}

void obj_giga_download::on_user(int n) {
    if (n != 0) return;
    const auto* box = game().find<obj_giga_textbox>();
    // The box is tested here and not again in act(), so unticking it during the wait does not stop
    // the download. A missing box counts as unticked.
    if (box && box->check == 1) arm();
    else error_beep(game());
}

double obj_giga_download::delay() { return game().random().random_range(2.0, 5.0); }

void obj_giga_download::act() {
    engine::Game& g = game();
    // The flag is tested only when the wait ends, so a repeat download still runs its 2 to 5
    // seconds before the beep.
    if (read(g, "remo connect", 0) == 0) {
        save(g, 1, "remo connect");
        request_toast(g, kToastFileReceived);
    } else {
        error_beep(g);
    }
}

}  // namespace quenvik
