/*
 * Runs the fight on the hack board. Viruses follow the board's main path, towers count down and
 * fire when one comes near, and shots aim once at launch and take hp on contact. A tower breaker
 * sets the tower's `disable`, which stops its fire and wears it down while the virus loses hp too;
 * the fall of the tower sets viruses of that class moving again. obj_normal_virus decides the
 * game: the end of its path wins and running out of hp loses. Tower and shot strengths are drawn
 * per object from tables picked by story stage.
 */
#include "hacking/hack_units.hpp"

#include <algorithm>
#include <cmath>

#include "assets/asset_ids.hpp"
#include "hacking/hack_board.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_normal_virus);
ENGINE_REGISTER(obj_shoot_laser_virus);
ENGINE_REGISTER(obj_disable_tower_virus);
ENGINE_REGISTER(obj_shoot_laser_defense);
ENGINE_REGISTER(obj_wall_defense);
ENGINE_REGISTER(obj_laser);
ENGINE_REGISTER(obj_big_laser);

double box_distance(const engine::Rect& a, const engine::Rect& b) {
    // Each axis gives the gap between the boxes, or 0 where they overlap on it. Gaps of 3 across
    // and 4 down give 5.
    const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(dx, dy);
}

// ---------------------------------------------------------------- strengths

namespace {

struct Band {
    double lo, hi;
};

// Rows: stages 1-2, 3, 4, 5, 6, 7, 8-9, then 0 and 10 (and anything past them).
int strength_row(int stage) {
    switch (stage) {
        case 1:
        case 2: return 0;
        case 3: return 1;
        case 4: return 2;
        case 5: return 3;
        case 6: return 4;
        case 7: return 5;
        case 8:
        case 9: return 6;
        default: return 7;
    }
}

double draw(engine::Random& r, Band b) { return b.lo == b.hi ? b.lo : r.random_range(b.lo, b.hi); }
double draw_whole(engine::Random& r, Band b) {
    return b.lo == b.hi ? b.lo : static_cast<double>(r.irandom_range(static_cast<long long>(b.lo), static_cast<long long>(b.hi)));
}

constexpr Band kLaserTowerAttack[] = {{0.01, 0.01}, {0.02, 0.02}, {0.03, 0.03}, {0.04, 0.04},
                                      {0.05, 0.06}, {0.05, 0.06}, {0.07, 0.08}, {0.08, 0.1}};
constexpr Band kWallAttack[] = {{0.01, 0.01}, {0.03, 0.03}, {0.05, 0.05}, {0.07, 0.07},
                                {0.07, 0.09}, {0.07, 0.09}, {0.1, 0.2},   {0.3, 0.3}};
constexpr Band kLaserAttack[] = {{1, 1}, {1.5, 2}, {1.5, 2}, {2.5, 3.5}, {2.5, 3.5}, {4, 4.5}, {4, 4.5}, {5, 7}};
constexpr Band kBigLaserAttack[] = {{5, 5}, {7, 7}, {7, 7}, {8, 10}, {8, 10}, {8, 10}, {8, 10}, {13, 13}};
constexpr Band kLaserSpeed[] = {{15, 15}, {15, 17}, {15, 17}, {18, 20}, {21, 23}, {21, 23}, {23, 25}, {28, 30}};
constexpr Band kBigLaserSpeed[] = {{20, 20}, {20, 25}, {20, 25}, {25, 35}, {25, 35}, {25, 35}, {25, 35}, {35, 45}};

// Cool-down bands: stages 1-2, 3-4, 5-7, 8-9, then 0 and 10.
int cool_down_band(int stage) {
    // These groups are coarser than the strength rows, so the two indexes must not be mixed: stage
    // 7 is row 5 above but band 2 here, and the cool-down tables have only five entries.
    if (stage == 1 || stage == 2) return 0;
    if (stage == 3 || stage == 4) return 1;
    if (stage >= 5 && stage <= 7) return 2;
    if (stage == 8 || stage == 9) return 3;
    return 4;
}
enum class Factor { None, Times, Divided };
struct CoolDown {
    Band length;
    Factor plain, callback;
};
// At rate 2 in stage 1 the length 25 stays 25 when plain and becomes 12.5 in a callback. From
// stage 3 the callback multiplies instead, so a draw of 20 becomes 40.
constexpr CoolDown kLaserTowerCoolDown[] = {{{25, 25}, Factor::None, Factor::Divided},
                                            {{20, 25}, Factor::None, Factor::Times},
                                            {{15, 20}, Factor::None, Factor::Times},
                                            {{13, 16}, Factor::None, Factor::Times},
                                            {{10, 15}, Factor::None, Factor::Times}};
constexpr CoolDown kWallCoolDown[] = {{{120, 120}, Factor::Times, Factor::Divided},
                                      {{100, 120}, Factor::Times, Factor::Times},
                                      {{50, 100}, Factor::Times, Factor::Times},
                                      {{30, 60}, Factor::Times, Factor::Times},
                                      {{30, 30}, Factor::Times, Factor::Times}};

double cool_down(engine::Random& r, const CoolDown& c, bool callback, int rate) {
    const double t = draw_whole(r, c.length);
    switch (callback ? c.callback : c.plain) {
        case Factor::Times: return t * rate;
        case Factor::Divided: return t / rate;
        case Factor::None: break;
    }
    return t;
}

int stage_of(const Globals& gl) { return static_cast<int>(stage(gl)); }

}  // namespace

