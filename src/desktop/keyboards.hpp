#pragma once
// The keyboards that type into the shared typed-text buffer (engine::Input::typed()): the drawn
// on-screen keyboard with its backdrop, the bridge to the system's touch keyboard, and the echo.
#include <span>
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

// Where every text field opens the drawn keyboard.
inline constexpr double kKeyboardX = 15;
inline double keyboard_y(const engine::Game& g) { return g.room_height() / 2.0 + 80; }
// Opens the drawn keyboard at its place (with `phone_grab`) unless one is up; false if one was.
bool open_onscreen_keyboard(engine::Game& g);
// Removes the drawn keyboard (which shows the cursor again); false when none was up.
bool close_onscreen_keyboard(engine::Game& g);
bool onscreen_keyboard_open(engine::Game& g);

enum class KeyKind { Character, Backspace, Enter, Shift, Hide };

struct KeyboardKey {
    KeyKind kind;
    std::string_view normal;   // UTF-8, one character for character keys
    std::string_view shifted;
    double x, y, w;            // left edge and top, relative to the keyboard's corner
};

class obj_onscreen_keyboard : public Object {
    ENGINE_ENTITY(obj_onscreen_keyboard)
public:
    static constexpr double kDepth = -1000;
    static constexpr int kRows = 5;
    static constexpr double kGap = 2;
    static constexpr double kKeyHeight = 56;
    static constexpr int kFirstRepeat = 18;  // frames, not seconds
    static constexpr int kRepeatEvery = 2;
    static constexpr engine::Color kLabelColour = engine::Color::hex(0xB7B7B7);

    bool shift = false;
    int held_row = -1, held_col = -1;
    bool pressed = false, held = false, no_repeat = false;

    void on_create() override;
    void on_destroy() override;
    void on_room_end() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;

    // Every key of a row, left to right.
    static std::span<const KeyboardKey> row(int r);
    // The key under a point given relative to the keyboard's corner; row -1 when none.
    static void key_at(double dx, double dy, int& row_out, int& col_out);

private:
    void act(const KeyboardKey& k);
    void enter();
};

// The keyboard's backdrop: swallows clicks so they do not reach what lies behind the keys.
class obj_keyboard_background : public Object {
    ENGINE_ENTITY(obj_keyboard_background)
public:
    static constexpr double kDepth = -200;
    void on_create() override;
    void on_step() override;
    void on_left_release() override;
    void on_right_release() override;
    void on_draw() override {}
    void on_draw_gui() override;
};

// Bridge to the system's touch keyboard, for rooms that hold one.
class obj_virtual_keyboard : public Object {
    ENGINE_ENTITY(obj_virtual_keyboard)
public:
    int check = 0;  // 1 once the system had time to show its keyboard

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_room_end() override;
    void on_draw() override {}

private:
    void close();
};

// Shows the typed-text buffer in white at its place, for rooms that hold one.
class obj_show_keyboard_string : public Object {
    ENGINE_ENTITY(obj_show_keyboard_string)
public:
    void on_draw() override;
};

}  // namespace quenvik
