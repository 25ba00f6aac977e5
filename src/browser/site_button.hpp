#pragma once
// The buttons of the later websites: no lock against repeated clicks, so every click plays
// `mouse_click` and starts the page delay again, and the button acts once when the last delay ends.
#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "engine/room.hpp"
#include "shell/globals.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

class RearmingButton : public Object {
public:
    static constexpr int kTimerAct = 0;

    void on_pointer_enter() override { cursor_hover(game(), true); }
    void on_pointer_leave() override { cursor_hover(game(), false); }
    void on_left_release() override { instance_depth(*this); }
    void on_user(int n) override {
        if (n == 0) press();
    }
    void on_timer(int n) override {
        if (n == kTimerAct) act();
    }

protected:
    void press() {
        game().audio().play(snd::mouse_click, 1, false);
        set_timer(kTimerAct, seconds(page_delay(game())));
    }
    virtual void act() = 0;
};

// A button of one page of its site: it goes on the first step its site's page entity (`Page`,
// whose frame is the page) shows another page. `page` is set by the page entity that makes it.
template <class Page>
class PageButton : public RearmingButton {
public:
    int page = -1;
    void on_step() override {
        const Page* p = game().template find<Page>();
        if (!p || static_cast<int>(p->image_index) != page) destroy();
    }
};

// Makes a page button of `Page`'s current page with the given frame.
template <class T, class Page>
T& put_page_button(const Page& owner, double x, double y, int frame) {
    T& b = owner.game().template create<T>(x, y, 0);
    b.image_index = frame;
    b.page = static_cast<int>(owner.image_index);
    return b;
}

}  // namespace quenvik
