#pragma once
// The job-6 escape (Chun's warning and the good black screen) and the end of the game (the final
// skull, the boot-off report, the end credits), plus the demo build's end screen.
#include <array>
#include <string>
#include <string_view>

#include "engine/renderer.hpp"
#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

// Chun's warning during the bank job: slides up from below the screen, stays 10 s or until
// clicked, then fades out. Lives across the desktop's rooms; never shown at the desk.
class obj_incoming_message : public Object {
    ENGINE_ENTITY(obj_incoming_message)
public:
    int intro = 1;
    std::string lang = "en";

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

// In `Black_Screen_Good`: job 6 is done, back to the desk.
class obj_black_scene_good : public Object {
    ENGINE_ENTITY(obj_black_scene_good)
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}
};

// The final skull after the agency is exposed: still, then growing, screaming and glitching.
class obj_skull_final : public Object {
    ENGINE_ENTITY(obj_skull_final)
public:
    static constexpr double kFullScale = 2;
    int grow = 0;
    int glitch = 0;
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw_gui() override;
    void on_room_end() override;
    void on_destroy() override;

private:
    bool grown_ = false;
};

// `end_game_screen`: the save goes, the boot-off report types, the credits follow.
class end_close : public Object {
    ENGINE_ENTITY(end_close)
public:
    Typewriter type;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

// Room 13: a page every 10 s through a glitch, then the restart into a new game.
class obj_end_credits : public Object {
    ENGINE_ENTITY(obj_end_credits)
public:
    int glitch = 0;
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_left_release() override;
    void on_draw_gui() override;
    void on_room_end() override;
    void on_destroy() override;
};

// The demo's last screen: restarts the game after 10 s.
class obj_demo_background : public Object {
    ENGINE_ENTITY(obj_demo_background)
public:
    void on_create() override;
    void on_timer(int n) override;
};

// The language of Chun's warning follows the system, not the game: "es", "fr", "ru", else "en".
std::string warning_language(std::string_view os_language);
std::string_view incoming_warning_text(std::string_view lang);

// The twelve lines of the boot-off report, joined by line breaks.
std::string boot_off_report();

}  // namespace quenvik
