#pragma once
// Cool Games: a pointer maze whose finish springs a jump scare and opens Free Software's hidden
// offers; its other games lead to a broken page.
#include <array>
#include <string_view>

#include "browser/site_button.hpp"
#include "engine/types.hpp"

namespace quenvik {

enum CoolGamesPage : int { kCgMaze = 0, kCgBroken = 1 };

inline constexpr double kMazeX = 448, kMazeY = 448;
inline constexpr double kMazeStartX = 259, kMazeStartY = 549;
inline constexpr double kMazeFinishX = 697, kMazeFinishY = 298;
inline constexpr double kMazeScareX = 446, kMazeScareY = 407;
inline constexpr std::array<double, 3> kGameButtonX = {96, 512, 928};
inline constexpr double kGameButtonY = 704;
inline constexpr double kCgBackX = 448, kCgBackY = 576;
// The hidden way to the archived forum, in the page's bottom corner.
inline constexpr double kCgHiddenX = 990, kCgHiddenY = 736;
inline constexpr double kMazeScareSeconds = 3.1;

// The maze's corridor, in pixels of the maze picture (its top-left corner at 0, 0); the picture
// draws exactly these.
inline constexpr std::array<engine::Rect, 11> kMazeCorridor = {{
    {111, 321, 151, 452},  // from the start down
    {12, 412, 312, 452},   // along the bottom, with the blind alley to the left
    {12, 72, 52, 452},     // the blind alley's long climb
    {272, 242, 312, 452},
    {272, 242, 452, 282},
    {412, 242, 452, 452},
    {412, 412, 612, 452},
    {572, 172, 612, 452},  // up the right side
    {152, 172, 612, 212},  // back across
    {152, 70, 192, 212},
    {152, 70, 602, 110},  // to the finish
}};

std::string_view cool_games_address(int page);

class obj_cool_games_background : public Object {
    ENGINE_ENTITY(obj_cool_games_background)
public:
    void on_create() override;
    void show(int page);
};

// A game of the maze page: every one leads to the broken page.
class obj_cool_games_icon : public PageButton<obj_cool_games_background> {
    ENGINE_ENTITY(obj_cool_games_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

// The broken page's way back to the maze.
class obj_cool_games_back : public PageButton<obj_cool_games_background> {
    ENGINE_ENTITY(obj_cool_games_back)
public:
    void on_create() override;

protected:
    void act() override;
};

// Frame 0 waiting for a click on its corridor, frame 1 running.
class obj_maze : public Object {
    ENGINE_ENTITY(obj_maze)
public:
    void on_create() override;
    void on_step() override;
    void on_left_release() override;
    // Whether a box in room coordinates touches the corridor.
    bool corridor_touches(const engine::Rect& box) const;
};

// The marker the pointer steers; off the corridor the maze starts over.
class obj_maze_player : public Object {
    ENGINE_ENTITY(obj_maze_player)
public:
    int finish = 0;
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_room_end() override;
};

class obj_maze_finish : public Object {
    ENGINE_ENTITY(obj_maze_finish)
public:
    void on_create() override;
    void on_step() override;
};

class obj_maze_jumpscare : public Object {
    ENGINE_ENTITY(obj_maze_jumpscare)
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

}  // namespace quenvik
