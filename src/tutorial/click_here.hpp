#pragma once
// The tutorial's pulsing pointer. Frame 0 is an arrow whose head is the position and which points
// along its angle, frame 1 a hand whose fingertip is the position, frame 2 a hand carrying a file;
// the position is the picture's origin in every frame, so the spot pointed at holds still while the
// pointer pulses.
#include "shell/globals.hpp"

namespace quenvik {

class obj_clickhere : public Object {
    ENGINE_ENTITY(obj_clickhere)
public:
    static constexpr double kDepth = -200;  // in front of the screens, behind the notes
    static constexpr int kUserMove = 0;     // sets off towards the end point
    static constexpr double kPulseStep = 0.025;
    static constexpr double kMoveSpeed = 6;  // a frame at 30 fps

    // The range the scale pulses in.
    double max_amount = 1.2;
    double min_amount = 0.8;
    int grow = 1;
    int shrink = 0;
    // Where a moving pointer goes; arriving there shows the note the tutorial prepared.
    double end_point_x = 0, end_point_y = 0;
    int target = -1;  // id of the control pointed at, when it was found

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
};

// How a tutorial pointer stands: position, frame, angle, starting scale and pulse range.
struct PointerLook {
    double x = 0, y = 0;
    int frame = 0;
    double angle = 0;
    double scale = 1;
    double min = 0.8, max = 1.2;
    double depth = obj_clickhere::kDepth;
};

obj_clickhere& place_pointer(engine::Game& g, const PointerLook& look);
// The box the pointer's picture covers at the largest scale of its pulse, turned by its angle.
engine::Rect drawn_box(const obj_clickhere& p);
void remove_pointers(engine::Game& g);

}  // namespace quenvik
