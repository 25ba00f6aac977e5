#pragma once
// The agency's tracking and the scares it rolls. The desk creates one on its "data" layer when no
// tutorial runs; the tracking itself comes with the scares.
#include "shell/globals.hpp"

namespace quenvik {

class obj_scare_timer : public Object {
    ENGINE_ENTITY(obj_scare_timer)
public:
    void on_draw() override {}
};

}  // namespace quenvik
