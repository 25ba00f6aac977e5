#pragma once
// The assembly console (room `assembly_console`), the last step of the server change: the
// player turns the circuit pieces upright and presses the check button. Success stops the
// counter-attack's glitch and its countdown, unlocks the computer and readies the package.
#include <array>
#include <string_view>

#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// A piece of the circuit. It starts at a random quarter turn; 360 looks upright but is not.
class obj_assembly_console : public Object {
    ENGINE_ENTITY(obj_assembly_console)
public:
    int piece = 0;  // 1-12, which part of the picture it shows

    void on_create() override;
    void on_left_release() override;
    bool upright() const { return image_angle == 0; }
};

// The check button, which also gives the room its look.
class obj_assembly_console_icon : public Object {
    ENGINE_ENTITY(obj_assembly_console_icon)
public:
    static constexpr int kPieces = 12;
    // Piece 11 counts twice, so it alone may stay turned.
    static constexpr std::array<int, 13> kChecked = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12};
    static constexpr int kEnough = 11;
    static constexpr int kTimerDone = 0, kTimerLeave = 1;
    static constexpr double kSplit = 5;  // px each colour is shifted

    int check = 0;
    int is_finish = 0;
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_destroy() override;
    void on_left_release() override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_draw_gui() override;
    void on_room_end() override;

    // Entries of the check list whose piece is upright.
    int upright_entries() const;
};

// The contact's relief once the server was changed, by the game's language.
std::string_view server_changed_message(std::string_view lang);
// The instruction over the pieces, by the game's language.
std::string_view assembly_instruction(std::string_view lang);

}  // namespace quenvik
