#pragma once
// The coin miner's window: rates, the mined stock and the time to the next tick, a collect
// button, an update button to the shop and a close button. The mining itself is the level
// check's; it runs the window's user event 1 after every tick.
#include "shell/globals.hpp"

namespace quenvik {

class obj_vazedirminer_background : public Object {
    ENGINE_ENTITY(obj_vazedirminer_background)
public:
    static constexpr int kUserRefresh = 1;
    static constexpr double kUpdateDx = -224, kUpdateDy = 192;
    static constexpr double kExitDx = 291, kExitDy = -208;
    static constexpr double kCollectDx = 83, kCollectDy = 194;
    static constexpr double kWindowDepth = -800, kButtonDepth = -900;

    double dizozevu = 0;  // mined stock as last read
    double time = 80;     // coins per tick
    int percentage = 0, discount = 0, rate = 0;  // decorative
    int refreshes = 0;    // ticks seen while open

    void on_create() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_end_step() override;
    void on_draw() override;
    // Rereads the stock and the rate from the save.
    void reload();
};

// Goes to the shop, where the mining rate is upgraded.
class obj_vazedirminer_update : public Object {
    ENGINE_ENTITY(obj_vazedirminer_update)
public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// Closes the window and its buttons.
class obj_vazedirminer_exit : public Object {
    ENGINE_ENTITY(obj_vazedirminer_exit)
public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// Moves the mined stock into the balance.
class obj_vazedirminer_collect : public Object {
    ENGINE_ENTITY(obj_vazedirminer_collect)
public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

}  // namespace quenvik
