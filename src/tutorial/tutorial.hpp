#pragma once
// The tutorial controller: the level check creates it at (0, 0) when the first call's
// introduction has played. It walks a new player through the first job as a stage machine on
// `intro`: each action stage does its work once (a note, pointers, some state) and moves `intro`
// to a waiting value; the rooms' own hooks move a waiting value on when the player does the thing
// asked. While it waits, its pointer stays on the control asked for, or shows the way back to it
// when the player has gone elsewhere. It lives across rooms and removes itself when the tutorial
// ends.
#include <string>

#include "shell/globals.hpp"

namespace quenvik {

class obj_tutorial : public Object {
    ENGINE_ENTITY(obj_tutorial)
public:
    static constexpr int kUserShowNote = 0;
    // Armed by the hack board when the first yellow virus is placed: the path is clear.
    static constexpr int kTimerPathClear = 0;
    static constexpr int kTimerDropPointers = 1;
    static constexpr double kNoteX = 512, kNoteY = 416, kNoteScale = 0.8;

    // The next note, for user event 0.
    std::string text;
    double scale = 1;       // of the note's box
    double text_scale = 1;  // of its text
    double x_create = 0, y_create = 0;
    // Chosen at creation and kept until the tutorial ends.
    std::string lang;
    std::string device;  // the words for a right click, or a double tap on touch systems
    int exit_button = -1;  // id of the exit button of the last note shown

    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_draw() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_destroy() override;

private:
    void run_flow();
    void keep_pointing(double at);
    bool led_away = false;  // the pointer shows the way back to the control waited for
    bool led_note = false;  // the note of that way has been shown for this wait
};

}  // namespace quenvik
