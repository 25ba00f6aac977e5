#pragma once
#include <vector>

#include "engine/random.hpp"
#include "engine/renderer.hpp"
#include "engine/types.hpp"

namespace engine {

enum class ParticleShape { Disk, Square, Spark };

// How particles of one kind look and move. Per-frame values are for one frame.
struct ParticleType {
    ParticleShape shape = ParticleShape::Disk;
    double size_min = 1, size_max = 1, size_incr = 0;  // size in multiples of 8 px; incr a frame (negative shrinks)
    Color color1 = colors::white, color2 = colors::white, color3 = colors::white;  // start, middle, end of life
    double alpha1 = 1, alpha2 = 1, alpha3 = 1;
    double speed_min = 0, speed_max = 0, speed_incr = 0;
    double dir_min = 0, dir_max = 360, dir_incr = 0;  // degrees, 0 = right, counter-clockwise
    double gravity = 0, gravity_dir = 270;
    int life_min = 30, life_max = 30;  // frames
    bool additive = false;
};

enum class EmitterShape { Rectangle, Ellipse };
enum class EmitterSpread { Linear, Gaussian, InvGaussian };

struct Emitter {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    EmitterShape shape = EmitterShape::Rectangle;
    EmitterSpread spread = EmitterSpread::Linear;
    const ParticleType* type = nullptr;
    int stream = 0;  // particles a frame (negative: one in -n frames on average)
    bool active = true;
};

class ParticleSystem {
public:
    explicit ParticleSystem(double depth) : depth(depth) {}
    double depth;
    bool auto_draw = true;

    int add_emitter(const Emitter& e);
    Emitter& emitter(int i) { return emitters_.at(static_cast<size_t>(i)); }
    // Bursts n particles from an emitter's region, or at a point.
    void burst(int emitter, int n, Random& rnd);
    void create(double x, double y, const ParticleType& t, int n, Random& rnd);
    void update(Random& rnd);
    void draw(Renderer& r) const;
    void clear() { particles_.clear(); }
    size_t count() const { return particles_.size(); }

    struct Particle {
        double x, y, size, speed, dir;
        int age, life;
        const ParticleType* type;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void spawn(const Emitter& e, Random& rnd);
    std::vector<Particle> particles_;
    std::vector<Emitter> emitters_;
};

}  // namespace engine
