// Viruses, towers and shots: strengths by stage, holding and wearing down towers, hits, and the
// red virus's win and loss.
#include <cmath>

#include "engine/path.hpp"
#include "hack_scene.hpp"

using namespace quenvik;
using namespace hack_test;

namespace {

// ---------------------------------------------------------------- strengths

struct Range {
    // Both ends belong to the range. A strength with no spread is written with equal ends, as in
    // {5, 5}.
    double lo, hi;
};
struct StageCase {
    int stage;
    // The table rows fill these by position and all six share one type, so a swapped pair would
    // still compile and check the wrong strength.
    Range tower, wall, laser, big, laser_speed, big_speed;
};

TEST(HackStrength, EachStageDrawsWithinItsBand) {
    // Stage 0 is given the same six bands as stage 10, so it counts as the hardest setting and not
    // as something below stage 1.
    const StageCase cases[] = {
        {1, {0.01, 0.01}, {0.01, 0.01}, {1, 1}, {5, 5}, {15, 15}, {20, 20}},
        {3, {0.02, 0.02}, {0.03, 0.03}, {1.5, 2}, {7, 7}, {15, 17}, {20, 25}},
        {4, {0.03, 0.03}, {0.05, 0.05}, {1.5, 2}, {7, 7}, {15, 17}, {20, 25}},
        {5, {0.04, 0.04}, {0.07, 0.07}, {2.5, 3.5}, {8, 10}, {18, 20}, {25, 35}},
        {6, {0.05, 0.06}, {0.07, 0.09}, {2.5, 3.5}, {8, 10}, {21, 23}, {25, 35}},
        {7, {0.05, 0.06}, {0.07, 0.09}, {4, 4.5}, {8, 10}, {21, 23}, {25, 35}},
        {9, {0.07, 0.08}, {0.1, 0.2}, {4, 4.5}, {8, 10}, {23, 25}, {25, 35}},
        {0, {0.08, 0.1}, {0.3, 0.3}, {5, 7}, {13, 13}, {28, 30}, {35, 45}},
        {10, {0.08, 0.1}, {0.3, 0.3}, {5, 7}, {13, 13}, {28, 30}, {35, 45}},
    };
    // The fixed seed gives the same draws on each run; fifty rounds per stage give a value outside
    // its band a fair chance to show up.
    engine::Random r(7);
    // The slack of 1e-12 lets a computed 0.07 pass when it differs from the literal in its last
    // bits.
    auto within = [](double v, Range b) { return v >= b.lo - 1e-12 && v <= b.hi + 1e-12; };
    for (const auto& c : cases)
        for (int i = 0; i < 50; ++i) {
            EXPECT_TRUE(within(laser_tower_attack(r, c.stage), c.tower)) << c.stage;
            EXPECT_TRUE(within(wall_attack(r, c.stage), c.wall)) << c.stage;
            EXPECT_TRUE(within(laser_attack(r, c.stage), c.laser)) << c.stage;
            EXPECT_TRUE(within(big_laser_attack(r, c.stage), c.big)) << c.stage;
            EXPECT_TRUE(within(laser_speed(r, c.stage), c.laser_speed)) << c.stage;
            EXPECT_TRUE(within(big_laser_speed(r, c.stage), c.big_speed)) << c.stage;
        }
}

struct CoolDownCase {
    int stage;
    bool callback;
    int rate;
    // Accepted cool-downs for this combination of stage, callback and rate, both ends included.
    Range tower, wall;
};

TEST(HackStrength, CoolDownsTakeTheirRateFactor) {
    // At stage 1 without the callback the wall takes 240 at rate 2 and 120 at rate 1, while the
    // tower stays at 25. With the callback at rate 2 they drop to 60 and 12.5.
    const CoolDownCase cases[] = {
        {1, false, 2, {25, 25}, {240, 240}},  {1, true, 2, {12.5, 12.5}, {60, 60}},
        {1, false, 1, {25, 25}, {120, 120}},  {3, false, 2, {20, 25}, {200, 240}},
        {4, true, 2, {40, 50}, {200, 240}},   {6, false, 2, {15, 20}, {100, 200}},
        {8, true, 2, {26, 32}, {60, 120}},    {10, false, 2, {10, 15}, {60, 60}},
        {0, true, 1, {10, 15}, {30, 30}},
    };
    engine::Random r(3);
    for (const auto& c : cases)
        for (int i = 0; i < 40; ++i) {
            const double t = laser_tower_cool_down(r, c.stage, c.callback, c.rate);
            const double w = wall_cool_down(r, c.stage, c.callback, c.rate);
            EXPECT_TRUE(t >= c.tower.lo && t <= c.tower.hi) << c.stage << " " << t;
            EXPECT_TRUE(w >= c.wall.lo && w <= c.wall.hi) << c.stage << " " << w;
            if (c.stage >= 3 && c.rate == 1) {
                EXPECT_EQ(t, std::floor(t)) << "whole lengths";
            }
        }
}

// ---------------------------------------------------------------- a unit put to the test

// A board whose viruses can be stood on a point: a one-point-long route there.
struct Bench : HackScene {
    // Owns the routes for as long as the bench lives. Each sits in its own heap block, so its
    // address holds when the vector grows.
    std::vector<std::unique_ptr<engine::Path>> spots;
    using HackScene::HackScene;

