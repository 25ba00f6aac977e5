#pragma once
// The coin miner's window. The level check runs its user event 1 after every mining tick so it
// can refresh what it shows; the window itself comes with the miner program.
#include "shell/globals.hpp"

namespace quenvik {

class obj_vazedirminer_background : public Object {
    ENGINE_ENTITY(obj_vazedirminer_background)
public:
    static constexpr int kUserRefresh = 1;
    int refreshes = 0;  // ticks seen while open
    void on_user(int n) override {
        if (n == kUserRefresh) ++refreshes;
    }
};

}  // namespace quenvik
