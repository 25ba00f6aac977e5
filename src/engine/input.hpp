#pragma once
#include <SDL_keycode.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.hpp"

namespace engine {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

inline constexpr int kPointerDevices = 5;

// Input as the game sees it during one frame. Backends and the test harness feed events
// between frames; begin_frame() latches them so every event of the frame sees the same state.
class Input {
public:
    // ---- feeding (window or harness) ----
    // Position in canvas coordinates (0..1024, 0..768).
    void pointer_move(int device, double x, double y);
    void pointer_button(int device, MouseButton b, bool down);
    // `repeat`: the system's repeat of a key held down; it edits the typed buffer and shows in
    // keys_repeated(), but is no new press.
    void key_event(int keycode, bool down, bool repeat = false);
    // Text typed on a physical keyboard (UTF-8); appended to the typed buffer.
    void text_event(std::string_view utf8);
    void set_tilt(double x, double y, double z) { tilt_ = {x, y, z}; }
    void set_touch(bool touch) { touch_ = touch; }

    // Latches the events since the previous frame. `now_ms` times double taps.
    void begin_frame(double now_ms);

    // ---- reading ----
    bool touch() const { return touch_; }
    double x(int device = 0) const { return dev_[idx(device)].x; }
    double y(int device = 0) const { return dev_[idx(device)].y; }
    bool check(MouseButton b, int device = 0) const { return dev_[idx(device)].down[int(b)]; }
    bool pressed(MouseButton b, int device = 0) const { return dev_[idx(device)].pressed[int(b)]; }
    bool released(MouseButton b, int device = 0) const { return dev_[idx(device)].released[int(b)]; }
    bool device_active(int device) const {
        return device >= 0 && device < kPointerDevices && dev_[static_cast<size_t>(device)].active;
    }

    bool key_check(int keycode) const;
    bool key_pressed(int keycode) const;
    bool key_released(int keycode) const;
    bool any_key() const { return !held_.empty(); }
    const std::vector<int>& keys_pressed() const { return pressed_keys_; }
    const std::vector<int>& keys_released() const { return released_keys_; }
    const std::vector<int>& keys_held() const { return held_; }
    bool key_repeated(int keycode) const;

    // The typed-text buffer shared by every text field (UTF-8, edited by code points).
    std::string& typed() { return typed_; }
    const std::string& typed() const { return typed_; }
    // Appends text; line breaks are dropped while a one-line box holds the buffer.
    void type_text(std::string_view utf8);
    void backspace();
    // A one-line box calls this every frame it holds the buffer; it lapses at the next frame.
    void hold_one_line() { one_line_ = true; }
    bool one_line() const { return one_line_; }

    // Screen regions (canvas coordinates) that act as a key while touched.
    int add_virtual_key(Rect region, int keycode);
    void remove_virtual_key(int id);
    void clear_virtual_keys() { virtual_keys_.clear(); }
    size_t virtual_key_count() const { return virtual_keys_.size(); }

    Vec2 tilt() const { return {tilt_[0], tilt_[1]}; }
    double tilt_z() const { return tilt_[2]; }

    // The system's touch keyboard, as far as the game sees it.
    void show_system_keyboard(bool show) { system_keyboard_ = show; }
    bool system_keyboard_shown() const { return system_keyboard_; }
    double system_keyboard_height = 0;

    // Forget every held button and key (room changes keep them; restart does not).
    void reset();

private:
    static int idx(int d) { return d < 0 || d >= kPointerDevices ? 0 : d; }

    struct Device {
        double x = 0, y = 0;
        bool active = false;
        std::array<bool, 3> down{}, pressed{}, released{};
        std::array<bool, 3> pending_down{}, pending_press{}, pending_release{};
    };
    struct VirtualKey {
        int id;
        Rect region;
        int keycode;
        bool held = false;
    };

    std::array<Device, kPointerDevices> dev_{};
    std::vector<int> held_, pressed_keys_, released_keys_, repeated_keys_, pending_repeats_;
    std::vector<std::pair<int, bool>> pending_keys_;
    std::vector<VirtualKey> virtual_keys_;
    int next_virtual_id_ = 1;
    std::string typed_;
    std::array<double, 3> tilt_{};
    bool touch_ = false;
    bool system_keyboard_ = false;
    bool one_line_ = false;
    double last_tap_ms_ = -1e9;
    double last_tap_x_ = 0, last_tap_y_ = 0;
};

// UTF-8 helpers for text edited by code points.
void utf8_pop_back(std::string& s);
size_t utf8_length(std::string_view s);
std::string utf8_substr(std::string_view s, size_t start, size_t count);
std::u32string utf8_decode(std::string_view s);
std::string utf8_encode(std::u32string_view s);
std::string utf8_encode(char32_t c);

}  // namespace engine
