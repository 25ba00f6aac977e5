/*
 * Fits the view to the display and moves the camera. fit_display picks a view of the display's
 * shape, and scr_width_height applies it to view 0 and the application size, while the port keeps
 * the full display pixels. The camera object scrolls view 1 instead, first by tilt and then
 * through smooth_camera.
 */
#include "shell/display.hpp"

#include <algorithm>
#include <cmath>

#include "assets/asset_ids.hpp"

namespace quenvik {

ENGINE_REGISTER(camera_obj);
ENGINE_REGISTER(obj_RUV_logo);

// 1920 x 1080 gives 1280 x 720, while 800 x 600 stays as it is because the min never enlarges.
DisplayFit fit_display(int w, int h) {
    if (w <= 0 || h <= 0) return {1080, 720};
    constexpr double kBaseW = 1080, kBaseH = 720;
    const double dw = w, dh = h;
    double vw, vh;
    // Multiply before dividing so exact sizes come out exact (2400 x 1080 gives 1600, not 1599.99).
    if (w < h) {
        vw = std::min(kBaseW, dw);
        vh = vw * dh / dw;
    } else {
        vh = std::min(kBaseH, dh);
        vw = vh * dw / dh;
    }
    return {static_cast<int>(std::floor(vw)), static_cast<int>(std::floor(vh))};
}

void scr_width_height(engine::Game& g) {
    const int w = g.platform().display_width(), h = g.platform().display_height();
    const DisplayFit fit = fit_display(w, h);
    engine::View& v = g.view(0);
    v.w = fit.view_w;
    v.h = fit.view_h;
    v.port_w = w;
    v.port_h = h;
    g.renderer().set_view(v.x, v.y, v.w, v.h);
    g.renderer().set_application_size(fit.view_w, fit.view_h);
}

void smooth_camera(engine::Game& g, double caller_x) {
    engine::View& v1 = g.view(1);
    const double target = caller_x - g.view(0).w / 2;
    // Covers a tenth of the remaining distance per call: 100 pixels away moves 10, then 9.
    v1.x += (target - v1.x) / 10;
}

double blink(double value) {
    if (value == 0) return 1;
    if (value == 1) return 0;
    return value;
}

double get_deltatime(const engine::Game& g) { return g.delta_ms() * 1000.0 / 1'000'000.0; }

void camera_obj::on_step() {
    engine::Game& g = game();
    engine::View& v1 = g.view(1);
    const double tilt = g.input().tilt().y;
    v1.x += 3 * ((tilt > 0) - (tilt < 0));
    // The inner max keeps the upper bound at 0 or more in a room narrower than the view;
    // std::clamp is undefined when its bounds cross.
    v1.x = std::clamp(v1.x, 0.0, std::max(0.0, g.room_width() - v1.w));
    smooth_camera(g, x);
}

void obj_RUV_logo::on_create() {
    sprite = &spr::spr_RUV_logo;
    depth = 2;
}

}  // namespace quenvik
