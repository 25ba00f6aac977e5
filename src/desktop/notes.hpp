#pragma once
// The notes program: an icon that travels through the desktop's rooms and a window that keeps up
// to eleven typed lines. While the window captures the keyboard the typed line belongs to it.
#include <string>
#include <vector>

#include "shell/globals.hpp"

namespace quenvik {

// Which Enter filed a line: they add different help texts for "$help".
enum class NoteSource { Window, Keyboards };

class obj_notes_background : public Object {
    ENGINE_ENTITY(obj_notes_background)
public:
    static constexpr double kDepth = -997;
    static constexpr double kX = 832, kY = 224;
    static constexpr size_t kMaxNotes = 11;
    static constexpr size_t kInputLimit = 31;
    static constexpr int kUserClose = 0;
    static constexpr int kUserToggle = 1;

    int click = 1;      // 1: the window captures the keyboard (mirrored in the save key "click")
    double time = 0;    // how long the window has been held down, in tenths
    int blinking = 1;
    std::vector<std::string> inventory;  // oldest first

    void on_create() override;
    void on_destroy() override;
    void on_room_end() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_left_held() override;
    void on_left_release() override;
    void on_right_release() override;
    void on_user(int n) override;
    void on_draw() override;

    // Files the typed-text buffer as a note and empties the buffer.
    void file_line(NoteSource from);
    void toggle_capture();
    // Folds the window back into its icon.
    void close();

private:
    void store();
    std::string shown_;
};

class obj_notes_icon : public Object {
    ENGINE_ENTITY(obj_notes_icon)
public:
    static constexpr double kDepth = -900;

    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_left_release() override;
    void on_user(int n) override;
    void open();
};

// The open notes window when it captures the keyboard, else nullptr.
obj_notes_background* notes_capturing(engine::Game& g);
// The keyboards' Enter: files the buffer as a note when the notes capture. False when they do not.
bool file_note_from_keyboards(engine::Game& g);

}  // namespace quenvik
