#pragma once
// Buttons of the sites whose page entity turns pages by frame: each goes with its page.
#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "engine/room.hpp"
#include "shell/globals.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

// A button of one page of its site: it goes on the first step its site's page entity (`Page`,
// whose frame is the page) shows another page. `page` is set by the page entity that makes it.
template <class Page>
class PageButton : public RearmingSiteButton {
public:
    int page = -1;

protected:
    bool on_its_page() const override {
        const Page* p = game().template find<Page>();
        return p && static_cast<int>(p->image_index) == page;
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
