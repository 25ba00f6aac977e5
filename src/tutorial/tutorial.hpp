#pragma once
// The tutorial controller: the level check creates it at (0, 0) when the first call's
// introduction has played. Its flow, notes and pointers come with the tutorial itself.
#include "shell/globals.hpp"

namespace quenvik {

class obj_tutorial : public Object {
    ENGINE_ENTITY(obj_tutorial)
public:
    void on_draw() override {}
};

}  // namespace quenvik
