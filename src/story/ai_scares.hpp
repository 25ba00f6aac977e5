#pragma once
// The AI's takeover scares: the takeover face, the face jump scare, the black AI screen after
// every switch-off (room `black_screen`), the binary face flash and the broken screen.
//
// Sounds of the AI (assets/sounds/ai): ai_laughing, ai_laugh_backwards, ai_beep, ai_scream_one,
// ai_scream_two (the black screen's), ai_face_one/two/three (the binary face's), scream_sound,
// boot_off_sound, boot_on, glass_break.
#include <array>
#include <string>
#include <string_view>

#include "engine/renderer.hpp"
#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

// The takeover on the desktop: laughs, taunts, deletes the shortcuts, erases the save and
// switches the computer off. Lives across rooms until the switch-off.
class obj_AI_face : public Object {
    ENGINE_ENTITY(obj_AI_face)
public:
    static constexpr int kTimerFlicker = 0;
    static constexpr int kTimerSwitchOff = 1;
    static constexpr int kTimerScaredYet = 2;
    static constexpr int kTimerOneOfMany = 3;
    static constexpr int kTimerHaveFun = 4;
    static constexpr int kTimerLaughEnds = 5;
    static constexpr int kTimerSystemDeleted = 6;
    static constexpr int kTimerClearText = 7;

    int erase = 0;
    Typewriter type;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

private:
    void type_text(std::string text);
    size_t seen_instances_ = 0;
    int seen_room_ = -1;
};

// A face that bursts from the centre with a scream; then the death reset and the switch-off.
class obj_ai_face_jump_scare : public Object {
    ENGINE_ENTITY(obj_ai_face_jump_scare)
public:
    static constexpr double kFullScale = 1.5;
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;

private:
    bool grown_ = false;
};

// The black AI screen: the face shows, screams, grows through a glitch, a taunt resolves, and
// the game restarts with the death reset applied.
class obj_ai_black_solid : public Object {
    ENGINE_ENTITY(obj_ai_black_solid)
public:
    const engine::SoundDef* scream = nullptr;
    int glitch = 0;
    int get_big = 0;
    int yes = 0;
    std::string taunt;
    ScrambleReveal reveal;
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_draw_gui() override;
    void on_game_end() override;
    void on_room_end() override;
    void on_destroy() override;
};

// A face of binary digits flashed over the screen. The creator sets image_index (start frame),
// image_speed, `glitch` and `option` after creating it.
class obj_ai_binary_face : public Object {
    ENGINE_ENTITY(obj_ai_binary_face)
public:
    static constexpr int kLastFrame = 7;
    int glitch = 0;
    int option = 0;  // 0: one of two face sounds; 1: the third
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_animation_end() override;
    void on_destroy() override;

private:
    bool done_ = false;
};

// The broken-screen scare: a taunting virus pop-up, the shortcuts go, the glass breaks, then the
// death reset and the switch-off.
class obj_broken_screen_controller : public Object {
    ENGINE_ENTITY(obj_broken_screen_controller)
public:
    static constexpr int kTimerBreak = 0;
    static constexpr int kTimerSwitchOff = 1;
    static constexpr int kTimerShortcuts = 2;
    int screen = 0;

    void on_create() override;
    void on_room_start() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_game_end() override;
};

// The taunts the black AI screen chooses from.
extern const std::array<std::string_view, 7> kBlackScreenTaunts;
// What the takeover face types, in order.
inline constexpr std::string_view kTauntScaredYet = "Scared Yet?";
inline constexpr std::string_view kTauntOneOfMany = "This is just one of many";
inline constexpr std::string_view kTauntHaveFun = "Let's Have Some Fun";
inline constexpr std::string_view kTauntSystemDeleted = "Fetching Data...\nDeleting Entries...\nSystem Deleted";

// The desktop's shortcuts the AI deletes: the three placed ones only together (when all three
// exist), then the bought and gained ones that exist; the disk-restore shortcut only when asked.
void remove_ai_shortcuts(engine::Game& g, bool disk_restore);
// What the final scares clear before the switch-off: cursor, AI pop-ups, the glitch overlay,
// desktop text files, notes icon and window, the browser's address bar.
void remove_ai_leftovers(engine::Game& g);
// Every switch-off: the boot-off sound and the black AI screen.
void switch_off_to_black_screen(engine::Game& g);

// Destroys every live instance of a class by its name (classes other areas own).

}  // namespace quenvik
