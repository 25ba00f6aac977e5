#pragma once
// The AI's glitch over the computer, left by the agency site's reveal: the whole scene runs
// through the glitch shader, mildly, with short face-look bursts at random pauses. It follows
// the player from room to room until the desk or a jump scare.
#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

class obj_AI_glitch : public Object {
    ENGINE_ENTITY(obj_AI_glitch)
public:
    static constexpr int kTimerBurst = 0;
    static constexpr int kTimerCalm = 1;
    static constexpr double kBurstSeconds = 0.3;

    int glitch = 0;  // 1 during a burst
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_gui() override;
};

}  // namespace quenvik
