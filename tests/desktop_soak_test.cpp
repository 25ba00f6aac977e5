// Seeded random input over the desktop (clicks, drags, right clicks, chords of both buttons,
// keys), and after each run a player's way out: close what is open and open the browser. No run
// may leave the computer in a room that no input can leave, outside the rooms meant to wait.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "story_player.hpp"

using namespace story_test;

namespace {

// Rooms a scene plays out in by itself, the player only waiting.
bool meant_to_wait(std::string_view room) {
    for (std::string_view r : {"GameOver", "jump_scare", "black_screen", "start_up_screen", "Title_Screen",
                               "loading_screen", "end_game_screen", "end_credits", "AI_silhoutte"})
        if (room == r) return true;
    return false;
}

struct Monkey {
    StoryPlayer& p;
    std::mt19937 rnd;

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rnd); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rnd); }

    // Half the time somewhere on the screen, half the time on something drawn there.
    std::pair<double, double> point() {
        if (pick(2) == 0) return {uniform(0, 1024), uniform(0, 768)};
        std::vector<engine::Rect> boxes;
        for (engine::Entity* e : p.g().instances()) {
            const engine::Rect r = e->bbox();
            if (r.right > r.left && r.bottom > r.top) boxes.push_back(r);
        }
        if (boxes.empty()) return {uniform(0, 1024), uniform(0, 768)};
        const engine::Rect r = boxes[static_cast<size_t>(pick(static_cast<int>(boxes.size())))];
        return {uniform(r.left, r.right), uniform(r.top, r.bottom)};
    }

    void act() {
        auto& h = p.h;
        const auto [x, y] = point();
        switch (pick(7)) {
            case 0: h.move(x, y), h.step(), h.click(x, y); break;
            case 1: h.move(x, y), h.step(), h.right_click(x, y); break;
            case 2: {  // a drag
                const auto [x2, y2] = point();
                h.move(x, y), h.step(), h.press(x, y), h.step();
                for (int i = 1; i <= 4; ++i) h.move(x + (x2 - x) * i / 4, y + (y2 - y) * i / 4), h.step();
                h.release(x2, y2), h.step();
                break;
            }
            case 3: {  // a chord: the left button held on one thing, a right click on another
                const auto [x2, y2] = point();
                h.move(x, y), h.step(), h.press(x, y), h.step();
                h.right_click(x2, y2);
                h.move(uniform(0, 1024), uniform(0, 768)), h.step(3);
                h.release(h.g().mouse_x(), h.g().mouse_y()), h.step();
                break;
            }
            case 4: {
                static constexpr std::array<int, 8> kKeys = {SDLK_a, SDLK_z, SDLK_1, SDLK_RETURN,
                                                             SDLK_BACKSPACE, SDLK_ESCAPE, SDLK_TAB, SDLK_SPACE};
                h.key(kKeys[static_cast<size_t>(pick(static_cast<int>(kKeys.size())))]);
                if (pick(3) == 0) h.type("hello");
                break;
            }
            case 5: h.move(x, y), h.step(), h.press(x, y), h.step(20), h.release(x, y), h.step(); break;  // a hold
            default: h.move(x, y), h.step(pick(10) + 1); break;
        }
    }
};

// A player's way off the desktop: close every window by its close button, then open the browser.
bool leaves_the_desktop(StoryPlayer& p) {
    for (int round = 0; round < 4; ++round) {
        if (p.g().exists_named("obj_menu_background")) p.click_entity("obj_menu_icon");
        for (std::string_view exit : {"obj_document_exit_icon", "obj_file_exit_icon", "obj_about_exit_icon",
                                      "obj_exe_exit_icon", "obj_vazedirminer_exit", "obj_manual_exit_icon"})
            if (p.g().exists_named(exit)) p.click_entity(exit);
        p.step(3);
        if (p.click_entity("obj_browser", true) && p.in_room("Browsing_screen", 1)) return true;
    }
    return false;
}

TEST(DesktopSoak, NoRunOfRandomInputLeavesTheComputerStuck) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Half the runs on a locked desktop (caught before): only the shortcuts lead away.
        SavedKeys keys = {{"contacts", 5}, {"miner", 1}, {"access", seed % 2 ? 1.0 : 0.0}};
        auto p = launch_saved(keys, 1'800'000'000ull + seed);
        ASSERT_TRUE(p->to_desktop());
        Monkey m{*p, std::mt19937(seed)};
        std::string waiting;
        for (int n = 0; n < 90 && waiting.empty(); ++n) {
            m.act();
            const std::string room = p->g().room_name();
            if (room == "computer_screen") continue;
            if (meant_to_wait(room)) waiting = room;
            else p->g().goto_room("computer_screen"), p->step(2);  // left it: back to the desktop
        }
        if (!waiting.empty()) continue;
        EXPECT_TRUE(leaves_the_desktop(*p)) << "stuck on the desktop";
    }
}

}  // namespace
