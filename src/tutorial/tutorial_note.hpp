#pragma once
// A tutorial note and its exit button. While a note is up, the sounds that were playing when it
// appeared stand paused.
#include <string>

#include "shell/globals.hpp"

namespace quenvik {

class obj_tut_note : public Object {
    ENGINE_ENTITY(obj_tut_note)
public:
    static constexpr double kDepth = -900;
    static constexpr double kFadeStep = 0.05;
    static constexpr double kWrap = 880;  // before scaling
    static constexpr double kTextDx = -350, kTextDy = -185;

    std::string text;
    double scale = 1;  // of the text; the box's scale is the image scale

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_room_end() override;
};

class obj_tutnote_exit : public Object {
    ENGINE_ENTITY(obj_tutnote_exit)
public:
    static constexpr double kDepth = -901;
    static constexpr double kFadeStep = 0.03;
    // From its note's position, for a box at the tutorial's usual scale of 0.8.
    static constexpr double kDx = 342, kDy = -212;

    void on_create() override;
    void on_step() override;
    // Its own release, outside the cursor's arbitration: it sits over whatever the note covers.
    void on_left_release() override;
};

}  // namespace quenvik