double laser_tower_attack(engine::Random& r, int s) { return draw(r, kLaserTowerAttack[strength_row(s)]); }
double wall_attack(engine::Random& r, int s) { return draw(r, kWallAttack[strength_row(s)]); }
double laser_attack(engine::Random& r, int s) { return draw(r, kLaserAttack[strength_row(s)]); }
double big_laser_attack(engine::Random& r, int s) { return draw(r, kBigLaserAttack[strength_row(s)]); }
double laser_speed(engine::Random& r, int s) { return draw(r, kLaserSpeed[strength_row(s)]); }
double big_laser_speed(engine::Random& r, int s) { return draw(r, kBigLaserSpeed[strength_row(s)]); }
double laser_tower_cool_down(engine::Random& r, int s, bool callback, int rate) {
    return cool_down(r, kLaserTowerCoolDown[cool_down_band(s)], callback, rate);
}
double wall_cool_down(engine::Random& r, int s, bool callback, int rate) {
    return cool_down(r, kWallCoolDown[cool_down_band(s)], callback, rate);
}

// ---------------------------------------------------------------- viruses

void Virus::on_create() {
    engine::Game& g = game();
    const Stats st = stats();
    {
        SaveBatch s(g);
        vr_min = s.read(st.min_key, st.min_def);
        vr_max = s.read(st.max_key, st.max_def);
        hp = s.read(st.hp_key, st.hp_def);
    }
    portal = change = 0;
    depth = kDepth;
    sprite = &look();
    image_speed = 0;
    image_index = 0;
    const auto* board = path_present(g);
    if (!board) {
        destroy();  // nothing to follow
        return;
    }
    // Dividing by the rate keeps the speed per second the same: a draw of 2 is 2 pixels a step at
    // rate 1 and 1 pixel at rate 2.
    path_start(hack_path(board->main_path()), g.random().random_range(vr_min, vr_max) / rate(), engine::PathEnd::Stop,
               true);
    set_timer(kTimerSound, seconds(static_cast<double>(g.random().irandom_range(1, 4))));
}

void Virus::on_timer(int n) {
    if (n != kTimerSound) return;
    engine::Game& g = game();
    g.audio().play(voice(), 1, false);
    set_timer(kTimerSound, seconds(static_cast<double>(g.random().irandom_range(1, 6))));
}

void Virus::restart_on(const engine::Path& p) {
    // The range comes from the first of the class, so that the whole class shares it. With none
    // found the virus uses its own, which on_create() has read.
    const Virus* first = first_of_class();
    if (!first) first = this;
    path_start(p, game().random().random_range(first->vr_min, first->vr_max) / rate(), engine::PathEnd::Stop, true);
}

Virus::Stats obj_normal_virus::stats() const {
    return {"normal min speed", "normal max speed", "normal hp", 1.5, 2, 3};
}
const engine::SpriteDef& obj_normal_virus::look() const { return spr::spr_normal_virus; }
const engine::SoundDef& obj_normal_virus::voice() const { return snd::normal_virus_sound; }
const Virus* obj_normal_virus::first_of_class() const { return game().find<obj_normal_virus>(); }

void obj_normal_virus::on_step() {
    engine::Game& g = game();
    // The virus is hidden, not destroyed, because its own timer has to bring the failed room a
    // second later. This branch runs on each step until then, so `sound` and the timer_running()
    // check keep the sound and the countdown from starting over.
    if (hp <= 0) {
        if (sound == 0) {
            g.audio().play(snd::normal_virus_death_sound, 1, false);
            sound = 1;
        }
        image_alpha = 0;
        if (!timer_running(kTimerFail)) set_timer(kTimerFail, seconds(1));
        return;  // a dead virus no longer arrives: the failure stands
    }
    // A null path() is taken as arrival. The pending check keeps the achievements and the room
    // change from being asked for again while the change is under way.
    if (path() == nullptr && !g.room_change_pending()) {
        level_check(g).user(obj_level_check::kUserSecurityAchievements);
        g.goto_room("hack_successful");
    }
}

