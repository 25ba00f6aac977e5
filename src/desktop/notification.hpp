#pragma once
// The computer's notification toast. The level check creates it at (1200, 160) and gives it the
// kind as its frame (NotificationKind); its pictures, slide and fade come with the desktop.
#include "shell/globals.hpp"

namespace quenvik {

class obj_notification_commputer : public Object {
    ENGINE_ENTITY(obj_notification_commputer)
public:
    int intro = 1;
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
};

}  // namespace quenvik
