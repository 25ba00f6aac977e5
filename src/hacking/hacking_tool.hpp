#pragma once
// The hacking tool (room quenvik_room): three tabs; tab 0 pastes the copied target, shows the IP
// and starts a hack or, after a won one, a decrypt through the terminal popup. Room
// hack_initialize types the hack's start-up words before the hack board. The controls act in
// their own pointer handlers, outside the click arbitration.
#include <array>
#include <string>
#include <string_view>

#include "engine/renderer.hpp"
#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

// The address pasted into the target square for the live job ("" where no job has one).
std::string_view hack_target_address(double links, double extra);

// The decorative code line's tokens; four of them, joined, after a won hack.
extern const std::array<std::string_view, 14> kCodeTokens;
// The terminal's two listings, as typed.
extern const std::string_view kHackListing;
extern const std::string_view kDecryptListing;

inline constexpr engine::Color kSelectedTab = engine::Color::hex(0x8F0000);

class obj_hacker_tool_screen : public Object {
    ENGINE_ENTITY(obj_hacker_tool_screen)
public:
    static constexpr int kUserTabZero = 0;
    std::array<int, 3> icon{-1, -1, -1};  // the tab icons' ids
    int tab() const { return static_cast<int>(image_index); }

    void on_create() override;
    void on_user(int n) override;
};

class obj_cryptonic_icon : public Object {
    ENGINE_ENTITY(obj_cryptonic_icon)
public:
    void tint();  // dark red for tab 0 at creation, untinted otherwise
    void on_create() override;
    void on_left_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
};

// Base of the four tab-0 controls: gone as soon as another tab is shown.
class TabZeroControl : public Object {
public:
    void on_step() override;
};

class obj_website_square : public TabZeroControl {
    ENGINE_ENTITY(obj_website_square)
public:
    int click = 0;
    std::string copy_text;
    int extra = 0;

    void on_create() override;
    void on_right_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_draw() override;
};

class obj_get_ip_button : public TabZeroControl {
    ENGINE_ENTITY(obj_get_ip_button)
public:
    int ip_exists = 0;
    std::string text;

    void on_create() override;
    void on_left_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_draw() override;
};

class obj_hack_button : public TabZeroControl {
    ENGINE_ENTITY(obj_hack_button)
public:
    static constexpr int kFrameHack = 0, kFrameDecrypt = 1;
    int click = 0;

    void on_create() override;
    void on_left_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
};

class obj_code_initializer : public TabZeroControl {
    ENGINE_ENTITY(obj_code_initializer)
public:
    int code_exists = 0;
    std::string random_text;

    void on_create() override;
    void on_draw() override;
};

class obj_terminal_cryptonic : public Object {
    ENGINE_ENTITY(obj_terminal_cryptonic)
public:
    static constexpr int kUserStartListing = 0;
    static constexpr int kTimerMild = 0, kTimerFrame = 1, kTimerLeave = 2;
    int isHack = 1;
    int glitch = 0;  // 0 none, 1 the terminal's mild look, 2 the glitch frame
    Typewriter type;

    void on_create() override;
    void on_destroy() override;
    void on_user(int n) override;
    void on_begin_step() override;
    void on_step() override;
    void on_draw() override;
    void on_draw_gui() override;
    void on_timer(int n) override;
    void on_room_end() override;

private:
    engine::SurfaceId surface_ = 0;
    bool typing_ = false;
};

// Room hack_initialize: the start-up words, one every 0.1 s, then the hack board.
class obj_initializer_txt : public Object {
    ENGINE_ENTITY(obj_initializer_txt)
public:
    static constexpr int kTimerBoard = 8;
    void on_create() override;
    void on_begin_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
};

// The start-up words are pictures; the entities only show them.
#define QUENVIK_STARTUP_WORD(name)        \
    class name : public Object {          \
        ENGINE_ENTITY(name)               \
    public:                               \
        void on_create() override;        \
    };
QUENVIK_STARTUP_WORD(obj_obtain_ip_txt)
QUENVIK_STARTUP_WORD(obj_success_1_txt)
QUENVIK_STARTUP_WORD(obj_connect_internet_txt)
QUENVIK_STARTUP_WORD(obj_success_2_txt)
QUENVIK_STARTUP_WORD(obj_connect_url)
QUENVIK_STARTUP_WORD(obj_success_3_txt)
QUENVIK_STARTUP_WORD(obj_send_bugs_txt)
QUENVIK_STARTUP_WORD(obj_bug_library_txt)
#undef QUENVIK_STARTUP_WORD

}  // namespace quenvik
