#pragma once
// The decrypt minigame: a short start-up, then circles falling down three lanes that the player
// catches on the lanes' targets with A, S and D (or by touching the targets). Hits fill the
// progress meter, misses and lost circles the glitches meter; the first full meter ends the game.
//
// Sounds (assets/sounds/decrypt): decrpt_menu_start, decrypt_button_success, decrypt_button_failed,
// decrpty_success, decrpty_failed.
#include <array>
#include <optional>

#include "shell/globals.hpp"

namespace quenvik {

// Difficulty by the live job's number; ranges are drawn anew at each use.
struct DecryptBand {
    double countdown_low, countdown_high;  // spawn countdown decrease a frame at 30 fps
    double speed_one_low, speed_one_high;  // lane 1 circle speed, px a frame at 30 fps
    double speed_low, speed_high;          // lanes 2 and 3
    double hit_low, hit_high;              // progress per hit
    double miss_low, miss_high;            // glitches per miss
};
// Empty at `links` 1 or below: nothing falls.
std::optional<DecryptBand> decrypt_band(double links);

// The package a completed decrypt leaves: the stage's number when whole and not 0, plus a half
// step when the job's extra address was copied.
double decrypt_package(double package, double call, double replay, double contacts, bool extra);

// ---- start-up (room decrypt_initialize) ----
class obj_decrypt_initializer : public Object {
    ENGINE_ENTITY(obj_decrypt_initializer)
public:
    void on_create() override;
    void on_begin_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
};

class obj_loading_txt : public Object {
    ENGINE_ENTITY(obj_loading_txt)
public:
    void on_create() override;
    void on_timer(int n) override;
};

// ---- the minigame (room decrypt_exe_room) ----
class obj_decrypt_background : public Object {
    ENGINE_ENTITY(obj_decrypt_background)
public:
    double progress = 0;
    double glitches = 0;
    bool over() const { return progress >= 100 || glitches >= 100; }
    void on_create() override;
    void on_end_step() override;
};

// A lane's falling circle.
class DecryptCircle : public Object {
public:
    int lane = 0;  // 0, 1, 2
    void on_create() override;
    void on_step() override;
};
class obj_tab_circle_one : public DecryptCircle {
    ENGINE_ENTITY(obj_tab_circle_one)
public:
    obj_tab_circle_one() { lane = 0; }
};
class obj_tab_circle_two : public DecryptCircle {
    ENGINE_ENTITY(obj_tab_circle_two)
public:
    obj_tab_circle_two() { lane = 1; }
};
class obj_tab_circle_three : public DecryptCircle {
    ENGINE_ENTITY(obj_tab_circle_three)
public:
    obj_tab_circle_three() { lane = 2; }
};

// A lane's target: spawns the lane's circles and judges its key.
class DecryptTarget : public Object {
public:
    static constexpr double kStartTime = 50, kResetTime = 100;
    double time = kStartTime;
    int lane = 0;
    void on_create() override;
    void on_step() override;
    void on_key_release(int key) override;
};
class obj_buttom_one : public DecryptTarget {
    ENGINE_ENTITY(obj_buttom_one)
public:
    obj_buttom_one() { lane = 0; }
};
class obj_buttom_two : public DecryptTarget {
    ENGINE_ENTITY(obj_buttom_two)
public:
    obj_buttom_two() { lane = 1; }
};
class obj_buttom_three : public DecryptTarget {
    ENGINE_ENTITY(obj_buttom_three)
public:
    obj_buttom_three() { lane = 2; }
};

struct DecryptLane {
    int key;
    double spawn_x, spawn_y;
    engine::Rect touch;  // on-screen key area
};
extern const std::array<DecryptLane, 3> kDecryptLanes;

// Meters, the outcome letters and what the outcome does.
class display_progress : public Object {
    ENGINE_ENTITY(display_progress)
public:
    static constexpr double kDone = 6, kGlitchAt = 5.5;  // seconds after the outcome
    std::string say = "DECRYPT COMPLETE";
    std::string fail = "DECRYPT FAILED";
    double x_pos = 170, x_pos_two = 200, y_pos = 300, spacing = 40;
    double time = 0;
    int sound = 0;  // bit 1: completion started, bit 2: failure started
    int extra = 0;
    int glitch = 0;

    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_draw_gui() override;
    void on_room_end() override;
    void on_destroy() override;

private:
    void complete();
    void remove_keys();
    std::array<int, 3> keys_{0, 0, 0};
    engine::SurfaceId surface_ = 0;
    std::string line_;  // scratch for the meters, kept so drawing does not allocate
};

class obj_decrypt_exit : public Object {
    ENGINE_ENTITY(obj_decrypt_exit)
public:
    void on_create() override;
    void on_left_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
};

}  // namespace quenvik
