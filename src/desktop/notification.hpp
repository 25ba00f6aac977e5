#pragma once
// The computer's notification toast. The level check creates it at (1200, 160) and gives it the
// kind as its frame (NotificationKind); it slides in to (670, 160), shows for four seconds and
// fades away. A click starts the fade at once. It never shows at the desk.
#include "shell/globals.hpp"

namespace quenvik {

class obj_notification_commputer : public Object {
    ENGINE_ENTITY(obj_notification_commputer)
public:
    static constexpr double kRestX = 670, kRestY = 160;
    static constexpr double kDepth = -998;

    int intro = 1;  // 1 fading in and showing, 0 fading out
    int rate = 1;   // divisor of the slide speed
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_left_release() override;
    void on_user(int n) override;
};

}  // namespace quenvik