void obj_normal_virus::on_timer(int n) {
    if (n == kTimerFail) {
        game().goto_room("hack_failed");
        return;
    }
    // Without this call the voice would fall silent, since the base class handles its timer.
    Virus::on_timer(n);
}

// Walks until it touches the nearest tower of its kind, then stands still while both lose hp. Take
// a yellow virus with its default 5 hp, the default wear of 0.07 and the stage 1 attack of 0.01,
// at rate 1: the tower's 10 hp last 143 steps and the virus would last about 500, so the tower
// falls first.
template <class T>
void TowerBreaker<T>::on_step() {
    engine::Game& g = game();
    T* tower = g.template nearest<T>(x, y);
    nearest_defense = tower ? tower->id : -1;
    // The tower is switched on again before the virus dies; otherwise it would stay silent with
    // nothing holding it. Another virus still touching it sets `disable` back to 1 in its own
    // step.
    if (hp <= 0 && tower) {
        tower->disable = 0;
        die();
        return;
    }
    if (tower && box_distance(bbox(), tower->bbox()) < 0.5) {
        path_speed = 0;
        const double frames = sprite ? sprite->frame_count : 1;
        image_index = std::fmod(image_index + 0.2 / rate(), frames);
        hp -= g.template find<T>()->attack / rate();
        tower->disable = 1;
    }
    // A virus also goes when the last tower of its kind has fallen, even with road ahead of it.
    if (!tower || path() == nullptr) die();
}

template <class T>
void TowerBreaker<T>::die() {
    game().audio().play(snd::virus_death_sound, 1, false);
    destroy();
}

// The member definitions are in this source file, so both versions must be built here for other
// files to link with them. A new kind of breaker needs its own line.
template class TowerBreaker<obj_shoot_laser_defense>;
template class TowerBreaker<obj_wall_defense>;

Virus::Stats obj_shoot_laser_virus::stats() const { return {"shoot min speed", "shoot max speed", "shoot hp", 1, 2, 5}; }
const engine::SpriteDef& obj_shoot_laser_virus::look() const { return spr::spr_shoot_laser_virus; }
const engine::SoundDef& obj_shoot_laser_virus::voice() const { return snd::random_sound; }
const Virus* obj_shoot_laser_virus::first_of_class() const { return game().find<obj_shoot_laser_virus>(); }

Virus::Stats obj_disable_tower_virus::stats() const {
    return {"disable min speed", "disable max speed", "disable hp", 1, 2, 10};
}
const engine::SpriteDef& obj_disable_tower_virus::look() const { return spr::spr_disable_tower_virus; }
const engine::SoundDef& obj_disable_tower_virus::voice() const { return snd::blue_virus_sound; }
const Virus* obj_disable_tower_virus::first_of_class() const { return game().find<obj_disable_tower_virus>(); }

// ---------------------------------------------------------------- towers

namespace {
int id_of(const engine::Entity* e) { return e ? e->id : -1; }

// Every virus of the class moves on at a speed drawn from the first one's range.
template <class V>
void release_all(engine::Game& g) {
    const V* first = g.find<V>();
    if (!first) return;
    const double lo = first->vr_min, hi = first->vr_max;
    // Held viruses stand at path_speed 0, so without this they would stay put once their tower is
    // gone. Each gets its own draw.
    for (V* v : g.all<V>()) v->path_speed = g.random().random_range(lo, hi) / rate(g);
}
}  // namespace

void Tower::on_step() {
    engine::Game& g = game();
    // The countdown loses 1/rate a step, so a length of 25 takes 25 steps at rate 1 and 50 at rate
    // 2. It also runs while the tower is disabled.
    cool_down -= 1.0 / rate();
    const engine::Entity* targets[3] = {g.nearest<obj_normal_virus>(x, y), g.nearest<obj_shoot_laser_virus>(x, y),
                                        g.nearest<obj_disable_tower_virus>(x, y)};
    // The ids are stored before fire(), as the new shot reads them in aim().
    target_one = id_of(targets[0]);
    target_two = id_of(targets[1]);
    target_three = id_of(targets[2]);
    if (disable == 0) {
        // The first target in reach fires the shot and refills `cool_down`, so the others fail the
        // test and a step gives at most one shot.
        for (const engine::Entity* t : targets)
            if (t && cool_down <= 0 && box_distance(bbox(), t->bbox()) < radius) {
                fire();
                cool_down = time;
            }
    } else {
        // One loss a step, however many viruses hold the tower.
        hp -= wear_;
    }
    if (hp <= 0) {
        g.audio().play(snd::explosion, 1, false);
        destroyed();
        destroy();
    }
}

