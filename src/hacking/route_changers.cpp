/*
 * Sends a virus onto another route when it touches a switcher or a portal. A switcher looks up its
 * directions for the board and layout at creation, the player's key turns its arrow, and a touch
 * compares that arrow with the one frame that diverts. Two flags on the virus make the changers
 * take turns: the first switcher and the blue portal act on 0 and set 1, the second switcher and
 * the red portal act on 1 and set 0. A touch lasting many steps therefore counts once. The blue
 * portal owns the only particle system, and the red one borrows it.
 */
#include "hacking/route_changers.hpp"

#include <SDL.h>

#include <array>

#include "assets/asset_ids.hpp"
#include "hacking/hack_board.hpp"
#include "hacking/hack_units.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_path_switcher);
ENGINE_REGISTER(obj_path_switcher_two);
ENGINE_REGISTER(obj_blue_portal);
ENGINE_REGISTER(obj_red_portal);

namespace {

constexpr double kTurnSeconds = 0.4;
constexpr double kSparkleSeconds = 0.5;
constexpr double kSparkleHalf = 20;

// Each letter sets one direction and their order does not matter: "LU" and "UL" give the same
// flags. The branch is kept as a view, so it must point at text that outlives the route, as the
// literals below do.
SwitcherRoute offers(const char* dirs, int divert, std::string_view branch) {
    SwitcherRoute r;
    for (const char* c = dirs; *c; ++c) {
        if (*c == 'U') r.up = true;
        if (*c == 'R') r.right = true;
        if (*c == 'L') r.left = true;
        if (*c == 'D') r.down = true;
    }
    r.divert = divert;
    r.branch = branch;
    return r;
}

// The board is looked up by id at each use instead of being held by pointer, so callers have to
// test the result for null.
HackBoard* board_of(engine::Game& g, int id) { return g.by_id_as<HackBoard>(id); }

}  // namespace

// On board 2, layout 0, for instance, the arrow can point up or left; up sends the virus onto the
// branch and left lets it carry on. Other boards and layouts get the empty route, whose divert of
// -1 matches no arrow.
SwitcherRoute first_switcher_route(int board, int layout) {
    if (board == 1) {
        switch (layout) {
            case 0: return offers("UR", kArrowRight, "easy_path_different_one_ext");
            case 1: return offers("LR", kArrowRight, "easy_path_different_two_ext");
            case 2: return offers("LR", kArrowLeft, "easy_path_different_three_ext");
            case 3: return offers("LR", kArrowRight, "easy_path_different_four_ext");
            case 4: return offers("LR", kArrowLeft, "easy_path_different_five_ext");
            case 5: return offers("LR", kArrowRight, "easy_path_different_six_ext");
            case 6: return offers("RD", kArrowDown, "easy_path_different_seven_ext");
            case 7: return offers("RD", kArrowRight, "easy_path_different_eight_ext");
            default: break;
        }
    } else if (board == 2) {
        switch (layout) {
            case 0: return offers("UL", kArrowUp, "hard_path_one_switch_ext");
            case 1: return offers("UD", kArrowDown, "hard_path_two_ext");
            case 2: return offers("LR", kArrowLeft, "hard_path_three_ext");
            case 3: return offers("UR", kArrowRight, "hard_path_four_ext");
            case 4: return offers("UD", kArrowUp, "hard_path_five_ext");
            case 5: return offers("LR", kArrowRight, "hard_path_six_ext");
            case 6: return offers("RD", kArrowRight, "hard_path_seven_ext");
            default: break;
        }
    }
    return {};
}

// Only three layouts have a second switcher route. On board 2, layout 1, both switchers offer up
// and down, but the first diverts on down and this one on up.
SwitcherRoute second_switcher_route(int board, int layout) {
    if (board == 1 && layout == 1) return offers("LU", kArrowLeft, "easy_path_different_two_ext_2");
    if (board == 1 && layout == 7) return offers("UL", kArrowLeft, "easy_path_different_eight_ext_2");
    if (board == 2 && layout == 1) return offers("UD", kArrowUp, "hard_path_two_ext_2");
    return {};
}

