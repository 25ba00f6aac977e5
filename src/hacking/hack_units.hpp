#pragma once
// The hack board's fighting pieces: the player's three viruses, the two kinds of defence tower
// and their shots. Speeds are pixels a frame at 30 fps; `rate` (2 at 60 fps) divides them.
#include "engine/path.hpp"
#include "engine/random.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// Distance between two collision boxes (0 when they overlap).
double box_distance(const engine::Rect& a, const engine::Rect& b);

// ---------------------------------------------------------------- strengths by story stage

// Stages outside 1-9 take the strongest row.
double laser_tower_attack(engine::Random& r, int stage);
double wall_attack(engine::Random& r, int stage);
double laser_attack(engine::Random& r, int stage);
double big_laser_attack(engine::Random& r, int stage);
double laser_speed(engine::Random& r, int stage);
double big_laser_speed(engine::Random& r, int stage);
// Cool-down lengths in counter steps, the rate factor applied (`callback`: the stage is `replay`).
double laser_tower_cool_down(engine::Random& r, int stage, bool callback, int rate);
double wall_cool_down(engine::Random& r, int stage, bool callback, int rate);

// ---------------------------------------------------------------- viruses

class Virus : public Object {
public:
    static constexpr double kDepth = -800;
    static constexpr int kTimerSound = 1;
    double vr_min = 0, vr_max = 0;
    double hp = 0;
    int portal = 0, change = 0;

    void on_create() override;
    void on_timer(int n) override;
    // Puts the virus on the first point of `p` at a speed drawn from its class's range.
    void restart_on(const engine::Path& p);

protected:
    struct Stats {
        const char *min_key, *max_key, *hp_key;
        double min_def, max_def, hp_def;
    };
    virtual Stats stats() const = 0;
    virtual const engine::SpriteDef& look() const = 0;
    virtual const engine::SoundDef& voice() const = 0;
    // The first live virus of this class, whose range the route changers use.
    virtual const Virus* first_of_class() const = 0;
};

class obj_normal_virus : public Virus {
    ENGINE_ENTITY(obj_normal_virus)
public:
    static constexpr int kTimerFail = 0;
    int sound = 0;  // its death sound has played

    void on_step() override;
    void on_timer(int n) override;

protected:
    Stats stats() const override;
    const engine::SpriteDef& look() const override;
    const engine::SoundDef& voice() const override;
    const Virus* first_of_class() const override;
};

class obj_shoot_laser_defense;
class obj_wall_defense;

// The yellow and blue viruses: each holds the first tower of its kind that it touches.
template <class Tower>
class TowerBreaker : public Virus {
public:
    int nearest_defense = -1;  // id of the nearest tower of the kind it attacks
    void on_step() override;

private:
    void die();
};

class obj_shoot_laser_virus : public TowerBreaker<obj_shoot_laser_defense> {
    ENGINE_ENTITY(obj_shoot_laser_virus)
protected:
    Stats stats() const override;
    const engine::SpriteDef& look() const override;
    const engine::SoundDef& voice() const override;
    const Virus* first_of_class() const override;
};

class obj_disable_tower_virus : public TowerBreaker<obj_wall_defense> {
    ENGINE_ENTITY(obj_disable_tower_virus)
protected:
    Stats stats() const override;
    const engine::SpriteDef& look() const override;
    const engine::SoundDef& voice() const override;
    const Virus* first_of_class() const override;
};

// ---------------------------------------------------------------- towers

class Tower : public Object {
public:
    int disable = 0;
    double attack = 0;  // what a holding virus loses a frame, before the rate
    double time = 0;    // cool-down length
    double cool_down = 0;
    double hp = 0;
    double radius = 0;
    int target_one = -1, target_two = -1, target_three = -1;  // nearest red, yellow and blue virus

    void on_step() override;

protected:
    double wear_ = 0;  // hp lost a frame while silenced
    virtual void fire() = 0;
    virtual void destroyed() = 0;
};

class obj_shoot_laser_defense : public Tower {
    ENGINE_ENTITY(obj_shoot_laser_defense)
public:
    void on_create() override;

protected:
    void fire() override;
    void destroyed() override;
};

class obj_wall_defense : public Tower {
    ENGINE_ENTITY(obj_wall_defense)
public:
    void on_create() override;

protected:
    void fire() override;
    void destroyed() override;
};

// ---------------------------------------------------------------- shots

class Shot : public Object {
public:
    static constexpr double kDepth = -1000;
    double attack = 0;
    double speed = 0;

    void on_collision(engine::Entity& other) override;

protected:
    // Look, damage and speed, drawn for the story stage.
    void launch(const engine::SpriteDef& look, double (*attack_of)(engine::Random&, int),
                double (*speed_of)(engine::Random&, int));
    // Aims once at the spawning tower's targets within `range` (`inclusive`: range itself counts).
    void aim(const Tower* tower, double range, bool inclusive);
    virtual double first_attack() const = 0;
};

class obj_laser : public Shot {
    ENGINE_ENTITY(obj_laser)
public:
    void on_create() override;

protected:
    double first_attack() const override;
};

class obj_big_laser : public Shot {
    ENGINE_ENTITY(obj_big_laser)
public:
    void on_create() override;

protected:
    double first_attack() const override;
};

}  // namespace quenvik
