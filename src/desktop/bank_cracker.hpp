#pragma once
// The bank cracker: takes the computer account and the computer ID and, when all three are
// right, types a run log naming three candidate user names, one of them the current target's.
// Its answers appear in the warning box.
#include <array>
#include <string>
#include <string_view>

#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

// The decoys the crack mixes in with the real user name.
inline constexpr std::array<std::string_view, 13> kBankCrackerDecoys = {
    "admin",          "company359", "corp7ui5",         "personalaccount", "user82i-r",
    "test949",        "superheroes487", "letmein",      "x-Power28",       "TavrelGames03942",
    "snipex932p",     "48I-ouser",  "super-individual",
};

class obj_bankcracker_background : public Object {
    ENGINE_ENTITY(obj_bankcracker_background)
public:
    static constexpr int kButtons = 3, kBoxes = 3;
    // Button frames: what each button does.
    static constexpr int kCheckId = 0, kCrack = 1, kCheckLogin = 2;
    static constexpr std::array<int, kButtons> kButtonFrames = {kCheckLogin, kCheckId, kCrack};
    static constexpr std::array<double, kButtons> kButtonDx = {-214, -214, 117}, kButtonDy = {37, 142, 156};
    static constexpr std::array<double, kBoxes> kBoxDx = {-297, -297, -297}, kBoxDy = {-66, -11, 110};
    static constexpr double kExitDx = 303, kExitDy = -180;

    int sequence = 0;  // 1 once the run log is typing
    Typewriter typer;
    std::array<int, kButtons> buttons{};  // ids, in creation order
    std::array<int, kBoxes> boxes{};      // ids: user name, password, computer ID
    int exit = -1;

    void on_create() override;
    void on_destroy() override;
    void on_timer(int n) override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_end_step() override;
    void on_draw() override;

    // Stored text of box 0, 1 or 2 ("" when it is gone).
    std::string box_text(int i) const;
    void empty_box(int i);
    // Starts the run log with the three shuffled names.
    void start_log(const std::array<std::string, 3>& names);
};

class obj_bankcracker_icon : public Object {
    ENGINE_ENTITY(obj_bankcracker_icon)
public:
    int window = -1;
    bool cracked = false;

    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;

private:
    void check_id(obj_bankcracker_background& w);
    void check_login(obj_bankcracker_background& w);
    void crack(obj_bankcracker_background& w);
};

class obj_bankcracker_textbox : public Object {
    ENGINE_ENTITY(obj_bankcracker_textbox)
public:
    static constexpr size_t kMaxLength = 18;
    int window = -1;
    int select = 0;
    std::string text;
    int blinking = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

class obj_bankcracker_exit : public Object {
    ENGINE_ENTITY(obj_bankcracker_exit)
public:
    int window = -1;

    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

}  // namespace quenvik