void obj_shoot_laser_defense::on_create() {
    engine::Game& g = game();
    const Globals& gl = global();
    sprite = &spr::spr_shoot_laser_defense;
    image_speed = 0;
    radius = 100;
    hp = 10;
    disable = 0;
    attack = laser_tower_attack(g.random(), stage_of(gl));
    time = laser_tower_cool_down(g.random(), stage_of(gl), gl.call == 1, rate());
    // Starting with a full cool-down makes a new tower wait before its first shot.
    cool_down = time;
    wear_ = read(g, "shoot attack", 0.07) / rate();
}

void obj_shoot_laser_defense::fire() { game().create<obj_laser>(x, y, Shot::kDepth); }

void obj_shoot_laser_defense::destroyed() {
    engine::Game& g = game();
    release_all<obj_shoot_laser_virus>(g);
    g.destroy_all<obj_laser>();
}

void obj_wall_defense::on_create() {
    engine::Game& g = game();
    const Globals& gl = global();
    sprite = &spr::spr_wall_defense;
    image_speed = 0;
    radius = 180;
    hp = 15;
    disable = 0;
    attack = wall_attack(g.random(), stage_of(gl));
    time = wall_cool_down(g.random(), stage_of(gl), gl.call == 1, rate());
    cool_down = time;
    wear_ = read(g, "disable attack", 0.07);  // not divided by the rate
}

void obj_wall_defense::fire() { game().create<obj_big_laser>(x - 10, y - 17, Shot::kDepth); }

void obj_wall_defense::destroyed() {
    engine::Game& g = game();
    release_all<obj_disable_tower_virus>(g);
    g.destroy_all<obj_big_laser>();
}

// ---------------------------------------------------------------- shots

void Shot::aim(const Tower* tower, double range, bool inclusive) {
    engine::Game& g = game();
    const engine::Entity* nearest[3] = {g.nearest<obj_normal_virus>(x, y), g.nearest<obj_shoot_laser_virus>(x, y),
                                        g.nearest<obj_disable_tower_virus>(x, y)};
    const int targets[3] = {tower ? tower->target_one : -1, tower ? tower->target_two : -1,
                            tower ? tower->target_three : -1};
    for (int k = 0; k < 3; ++k) {
        if (!nearest[k]) continue;
        const double d = box_distance(bbox(), nearest[k]->bbox());
        // The kinds in range are taken in turn, so a later one overrides the direction set by an
        // earlier one, and the sound plays for each.
        if (inclusive ? d > range : d >= range) continue;
        if (const engine::Entity* t = g.by_id(targets[k])) {
            // Scales the offset to `speed`: 30 across and 40 down is 50 long, so at speed 15 the
            // shot moves 9 and 12 a step. The length check avoids dividing by zero.
            const double dx = t->x - x, dy = t->y - y, len = std::hypot(dx, dy);
            if (len > 0) {
                hspeed = dx / len * speed;
                vspeed = dy / len * speed;
            }
        }
        g.audio().play(snd::laser_shoot_sound, 1, false);
    }
}

void Shot::on_collision(engine::Entity& other) {
    // A shot can meet two viruses in one step; alive() makes it count once.
    if (!dynamic_cast<Virus*>(&other) || !alive()) return;
    // Every virus the shot touches takes the hit, not only the first one met: viruses side by
    // side on a road are hit together.
    const engine::Rect box = bbox();
    // Read before destroy(), while this shot is still there for find().
    const double damage = first_attack();
    for (Virus* v : game().all<Virus>())
        if (v->alive() && v->has_box() && v->bbox().overlaps(box)) v->hp -= damage;
    game().audio().play(snd::hit_sound, 1, false);
    destroy();
}

// Must run before aim(), which multiplies the direction by `speed`. The speed is divided by the
// rate but the damage is not, because it is dealt once and not per step.
void Shot::launch(const engine::SpriteDef& look, double (*attack_of)(engine::Random&, int),
                  double (*speed_of)(engine::Random&, int)) {
    engine::Game& g = game();
    const int s = stage_of(global());
    sprite = &look;
    image_speed = 0;
    depth = kDepth;
    collision_events = true;
    attack = attack_of(g.random(), s);
    speed = speed_of(g.random(), s) / rate();
}

void obj_laser::on_create() {
    launch(spr::spr_laser, laser_attack, laser_speed);
    // The shot is created at its tower's position, so the nearest tower is taken as the one that
    // fired.
    aim(game().nearest<obj_shoot_laser_defense>(x, y), 100, false);
}

double obj_laser::first_attack() const { return game().find<obj_laser>()->attack; }

void obj_big_laser::on_create() {
    launch(spr::spr_big_laser, big_laser_attack, big_laser_speed);
    aim(game().nearest<obj_wall_defense>(x, y), 170, true);
}

double obj_big_laser::first_attack() const { return game().find<obj_big_laser>()->attack; }

}  // namespace quenvik
