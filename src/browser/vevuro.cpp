/*
 * Runs an archived forum as one page entity with rows of buttons, plus a separate room for the
 * creepy site. A button's act() either shows another page on the background entity or changes
 * room, and build() makes the row a page needs. Button frames carry the choice: they are numbered
 * in creation order and read back when clicked. The save key "article" tells the article room what
 * to show, and "hidden website" remembers that the document was given.
 */
#include "browser/vevuro.hpp"

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "desktop/exe_manifest.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_vevuro_background);
ENGINE_REGISTER(obj_vevuro_post);
ENGINE_REGISTER(obj_vevuro_back);
ENGINE_REGISTER(obj_audio_vevuro);
ENGINE_REGISTER(obj_vevuro_link);
ENGINE_REGISTER(obj_vevuro_hidden_website);

namespace {

constexpr double kButtonDepth = 1;

// Makes nothing while any T still exists, so building a page again cannot double its row. Frames
// follow the order of the list, which act() relies on, so reordering the positions changes what
// each button opens.
template <class T>
void make_row(engine::Game& g, std::initializer_list<std::pair<double, double>> at) {
    if (g.exists<T>()) return;
    int frame = 0;
    for (auto [x, y] : at) g.create<T>(x, y, kButtonDepth).image_index = frame++;
}

}  // namespace

QUENVIK_ROOM("vevuro") {
    site_room(room, engine::Color::hex(0x14171a));
    room.instances.push_back({"obj_vevuro_background", 0, 0, "Page", {}});
}

QUENVIK_ROOM("Creepy_Website") {
    site_room(room, engine::colors::black);
    room.instances.push_back({"obj_vevuro_hidden_website", 0, 0, "Page", {}});
}

// The paths stand in the order of VevuroPage. A page outside 0 to 5 falls back to the list, so 7
// gives the address of page 0.
std::string vevuro_address(int page) {
    static constexpr std::string_view kPaths[] = {"archived_co?",           "archived/cool_games",
                                                  "archived/ruv_audio_files", "archived/virus_prototypes",
                                                  "archived/old_articles",    "archived/exe_controversy"};
    if (page < kVevuroList || page > kVevuroExe) page = kVevuroList;
    return std::string(kVevuroHost) + std::string(kPaths[page]);
}

// Keeps the listing up to its first blank line, then swaps the space in "import crux" (11
// characters) for a tab. That text must occur in the kept part: otherwise find() returns npos and
// replace() throws std::out_of_range.
std::string creepy_document() {
    const std::string_view listing = kActivationListing;
    std::string imports(listing.substr(0, listing.find("\n\n")));
    imports.replace(imports.find("import crux"), 11, "import\tcrux");
    std::string doc = "THIS IS THE CODE TO ACTIVATE THE EXE\n\n";
    doc += imports;
    doc += "\n\nERROR: NO MORE INFORMATION AVAILABLE";
    return doc;
}

// ---------------------------------------------------------------- the forum

void obj_vevuro_background::on_create() {
    open(spr::spr_vevuro_background, kVevuroList);
    post_achievement(game(), "VEVURO");
}

void obj_vevuro_background::build(int p) {
    engine::Game& g = game();
    if (p == kVevuroList) {
        make_row<obj_vevuro_post>(g, {{380, 242}, {380, 342}, {380, 442}, {380, 542}, {380, 642}});
    } else if (p == kVevuroAudio) {
        make_row<obj_audio_vevuro>(g, {{79, 426}, {263, 426}, {427, 426}, {601, 426}});
        // Frames 0 to 3 become recordings 1 to 4, leaving 0 to mean not set yet.
        for (auto* b : g.all<obj_audio_vevuro>()) b->audio = static_cast<int>(b->image_index) + 1;
    } else if (p == kVevuroArticles) {
        make_row<obj_vevuro_link>(g, {{352, 320}, {352, 375}, {352, 430}});
    }
}

void obj_vevuro_background::on_step() {
    engine::Game& g = game();
    // Checked every step, so whichever post is open gets a back button, and the exists test keeps
    // it to one.
    if (page() != kVevuroList && !g.exists<obj_vevuro_back>()) g.create<obj_vevuro_back>(kBackX, kBackY, kButtonDepth);
}

