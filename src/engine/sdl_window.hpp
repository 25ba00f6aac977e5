#pragma once
// The game's window and its OpenGL 3.3 core context, and the pump that turns SDL events into Input.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "engine/input.hpp"
#include "engine/types.hpp"

namespace engine {

// Where content of a given size shows in a window, keeping its proportions (bars around it).
struct DisplayRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const DisplayRect&) const = default;
};
DisplayRect letterbox(int window_w, int window_h, int content_w, int content_h);

class SdlWindow {
public:
    struct Options {
        std::string title = "Quenvik";
        int width = kCanvasWidth, height = kCanvasHeight;
        bool hidden = false;     // tools and tests
        bool resizable = true;
    };
    // nullptr, with the reason in *error, when SDL's video or the GL context cannot start.
    static std::unique_ptr<SdlWindow> create(const Options& opts, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    void make_current();
    void swap();
    // Size of the GL framebuffer in pixels (differs from the window's on high-density displays).
    void drawable_size(int& w, int& h) const;

    // The shown picture's proportions, so that pointers map through the same bars the renderer draws.
    void set_content_size(int w, int h);
    DisplayRect display_rect() const;
    // Window coordinates to canvas coordinates (0..1024, 0..768).
    Vec2 to_canvas(double window_x, double window_y) const;

    // Feeds every pending event into `in`; false once the window was asked to close.
    bool pump(Input& in);

private:
    SdlWindow() = default;
    int finger_slot(SDL_FingerID id, bool claim);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_Sensor* accelerometer_ = nullptr;
    bool sensor_init_ = false;
    int content_w_ = kCanvasWidth, content_h_ = kCanvasHeight;
    std::array<SDL_FingerID, kPointerDevices> fingers_{};
    std::array<bool, kPointerDevices> finger_used_{};
    bool closed_ = false;
};

}  // namespace engine
