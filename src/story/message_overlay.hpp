#pragma once
// A contact's message pop-up on the computer side: slides in from below, shows for 20 s, fades.
// It lasts across the computer's rooms, so opening a program at once does not lose it.
#include <string>

#include "shell/globals.hpp"

namespace quenvik {

class obj_message_overlay : public Object {
    ENGINE_ENTITY(obj_message_overlay)
public:
    static constexpr double kX = 821, kY = 768, kDepth = -998, kShowSeconds = 20;
    // The corner it covers once it has slid in: the computer keeps what a job needs out of it.
    static engine::Rect shown_box();
    int intro = 1;  // 1 while shown, 0 while fading out
    std::string text;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

}  // namespace quenvik
