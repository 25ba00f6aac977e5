/*
 * Plays the click for a release, then enters the control in the arbitration.
 */
#include "browser/reloading_button.hpp"

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

void reloading_release(Object& self) {
    self.game().audio().play(snd::mouse_click, 1, false);
    instance_depth(self);
}

}  // namespace quenvik
