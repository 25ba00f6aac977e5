#pragma once
// Hidden GL windows for pixel tests, one per size, kept for the whole run: opening and closing GL
// contexts test after test only loads and unloads the driver.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl_window.hpp"

namespace testing_support {

inline engine::SdlWindow* shared_gl_window(int w, int h, std::string& why) {
    setenv("QUENVIK_ASSETS", QUENVIK_BUILD_DIR "/assets", 0);
    struct Slot {
        int w, h;
        engine::SdlWindow* window;
        std::string error;
    };
    static std::vector<Slot>& slots = *new std::vector<Slot>;  // never freed, like the windows
    for (const Slot& s : slots)
        if (s.w == w && s.h == h) {
            why = s.error;
            return s.window;
        }
    engine::SdlWindow::Options o;
    o.width = w, o.height = h;
    o.hidden = true;
    o.resizable = false;
    std::string error;
    engine::SdlWindow* window = engine::SdlWindow::create(o, &error).release();
    slots.push_back({w, h, window, error});
    why = error;
    return window;
}

}  // namespace testing_support
