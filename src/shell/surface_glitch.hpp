#pragma once
// The glitch overlay the scares lay over the desktop: it spikes and crackles unseen until shown,
// adds AI pop-ups, starts the AI face jump scare or shuts the computer down.
#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

class obj_surface_glitch : public Object {
    ENGINE_ENTITY(obj_surface_glitch)
public:
    // Timers, armed by whoever creates it (0 and 1 also cycle on their own).
    static constexpr int kTimerSpike = 0;
    static constexpr int kTimerSettle = 1;
    static constexpr int kTimerShutDown = 2;
    static constexpr int kTimerFaceJumpScare = 3;
    static constexpr int kTimerShow = 4;
    static constexpr int kTimerMorePopups = 5;
    static constexpr int kUserShutDown = 0;
    static constexpr int kUserFaceJumpScare = 1;

    static constexpr double kRestingIntensity = 0.6;
    static constexpr double kSpikeIntensity = 5;
    static constexpr int kMaxPopups = 7;
    static constexpr int kPopupsAdded = 6;

    engine::SurfaceId surface = 0;
    double intensity = kRestingIntensity;
    int glitch = 0;
    int my_room = 0;

    void on_create() override;
    void on_destroy() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_room_end() override;
    void on_game_end() override;

private:
    void add_popups();
};

}  // namespace quenvik
