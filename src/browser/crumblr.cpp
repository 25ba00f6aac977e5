/*
 * Shows a blog as one page entity whose frame is the page number. The button with frame 2 opens
 * the page of tiles, and a tile opens the post its own frame selects; both go through `show`,
 * which changes frame and address together and creates the tiles when their page needs them.
 */
#include "browser/crumblr.hpp"

#include <array>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "shell/room_order.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_crumblr_background);
ENGINE_REGISTER(obj_crumblr_button);
ENGINE_REGISTER(obj_crumblr_post);

namespace {

constexpr std::array<double, 3> kPostTileX = {160, 512, 864};
constexpr double kPostTileY = 544;

obj_crumblr_background* blog(engine::Game& g) { return g.find<obj_crumblr_background>(); }

}  // namespace

QUENVIK_ROOM("crumblr") {
    buttons_site_room(room, engine::Color::hex(0x1b2738), "obj_crumblr_background", "obj_crumblr_button",
              {{860, 150}, {600, 150}, {730, 150}});
}

std::string_view crumblr_address(int page) {
    static constexpr std::array<std::string_view, 5> kAddresses = {
        "https://www.crumblr.com/post/049490", "https://www.crumblr.com/more_post",
        "https://www.crumblr.com/post/887878", "https://www.crumblr.com/post/887_o",
        "https://www.crumblr.com/post/9633_pe",
    };
    // Valid pages are 0 to 4; `at` throws for others, negative ones included, since the cast makes
    // them huge.
    return kAddresses.at(static_cast<size_t>(page));
}

void obj_crumblr_background::on_create() {
    sprite = &spr::spr_crumblr_background;
    image_speed = 0;
    depth = 10;
    static constexpr int kFrames[] = {2, 0, 1};
    size_t i = 0;
    // Frames are handed out in iteration order, so the first button found gets 2, the one `act`
    // responds to. The bound keeps a fourth button from reading past the array.
    for (auto* b : game().all<obj_crumblr_button>())
        if (i < std::size(kFrames)) b->image_index = kFrames[i++];
    show(kFirstPost);
}

void obj_crumblr_background::show(int page) {
    engine::Game& g = game();
    image_index = page;
    set_address(g, crumblr_address(page));
    if (page == kMorePosts && !g.exists<obj_crumblr_post>())
        for (size_t i = 0; i < kPostTileX.size(); ++i)
            g.create<obj_crumblr_post>(kPostTileX[i], kPostTileY, 1).image_index = static_cast<double>(i);
}

void obj_crumblr_button::on_create() {
    sprite = &spr::spr_crumblr_button;
    image_speed = 0;
}

void obj_crumblr_button::act() {
    if (static_cast<int>(image_index) != 2) return;
    if (auto* p = blog(game())) p->show(obj_crumblr_background::kMorePosts);
}

void obj_crumblr_post::on_create() {
    sprite = &spr::spr_crumblr_post;
    image_speed = 0;
}

void obj_crumblr_post::on_step() {
    const obj_crumblr_background* p = blog(game());
    if (!p || static_cast<int>(p->image_index) != obj_crumblr_background::kMorePosts) destroy();
}

void obj_crumblr_post::act() {
    engine::Game& g = game();
    // Tile frames 0 to 2 map to pages 2 to 4, so the middle tile opens page 3.
    if (auto* p = blog(g)) p->show(static_cast<int>(image_index) + 2);
    // This removes the running tile as well, so it comes last and nothing may use its members
    // afterwards.
    g.destroy_all<obj_crumblr_post>();
}

}  // namespace quenvik
