#pragma once
// The button of the agency's new pages, its server page and the file-hosting forum: it clicks on
// every release over it, whoever wins the click, and every click it wins starts its page delay
// afresh; it acts once, when the last delay ends.
#include "browser/browser.hpp"

namespace quenvik {

class ReloadingSiteButton : public RearmingSiteButton {
public:
    ReloadingSiteButton() { click_on_release = true; }
};

// The click and the arbitration, for the controls of these sites that act at once.
void reloading_release(Object& self);

}  // namespace quenvik
