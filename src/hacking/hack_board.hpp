#pragma once
// The hack room `cryptonic`: the controller with its scanline overlay, the three boards and their
// layouts, the route list the units follow, the virus selection buttons, the counters and the
// back button. The controls act in their own pointer handlers, outside the click arbitration.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/path.hpp"
#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// ---------------------------------------------------------------- routes

// Every route of every board, in one numbered list: each layout's main path followed by the
// branches its route changers send a virus onto.
inline constexpr int kHackPathCount = 54;
std::string_view hack_path_name(int index);
// Position of a named route in the list, or -1.
int hack_path_index(std::string_view name);
// The route itself, loaded from assets/paths/hack_board on first use. A route that fails to load
// is logged and stays empty (a virus put on it stands still).
const engine::Path& hack_path(int index);
const engine::Path& hack_path(std::string_view name);

// Main path of a layout of each board.
int get_path(int layout);
int get_path_different(int layout);
int get_path_hard(int layout);

// ---------------------------------------------------------------- layouts

enum class BoardKind { Easy = 0, Middle = 1, Hard = 2 };

struct BoardLayout {
    std::span<const engine::Vec2> towers, walls;
    std::optional<engine::Vec2> switcher, switcher_two;
    std::span<const engine::Vec2> blue_portals, red_portals;
};
int layout_count(BoardKind kind);
BoardLayout board_layout(BoardKind kind, int layout);

// ---------------------------------------------------------------- boards

class HackBoard : public Object {
public:
    int path = 0;  // the layout, also the picture's frame
    int normal_choose = 0, shoot_choose = 0, disable_choose = 0;
    int available = 1;  // middle and hard boards: 0 while a switcher turns

    virtual BoardKind kind() const = 0;
    // Main path of this board's layout.
    int main_path() const;

    void on_create() override;
    void on_step() override;

protected:
    virtual const engine::SpriteDef& picture() const = 0;
    // The press of the button now held began on a tutorial note's exit, which stands over the
    // board: its release closes the note and sends nothing.
    bool press_on_note_exit_ = false;
    virtual int draw_layout() = 0;
};

class obj_easy_path_one : public HackBoard {
    ENGINE_ENTITY(obj_easy_path_one)
public:
    BoardKind kind() const override { return BoardKind::Easy; }

protected:
    const engine::SpriteDef& picture() const override;
    int draw_layout() override;
};

class obj_easy_path_different : public HackBoard {
    ENGINE_ENTITY(obj_easy_path_different)
public:
    BoardKind kind() const override { return BoardKind::Middle; }

protected:
    const engine::SpriteDef& picture() const override;
    int draw_layout() override;
};

class obj_hard_path : public HackBoard {
    ENGINE_ENTITY(obj_hard_path)
public:
    BoardKind kind() const override { return BoardKind::Hard; }

protected:
    const engine::SpriteDef& picture() const override;
    int draw_layout() override;
};

// Which board is present: 0 easy (also when none is), 1 middle, 2 hard.
int path_active(engine::Game& g);
// The present board, tested in the same order; nullptr when there is none.
HackBoard* path_present(engine::Game& g);

// The board `links` asks for: 0 easy, 1 middle, 2 hard (`coin` picks between the two of a band).
BoardKind board_for_links(double links, bool coin);

// ---------------------------------------------------------------- controller

class obj_microchip : public Object {
    ENGINE_ENTITY(obj_microchip)
public:
    static constexpr double kBoardDepth = 1;
    void on_create() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_room_end() override;

private:
    engine::SurfaceId surface_ = 0;
    float resolution_w_ = 0, resolution_h_ = 0;
};

// ---------------------------------------------------------------- controls

class VirusSelection : public Object {
public:
    int board = -1;  // id of the board found at creation
    void on_create() override;
    void on_left_release() override;

protected:
    HackBoard* my_board() const;
    // Toggles a selection flag with the button's frame and the select sound.
    void flip(int& flag);
    virtual void released(HackBoard& b) = 0;
    virtual const engine::SpriteDef& look() const = 0;
};

class obj_normal_virus_selection : public VirusSelection {
    ENGINE_ENTITY(obj_normal_virus_selection)
public:
    void on_left_release() override;

protected:
    void released(HackBoard& b) override;
    const engine::SpriteDef& look() const override;
};

class obj_shoot_laser_selection : public VirusSelection {
    ENGINE_ENTITY(obj_shoot_laser_selection)
public:
    void on_left_release() override;
    void on_step() override;

protected:
    void released(HackBoard& b) override;
    const engine::SpriteDef& look() const override;
};

class obj_disable_tower_virus_selection : public VirusSelection {
    ENGINE_ENTITY(obj_disable_tower_virus_selection)
public:
    void on_step() override;

protected:
    void released(HackBoard& b) override;
    const engine::SpriteDef& look() const override;
};

class obj_virus_count : public Object {
    ENGINE_ENTITY(obj_virus_count)
public:
    std::array<int, 2> counters{-1, -1};  // both counters' ids, in creation order
    void on_create() override;
    void on_room_start() override;
    void on_draw() override;
};

class obj_hack_back_button : public Object {
    ENGINE_ENTITY(obj_hack_back_button)
public:
    void on_create() override;
    void on_left_release() override;
};

// Saves the two virus counts (leaving the hack room).
void save_virus_counts(engine::Game& g);

}  // namespace quenvik
