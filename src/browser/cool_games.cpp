/*
 * Runs the maze site around one page entity whose frame is the current page; the maze, its marker,
 * its goal and the scare look that entity up each step and remove themselves once it shows another
 * page. Clicking the waiting maze creates the marker and the goal. The marker then follows the
 * pointer, testing itself against the corridor rectangles, and reaching the goal replaces it with
 * the scare, whose timer writes a save key and changes room. Cursor visibility is shared state:
 * the marker hides it during a run, so each way a run ends has to show it again.
 */
#include "browser/cool_games.hpp"

#include "shell/fades.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_cool_games_background);
ENGINE_REGISTER(obj_cool_games_icon);
ENGINE_REGISTER(obj_cool_games_back);
ENGINE_REGISTER(obj_maze);
ENGINE_REGISTER(obj_maze_player);
ENGINE_REGISTER(obj_maze_finish);
ENGINE_REGISTER(obj_maze_jumpscare);

namespace {

constexpr double kPlayerYScale = 0.8;

obj_cool_games_background* site(engine::Game& g) { return g.find<obj_cool_games_background>(); }

// Also false when the page entity is gone, so the parts that poll this remove themselves then too.
bool on_maze_page(engine::Game& g) {
    const auto* s = site(g);
    return s && static_cast<int>(s->image_index) == kCgMaze;
}

// Back to waiting: the maze's first frame, the cursor back, no marker and no goal.
void reset_maze(engine::Game& g) {
    // Frame 0 is what lets obj_maze::on_left_release start a run; left at 1, the maze would ignore
    // later clicks.
    for (auto* m : g.all<obj_maze>()) m->image_index = 0;
    cursor_show(g, true);
    g.destroy_all<obj_maze_player>();
    g.destroy_all<obj_maze_finish>();
}

}  // namespace

std::string_view cool_games_address(int page) {
    switch (page) {
        case kCgMaze: return "https://www.coolgames.com/maze_game";
        case kCgBroken: return "https://www.coolgames.com/page_broken";
        default: return "";
    }
}

QUENVIK_ROOM("cool_games") {
    room.instances.push_back({"obj_invisible_squar", kCgHiddenX, kCgHiddenY, "Buttons", {}});
    site_room(room, engine::Color::hex(0x1a0f2e), "obj_cool_games_background");
}

// ---------------------------------------------------------------- pages

void obj_cool_games_background::on_create() {
    sprite = &spr::spr_cool_games_background;
    image_speed = 0;
    depth = 10;
    show(kCgMaze);
}

void obj_cool_games_background::show(int page) {
    engine::Game& g = game();
    image_index = page;
    set_address(g, cool_games_address(page));
    if (page == kCgBroken) {
        put_page_button<obj_cool_games_back>(*this, kCgBackX, kCgBackY, 0);
        return;
    }
    // The maze destroyed itself while the broken page showed, so coming back has to make a new
    // one, at frame 0.
    if (!g.exists<obj_maze>()) g.create<obj_maze>(kMazeX, kMazeY, 4);
    if (g.exists<obj_cool_games_icon>()) return;
    for (size_t i = 0; i < kGameButtonX.size(); ++i)
        put_page_button<obj_cool_games_icon>(*this, kGameButtonX[i], kGameButtonY, static_cast<int>(i));
}

void obj_cool_games_icon::on_create() {
    sprite = &spr::spr_cool_games_icon;
    image_speed = 0;
}

void obj_cool_games_icon::act() {
    if (auto* s = site(game())) s->show(kCgBroken);
}

void obj_cool_games_back::on_create() {
    sprite = &spr::spr_cool_games_back;
    image_speed = 0;
}

void obj_cool_games_back::act() {
    if (auto* s = site(game())) s->show(kCgMaze);
}

// ---------------------------------------------------------------- the maze

void obj_maze::on_create() {
    sprite = &spr::spr_maze;
    image_speed = 0;
    image_index = 0;
    depth = 4;
}

void obj_maze::on_step() {
    if (!on_maze_page(game())) destroy();
}

// The rectangles are relative to the picture, so each is shifted by its top-left corner: with that
// corner at (200, 180), {111, 321, 151, 452} becomes {311, 501, 351, 632}. One overlap is enough,
// so the box may hang partly over a wall.
bool obj_maze::corridor_touches(const engine::Rect& box) const {
    const engine::Rect pic = bbox();
    for (const engine::Rect& c : kMazeCorridor) {
        const engine::Rect r{pic.left + c.left, pic.top + c.top, pic.left + c.right, pic.top + c.bottom};
        if (r.overlaps(box)) return true;
    }
    return false;
}

void obj_maze::on_left_release() {
    // A release off the corridor starts it too, and the marker's first step ends it again.
    if (image_index != 0) return;
    engine::Game& g = game();
    image_index = 1;
    if (!g.exists<obj_maze_player>()) g.create<obj_maze_player>(kMazeStartX, kMazeStartY, depth - 1);
    if (!g.exists<obj_maze_finish>()) g.create<obj_maze_finish>(kMazeFinishX, kMazeFinishY, depth - 1);
}

void obj_maze_player::on_create() {
    sprite = &spr::spr_maze_player;
    image_speed = 0;
    image_yscale = kPlayerYScale;
    finish = 0;
}

void obj_maze_player::on_step() {
    engine::Game& g = game();
    const auto* maze = g.find<obj_maze>();
    if (!on_maze_page(g) || !maze) {
        destroy();
        return;
    }
    const double mx = g.mouse_x(), my = g.mouse_y();
    // The box is moved to the pointer before the marker is, so the test judges the new position:
    // with x = 259, mx = 300 and a left edge of 250, the tested edge is 291.
    engine::Rect at = bbox();
    at = {at.left + mx - x, at.top + my - y, at.right + mx - x, at.bottom + my - y};
    if (!maze->corridor_touches(at)) {
        // The return after this matters: falling through would hide the cursor that the reset has
        // just shown.
        reset_maze(g);
        return;
    }
    cursor_show(g, false);
    x = mx;
    y = my;
    // Comes after x and y are set, so the goal is tested at the position just reached.
    if (finish == 1 || g.overlapping<obj_maze_finish>(*this).empty()) return;
    finish = 1;
    g.create<obj_maze_jumpscare>(kMazeScareX, kMazeScareY, -10);
    // The maze stays at frame 1, unlike after a reset, so clicks on it start no second run during
    // the scare.
    destroy();
}

// Whatever ends the run gives the pointer back.
void obj_maze_player::on_destroy() { cursor_show(game(), true); }
void obj_maze_player::on_room_end() { cursor_show(game(), true); }

void obj_maze_finish::on_create() {
    sprite = &spr::spr_maze_finish;
    image_speed = 0;
}

void obj_maze_finish::on_step() {
    if (!on_maze_page(game())) destroy();
}

void obj_maze_jumpscare::on_create() {
    sprite = &spr::spr_maze_jumpscare;
    image_speed = 0;
    depth = -10;
    game().audio().play(snd::lady_screaming, 10, false);
    set_timer(0, seconds(kMazeScareSeconds));
}

void obj_maze_jumpscare::on_step() {
    if (!on_maze_page(game())) destroy();
}

void obj_maze_jumpscare::on_timer(int n) {
    if (n != 0) return;
    // Saved before the room change, so the key is already 1 when the next room starts.
    save(game(), 1, "free software");
    game().goto_room("freesoftware");
}

}  // namespace quenvik
