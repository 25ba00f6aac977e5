/*
 * Simulates short-lived particles and draws them. Emitters and direct calls both end in create(),
 * which rolls the start values from the particle's type; update() then moves the particles,
 * removes the finished ones and lets active emitters add more, while draw() works out colour and
 * opacity from age. A particle only points to its type, so the type must outlive it, and changes
 * to the type reach particles already alive.
 */
#include "engine/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;

Color mix(Color a, Color b, double t) {
    // The difference is taken as int and may be negative: from 200 to 100 at t = 0.25 gives 175.
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Position within [-1, 1] along one axis, by the emitter's spread.
double spread_sample(EmitterSpread s, Random& rnd) {
    switch (s) {
        case EmitterSpread::Linear:
            return rnd.random_range(-1, 1);
        case EmitterSpread::Gaussian: {
            double v = rnd.gaussian(0, 1.0 / 3.0);
            return std::clamp(v, -1.0, 1.0);
        }
        case EmitterSpread::InvGaussian: {
            double v = rnd.gaussian(0, 1.0 / 3.0);
            v = std::clamp(v, -1.0, 1.0);
            // Turns the distribution inside out, so samples near the centre land near the edges:
            // 0.1 becomes 0.9 and -0.1 becomes -0.9.
            return v >= 0 ? 1 - v : -1 - v;
        }
    }
    return 0;
}
}  // namespace

int ParticleSystem::add_emitter(const Emitter& e) {
    emitters_.push_back(e);
    // The index stays valid because emitters are only ever appended.
    return static_cast<int>(emitters_.size()) - 1;
}

void ParticleSystem::create(double x, double y, const ParticleType& t, int n, Random& rnd) {
    for (int i = 0; i < n; ++i) {
        Particle p{};
        p.x = x;
        p.y = y;
        p.type = &t;
        p.size = rnd.random_range(t.size_min, t.size_max);
        p.speed = rnd.random_range(t.speed_min, t.speed_max);
        p.dir = rnd.random_range(t.dir_min, t.dir_max);
        p.life = static_cast<int>(rnd.irandom_range(t.life_min, t.life_max));
        p.age = 0;
        particles_.push_back(p);
    }
}

void ParticleSystem::spawn(const Emitter& e, Random& rnd) {
    // Centre and half extents, to be scaled by a sample: x from 100 to 300 gives centre 200 and
    // half extent 100, so -0.5 lands at 150.
    double cx = (e.xmin + e.xmax) / 2, cy = (e.ymin + e.ymax) / 2;
    double rx = (e.xmax - e.xmin) / 2, ry = (e.ymax - e.ymin) / 2;
    double px, py;
    if (e.shape == EmitterShape::Ellipse) {
        // Radius follows the spread, angle is uniform, so the density still peaks at the centre.
        double r = std::abs(spread_sample(e.spread, rnd));
        double a = rnd.random_range(0, 2 * std::numbers::pi);
        px = cx + std::cos(a) * r * rx;
        py = cy + std::sin(a) * r * ry;
    } else {
        px = cx + spread_sample(e.spread, rnd) * rx;
        py = cy + spread_sample(e.spread, rnd) * ry;
    }
    create(px, py, *e.type, 1, rnd);
}

void ParticleSystem::burst(int emitter, int n, Random& rnd) {
    // at() throws for an index that was never handed out.
    const Emitter& e = emitters_.at(static_cast<size_t>(emitter));
    // spawn() dereferences the type, so its callers must rule out null first.
    if (!e.type) return;
    for (int i = 0; i < n; ++i) spawn(e, rnd);
}

void ParticleSystem::update(Random& rnd) {
    for (auto& p : particles_) {
        const ParticleType& t = *p.type;
        ++p.age;
        p.x += std::cos(p.dir * kDeg) * p.speed;
        // Subtracted because angles run counter-clockwise while y grows downwards.
        p.y -= std::sin(p.dir * kDeg) * p.speed;
        if (t.gravity != 0) {
            // Adds gravity as a vector, then turns the sum back into speed and direction. Speed 3
            // to the right with gravity 4 at 270 degrees gives vx 3 and vy 4, so speed 5 at about
            // -53 degrees. The position has already moved, so the change shows in the next frame.
            double vx = std::cos(p.dir * kDeg) * p.speed + std::cos(t.gravity_dir * kDeg) * t.gravity;
            double vy = -std::sin(p.dir * kDeg) * p.speed - std::sin(t.gravity_dir * kDeg) * t.gravity;
            p.speed = std::hypot(vx, vy);
            p.dir = std::atan2(-vy, vx) / kDeg;
        }
        p.speed = std::max(0.0, p.speed + t.speed_incr);
        p.dir += t.dir_incr;
        p.size = std::max(0.0, p.size + t.size_incr);
    }
    // Runs before the emitters, so new particles are neither moved nor aged until the next update.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life || p.size <= 0; });
    for (auto& e : emitters_) {
        if (!e.active || !e.type) continue;
        // A stream of 3 adds three particles a frame; -5 adds one when a roll from 1 to 5 comes up
        // 1.
        if (e.stream > 0) {
            for (int i = 0; i < e.stream; ++i) spawn(e, rnd);
        } else if (e.stream < 0 && rnd.irandom_range(1, -e.stream) == 1) {
            spawn(e, rnd);
        }
    }
}

void ParticleSystem::draw(Renderer& r) const {
    // Tracks the blend mode to switch only when it changes. This relies on normal blending at
    // entry, which is restored at the end.
    bool additive = false;
    for (const auto& p : particles_) {
        const ParticleType& t = *p.type;
        if (t.additive != additive) {
            r.set_blend(t.additive ? BlendMode::Additive : BlendMode::Normal);
            additive = t.additive;
        }
        double f = p.life > 0 ? double(p.age) / p.life : 1;
        // Each half of the life blends two of the three colours. At age 45 of 60, f is 0.75,
        // halfway between color2 and color3; opacity follows the same split.
        Color c = f < 0.5 ? mix(t.color1, t.color2, f * 2) : mix(t.color2, t.color3, (f - 0.5) * 2);
        double a = f < 0.5 ? t.alpha1 + (t.alpha2 - t.alpha1) * f * 2 : t.alpha2 + (t.alpha3 - t.alpha2) * (f - 0.5) * 2;
        // A size of 1 spans 8 pixels, so half of that is 4.
        double half = p.size * 4;
        switch (t.shape) {
            case ParticleShape::Disk:
                r.circle(p.x, p.y, half, c, a);
                break;
            case ParticleShape::Square:
                r.rect(p.x - half, p.y - half, p.x + half, p.y + half, c, a);
                break;
            case ParticleShape::Spark:
                r.line(p.x - half, p.y, p.x + half, p.y, 1, c, a);
                r.line(p.x, p.y - half, p.x, p.y + half, 1, c, a);
                break;
        }
    }
    if (additive) r.set_blend(BlendMode::Normal);
}

}  // namespace engine