std::string_view blue_portal_route(int layout) {
    static constexpr std::array<std::string_view, 7> kRoutes = {
        "hard_path_one_ext",   "hard_path_two_portal", "hard_path_three_portal", "hard_path_four_portal",
        "hard_path_five_portal", "hard_path_six_portal", "hard_path_seven_portal"};
    return layout >= 0 && layout < 7 ? kRoutes[static_cast<size_t>(layout)] : std::string_view{};
}

// Layout 3 has no route here; its empty entry keeps the later names at their own index.
std::string_view red_portal_route(int layout) {
    static constexpr std::array<std::string_view, 7> kRoutes = {
        "hard_path_one_switch",    "hard_path_two_portal_2", "hard_path_three_portal_2", "",
        "hard_path_five_portal_2", "hard_path_six_portal_2", "hard_path_seven_portal_2"};
    return layout >= 0 && layout < 7 ? kRoutes[static_cast<size_t>(layout)] : std::string_view{};
}

// ---------------------------------------------------------------- switchers

void PathSwitcher::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_path_switcher;
    image_speed = 0;
    image_index = kArrowRight;
    collision_events = true;
    path = path_active(g);
    // The board has to exist by now, or the route stays empty and this switcher never diverts.
    // Note the two meanings: path here is the board kind, while board->path is the layout.
    const HackBoard* board = path_present(g);
    is_active = board ? board->id : -1;
    route_ = board ? route(path, board->path) : SwitcherRoute{};
    up = route_.up;
    right = route_.right;
    left = route_.left;
    down = route_.down;
    // The region is given by its corners and has the sprite's size. A touch on it arrives as this
    // switcher's own key, so on_key_press serves both. It is placed once and would not follow a
    // switcher that moves.
    const engine::Rect keys{x - 22, y - 16, x - 22 + sprite_width(), y - 16 + sprite_height()};
    virtual_key_ = g.input().add_virtual_key(keys, key());
}

// Skips arrows that are not offered by passing on to the next frame. The tests run once each in
// this order, so settling can take two steps: with right and down offered, a press on right gives
// up, this step makes it left and the next makes it down.
void PathSwitcher::on_step() {
    int f = static_cast<int>(image_index);
    if (f == kArrowRight && !right) f = kArrowUp;
    if (f == kArrowLeft && !left) f = kArrowDown;
    if (f == kArrowUp && !up) f = kArrowLeft;
    if (f == kArrowDown && !down) f = kArrowRight;
    image_index = f;
}

// The board is marked unavailable while the arrow turns, until kTimerTurn fires 0.4 s later. The
// new frame wraps from 3 to 0 and may be one that is not offered; on_step corrects that.
void PathSwitcher::on_key_press(int k) {
    if (k != key()) return;
    if (auto* b = board_of(game(), is_active)) b->available = 0;
    image_index = (static_cast<int>(image_index) + 1) % 4;
    set_timer(kTimerTurn, seconds(kTurnSeconds));
}

void PathSwitcher::on_timer(int n) {
    if (n != kTimerTurn) return;
    if (auto* b = board_of(game(), is_active)) b->available = 1;
}

void PathSwitcher::on_room_end() {
    // The key regions would otherwise turn into stray keys in every later room.
    if (virtual_key_ != 0) game().input().remove_virtual_key(virtual_key_);
    // Zero stands for no key, so a second call removes nothing.
    virtual_key_ = 0;
}

void PathSwitcher::on_collision(engine::Entity& other) {
    if (auto* v = dynamic_cast<Virus*>(&other)) judge(*v);
}

// With any other arrow the virus simply stays on its present route.
void PathSwitcher::divert(Virus& v) {
    if ((path == 1 || path == 2) && route_.divert >= 0 && static_cast<int>(image_index) == route_.divert)
        v.restart_on(hack_path(route_.branch));
}

// The flag is set whether or not the virus was diverted, so the arrow at first touch decides and
// turning it under the virus changes nothing.
void obj_path_switcher::judge(Virus& v) {
    if (v.change != 0) return;
    divert(v);
    v.change = 1;
}

// Judges only viruses the first switcher has already passed, then clears the flag so that the
// first can judge them again.
void obj_path_switcher_two::judge(Virus& v) {
    if (v.change != 1) return;
    divert(v);
    v.change = 0;
}

