#pragma once
// The desk room `HackerRoom`: background, monitor, balance, the room's own pointer and the first
// call. The phone itself lives in story/phone.hpp.
#include <string>

#include "shell/globals.hpp"

namespace quenvik {

// The desk's background picture; its frame comes from save key "background".
class obj_desk_background : public Object {
    ENGINE_ENTITY(obj_desk_background)
public:
    void on_create() override;
};

// The monitor shows the wallpaper chosen on the computer and leads into it on a right release.
class Monitor_obj : public Object {
    ENGINE_ENTITY(Monitor_obj)
public:
    void on_create() override;
    void on_step() override;
    void on_right_release() override;

private:
    bool raising_ = false;  // the ambience is on its way back up
};

// Start-up of every visit: the first contact and the first call, and the scare timer.
class desk_obj : public Object {
    ENGINE_ENTITY(desk_obj)
public:
    void on_create() override;
    void on_draw() override {}
};

// The Dizozevu balance.
class obj_currency_bar : public Object {
    ENGINE_ENTITY(obj_currency_bar)
public:
    void on_create() override;
    void on_draw() override;
};

// The desk's pointer (desktop systems only).
class obj_room_cursor : public Object {
    ENGINE_ENTITY(obj_room_cursor)
public:
    void on_create() override;
    void on_step() override;
    void on_room_end() override;
};

// The first call's buttons: frame 0 declines, frame 1 answers.
class obj_answer_phone : public Object {
    ENGINE_ENTITY(obj_answer_phone)
public:
    void on_create() override;
    void on_step() override;
    void on_left_release() override;
    void on_destroy() override;
    void on_room_end() override;
};

// Where the desk's entities stand.
inline constexpr double kMonitorX = 420, kMonitorY = 350;
inline constexpr double kCurrencyBarX = 24, kCurrencyBarY = 30;
// Depth of the room's "data" layer, where the scare timer lives.
inline constexpr double kDataLayerDepth = 50;
inline constexpr double kBackgroundDepth = 1000;
// The first contact's spoken introduction; the tutorial begins when it ends.
inline constexpr double kIntroductionSeconds = 28.74;

// Creates the scare timer on the "data" layer unless one exists.
void ensure_scare_timer(engine::Game& g);
// Marks the computer lock ("access") as the tutorial's; a game that starts without the tutorial
// lifts a lock so marked, which a quit in the middle of the tutorial would leave behind.
inline constexpr std::string_view kTutorialLockKey = "tutorial lock";
void lift_tutorial_lock(engine::Game& g);
// A number as the game shows it: whole numbers bare, others to two decimals.
std::string number_text(double v);

}  // namespace quenvik
