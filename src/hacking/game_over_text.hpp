#pragma once
// The game-over screen: the AI's crash text, which restarts the game or, now and then, ends it,
// and the blinking terminate element under it.
#include <array>
#include <string>
#include <string_view>

#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

inline constexpr double kGameOverTextY = 90;
inline constexpr double kTerminatingY = 690;

// The five crash texts, one line each as typed.
extern const std::array<std::string_view, 5> kCrashTexts;

class obj_gameover_text : public Object {
    ENGINE_ENTITY(obj_gameover_text)
public:
    std::string word;
    int execute = 0;
    Typewriter type;

    void on_create() override;
    void on_draw() override;
    void on_timer(int n) override;

private:
    bool drawn_ = false;
};

class obj_terminating_buttom : public Object {
    ENGINE_ENTITY(obj_terminating_buttom)
public:
    static constexpr double kBlinkFrames = 15;  // at 30 frames per second
    double cool_down = kBlinkFrames;

    void on_create() override;
    void on_step() override;
};

}  // namespace quenvik