// ---------------------------------------------------------------- portals

void obj_blue_portal::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_blue_portal;
    image_speed = 1.0 / rate();
    collision_events = true;
    path = path_active(g);
    system = &g.create_particle_system(depth - 1);
    particle.shape = engine::ParticleShape::Square;
    particle.size_min = particle.size_max = 0.5;  // 4 px
    // Sizes are shares of an 8 px square, so the division by 8 turns 0.005 px into such a share.
    particle.size_incr = -0.005 / 8;
    particle.color1 = engine::colors::white;
    particle.color2 = engine::colors::gray;
    particle.color3 = engine::colors::black;
    particle.alpha1 = 1;
    particle.alpha2 = 0.875;
    particle.alpha3 = 0.75;
    particle.speed_min = 0.1;
    particle.speed_max = 0.3;
    particle.dir_min = 0;
    particle.dir_max = 359;
    particle.gravity = 0.02;
    particle.gravity_dir = 90;
    // Life is counted in steps: at a game speed of 60, a spark lasts 30 to 60 of them.
    particle.life_min = static_cast<int>(0.5 * g.game_speed());
    particle.life_max = g.game_speed();
    particle.additive = true;
}

bool obj_blue_portal::sparkling() const { return system && emitter >= 0 && system->emitter(emitter).active; }

// Both portals call this on every contact. Returning while a burst runs keeps a lingering virus
// from pushing the timer back, and it also means one burst at a time for the two portals.
void obj_blue_portal::sparkle(double px, double py) {
    if (!system || sparkling()) return;
    engine::Emitter e;
    e.xmin = px - kSparkleHalf;
    e.xmax = px + kSparkleHalf;
    e.ymin = py - kSparkleHalf;
    e.ymax = py + kSparkleHalf;
    e.shape = engine::EmitterShape::Ellipse;
    e.spread = engine::EmitterSpread::Gaussian;
    // The emitter points at this portal's own particle member, so the system must not be used
    // after the portal is gone.
    e.type = &particle;
    e.stream = 1;
    e.active = true;
    // The slot is made once and overwritten afterwards, which moves the burst to the new place
    // without piling up emitters.
    if (emitter < 0) emitter = system->add_emitter(e);
    else system->emitter(emitter) = e;
    set_timer(kTimerSparkle, seconds(kSparkleSeconds));
}

void obj_blue_portal::on_timer(int n) {
    if (n == kTimerSparkle && system && emitter >= 0) system->emitter(emitter).active = false;
}

// The emitter index belongs to the destroyed system, so it is reset as well; with system null, a
// late sparkle call returns at once.
void obj_blue_portal::on_room_end() {
    if (system) game().destroy_particle_system(*system);
    system = nullptr;
    emitter = -1;
}

void obj_blue_portal::on_collision(engine::Entity& other) {
    auto* v = dynamic_cast<Virus*>(&other);
    if (!v) return;
    // The flag and the sound do not depend on a route being found; only the restart needs a hard
    // board that is present.
    if (v->portal == 0) {
        if (const auto* b = path_present(game()); path == 2 && b) v->restart_on(hack_path(blue_portal_route(b->path)));
        v->portal = 1;
        game().audio().play(snd::teleport_sound, 1, false);
    }
    sparkle(x, y);
}

void obj_red_portal::on_create() {
    sprite = &spr::spr_red_portal;
    image_speed = 1.0 / rate();
    collision_events = true;
    path = path_active(game());
}

// The counterpart of the blue portal: it takes only viruses that have been through blue, and
// clearing the flag lets blue take them again.
void obj_red_portal::on_collision(engine::Entity& other) {
    auto* v = dynamic_cast<Virus*>(&other);
    if (!v) return;
    engine::Game& g = game();
    if (v->portal == 1) {
        if (const auto* b = path_present(g); path == 2 && b) v->restart_on(hack_path(red_portal_route(b->path)));
        v->portal = 0;
        g.audio().play(snd::teleport_sound, 1, false);
    }
    // Without a blue portal in the room there is no particle system to borrow, so the touch goes
    // without a sparkle.
    if (auto* blue = g.find<obj_blue_portal>()) blue->sparkle(x, y);
}

}  // namespace quenvik
