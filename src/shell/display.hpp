#pragma once
// Display scaling for touch systems and small shared utilities.
#include "shell/globals.hpp"

namespace quenvik {

struct DisplayFit {
    int view_w = 0, view_h = 0;
};

// View 0's size for a display of w x h: the base 1080 x 720 kept at the display's aspect.
DisplayFit fit_display(int w, int h);
// Fits view 0 and the rendering to the display; its port is the whole display.
void scr_width_height(engine::Game& g);

// Moves view 1's x a tenth of the way toward caller_x minus half of view 0's width.
void smooth_camera(engine::Game& g, double caller_x);

// 1 for 0, 0 for 1, anything else unchanged.
double blink(double value);

// Seconds since the previous frame.
double get_deltatime(const engine::Game& g);

// Pans view 1 with the device's tilt and eases it back to rest around its own x.
class camera_obj : public Object {
    ENGINE_ENTITY(camera_obj)
public:
    void on_step() override;
    void on_draw() override {}
};

// The agency's logo: only its picture.
class obj_RUV_logo : public Object {
    ENGINE_ENTITY(obj_RUV_logo)
public:
    void on_create() override;
};

}  // namespace quenvik
