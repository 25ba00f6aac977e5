#pragma once
// The pop-ups of the AI's and the agency's attacks on the desktop: the system-stopped window that
// hops away on every click, the AI notification that multiplies and wipes the desktop, the
// download-failed error the websites throw, and the virus warning of the broken-screen scare.
//
// Save keys (numbers): "click" (clicks on AI pop-ups so far), "access" (the computer lock),
// "glitch random" (the click at which the AI notification shows the glitch overlay, 2-8, drawn
// once), "create once" (1 once the desktop was wiped).
#include <string>
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

inline constexpr std::string_view kWipeText = "I GOT YOU\n YOU HAVE BEEN WARNED\nPREPARE FOR M0RE";

class obj_system_stopped : public Object {
    ENGINE_ENTITY(obj_system_stopped)
public:
    int click = 0;   // the stored count at creation
    int amount = 5;  // clicks after which the AI face comes, 5-15

    void on_create() override;
    void on_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

class obj_AI_notification : public Object {
    ENGINE_ENTITY(obj_AI_notification)
public:
    static constexpr int kUserRemoveShortcuts = 1;

    int click = 0;         // the stored count at creation
    int amount = 12;       // clicks after which the face jump scare comes, 12-18
    int start_glitch = 0;  // the click that shows the glitch overlay
    int once = 0;          // 1: the desktop was wiped already

    void on_create() override;
    void on_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_game_end() override;

private:
    void wipe_desktop();
    bool first_frame_ = true;
};

// Frame for a click count: 0 below 4, 1 from 4 to 7, 2 from 8 on.
int ai_notification_frame(int clicks);

class obj_download_failed : public Object {
    ENGINE_ENTITY(obj_download_failed)
public:
    static constexpr int kUserPlain = 1;
    static constexpr int kUserGlitching = 3;
    int rate = 1;  // 2 at 60 frames per second

    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
};

class obj_warning_virus : public Object {
    ENGINE_ENTITY(obj_warning_virus)
public:
    static constexpr double kTextDy = 30, kWrap = 200, kTextScale = 0.8;
    std::string text;  // the taunt

    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

// The virus warning's taunts.
inline constexpr std::string_view kVirusTaunts[8] = {
    "hello there",
    "There's a virus in your system",
    "COMPUTER LOCK DOWN",
    "What are you going to do?\xCC\xA9",
    ":)",
    "LET'S HAVE FUN",
    "COMPUTER INFECTED",
    "VIRUS DETECTED",
};

}  // namespace quenvik
