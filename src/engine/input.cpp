/*
 * Collects pointer, key and text events as they arrive and turns them once a frame into steady
 * answers about what is down, was just pressed or was just released. The event methods mostly fill
 * pending state, and begin_frame moves it into the state the queries read, so answers hold until
 * the next begin_frame. Typed text is the exception: it is changed at once by the events.
 * On-screen keys are worked out in begin_frame from the pointers and feed the same key lists as
 * the keyboard. The UTF-8 helpers at the end work on code points, not on visible characters.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kDoubleTapMs = 350;
constexpr double kDoubleTapDistance = 40;

void remove_value(std::vector<int>& v, int k) { v.erase(std::remove(v.begin(), v.end(), k), v.end()); }
bool has(const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

void Input::pointer_move(int device, double x, double y) {
    if (device < 0 || device >= kPointerDevices) return;  // a finger beyond the five is no pointer
    auto& d = dev_[idx(device)];
    d.x = x;
    d.y = y;
    d.active = true;
}

void Input::pointer_button(int device, MouseButton b, bool down) {
    if (device < 0 || device >= kPointerDevices) return;
    auto& d = dev_[idx(device)];
    int i = int(b);
    d.active = true;
    // Press and release are kept as separate flags, so a quick click between two frames is not
    // lost. Down then up leaves both flags set and pending_down false.
    if (down) d.pending_press[i] = true;
    else d.pending_release[i] = true;
    d.pending_down[i] = down;
}

void Input::key_event(int keycode, bool down, bool repeat) {
    // Repeats go to their own list, so holding a key does not report it as newly pressed again.
    if (repeat && down) pending_repeats_.push_back(keycode);
    else pending_keys_.emplace_back(keycode, down);
    // Repeats count here too, so a held backspace keeps deleting.
    if (down && keycode == SDLK_BACKSPACE) backspace();
}

void Input::text_event(std::string_view utf8) { type_text(utf8); }

void Input::type_text(std::string_view utf8) {
    if (!one_line_) {
        typed_.append(utf8);
        return;
    }
    // A one-line field drops line breaks, pasted ones included, and keeps the rest of the text.
    for (char ch : utf8)
        if (ch != '\n' && ch != '\r') typed_ += ch;
}

void Input::backspace() { utf8_pop_back(typed_); }

// Call once a frame, after its events were delivered and before the game asks for input. Pointers
// come first, because the virtual keys below test their new state.
void Input::begin_frame(double now_ms) {
    for (auto& d : dev_) {
        for (int i = 0; i < 3; ++i) {
            d.pressed[i] = d.pending_press[i];
            d.released[i] = d.pending_release[i];
            // A press and release inside one frame still shows as pressed and released.
            if (d.pending_press[i] || d.pending_release[i]) d.down[i] = d.pending_down[i];
            d.pending_press[i] = d.pending_release[i] = false;
        }
    }
    // On touch systems a second tap close in time and place is a right-button release.
    if (touch_ && dev_[0].released[0]) {
        auto& d = dev_[0];
        if (now_ms - last_tap_ms_ <= kDoubleTapMs &&
            std::hypot(d.x - last_tap_x_, d.y - last_tap_y_) <= kDoubleTapDistance) {
            // The left release stays set as well, so the second tap reports both buttons.
            d.released[int(MouseButton::Right)] = true;
            // Forgets the tap so that a third one starts a new pair: with taps at 1000, 1300 and
            // 1500 ms in one place, only the one at 1300 gives a right release.
            last_tap_ms_ = -1e9;
        } else {
            last_tap_ms_ = now_ms;
            last_tap_x_ = d.x;
            last_tap_y_ = d.y;
        }
    }

    // Lasts one frame: a one-line field has to ask for it again in each frame it is active.
    one_line_ = false;
    pressed_keys_.clear();
    released_keys_.clear();
    repeated_keys_.swap(pending_repeats_);
    pending_repeats_.clear();
    // Events are replayed in order, so down and up within one frame report the key as pressed and
    // released but leave it not held. A second down for a held key is ignored.
    for (auto [k, down] : pending_keys_) {
        if (down) {
            if (!has(held_, k)) {
                held_.push_back(k);
                pressed_keys_.push_back(k);
            }
        } else {
            if (has(held_, k)) remove_value(held_, k);
            released_keys_.push_back(k);
        }
    }
    pending_keys_.clear();

    for (auto& vk : virtual_keys_) {
        bool touched = false;
        for (auto& d : dev_)
            if (d.active && d.down[0] && vk.region.contains(d.x, d.y)) touched = true;
        // Only a change of touched reports a press or release. Sliding a finger onto the region
        // therefore presses the key, and sliding off it releases it.
        if (touched && !vk.held) {
            // The key may already be held from the keyboard; held_ keeps one entry per key code.
            if (!has(held_, vk.keycode)) held_.push_back(vk.keycode);
            pressed_keys_.push_back(vk.keycode);
            if (vk.keycode == SDLK_BACKSPACE) backspace();
        } else if (!touched && vk.held) {
            remove_value(held_, vk.keycode);
            released_keys_.push_back(vk.keycode);
        }
        vk.held = touched;
    }
}

bool Input::key_check(int k) const { return has(held_, k); }
bool Input::key_pressed(int k) const { return has(pressed_keys_, k); }
bool Input::key_released(int k) const { return has(released_keys_, k); }
bool Input::key_repeated(int k) const { return has(repeated_keys_, k); }

int Input::add_virtual_key(Rect region, int keycode) {
    virtual_keys_.push_back({next_virtual_id_, region, keycode});
    // Ids count up and reset() does not restart them, so an old id never matches a newer key.
    return next_virtual_id_++;
}

void Input::remove_virtual_key(int id) {
    auto it = std::find_if(virtual_keys_.begin(), virtual_keys_.end(), [&](auto& v) { return v.id == id; });
    if (it == virtual_keys_.end()) return;
    // Without this the key code would stay held, as nothing is left to release it. No release is
    // reported.
    if (it->held) {
        remove_value(held_, it->keycode);
    }
    virtual_keys_.erase(it);
}

// Also drops the virtual keys, which must be added again. A button or key that is physically down
// reads as up until a new press arrives for it.
void Input::reset() {
    for (auto& d : dev_) {
        d.down.fill(false);
        d.pressed.fill(false);
        d.released.fill(false);
        d.pending_down.fill(false);
        d.pending_press.fill(false);
        d.pending_release.fill(false);
    }
    held_.clear();
    pressed_keys_.clear();
    released_keys_.clear();
    pending_keys_.clear();
    repeated_keys_.clear();
    pending_repeats_.clear();
    virtual_keys_.clear();
    typed_.clear();
    one_line_ = false;
}

void utf8_pop_back(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole code point goes:
    // 61 C3 A9 becomes 61.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

size_t utf8_length(std::string_view s) {
    size_t n = 0;
    // Counts the bytes that start a code point, which is all but the continuation bytes.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Turns malformed bytes into U+FFFD instead of failing. For C3 A9 the lead gives 3 and the next
// byte 0x29, so 3 << 6 | 0x29 = 0xE9.
std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) cp = c, extra = 0;
        else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, extra = 2;
        else if ((c & 0xF8) == 0xF0) cp = c & 0x07, extra = 3;
        else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the loop below inside the text: a sequence cut off by the end gives one U+FFFD and
        // ends the decoding.
        if (extra > 0 && i + extra >= s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so C3 41 42 gives U+FFFD and then
        // "AB".
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// The ranges pick one to four bytes, the lead byte taking the top bits and each further byte six
// more: 0x20AC becomes E2 82 AC.
std::string utf8_encode(char32_t c) {
    std::string out;
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string utf8_encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) out += utf8_encode(c);
    return out;
}

// start and count are in code points and are cut to the text's length, so a start past the end
// gives an empty string. For "aéb" with start 1 and count 1, begin is byte 1, i stops at byte 3
// and the result is "é".
std::string utf8_substr(std::string_view s, size_t start, size_t count) {
    size_t i = 0, cp = 0;
    while (i < s.size() && cp < start) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++cp;
    }
    size_t begin = i;
    cp = 0;
    while (i < s.size() && cp < count) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++cp;
    }
    return std::string(s.substr(begin, i - begin));
}

}  // namespace engine
