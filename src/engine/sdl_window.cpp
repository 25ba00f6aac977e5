/*
 * Opens the window with its GL context and translates SDL events into calls on Input. create
 * acquires its resources in order and the destructor releases whichever exist, so a half-built
 * window can simply be dropped when a step fails. Positions exist in three scales: window points,
 * drawable pixels and canvas units. display_rect and to_canvas both take their geometry from
 * letterbox and the current content size, which keeps pointers lined up with the displayed
 * picture.
 */
#include "engine/sdl_window.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/log.hpp"

namespace engine {

// Finds the largest centred rectangle with the content's proportions. For a 1920x1080 window and
// 1024x768 content, 1920*768 exceeds 1080*1024, so the height stays 1080, the width becomes 1440
// and x is 240. The products are widened to 64 bits so that large sizes cannot overflow an int.
DisplayRect letterbox(int window_w, int window_h, int content_w, int content_h) {
    // Without a usable size on either side the whole window is returned, negative sizes clamped to
    // 0, which also keeps zero out of the divisions below.
    if (window_w <= 0 || window_h <= 0 || content_w <= 0 || content_h <= 0) return {0, 0, std::max(window_w, 0), std::max(window_h, 0)};
    DisplayRect r;
    // Compare proportions in integers: wider window than content gets bars at the sides.
    if (int64_t(window_w) * content_h > int64_t(window_h) * content_w) {
        r.h = window_h;
        r.w = static_cast<int>(std::lround(double(window_h) * content_w / content_h));
    } else {
        r.w = window_w;
        r.h = static_cast<int>(std::lround(double(window_w) * content_h / content_w));
    }
    r.x = (window_w - r.w) / 2;
    r.y = (window_h - r.h) / 2;
    return r;
}

std::unique_ptr<SdlWindow> SdlWindow::create(const Options& opts, std::string* error) {
    // Reads SDL's message before the half-built window is destroyed, since clean-up makes further
    // SDL calls that could replace it.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    // Made only after video has started, so the destructor's quit always pairs with a successful
    // start.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // The attributes must be set before the window is created, because SDL chooses its pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opts.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (opts.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts.width,
                                  opts.height, flags);
    if (!w->window_) return fail("cannot open a window");
#ifdef __GLIBC__
    // A software GL driver keeps textures and frames in blocks of megabytes from malloc. A fixed
    // threshold maps each one apart, so a freed surface goes back to the system at once instead of
    // raising the threshold and staying behind in the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("cannot create an OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The version is read from the current context, so this has to follow SDL_GL_MakeCurrent. It
    // is encoded as ten times major plus minor: 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    // Vsync where the system offers it; the game paces itself either way.
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    // Sensors are optional: a failure here leaves accelerometer_ null and the window is still
    // returned. The first accelerometer found is the one used.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        w->sensor_init_ = true;
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                w->accelerometer_ = SDL_SensorOpen(i);
                break;
            }
    }
    return w;
}

// Dependents go first: the sensor before its subsystem, the context before its window, and video
// last.
SdlWindow::~SdlWindow() {
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (sensor_init_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::make_current() { SDL_GL_MakeCurrent(window_, context_); }
void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::drawable_size(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void SdlWindow::set_content_size(int w, int h) {
    // An empty size is ignored, so the previous proportions stay in force.
    if (w > 0 && h > 0) content_w_ = w, content_h_ = h;
}

DisplayRect SdlWindow::display_rect() const {
    int w = 0, h = 0;
    drawable_size(w, h);
    return letterbox(w, h, content_w_, content_h_);
}

// Inverts the letterbox. With a 960x540 window, a 1920x1080 drawable and 4:3 content, the point
// (480, 270) becomes pixel (960, 540); less the 240-pixel bar, that scales to (512, 384), the
// canvas centre. Points over the bars are not clamped: x = 0 gives about -171.
Vec2 SdlWindow::to_canvas(double wx, double wy) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawable_size(dw, dh);
    // Events come in window points; the bars are measured in drawable pixels.
    double px = ww > 0 ? wx * dw / ww : wx, py = wh > 0 ? wy * dh / wh : wy;
    DisplayRect r = letterbox(dw, dh, content_w_, content_h_);
    if (r.w <= 0 || r.h <= 0) return {wx, wy};
    return {(px - r.x) * kCanvasWidth / r.w, (py - r.y) * kCanvasHeight / r.h};
}

// Maps SDL's finger ids to small pointer numbers. Known fingers are looked up first, so a repeated
// press keeps its slot; a new finger takes the lowest free one, and only when claim is set. Slot 0
// is also the mouse's pointer.
int SdlWindow::finger_slot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < kPointerDevices; ++i)
        if (finger_used_[i] && fingers_[i] == id) return i;
    if (!claim) return -1;
    for (int i = 0; i < kPointerDevices; ++i)
        if (!finger_used_[i]) {
            finger_used_[i] = true;
            fingers_[i] = id;
            return i;
        }
    return -1;  // a sixth finger is ignored
}

namespace {
bool button_of(Uint8 b, MouseButton& out) {
    switch (b) {
        case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
        case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
        case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
        default: return false;
    }
}
}  // namespace

bool SdlWindow::pump(Input& in) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                // The queue is still drained after a close request, and the flag is never reset,
                // so later calls return false as well.
                closed_ = true;
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
                {
                    Vec2 c = to_canvas(ev.motion.x, ev.motion.y);
                    in.pointer_move(0, c.x, c.y);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                MouseButton b;
                if (!button_of(ev.button.button, b)) break;
                Vec2 c = to_canvas(ev.button.x, ev.button.y);
                // The move comes first, so the press lands where the button went down even if no
                // motion event preceded it.
                in.pointer_move(0, c.x, c.y);
                in.pointer_button(0, b, ev.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Only a press may claim a slot; motion or release of an unknown finger gives -1
                // and is dropped.
                int slot = finger_slot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Finger positions are fractions of the window, so they are scaled to window
                // points, which to_canvas expects.
                Vec2 c = to_canvas(ev.tfinger.x * ww, ev.tfinger.y * wh);
                in.pointer_move(slot, c.x, c.y);
                if (ev.type == SDL_FINGERDOWN) in.pointer_button(slot, MouseButton::Left, true);
                if (ev.type == SDL_FINGERUP) {
                    in.pointer_button(slot, MouseButton::Left, false);
                    // Freed after the release has been reported, so the next finger can take the
                    // number with its button up.
                    finger_used_[slot] = false;
                }
                break;
            }
            case SDL_KEYDOWN:
                in.key_event(ev.key.keysym.sym, true, ev.key.repeat != 0);
                break;
            case SDL_KEYUP:
                in.key_event(ev.key.keysym.sym, false);
                break;
            case SDL_TEXTINPUT:
                in.text_event(ev.text.text);
                break;
            case SDL_SENSORUPDATE:
                // Readings are in m/s² and are passed on in units of g, so a device at rest shows
                // a total of about 1.
                if (accelerometer_ && ev.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
                    in.set_tilt(ev.sensor.data[0] / SDL_STANDARD_GRAVITY, ev.sensor.data[1] / SDL_STANDARD_GRAVITY,
                                ev.sensor.data[2] / SDL_STANDARD_GRAVITY);
                break;
            default:
                break;
        }
    }
    return !closed_;
}

}  // namespace engine