    // Makes the virus at the origin and lets path_start put it on the route's first point. It is
    // started with 0, so it stands there; the second point, 1000 to the right, gives it somewhere
    // to go once it gets a speed.
    template <class V>
    V& virus_at(double x, double y) {
        auto& v = g().create<V>(0, 0);
        auto p = std::make_unique<engine::Path>();
        p->points = {{x, y}, {x + 1000, y}};
        v.path_start(*p, 0, engine::PathEnd::Stop, true);
        // This has to follow path_start, since p is null after the move.
        spots.push_back(std::move(p));
        return v;
    }
    // Leaves the board with its first shoot-laser tower alone.
    obj_shoot_laser_defense* lone_tower() {
        // The board must hold at least one such tower, because front() on an empty vector is
        // undefined. The loop starts at 1 to spare the tower that is returned.
        auto towers = all<obj_shoot_laser_defense>();
        for (size_t i = 1; i < towers.size(); ++i) towers[i]->destroy();
        return towers.front();
    }
    // Frames until the entity is gone (or the limit).
    int frames_until_gone(int id, int limit) {
        // Asks by id, so the entity itself isn't touched after it is gone. A result equal to the
        // limit can mean that it is still there.
        int n = 0;
        while (g().exists(id) && n < limit) h.step(), ++n;
        return n;
    }
};

struct WearCase {
    int fps;
    // Expected frames from contact to the tower's or wall's end, checked with a tolerance of 2.
    int frames;
};

// 143 frames at 30 a second and 286 at 60 both come to about 4.8 seconds, so the wear per frame
// must shrink as the rate grows.
TEST(HackUnits, AYellowVirusWearsItsTowerDownInTheSameTimeAtEitherRate) {
    for (const WearCase c : {WearCase{30, 143}, WearCase{60, 286}}) {
        Bench b(durable({.game_speed = c.fps}));
        auto* tower = b.all<obj_shoot_laser_defense>().front();
        auto& v = b.virus_at<obj_shoot_laser_virus>(tower->x, tower->y);
        // One frame is needed for the contact to register: it marks the tower disabled and halts
        // the virus. It isn't in the count below, which the tolerance covers.
        b.h.step();
        EXPECT_EQ(tower->disable, 1);
        EXPECT_EQ(v.path_speed, 0);
        EXPECT_NEAR(b.frames_until_gone(tower->id, 1000), c.frames, 2) << c.fps;
        EXPECT_TRUE(b.h.audio.played("explosion"));
        // The virus gets its speed back a frame after the tower has gone, hence the extra step.
        b.h.step();
        EXPECT_GT(v.path_speed, 0) << "it moves on once its tower is gone";
    }
}

TEST(HackUnits, AWallsWearCountsFramesSoItFallsInHalfTheTimeAtSixty) {
    for (const WearCase c : {WearCase{30, 215}, WearCase{60, 215}}) {
        Bench b(durable({.game_speed = c.fps}));
        b.enter_layout(BoardKind::Middle, 1);
        auto* wall = b.all<obj_wall_defense>().front();
        b.virus_at<obj_disable_tower_virus>(wall->x, wall->y);
        EXPECT_NEAR(b.frames_until_gone(wall->id, 1000), c.frames, 2) << c.fps;
    }
}

struct ContactCase {
    int stage;
    int lo, hi;
};

// The limits fit 5 hit points worn down by the tower strengths tested above: 5 / 0.01 = 500 frames
// at stage 1, and from 5 / 0.1 = 50 to 5 / 0.08 = 62.5 at stage 10.
TEST(HackUnits, AHeldTowerHurtsItsVirusByTheStage) {
    for (const ContactCase c : {ContactCase{1, 499, 502}, ContactCase{10, 49, 64}}) {
        // A saved attack of 0 keeps the virus from wearing the tower down, so the tower is sure to
        // outlast it.
        Bench b({.contacts = static_cast<double>(c.stage), .saves = {{"shoot attack", 0}}});
        auto* tower = b.lone_tower();
        auto& v = b.virus_at<obj_shoot_laser_virus>(tower->x, tower->y);
        const int frames = b.frames_until_gone(v.id, 1000);
        EXPECT_GE(frames, c.lo) << c.stage;
        EXPECT_LE(frames, c.hi) << c.stage;
        EXPECT_TRUE(b.g().exists(tower->id));
        EXPECT_EQ(tower->disable, 0) << "a tower whose virus died is active again";
    }
}

TEST(HackUnits, ATowerFreedByItsVirusFiresAtOnce) {
    // With 0.5 hit points and a stage 1 tower taking 0.01 a frame, the virus lasts about 50
    // frames, well within the 100 allowed below.
    Bench b({.contacts = 1, .saves = {{"shoot attack", 0}, {"shoot hp", 0.5}}});
    auto* tower = b.lone_tower();
    // A target 60 away with far too many hit points to die, so the tower has something to fire at
    // when it is freed.
    b.virus_at<obj_normal_virus>(tower->x + 60, tower->y).hp = 1e6;
    auto& v = b.virus_at<obj_shoot_laser_virus>(tower->x, tower->y);
    b.frames_until_gone(v.id, 100);
    // Cleared between the virus's end and the next frame, so the shot sound checked below can come
    // from that frame alone.
    b.h.audio.clear_log();
    b.h.step();
    EXPECT_EQ(b.count<obj_laser>(), 1);
    EXPECT_TRUE(b.h.audio.played("laser_shoot_sound"));
}

TEST(HackUnits, HelpersDieWithoutTheirKindOfTowerOrAtTheirRoutesEnd) {
    // No walls on the easy board: the blue virus is spent at once.
    HackScene s({.wallVirus = 1});
    s.click_blue();
    s.release_over_board();
    s.h.step();
    EXPECT_EQ(s.count<obj_disable_tower_virus>(), 0);
    // The stock stays spent: a helper that dies at once isn't handed back.
    EXPECT_EQ(s.gl().wallVirus, 0);
    EXPECT_TRUE(s.h.audio.played("virus_death_sound"));

    // The last shoot-laser tower gone: every yellow virus dies with it.
    Bench b(durable());
    for (int i = 0; i < 3; ++i) b.virus_at<obj_shoot_laser_virus>(900, 100 + 10 * i);
    b.g().destroy_all<obj_shoot_laser_defense>();
    b.h.step();
    EXPECT_EQ(b.count<obj_shoot_laser_virus>(), 0);

    // A yellow virus at the end of its route dies; only red wins.
    Bench e(durable());
    auto& v = e.virus_at<obj_shoot_laser_virus>(1000, 20);
    // Stopping the path stands in for reaching its end, which saves walking the route.
    v.path_stop();
    e.h.step();
    EXPECT_EQ(e.count<obj_shoot_laser_virus>(), 0);
    EXPECT_EQ(e.g().room_name(), "cryptonic");
}

// ---------------------------------------------------------------- shots

struct HitCase {
    int stage;
    bool big;
    // Number of shots it takes to bring the red virus to 0 or below.
    int hits;
};

TEST(HackShots, RedVirusHitsToDeathByShotAndStage) {
    // A stage 1 laser takes 1, so three hits mean that red starts with more than 2 and at most 3
    // hit points. A big laser takes at least 5 and needs one hit.
    const HitCase cases[] = {{1, false, 3}, {2, false, 3}, {1, true, 1}, {5, true, 1}, {10, true, 1}};
    for (const auto& c : cases) {
        Bench b({.contacts = static_cast<double>(c.stage)});
        // Without towers the shots made here are the only ones, and with nothing to aim them they
        // stay on the virus.
        b.g().destroy_all<obj_shoot_laser_defense>();
        auto& red = b.virus_at<obj_normal_virus>(900, 700);
        int hits = 0;
        // The cap of 10 ends the loop if shots stop doing damage. Red can still be read after its
        // last hit, because dying hides it and leaves the entity in place.
        while (red.hp > 0 && hits < 10) {
            if (c.big) b.g().create<obj_big_laser>(red.x, red.y, Shot::kDepth);
            else b.g().create<obj_laser>(red.x, red.y, Shot::kDepth);
            b.h.step();
            ++hits;
        }
        EXPECT_EQ(hits, c.hits) << c.stage << (c.big ? " big" : "");
        EXPECT_TRUE(b.h.audio.played("hit_sound"));
        EXPECT_EQ(b.count<Shot>(), 0) << "a shot that hits is gone";
    }
}

TEST(HackShots, OneShotHitsEveryVirusItTouches) {
    Bench b({.contacts = 1});
    b.g().destroy_all<obj_shoot_laser_defense>();
    auto& red = b.virus_at<obj_normal_virus>(900, 700);
    // Helpers die without towers: two more red ones stand in for them.
    auto& other = b.virus_at<obj_normal_virus>(906, 700);
    auto& far = b.virus_at<obj_normal_virus>(600, 700);
    const double red_hp = red.hp, other_hp = other.hp, far_hp = far.hp;
    // Placed 3 from both near viruses and 303 from the far one, so a single shot overlaps two of
    // the three.
    b.g().create<obj_laser>(903, 700, Shot::kDepth);
    b.h.step();
    EXPECT_EQ(red.hp, red_hp - 1);
    EXPECT_EQ(other.hp, other_hp - 1) << "side by side, both are hit";
    EXPECT_EQ(far.hp, far_hp);
    EXPECT_EQ(b.count<Shot>(), 0);
    // The sound belongs to the shot and not to the virus: two hits, one sound.
    EXPECT_EQ(b.h.audio.count("hit_sound"), 1);
}

TEST(HackShots, AShotAimsOnceAndALaterKindWins) {
    Bench b(durable());
    auto* tower = b.lone_tower();
    auto& red = b.virus_at<obj_normal_virus>(tower->x - 60, tower->y);
    auto& yellow = b.virus_at<obj_shoot_laser_virus>(tower->x, tower->y + 60);
    (void)red;
    b.h.step();  // the tower takes its targets
    b.h.audio.clear_log();
    // Aiming happens while the shot is being made; its speeds are read below without a step in
    // between.
    auto& shot = b.g().create<obj_laser>(tower->x, tower->y, Shot::kDepth);
    EXPECT_EQ(b.h.audio.count("laser_shoot_sound"), 2) << "once for each kind in range";
    // Yellow is 60 below the tower, an angle of pi/2; red, 60 to the left, would give pi. The
    // match shows that yellow's aim replaced red's.
    EXPECT_NEAR(std::atan2(shot.vspeed, shot.hspeed), std::atan2(yellow.y - tower->y, yellow.x - tower->x), 1e-9);
    // Nothing in range: it stays where it was made.
    auto& idle = b.g().create<obj_laser>(tower->x + 600, 10, Shot::kDepth);
    EXPECT_EQ(idle.hspeed, 0);
    EXPECT_EQ(idle.vspeed, 0);
}

TEST(HackShots, ATowerDestroyedTakesEveryLaserInFlightWithIt) {
    Bench b(durable());
    auto towers = b.all<obj_shoot_laser_defense>();
    ASSERT_GE(towers.size(), 2u);
    b.g().create<obj_laser>(towers[1]->x, towers[1]->y, Shot::kDepth);
    b.g().create<obj_laser>(500, 10, Shot::kDepth);
    b.h.step();
    // Both lasers must still be in flight here, or the zero at the end would prove nothing.
    ASSERT_EQ(b.count<obj_laser>(), 2);
    // Neither laser was made at this tower, so their end shows that lasers aren't tied to the
    // tower they came from.
    towers[0]->hp = 0;
    b.h.step();
    EXPECT_EQ(b.count<obj_laser>(), 0);
}

// ---------------------------------------------------------------- the red virus decides

TEST(HackRedVirus, ArrivingWinsAndCountsTheSecurityThatIsGone) {
    Bench b(durable());
    // Removing this one kind of tower is enough to raise both stats checked below.
    b.g().destroy_all<obj_shoot_laser_defense>();
    auto& red = b.virus_at<obj_normal_virus>(900, 700);
    red.path_stop();
    b.h.step();
    EXPECT_EQ(b.g().room_name(), "hack_successful");
    auto& store = b.h.platform.achievements();
    EXPECT_EQ(store.stat("SHOOT_CHANGE"), 1);
    EXPECT_EQ(store.stat("SECURITY_CHANGE"), 1);
}

TEST(HackRedVirus, DyingHidesItAndFailsASecondLaterEvenIfItArrives) {
    Bench b;
    auto& red = b.virus_at<obj_normal_virus>(900, 700);
    red.hp = 0;
    b.h.step();
    EXPECT_EQ(red.image_alpha, 0);
    EXPECT_EQ(b.h.audio.count("normal_virus_death_sound"), 1);
    red.path_stop();  // reaching the end now counts for nothing
    // Half a second and then 0.6 more add up to 1.1, so the two room checks stand on either side
    // of the one-second delay.
    b.h.seconds(0.5);
    EXPECT_EQ(b.g().room_name(), "cryptonic");
    EXPECT_EQ(b.h.audio.count("normal_virus_death_sound"), 1);
    b.h.seconds(0.6);
    EXPECT_EQ(b.g().room_name(), "hack_failed");
}

TEST(HackUnits, VirusesReadTheirStatsFromTheSave) {
    // Equal minimum and maximum speeds leave nothing to chance: 4 at 60 frames a second, twice the
    // base rate of 30, must give 2.
    Bench b({.game_speed = 60, .saves = {{"shoot min speed", 4}, {"shoot max speed", 4}, {"shoot hp", 9}}});
    b.gl().shootVirus = 1;
    // Placed through the button and the board instead of virus_at, because the route and depth
    // checked below come from the real release.
    b.click_yellow();
    b.release_over_board();
    auto* v = b.h.find<obj_shoot_laser_virus>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->hp, 9);
    EXPECT_EQ(v->path_speed, 2) << "divided by the rate";
    EXPECT_EQ(route_of(*v), hack_path_name(b.board()->main_path()));
    EXPECT_EQ(v->depth, Virus::kDepth);
}

}  // namespace
