#pragma once
// Route changers of the middle and hard boards: the two path switchers, turned by the space and
// enter keys (or a touch on them), and the blue and red portals of the hard board.
#include "engine/particles.hpp"
#include "shell/globals.hpp"

namespace quenvik {

class Virus;

// Arrow frames of the switchers, in the order a press turns them.
enum SwitcherFrame : int { kArrowRight = 0, kArrowUp = 1, kArrowLeft = 2, kArrowDown = 3 };

struct SwitcherRoute {
    bool up = false, right = false, left = false, down = false;
    int divert = -1;               // arrow frame that sends a virus onto the branch (-1: none)
    std::string_view branch;       // route name of the branch
};
// What a switcher offers on a board kind (1 middle, 2 hard) and layout; nothing elsewhere.
SwitcherRoute first_switcher_route(int board, int layout);
SwitcherRoute second_switcher_route(int board, int layout);
// Routes the portals send onto on a hard layout ("" where there is none).
std::string_view blue_portal_route(int layout);
std::string_view red_portal_route(int layout);

class PathSwitcher : public Object {
public:
    int up = 0, right = 0, left = 0, down = 0;
    int path = 0;          // board kind from path_active
    int is_active = -1;    // id of the board
    static constexpr int kTimerTurn = 0;

    void on_create() override;
    void on_step() override;
    void on_key_press(int key) override;
    void on_timer(int n) override;
    void on_room_end() override;
    void on_collision(engine::Entity& other) override;

protected:
    virtual int key() const = 0;
    virtual SwitcherRoute route(int board, int layout) const = 0;
    // Judges a virus that touches it.
    virtual void judge(Virus& v) = 0;
    void divert(Virus& v);

private:
    SwitcherRoute route_;
    int virtual_key_ = 0;
};

class obj_path_switcher : public PathSwitcher {
    ENGINE_ENTITY(obj_path_switcher)
protected:
    int key() const override { return 32; }
    SwitcherRoute route(int board, int layout) const override { return first_switcher_route(board, layout); }
    void judge(Virus& v) override;
};

class obj_path_switcher_two : public PathSwitcher {
    ENGINE_ENTITY(obj_path_switcher_two)
protected:
    int key() const override { return 13; }
    SwitcherRoute route(int board, int layout) const override { return second_switcher_route(board, layout); }
    void judge(Virus& v) override;
};

class obj_blue_portal : public Object {
    ENGINE_ENTITY(obj_blue_portal)
public:
    static constexpr int kTimerSparkle = 0;
    int path = 0;
    engine::ParticleSystem* system = nullptr;
    engine::ParticleType particle;
    int emitter = -1;  // the one emitter slot, once made

    void on_create() override;
    void on_timer(int n) override;
    void on_room_end() override;
    void on_collision(engine::Entity& other) override;
    // Streams the sparkle over the 40 by 40 area round (px, py) for half a second, unless it runs.
    void sparkle(double px, double py);
    bool sparkling() const;
};

class obj_red_portal : public Object {
    ENGINE_ENTITY(obj_red_portal)
public:
    int path = 0;
    void on_create() override;
    void on_collision(engine::Entity& other) override;
};

}  // namespace quenvik
