/*
 * Darkens the overlay to full and clears it again, changing the room or restarting at the moment
 * nothing shows through. The fade entities hold a level in a and a direction in fade, and each
 * overlay draw moves them through advance(), whose true result marks the frame to act on. The
 * cut-scene fade finds its destination in the shared next_room, so fade_to_room() writes that
 * before creating one. Hidden link areas work apart from the fades: a release enters them for the
 * click, the cursor calls user event 0 on the winner, and a timer then changes the room.
 */
#include "shell/fades.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_fade);
ENGINE_REGISTER(obj_fade_cutscene);
ENGINE_REGISTER(obj_restart);
ENGINE_REGISTER(obj_invisible_squar);

namespace {

constexpr double kFadeStep = 0.05;

// One frame of a fade: true on the frame the black is full. Snaps to the ends so twenty steps
// are exactly twenty frames whatever the rounding.
bool advance(double& a, int& fade) {
    a = std::clamp(a + kFadeStep * fade, 0.0, 1.0);
    // The tests below and in the callers compare with exactly 0 and 1, which repeated additions of
    // 0.05 can miss by a rounding error.
    if (a > 1 - 1e-9) a = 1;
    if (a < 1e-9) a = 0;
    if (a == 1 && fade == 1) {
        fade = -1;
        return true;
    }
    return false;
}

void draw_black(engine::Game& g, engine::Color color, double alpha) {
    g.renderer().rect(0, 0, g.gui_width(), g.gui_height(), color, alpha);
}

}  // namespace

void obj_fade::on_create() {
    persistent = true;  // it fades the next room back in
    a = 0;
    fade = 1;
}

void obj_fade::on_draw_gui() {
    // Draw 20 changes the room and draw 40 is back at 0 and removes the entity. The first draw
    // already has a at 0.05, so a new fade is not taken for a finished one.
    if (advance(a, fade)) game().goto_next_room();
    else if (a == 0 && fade == -1) destroy();
    draw_black(game(), engine::colors::black, a);
}

void obj_fade_cutscene::on_create() {
    persistent = true;
    a = 0;
    fade = 1;
    color = engine::colors::black;
    // Copied, because the draw handler empties next_room on every frame.
    my_room = global().next_room;
    if (!my_room) game().quit();
}

void obj_fade_cutscene::on_draw_gui() {
    global().next_room.reset();
    if (advance(a, fade)) {
        if (my_room) game().goto_room(*my_room);
    } else if (a == 0 && fade == -1) {
        destroy();
    }
    draw_black(game(), color, a);
}

void obj_restart::on_create() {
    persistent = true;
    a = 0;
    fade = 1;
}

void obj_restart::on_draw_gui() {
    if (advance(a, fade)) {
        game().renderer().flush_textures();
        game().restart();
    }
    draw_black(game(), engine::colors::black, a);
}

std::string_view hidden_link_destination(std::string_view room) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLinks = {{
        {"vadid_system", "RUV_Page"},
        {"hedgies_pizzeria", "crumblr"},
        {"Razudide_choose_plan", "file_zippy"},
        {"file_zippy", "media_ice"},
        {"freesoftware", "mirror_links"},
        {"cool_games", "vevuro"},
    }};
    for (auto [from, to] : kLinks)
        if (from == room) return to;
    return "Articles";
}

void obj_invisible_squar::on_create() {
    sprite = &spr::spr_invisible_squar;
    image_alpha = 0;
    visible = false;  // drawn by nobody, yet clickable
    click = 0;
}

void obj_invisible_squar::on_pointer_enter() { cursor_hover(game(), true); }
void obj_invisible_squar::on_pointer_leave() { cursor_hover(game(), false); }

void obj_invisible_squar::on_left_release() {
    engine::Game& g = game();
    if (g.room_name() == "credits_screen") {
        // A full-screen game would hide the page behind it; with no page opened it stays as it is.
        const bool opened = g.platform().open_url(global().config.privacy_policy_url,
                                                  {.height = 200, .resizable = false, .scrollbars = false});
        if (opened && !g.platform().touch() && g.platform().fullscreen()) {
            g.platform().set_fullscreen(false);
            set_timer(1, 2);
        }
        return;
    }
    instance_depth(*this);
}

void obj_invisible_squar::on_user(int n) {
    // Further clicks during the delay neither replay the sound nor restart the timer.
    if (n != 0 || click != 0) return;
    game().audio().play(snd::mouse_click, 1, false);
    // 30 to 120 steps at 60 frames per second.
    set_timer(0, seconds(game().random().random_range(0.5, 2)));
    click = 1;
}

void obj_invisible_squar::on_timer(int n) {
    if (n == 0) game().goto_room(hidden_link_destination(game().room_name()));
    if (n == 1) game().platform().center_window();
}

bool fade_running(engine::Game& g) {
    return g.exists<obj_fade_cutscene>() || g.exists<obj_fade>() || g.exists<obj_restart>();
}

bool fade_to_room(engine::Game& g, int room) {
    // Written even when the result is false; a running cut-scene fade keeps its own my_room and
    // clears this at its next draw.
    globals(g).next_room = room;
    if (fade_running(g)) return false;
    g.create<obj_fade_cutscene>(0, 0, kFadeDepth);
    return true;
}

}  // namespace quenvik
