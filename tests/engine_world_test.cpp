// Movement along paths, particle systems, collisions and queries, surfaces, views, deactivation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/game.hpp"
#include "engine/particles.hpp"
#include "engine/path.hpp"
#include "harness.hpp"

using engine::DrawCall;
using engine::Path;
using engine::PathEnd;
using testing_support::Harness;

namespace {

engine::RoomDef room(std::string name = "r") {
    engine::RoomDef r;
    r.name = std::move(name);
    return r;
}

// It has no sprite and so no box. That is fine for walking paths, and it also serves as the entity
// that cannot collide.
class obj_walker : public engine::Entity {
    ENGINE_ENTITY(obj_walker)
public:
    int path_ends = 0;
    std::vector<std::string> hits;
    void on_path_end() override { ++path_ends; }
    void on_collision(engine::Entity& other) override { hits.push_back(std::to_string(other.id)); }
};
ENGINE_REGISTER(obj_walker);

class obj_block : public engine::Entity {
    ENGINE_ENTITY(obj_block)
public:
    int timer_fires = 0, steps = 0;
    // Ids in the order the events came, duplicates included, so tests can check both the order of
    // meeting and that no pair is reported twice.
    std::vector<int> hits;
    void on_create() override { sprite = &spr::spr_test_square; }
    void on_step() override { ++steps; }
    void on_timer(int) override { ++timer_fires; }
    void on_collision(engine::Entity& other) override { hits.push_back(other.id); }
};
ENGINE_REGISTER(obj_block);

// Adds nothing of its own; it exists so that look-ups by class can be tested with a derived type.
class obj_other_block : public obj_block {
    ENGINE_ENTITY(obj_other_block)
};
ENGINE_REGISTER(obj_other_block);

Path make_path(std::vector<engine::Vec2> points) {
    Path p;
    p.points = std::move(points);
    return p;
}
// Two legs of 100, right and then down, so the length is 200 and the corner lies exactly half way.
// The numbers in the path tests follow from this.
Path straight() { return make_path({{0, 0}, {100, 0}, {100, 100}}); }

struct World {
    World() : h({room()}) { h.step(); }
    Harness h;
    engine::Game& g() { return h.g(); }
};

// ---- paths ----

TEST(Paths, StraightPathLengthAndPosition) {
    Path p = straight();
    EXPECT_DOUBLE_EQ(p.length(), 200);
    struct Case {
        double t, x, y;
    };
    // t is a share of the length: 0.25 is 50 along the first leg, 0.75 is 150, so 50 down the
    // second. Values outside 0 to 1 are clamped to the ends.
    for (auto [t, x, y] : {Case{0, 0, 0}, Case{0.25, 50, 0}, Case{0.5, 100, 0}, Case{0.75, 100, 50},
                           Case{1, 100, 100}, Case{-1, 0, 0}, Case{2, 100, 100}}) {
        EXPECT_NEAR(p.at(t).x, x, 1e-9) << t;
        EXPECT_NEAR(p.at(t).y, y, 1e-9) << t;
    }
    p.closed = true;  // back to the start: the cached route must follow
    EXPECT_NEAR(p.length(), 200 + std::hypot(100, 100), 1e-9);
    p.closed = false;
    // The legs are now 100 and 300, so 400 in all. A cache that compared just the number of points
    // would still answer 200.
    p.points[2] = {100, 300};  // moved in place, same count
    EXPECT_DOUBLE_EQ(p.length(), 400);
    EXPECT_NEAR(p.at(1).y, 300, 1e-9);
    // Degenerate paths must not divide by their zero length: an empty one measures 0, and a single
    // point is its own position half way along.
    Path empty, single = make_path({{5, 7}});
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(single.at(0.5).x, 5);
}

TEST(Paths, SmoothPathKeepsEndsAndCutsCorners) {
    Path p = straight();
    p.smooth = true;
    EXPECT_NEAR(p.at(0).x, 0, 1e-9);
    EXPECT_NEAR(p.at(1).x, 100, 1e-9);
    EXPECT_NEAR(p.at(1).y, 100, 1e-9);
    // The curve must be shorter than the two legs (200) but longer than the straight line between
    // the ends (about 141.4).
    EXPECT_LT(p.length(), 200);
    EXPECT_GT(p.length(), std::hypot(100, 100));
    // The corner is rounded: half way is off the corner, and the curve moves without jumps.
    EXPECT_GT(std::hypot(p.at(0.5).x - 100, p.at(0.5).y), 10);
    // A hundredth of t may move at most 1.1 hundredths of the length, so at() has to run along the
    // curve at a nearly even pace.
    for (double t = 0; t < 1; t += 0.01)
        EXPECT_LT(std::hypot(p.at(t + 0.01).x - p.at(t).x, p.at(t + 0.01).y - p.at(t).y), p.length() * 0.011);
}

TEST(Paths, FromJson) {
    Path p;
    ASSERT_TRUE(Path::from_json(R"({"points": [[0, 0], [10, 0]], "smooth": true})", p));
    EXPECT_EQ(p.points.size(), 2u);
    EXPECT_TRUE(p.smooth);
    std::string err;
    // A point with one coordinate is refused and the error text filled in. The text is optional:
    // the next failing call passes no string.
    EXPECT_FALSE(Path::from_json(R"({"points": [[0]]})", p, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(Path::from_json("nonsense", p));
    EXPECT_EQ(p.points.size(), 2u);  // untouched on failure
}

TEST(Paths, AbsoluteWalkAtSpeedEndsOnceAndStops) {
    World w;
    // The entity refers to this object instead of owning a copy, so the path must stay alive for
    // as long as it is walked.
    Path p = straight();
    auto& e = w.g().create<obj_walker>(500, 500);
    e.path_start(p, 10, PathEnd::Stop, true);
    // An absolute start puts the entity on the first point at once, before any step, wherever it
    // was created.
    EXPECT_EQ(e.x, 0);
    w.h.step();
    EXPECT_NEAR(e.x, 10, 1e-9);
    // 10 of 200 pixels is 0.05: path_position is a share of the length, while the speed is in
    // pixels per frame.
    EXPECT_NEAR(e.path_position, 0.05, 1e-9);
    w.h.step(14);
    EXPECT_NEAR(e.x, 100, 1e-9);
    EXPECT_NEAR(e.y, 50, 1e-9);
    // 20 steps of 10 are exactly the whole length. Arriving there fires the end event and clears
    // the path, so the five further steps neither move the entity nor fire again.
    w.h.step(5);
    EXPECT_NEAR(e.y, 100, 1e-9);
    EXPECT_EQ(e.path_ends, 1);
    EXPECT_EQ(e.path(), nullptr);
    w.h.step(5);
    EXPECT_EQ(e.path_ends, 1);
    EXPECT_NEAR(e.y, 100, 1e-9);
}

TEST(Paths, RelativeWalkStartsWhereTheEntityIs) {
    World w;
    Path p = straight();
    auto& e = w.g().create<obj_walker>(500, 300);
    // With the last argument false the path is shifted so that it begins at the entity: the corner
    // falls at (600, 300) after 5 steps of 20, the end at (600, 400).
    e.path_start(p, 20, PathEnd::Stop, false);
    w.h.step(5);
    EXPECT_NEAR(e.x, 600, 1e-9);
    EXPECT_NEAR(e.y, 300, 1e-9);
    w.h.step(5);
    EXPECT_NEAR(e.x, 600, 1e-9);
    EXPECT_NEAR(e.y, 400, 1e-9);
}

TEST(Paths, BackwardsFromTheEnd) {
    World w;
    Path p = straight();
    auto& e = w.g().create<obj_walker>(0, 0);
    // A negative speed starts from the last point. Two steps of 50 lead back to the corner, two
    // more to the first point, which is then the end that fires the event.
    e.path_start(p, -50, PathEnd::Stop, true);
    EXPECT_EQ(e.y, 100);
    w.h.step(2);
    EXPECT_NEAR(e.x, 100, 1e-9);
    EXPECT_NEAR(e.y, 0, 1e-9);
    w.h.step(2);
    EXPECT_NEAR(e.x, 0, 1e-9);
    EXPECT_EQ(e.path_ends, 1);
}

// speed is in pixels per frame, so speed times frames against the length of 200 gives the laps
// done and the rest; ends counts the end events up to then.
struct EndCase {
    PathEnd end;
    double speed;
    int frames;
    double x, y;  // where it is after `frames`
    int ends;
};
class PathEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(PathEnds, WhatHappensAtTheEnd) {
    auto c = GetParam();
    World w;
    Path p = straight();
    auto& e = w.g().create<obj_walker>(0, 0);
    e.path_start(p, c.speed, c.end, true);
    w.h.step(c.frames);
    EXPECT_NEAR(e.x, c.x, 1e-6);
    EXPECT_NEAR(e.y, c.y, 1e-6);
    EXPECT_EQ(e.path_ends, c.ends);
}

// What goes past an end is carried over, not lost. Restart at 30 for 7 frames covers 210, so it
// stands at 10 on the second lap. Reverse at 50 for 5 frames is 50 back from the end. Continue
// joins the next lap where the last one ended: (100, 100) plus 50 gives (150, 100). Backwards,
// Continue reaches (0, 0) after 4 frames and goes on from there to (0, -50), while Restart jumps
// to the last point and walks back to (100, 50).
INSTANTIATE_TEST_SUITE_P(
    Ends, PathEnds,
    ::testing::Values(EndCase{PathEnd::Restart, 50, 4, 0, 0, 1}, EndCase{PathEnd::Restart, 50, 5, 50, 0, 1},
                      EndCase{PathEnd::Restart, 50, 8, 0, 0, 2}, EndCase{PathEnd::Restart, 30, 7, 10, 0, 1},
                      EndCase{PathEnd::Reverse, 50, 5, 100, 50, 1}, EndCase{PathEnd::Reverse, 50, 8, 0, 0, 2},
                      EndCase{PathEnd::Continue, 50, 5, 150, 100, 1}, EndCase{PathEnd::Continue, 50, 8, 200, 200, 2},
                      EndCase{PathEnd::Continue, -50, 5, 0, -50, 1}, EndCase{PathEnd::Stop, 0, 10, 0, 0, 0},
                      EndCase{PathEnd::Restart, -50, 5, 100, 50, 1}));

// Position 0 is also where a backward walk ends, so a speed of 0 must not be taken for having
// arrived.
TEST(Paths, StandingStillOnAPathIsNoEnd) {
    World w;
    Path p = straight();
    auto& e = w.g().create<obj_walker>(0, 0);
    e.path_start(p, 0, PathEnd::Stop, true);
    w.h.step(3);
    EXPECT_EQ(e.path(), &p);
    // A new speed takes effect on the running walk: two frames of 25 give 50, with no second
    // path_start.
    e.path_speed = 25;
    w.h.step(2);
    EXPECT_NEAR(e.x, 50, 1e-9);
    EXPECT_EQ(e.path_ends, 0);
}

// ---- particles ----

engine::ParticleType spark_type() {
    engine::ParticleType t;
    // Equal limits take the chance out of the life span, so colours and alpha can be worked out
    // frame by frame.
    t.life_min = t.life_max = 10;
    t.color1 = engine::colors::red;
    t.color2 = engine::colors::green;
    t.color3 = engine::colors::blue;
    t.alpha1 = 1;
    t.alpha2 = 0.5;
    t.alpha3 = 0;
    return t;
}

// Returns copies of the circle calls in drawing order, so the result stays usable after the next
// frame is recorded.
std::vector<DrawCall> circles(const engine::RecordingRenderer& r) {
    std::vector<DrawCall> out;
    for (auto& c : r.last_frame())
        if (c.kind == DrawCall::Kind::Circle) out.push_back(c);
    return out;
}

TEST(Particles, LiveTheirLifeWithColourAndAlphaRamps) {
    World w;
    auto type = spark_type();
    auto& sys = w.g().create_particle_system(0);
    sys.create(50, 60, type, 3, w.g().random());
    EXPECT_EQ(sys.count(), 3u);
    struct Expect {
        int frame;  // updates done when drawn
        engine::Color color;
        double alpha;
    };
    int done = 0;
    // The ramp has two halves meeting at mid-life. After 1 of 10 updates it is a fifth of the way
    // from the first colour to the second: 255 * 0.8 = 204 red and 51 green, alpha 1 - 0.1 = 0.9.
    // After 9 it is four fifths of the way through the second half, with alpha 0.1.
    for (auto [frame, color, alpha] : {Expect{1, {204, 51, 0}, 0.9}, Expect{5, engine::colors::green, 0.5},
                                       Expect{9, {0, 51, 204}, 0.1}}) {
        // The frames in the table count from creation, so just the difference is stepped: 1, then
        // 4, then 4.
        w.h.step(frame - done);
        done = frame;
        auto cs = circles(w.h.renderer);
        ASSERT_EQ(cs.size(), 3u) << frame;
        EXPECT_EQ(cs[0].color, color) << frame;
        EXPECT_NEAR(cs[0].alpha, alpha, 1e-9) << frame;
        EXPECT_EQ(cs[0].x, 50);
        EXPECT_EQ(cs[0].y, 60);
    }
    // The tenth update uses up the life, and the particles are gone in that same frame.
    w.h.step();
    EXPECT_EQ(sys.count(), 0u);
}

TEST(Particles, MoveShrinkAndFall) {
    World w;
    engine::ParticleType t;
    t.life_min = t.life_max = 100;
    t.speed_min = t.speed_max = 2;
    t.dir_min = t.dir_max = 90;  // up
    t.size_min = t.size_max = 1;
    t.size_incr = -0.25;
    auto& sys = w.g().create_particle_system(0);
    sys.create(100, 100, t, 1, w.g().random());
    // Three frames at 2 pixels upwards take y from 100 to 94, as y grows downwards. The size falls
    // from 1 to 0.25, and the fourth frame brings it to 0.
    w.h.step(3);
    ASSERT_EQ(sys.count(), 1u);
    EXPECT_NEAR(sys.particles()[0].x, 100, 1e-9);
    EXPECT_NEAR(sys.particles()[0].y, 94, 1e-9);
    EXPECT_NEAR(sys.particles()[0].size, 0.25, 1e-9);
    w.h.step();
    EXPECT_EQ(sys.count(), 0u);  // shrunk away before its life ran out

    engine::ParticleType heavy;
    heavy.life_min = heavy.life_max = 100;
    heavy.gravity = 1;  // straight down
    // The system is empty again at this point, so the new particle is the one at index 0.
    sys.create(0, 0, heavy, 1, w.g().random());
    w.h.step(3);
    EXPECT_NEAR(sys.particles()[0].y, 3, 1e-9);  // 0 + 1 + 2 once the pull has built up
    EXPECT_NEAR(sys.particles()[0].x, 0, 1e-9);
}

TEST(Particles, AdditiveDrawsInAdditiveBlendThenResets) {
    World w;
    auto glow = spark_type();
    glow.additive = true;
    auto plain = spark_type();
    auto& sys = w.g().create_particle_system(0);
    // The glowing type goes in first, so a blend mode left on after it would show on the plain
    // particle drawn last.
    sys.create(0, 0, glow, 2, w.g().random());
    sys.create(0, 0, plain, 1, w.g().random());
    w.h.step();
    auto cs = circles(w.h.renderer);
    ASSERT_EQ(cs.size(), 3u);
    EXPECT_EQ(cs[0].blend, engine::BlendMode::Additive);
    EXPECT_EQ(cs[1].blend, engine::BlendMode::Additive);
    EXPECT_EQ(cs[2].blend, engine::BlendMode::Normal);
}

struct EmitterCase {
    engine::EmitterShape shape;
    engine::EmitterSpread spread;
};
class Emitters : public ::testing::TestWithParam<EmitterCase> {};

TEST_P(Emitters, StayInsideTheRegion) {
    auto c = GetParam();
    World w;
    engine::ParticleType t;
    t.life_min = t.life_max = 1000;
    auto& sys = w.g().create_particle_system(0);
    engine::Emitter em;
    // The limits are the edges of the region, not a centre and a size.
    em.xmin = 100, em.xmax = 300, em.ymin = 50, em.ymax = 110;  // centre (200, 80), radii 100 and 30
    em.shape = c.shape;
    em.spread = c.spread;
    // The emitter holds a pointer to the type, so t has to live for as long as the emitter spawns
    // from it.
    em.type = &t;
    int id = sys.add_emitter(em);
    // The burst creates its particles at once. No step follows, so the positions checked are the
    // ones they were born at.
    sys.burst(id, 4000, w.g().random());
    ASSERT_EQ(sys.count(), 4000u);
    int near_centre = 0;
    for (auto& p : sys.particles()) {
        // Measured from the centre in radii, the ellipse becomes the unit circle and the rectangle
        // the square from -1 to 1, so one bound fits both axes. The 1e-9 allows for rounding on
        // the very edge.
        double u = (p.x - 200) / 100, v = (p.y - 80) / 30;
        if (c.shape == engine::EmitterShape::Ellipse) {
            EXPECT_LE(u * u + v * v, 1 + 1e-9) << p.x << "," << p.y;
        } else {
            EXPECT_LE(std::abs(u), 1 + 1e-9);
            EXPECT_LE(std::abs(v), 1 + 1e-9);
        }
        // 0.25 is 0.5 squared, so this counts the particles within half a radius of the centre.
        if (u * u + v * v < 0.25) ++near_centre;
    }
    if (c.spread == engine::EmitterSpread::Gaussian) {
        // Half a radius is 1.5 spreads, which holds about 68% of a two-dimensional normal
        // distribution. An even spread over the ellipse would put 25% there, so the 60% limit
        // tells them apart with room for chance.
        EXPECT_GT(near_centre, 4000 * 0.6);  // a third of a radius spread puts most near the middle
    }
}

// Linear and InvGaussian are checked for staying inside the region, not for the form of their
// spread.
INSTANTIATE_TEST_SUITE_P(Shapes, Emitters,
                         ::testing::Values(EmitterCase{engine::EmitterShape::Ellipse, engine::EmitterSpread::Gaussian},
                                           EmitterCase{engine::EmitterShape::Ellipse, engine::EmitterSpread::Linear},
                                           EmitterCase{engine::EmitterShape::Ellipse,
                                                       engine::EmitterSpread::InvGaussian},
                                           EmitterCase{engine::EmitterShape::Rectangle,
                                                       engine::EmitterSpread::Gaussian}));

TEST(Particles, StreamingEmitterSpawnsEveryFrame) {
    World w;
    auto t = spark_type();
    // A life of 100 outlasts the 8 frames of the test, so the count is what was spawned: 4 frames
    // of 3 make 12.
    t.life_min = t.life_max = 100;
    auto& sys = w.g().create_particle_system(0);
    engine::Emitter em;
    em.type = &t;
    em.stream = 3;
    int id = sys.add_emitter(em);
    w.h.step(4);
    EXPECT_EQ(sys.count(), 12u);
    // Switching the emitter off stops new particles but leaves the living ones, so the count holds
    // at 12.
    sys.emitter(id).active = false;
    w.h.step(4);
    EXPECT_EQ(sys.count(), 12u);
}

TEST(Particles, SystemsDrawAmongInstancesByDepth) {
    World w;
    auto t = spark_type();
    // Greater depth is drawn first: the block at 10, the particles at 0, then the block at -10. In
    // creation order both sprites would come before the circle.
    auto& deep = w.g().create<obj_block>(0, 0, 10);
    auto& shallow = w.g().create<obj_block>(0, 0, -10);
    (void)deep;
    (void)shallow;
    auto& sys = w.g().create_particle_system(0);
    sys.create(0, 0, t, 1, w.g().random());
    w.h.step();
    std::vector<DrawCall::Kind> kinds;
    for (auto& c : w.h.renderer.last_frame())
        if (c.kind == DrawCall::Kind::Sprite || c.kind == DrawCall::Kind::Circle) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<DrawCall::Kind>{DrawCall::Kind::Sprite, DrawCall::Kind::Circle,
                                                  DrawCall::Kind::Sprite}));
    w.g().destroy_particle_system(sys);
    // The system leaves the list at once, without waiting for a step.
    EXPECT_TRUE(w.g().particle_systems().empty());
}

// ---- collisions and queries ----

TEST(Collisions, BothMembersGetTheEventWhenBothOptIn) {
    struct Case {
        bool a_opts, b_opts;
        double bx;  // b's x; a is at 100 with a 32 px box
        size_t a_hits, b_hits;
    };
    // The flag on an instance decides about its own events and not about the other's. a covers 84
    // to 116: at 131.5 b starts at 115.5 and overlaps by half a pixel, while at 132 the boxes
    // share an edge and do not meet.
    for (auto c : {Case{true, true, 120, 1, 1}, Case{true, false, 120, 1, 0}, Case{false, true, 120, 0, 1},
                   Case{false, false, 120, 0, 0}, Case{true, true, 132, 0, 0}, Case{true, true, 131.5, 1, 1}}) {
        World w;
        auto& a = w.g().create<obj_block>(100, 100);
        auto& b = w.g().create<obj_block>(c.bx, 100);
        a.collision_events = c.a_opts;
        b.collision_events = c.b_opts;
        w.h.step();
        EXPECT_EQ(a.hits.size(), c.a_hits) << c.bx;
        EXPECT_EQ(b.hits.size(), c.b_hits) << c.bx;
        // EXPECT_EQ does not stop the test, and hits[0] on an empty vector is undefined behaviour,
        // so the id is read only where a hit is expected.
        if (c.a_hits) {
            EXPECT_EQ(a.hits[0], b.id);
        }
        if (c.b_hits) {
            EXPECT_EQ(b.hits[0], a.id);
        }
    }
}

TEST(Collisions, OutsideTheRoomAndAcrossIt) {
    World w;
    struct Pos {
        double x, y;
    };
    // Pairs far outside the room on every side still meet; pairs apart there do not.
    for (auto [x, y] : {Pos{-500, -500}, Pos{5000, 300}, Pos{300, 9000}, Pos{-3000, 9000}}) {
        auto& a = w.g().create<obj_block>(x, y);
        // 20 each way leaves an overlap of 12. The third box is 40 from a both ways and 60 below
        // b's y the other way, more than the 32 a box measures, so it meets neither.
        auto& b = w.g().create<obj_block>(x + 20, y + 20);
        auto& far = w.g().create<obj_block>(x + 40, y - 40);
        a.collision_events = b.collision_events = far.collision_events = true;
        w.h.step();
        EXPECT_EQ(a.hits, std::vector<int>{b.id}) << x << "," << y;
        EXPECT_EQ(far.hits, std::vector<int>{}) << x << "," << y;
        // Removed and stepped away, so that old boxes cannot turn up among the hits of the next
        // round or of the wall below.
        a.destroy();
        b.destroy();
        far.destroy();
        w.h.step();
    }
    // One box over the whole room meets everything, in creation order.
    auto& first = w.g().create<obj_block>(30, 30);
    auto& wall = w.g().create<obj_block>(512, 384);
    auto& last = w.g().create<obj_block>(1000, 740);
    // 40 by 30 boxes of 32 pixels make 1280 by 960, from -128 to 1152 across and -96 to 864 down,
    // so both small boxes lie inside. One was created before the wall and one after it, which
    // makes the order of the hits worth checking.
    wall.image_xscale = 40;
    wall.image_yscale = 30;
    wall.collision_events = true;
    w.h.step();
    EXPECT_EQ(wall.hits, (std::vector<int>{first.id, last.id}));
}

TEST(Collisions, BoxFollowsScaleAndAnEntityWithoutBoxNeverCollides) {
    World w;
    auto& a = w.g().create<obj_block>(100, 100);
    auto& b = w.g().create<obj_block>(160, 100);
    // It stands exactly on a and asks for events, so the missing box is the one reason that
    // neither of them reports the other.
    auto& ghost = w.g().create<obj_walker>(100, 100);
    a.collision_events = b.collision_events = ghost.collision_events = true;
    w.h.step();
    EXPECT_TRUE(a.hits.empty());
    a.image_xscale = 3;  // reaches 148..., b starts at 144
    w.h.step();
    EXPECT_EQ(a.hits, std::vector<int>{b.id});
    EXPECT_TRUE(ghost.hits.empty());
}

TEST(Collisions, AnInstanceGoneOrSwitchedOffMidPassIsNotMet) {
    // Four boxes in one pile; on meeting the first, the asker removes the third one way or the other.
    for (bool destroy : {true, false}) {
        World w;
        struct obj_remover : obj_block {
            engine::Entity* victim = nullptr;
            // This bool hides Entity::destroy() within the struct. The call below still finds the
            // method because it goes through an Entity pointer.
            bool destroy = true;
            void on_collision(engine::Entity& other) override {
                obj_block::on_collision(other);
                if (!victim) return;
                destroy ? victim->destroy() : game().deactivate(*victim);
                // Cleared so that the removal happens on the first meeting and not again on later
                // ones.
                victim = nullptr;
            }
        };
        // All the others overlap this box, and it alone asks. Without the removal the hits would
        // be first, second and last in creation order; the expected list lacks just the second.
        auto& asker = w.g().create<obj_remover>(100, 100);
        auto& first = w.g().create<obj_block>(110, 100);
        auto& second = w.g().create<obj_block>(100, 110);
        auto& last = w.g().create<obj_block>(90, 90);
        asker.collision_events = true;
        asker.victim = &second;
        asker.destroy = destroy;
        w.h.step();
        EXPECT_EQ(asker.hits, (std::vector<int>{first.id, last.id})) << (destroy ? "destroyed" : "switched off");
    }
}

TEST(Collisions, AnInstanceMovedOrAskingFromMidPassMeetsWhatItsBoxTouchesThen) {
    // The first asker, on meeting the target, moves it onto a far block or makes it ask.
    struct Case {
        const char* what;
        bool move;
        bool target_asks;
    };
    for (const Case& c : {Case{"moved", true, true}, Case{"asking from mid-pass", false, false}}) {
        World w;
        struct obj_pusher : obj_block {
            obj_block* target = nullptr;
            bool move = true;
            void on_collision(engine::Entity& other) override {
                obj_block::on_collision(other);
                // Reacts to the target and to no other box, so the change is made in the middle of
                // the pass, after the pusher's own meeting is recorded.
                if (&other != target) return;
                if (move) target->x = 600, target->y = 400;
                else target->collision_events = true;
            }
        };
        auto& pusher = w.g().create<obj_pusher>(100, 100);
        auto& target = w.g().create<obj_block>(110, 100);
        // Away from the pile, but the target moved to (600, 400) is 10 pixels from it and so
        // overlaps it.
        auto& far = w.g().create<obj_block>(610, 400);
        pusher.collision_events = far.collision_events = true;  // most boxes ask, as in a crowded room
        pusher.target = &target;
        pusher.move = c.move;
        target.collision_events = c.target_asks;
        w.h.step();
        EXPECT_EQ(pusher.hits, std::vector<int>{target.id}) << c.what;
        // When moved, the target meets far and not the pusher, because its box counts where it is
        // when its own turn comes. When it starts asking during the pass, it still gets its
        // meeting with the pusher in the same frame.
        EXPECT_EQ(target.hits, std::vector<int>{c.move ? far.id : pusher.id}) << c.what;
    }
}

TEST(Collisions, ACrowdMeetsWhatAScanOfEveryPairFinds) {
    // Thousands of boxes, some many cells wide and some outside the room, against every pair tried
    // in creation order. With most asking, pairs are found cell by cell; with few, each asker looks.
    struct Case {
        const char* what;
        double asking;  // share of the boxes that ask
    };
    for (const Case& c : {Case{"most ask", 0.8}, Case{"few ask", 0.1}}) {
        World w;
        // A fixed seed gives the same crowd on every run, so a failure can be repeated.
        engine::Random rnd(7);
        std::vector<obj_block*> blocks;
        for (int i = 0; i < 2600; ++i) {
            auto& b = w.g().create<obj_block>(rnd.random_range(-200, 1250), rnd.random_range(-200, 950));
            // About one box in twenty is stretched to as much as 8 times 32, or 256 pixels.
            // Negative scales bring in mirrored boxes, whose edges must still come out in order.
            if (rnd.random(1) < 0.05) b.image_xscale = rnd.random_range(-8, 8);
            if (rnd.random(1) < 0.05) b.image_yscale = rnd.random_range(0.1, 6);
            b.collision_events = rnd.random(1) < c.asking;
            blocks.push_back(&b);
        }
        // Exactly one step: hits add up from frame to frame, and the lists below are for a single
        // pass.
        w.h.step();
        size_t met = 0;
        for (obj_block* a : blocks) {
            std::vector<int> expected;
            // Only the asker's own flag counts, so b is tried whether or not it asks. The blocks
            // do not move, so their boxes after the step are the ones the pass saw.
            if (a->collision_events)
                for (obj_block* b : blocks)
                    if (b != a && a->bbox().overlaps(b->bbox())) expected.push_back(b->id);
            met += expected.size();
            // Compares the order as well as the ids, and stops at the first wrong instance instead
            // of reporting up to 2600.
            ASSERT_EQ(a->hits, expected) << c.what << ", instance " << a->id;
        }
        EXPECT_GT(met, 1000u) << c.what;  // a crowd, not a few strays
    }
}

TEST(Queries, NearestOverlapAndPoint) {
    World w;
    auto& a = w.g().create<obj_block>(100, 100);
    auto& b = w.g().create<obj_other_block>(120, 100);
    auto& c = w.g().create<obj_block>(400, 400);
    EXPECT_EQ(w.g().nearest<obj_block>(390, 390), &c);
    EXPECT_EQ(w.g().nearest<obj_block>(115, 100), &b);      // derived classes count
    EXPECT_EQ(w.g().nearest<obj_other_block>(400, 400), &b);  // only the class asked for
    EXPECT_EQ(w.g().nearest<obj_walker>(0, 0), nullptr);
    // The instance asked about is left out of its own result, though its box overlaps itself.
    EXPECT_EQ(w.g().overlapping<obj_block>(a), std::vector<obj_block*>{&b});
    EXPECT_TRUE(w.g().overlapping<obj_block>(c).empty());
    // x 110 lies in both boxes, 84 to 116 and 104 to 136; the result is in creation order.
    EXPECT_EQ(w.g().at_point<obj_block>(110, 100), (std::vector<obj_block*>{&a, &b}));
    EXPECT_EQ(w.g().at_point<obj_block>(0, 0), std::vector<obj_block*>{});
    w.g().deactivate(b);
    // No step comes in between, so deactivation has to reach the look-ups straight away.
    EXPECT_TRUE(w.g().overlapping<obj_block>(a).empty());
    EXPECT_EQ(w.g().nearest<obj_block>(115, 100), &a);
}

TEST(Queries, TypedLookUpsFollowEveryChangeAtOnce) {
    Harness h({room("a"), room("b")});
    h.step();
    auto& g = h.g();
    EXPECT_EQ(g.count<obj_block>(), 0);
    auto& a = g.create<obj_block>(0, 0);
    EXPECT_EQ(g.find<obj_block>(), &a);
    auto& b = g.create<obj_other_block>(0, 0);
    EXPECT_EQ(g.count<obj_block>(), 2);
    EXPECT_EQ(g.count<obj_other_block>(), 1);
    EXPECT_EQ(g.all<obj_block>(), (std::vector<obj_block*>{&a, &b}));
    g.deactivate(a);
    EXPECT_EQ(g.find<obj_block>(), &b);
    g.activate(a);
    // Back in its old place: a is found before b again, so reactivation keeps the creation order
    // and does not append.
    EXPECT_EQ(g.find<obj_block>(), &a);
    g.destroy(a);  // gone for look-ups before the frame ends
    EXPECT_EQ(g.all<obj_block>(), std::vector<obj_block*>{&b});
    h.step();
    EXPECT_EQ(g.count<obj_block>(), 1);
    // Two blocks exist when the room changes, and the persistent one comes along. The restart
    // afterwards removes that one too.
    b.persistent = true;
    g.create<obj_block>(0, 0);
    g.goto_room("b");
    h.step();
    EXPECT_EQ(g.all<obj_block>(), std::vector<obj_block*>{&b});
    g.restart();
    h.step();
    EXPECT_FALSE(g.exists<obj_block>());
}

// ---- surfaces and views ----

TEST(Surfaces, LostSurfacesNoLongerExistAndCanBeMadeAgain) {
    World w;
    auto& r = w.h.renderer;
    auto s1 = r.create_surface(64, 32);
    auto s2 = r.create_surface(16, 16);
    EXPECT_TRUE(r.surface_exists(s1));
    EXPECT_NE(s1, s2);
    r.lose_surfaces();
    EXPECT_FALSE(r.surface_exists(s1));
    EXPECT_FALSE(r.surface_exists(s2));
    auto s3 = r.create_surface(64, 32);
    EXPECT_TRUE(r.surface_exists(s3));
    // The new surface must not get the handle of a lost one, or code still holding s1 would take
    // the new surface for its own.
    EXPECT_FALSE(r.surface_exists(s1));
    r.free_surface(s3);
    EXPECT_FALSE(r.surface_exists(s3));
}

TEST(Views, EachRoomBringsItsOwnViews) {
    engine::RoomDef a = room("a"), b = room("b");
    a.views[0] = engine::View{true, 100, 50, 512, 384};
    b.views[1] = engine::View{true, 10, 0, 1024, 768};
    Harness h({a, b});
    h.step();
    EXPECT_EQ(h.g().view(0).x, 100);
    // Changes the live view, not room b's definition. After the change view 0 is at 0, so neither
    // 300 nor room a's 100 has leaked into b.
    h.g().view(0).x = 300;  // moved during the room
    h.g().goto_room("b");
    h.step();
    EXPECT_EQ(h.g().view(0).x, 0);
    EXPECT_TRUE(h.g().view(1).visible);
    EXPECT_EQ(h.g().view(1).x, 10);
}

// ---- deactivation ----

TEST(Deactivation, FrozenInstancesKeepTheirStateAndResume) {
    World w;
    auto& b = w.g().create<obj_block>(0, 0);
    int id = b.id;
    b.set_timer(0, 5);
    w.h.step(2);
    w.g().deactivate(b);
    w.h.step(10);
    EXPECT_EQ(b.steps, 2);
    EXPECT_EQ(b.timer_fires, 0);
    // An inactive instance does not exist for look-ups by id, yet instances() still counts it, as
    // the game keeps it for later.
    EXPECT_FALSE(w.g().exists(id));
    EXPECT_EQ(w.g().instances().size(), 1u);
    EXPECT_FALSE(w.h.renderer.drew_sprite("spr_test_square"));
    w.g().activate_all();
    EXPECT_TRUE(w.g().exists(id));
    // 2 of the timer's 5 frames passed before the freeze and the 10 frozen ones do not count, so
    // it fires on the third step from here.
    w.h.step(3);
    EXPECT_EQ(b.timer_fires, 1);  // its timer ran on from 3 frames left
    EXPECT_TRUE(w.h.renderer.drew_sprite("spr_test_square"));
}

}  // namespace