// ---------------------------------------------------------------- buttons

void obj_vevuro_post::on_create() {
    sprite = &spr::spr_vevuro_post;
    image_speed = 0;
}
void obj_vevuro_post::act() {
    // Page 0 is the list, so the first post, frame 0, opens page 1.
    if (auto* bg = game().find<obj_vevuro_background>()) bg->show(static_cast<int>(image_index) + 1);
}

void obj_vevuro_back::on_create() {
    sprite = &spr::spr_vevuro_back;
    image_speed = 0;
}
void obj_vevuro_back::act() {
    if (auto* bg = game().find<obj_vevuro_background>()) bg->show(kVevuroList);
}

void obj_audio_vevuro::on_create() {
    sprite = &spr::spr_audio_vevuro;
    image_speed = 0;
    audio = 0;
}
double obj_audio_vevuro::delay() { return game().random().random_range(0.5, 1.0); }
void obj_audio_vevuro::act() {
    static const engine::SoundDef* const kRecordings[] = {&snd::vevuro_recording_one, &snd::vevuro_recording_two,
                                                         &snd::vevuro_recording_three, &snd::vevuro_recording_four};
    // Guards the index below: an unset 0 would read before the start of the table.
    if (audio < 1 || audio > 4) return;
    engine::Audio& a = game().audio();
    a.stop_all();
    a.play(*kRecordings[audio - 1], 10, false);
}
void obj_audio_vevuro::on_draw() {
    // The frame is derived from audio at each draw, so recording 3 shows frame 2 and an unset
    // button shows frame 0.
    image_index = audio > 0 ? audio - 1 : 0;
    draw_self();
}

void obj_vevuro_link::on_create() {
    sprite = &spr::spr_vevuro_link;
    image_speed = 0;
}
void obj_vevuro_link::act() {
    engine::Game& g = game();
    switch (static_cast<int>(image_index)) {
        case 0:
            // Saved before the room change, so the article page finds its number when it opens.
            save(g, 1, "article");
            g.goto_room("Articles");
            break;
        case 1:
            save(g, 2, "article");
            g.goto_room("Articles");
            break;
        case 2: g.goto_room("Creepy_Website"); break;
        default: break;
    }
}

// ---------------------------------------------------------------- the creepy site

void obj_vevuro_hidden_website::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_vevuro_hidden_website;
    image_speed = 0;
    depth = 10;
    set_address(g, kCreepyAddress);
    given = read(g, "hidden website", 0) == 1 ? 1 : 0;
    // The touch area is registered only while the document is still to be given. It is a square on
    // the right edge with its top at mid-height: a room 1000 by 800 would give x 900 to 1000 and y
    // 400 to 500.
    if (given == 0) {
        const double kx = g.room_width() - kKeySize, ky = g.room_height() / 2.0;
        key_ = g.input().add_virtual_key({kx, ky, kx + kKeySize, ky + kKeySize}, SDLK_RETURN);
    }
}

// Zeroing key_ makes a second call harmless, as both room end and destruction come here.
void obj_vevuro_hidden_website::remove_key() {
    if (key_ != 0) game().input().remove_virtual_key(key_);
    key_ = 0;
}
void obj_vevuro_hidden_website::on_destroy() { remove_key(); }
void obj_vevuro_hidden_website::on_room_end() { remove_key(); }

void obj_vevuro_hidden_website::on_key_release(int key) {
    if (key != SDLK_RETURN || given != 0) return;
    engine::Game& g = game();
    // Blocks further releases during this visit; the save key does the same for later ones.
    given = 1;
    download_document(g, creepy_document());
    save(g, 1, "hidden website");
}

void obj_vevuro_hidden_website::on_draw() {
    draw_self();
    // Follows key_ rather than given, so the picture stays as long as the touch area is
    // registered. Its position must match the square set in on_create().
    if (key_ == 0) return;
    engine::Game& g = game();
    const double kx = g.room_width() - kKeySize, ky = g.room_height() / 2.0;
    g.renderer().sprite(spr::spr_creepy_enter_key, 0, kx, ky);
}

}  // namespace quenvik
