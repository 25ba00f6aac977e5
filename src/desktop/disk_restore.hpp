#pragma once
// The disk restore program (room disk_restore): a timed loading sequence, then a number of
// clicks that each throw an error pop-up; the last one restores the disk and readies package 4.
#include <string>

#include "shell/globals.hpp"

namespace quenvik {

class obj_diskrestore_clean : public Object {
    ENGINE_ENTITY(obj_diskrestore_clean)
public:
    static constexpr const char* kReady = "Ready";
    std::string text;
    int amount = 0;  // clicks counted while ready
    int final = 4;   // clicks needed
    int click = 0;   // 1 once the restore is on its way

    void on_create() override;
    void on_timer(int n) override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

// The error pop-up each counted click throws; one click closes it.
class obj_diskrestore_stopped_working : public Object {
    ENGINE_ENTITY(obj_diskrestore_stopped_working)
public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

}  // namespace quenvik
