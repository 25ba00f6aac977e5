#pragma once
// A whole game for the website tests: waiting on a condition and pressing a site button.
#include <functional>

#include "story_scene.hpp"

namespace story_test {

struct SiteScene : StoryScene {
    explicit SiteScene(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}
    // Steps until `done`, at most `limit_s`; false when it never came.
    bool wait_for(const std::function<bool()>& done, double limit_s) {
        for (int i = 0; i < static_cast<int>(limit_s * g().game_speed()); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Clicks and lets the longest page delay pass.
    void press(double x, double y) {
        click(x, y);
        h.seconds(2.1);
    }
};

}  // namespace story_test
