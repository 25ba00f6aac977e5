#pragma once
// What the agency's pages and the file-hosting forum share: their room's layout and their buttons.
#include <string_view>

#include "engine/room.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// The page entity on "Page", the browser's close and back buttons, the layer "Instances" that
// the page's buttons are made on, and the cursor.
void lay_out_site_room(engine::RoomDef& room, std::string_view page_class, engine::Color background);

// A button of the agency's new pages, its server and the forum: every release over it clicks,
// every click the cursor gives it arms the page delay afresh, and it acts once, when the last
// delay ends.
class DelayedSiteButton : public Object {
public:
    static constexpr int kTimerAct = 0;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_timer(int n) override;

protected:
    // At the click, before the delay.
    virtual void clicked() {}
    virtual void act() = 0;
};

// Clicks and enters the click arbitration; for the sites' controls that act at once.
void site_button_release(Object& self);

}  // namespace quenvik
