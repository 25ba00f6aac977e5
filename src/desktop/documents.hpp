#pragma once
// The player's documents: plain texts kept as lists in the save store, the desktop document
// icon, the document editor with its save dialog, and the file picker's hand-over by room.
//
// Save keys (strings, each list in the list text form of engine/list_text.hpp):
//   "file text"             desktop list: documents put on the desktop this visit, oldest first
//   "downloaded file text"  the latest download, one text; empty for none
//   "disk file"             HardDisk folder, oldest first, at most 21
//   "computer file"         Computer folder, oldest first, at most 21
#include <string>
#include <string_view>
#include <vector>

#include "shell/globals.hpp"

namespace quenvik {

inline constexpr std::string_view kDesktopListKey = "file text";
inline constexpr std::string_view kDownloadKey = "downloaded file text";
inline constexpr std::string_view kDiskFolderKey = "disk file";
inline constexpr std::string_view kComputerFolderKey = "computer file";
inline constexpr size_t kFolderLimit = 21;

// ---- document lists ----
// Reads a list key; absent or empty is the empty list. A damaged text gives false (logged) and an
// empty `out`: callers then leave the key alone rather than overwrite what is there.
bool read_document_list(engine::Game& g, std::string_view key, std::vector<std::string>& out);
void write_document_list(engine::Game& g, std::string_view key, const std::vector<std::string>& list);
// Removes the first entry equal to `text`; false when there is none.
bool remove_first(std::vector<std::string>& list, std::string_view text);
// Appends to a folder list, dropping the oldest entries beyond the folder limit.
void append_to_folder(std::vector<std::string>& list, std::string text);

// The download protocol: append `text` to the desktop list (first removing an equal entry when
// `move_to_end`), remember it as the latest download and ask for the "file received" toast.
void download_document(engine::Game& g, std::string_view text, bool move_to_end = false);

// Labels: the first five characters over ".tvt" on icons and folder entries; the first four and
// an extension on one line in the select bar and the requesting programs.
// Where a new document icon goes: anywhere on the desktop's right part, clear of the package, of
// the briefing pop-up's corner and, while there is room, of the other documents.
engine::Vec2 document_icon_spot(engine::Game& g);

std::string document_label(std::string_view text);
std::string short_label(std::string_view text, std::string_view ext = ".tvt");

// ---- desktop document icon ----
class obj_file_in_desktop : public Object {
    ENGINE_ENTITY(obj_file_in_desktop)
public:
    std::string text;
    int click = 0;  // 1: the last right release opened it
    bool carried = false;  // the cursor is dragging it (until the left button is up)

    void on_create() override;
    void on_step() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_right_release() override;
    void on_user(int n) override;
    void on_draw() override;
    void on_room_end() override;

private:
    std::string label_;
    std::string label_of_;
};

// ---- document editor ----
// Edits the typed-text buffer: `text` follows it every frame unless the notes program captures
// typing. Opening a document means putting its text into the buffer.
class obj_file : public Object {
    ENGINE_ENTITY(obj_file)
public:
    static constexpr double kTextDx = -290, kTextDy = -300, kWrap = 500;
    static constexpr double kCloseDx = 276, kCloseDy = -316;

    std::string text;
    int is_open = 0;   // 1: a right release asked for the keyboard
    int blinking = 1;  // the caret shows
    int close_button = -1;

    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_left_press() override;
    void on_left_release() override;
    void on_right_release() override;
    void on_user(int n) override;
    void on_draw() override;

private:
    std::string shown_;
};

// The editor's close button: it always leads through the save dialog.
class obj_document_exit_icon : public Object {
    ENGINE_ENTITY(obj_document_exit_icon)
public:
    void on_create() override;
    void on_end_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

class obj_save_document : public Object {
    ENGINE_ENTITY(obj_save_document)
public:
    void on_create() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// Frame 0 saves the editor's text to the desktop, frame 1 throws it away.
class obj_document_save_icon : public Object {
    ENGINE_ENTITY(obj_document_save_icon)
public:
    static constexpr double kSaveDx = -110, kDontSaveDx = 120, kDy = 10;
    void on_create() override;
    void on_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// Opens the editor at the room's centre unless one is open; true when it was created.
bool open_editor(engine::Game& g, double depth);
// The editor, the save dialog and the on-screen keyboard go (filing a document, saving).
void close_editor_and_dialog(engine::Game& g);
// The notes program holds the keyboard: the editor's text stands still.
bool notes_capture_typing(engine::Game& g);

// ---- file picker hand-over ----
// A program that takes a document from the file picker registers how, for its room and class,
// at static initialisation: add_picker_receiver("computer_screen", "obj_x", [](Entity& e,
// const std::string& t) { static_cast<obj_x&>(e).text = t; }). The select bar hands its text
// to every registered receiver that exists in the current room.
using PickerTake = void (*)(engine::Entity& receiver, const std::string& text);
bool add_picker_receiver(std::string_view room, std::string_view cls, PickerTake take);
// Hands `text` to the receivers of the current room; returns how many took it.
int hand_over_picked(engine::Game& g, const std::string& text);
// Opens the file finder at the room's centre and its select bar below it, each unless it exists.
void open_file_picker(engine::Game& g);

}  // namespace quenvik
