#pragma once
// The file finder: the window with its two folders (HardDisk and Computer), the documents of
// the open folder and their right-click menu, the close button and the select bar of the file
// picker; and the File and Folders menus of the desktop's menu bar.
#include <string>
#include <vector>

#include "shell/globals.hpp"

namespace quenvik {

class obj_file_finder_background : public Object {
    ENGINE_ENTITY(obj_file_finder_background)
public:
    // Offsets of the parts that follow the window.
    static constexpr double kHarddiskDx = -294, kHarddiskDy = -138;
    static constexpr double kComputerDx = -294, kComputerDy = -50;
    static constexpr double kCloseDx = 317, kCloseDy = -204;
    static constexpr double kSelectDx = 0, kSelectDy = 235;
    static constexpr double kDocDx = -196, kDocDy = -128, kDocColumn = 80, kDocRow = 140;
    static constexpr int kDocsPerRow = 7;
    static constexpr double kFolderColumnWidth = 200;  // drops here are not taken

    int harddisk = 0;  // 1: HardDisk is open
    int computer = 0;  // 1: Computer is open
    int harddisk_icon = -1, computer_icon = -1, exit_icon = -1;
    std::vector<int> doc_ids;  // the open folder's documents, kept so following them allocates nothing

    void on_create() override;
    void on_end_step() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_global_left_release() override;
    void on_user(int n) override;
    void on_draw() override;

    // Where the n-th document of the open folder sits.
    double doc_x(int n) const;
    double doc_y(int n) const;

private:
    void take_drop();
};

// A folder entry of the finder's left column. It holds its folder's list while the finder is
// open; every change is written to the save at once.
class FolderEntry : public Object {
public:
    int click = 0;  // 1: the folder is open

    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;

    virtual std::vector<std::string>& files() = 0;
    virtual std::string_view key() const = 0;
    bool damaged() const { return damaged_; }
    // Removes this folder's documents and creates them afresh from the list.
    void show_documents();
    void remove_documents();
    void write();

protected:
    void load();

private:
    bool damaged_ = false;
};

class obj_harddisk_icon : public FolderEntry {
    ENGINE_ENTITY(obj_harddisk_icon)
public:
    std::vector<std::string> diskFile;
    void on_create() override;
    std::vector<std::string>& files() override { return diskFile; }
    std::string_view key() const override;
};

class obj_computer_file_icon : public FolderEntry {
    ENGINE_ENTITY(obj_computer_file_icon)
public:
    std::vector<std::string> computerFile;
    void on_create() override;
    std::vector<std::string>& files() override { return computerFile; }
    std::string_view key() const override;
};

// One document of the open folder.
class obj_file_shortcut : public Object {
    ENGINE_ENTITY(obj_file_shortcut)
public:
    std::string text;
    int slot = 0;  // its place in the folder, oldest first

    void on_create() override;
    void on_step() override;
    void on_right_release() override;
    void on_user(int n) override;
    void on_draw() override;

private:
    std::string label_;
    std::string label_of_;
};

class obj_rightclick_options_background : public Object {
    ENGINE_ENTITY(obj_rightclick_options_background)
public:
    int creator = -1;  // the folder document it was opened on
    std::string text;  // that document's text

    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_global_left_release() override;
    void on_user(int n) override;
    // Makes the three choices (the creator is known only after creation).
    void add_choices();

private:
    int choices_[3] = {-1, -1, -1};
};

class obj_rightclick_options_icon : public Object {
    ENGINE_ENTITY(obj_rightclick_options_icon)
public:
    std::string text;  // "Open File", "Delete File" or "Select"
    int menu = -1;

    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

class obj_file_exit_icon : public Object {
    ENGINE_ENTITY(obj_file_exit_icon)
public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// The file picker's receipt: the document chosen with "Select", handed over on a click.
class obj_file_select_ext : public Object {
    ENGINE_ENTITY(obj_file_select_ext)
public:
    std::string text;

    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;

private:
    std::string label_;
    std::string label_of_;
    bool labelled_ = false;
};

// The finder, its entries, documents, right-click menu and select bar go; the tutorial's pointer too.
void close_file_finder(engine::Game& g);
// Opens the finder at the room's centre unless one is open.
void open_file_finder(engine::Game& g, double depth);

// ---- menu bar: File and Folders ----
// White; grey once clicked; white again at any press elsewhere.
class FinderMenuItem : public Object {
public:
    static constexpr double kDepth = 3;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_global_left_press() override;
    void on_user(int n) override;

protected:
    void open_menu(int option, double menu_x);
    virtual void action() = 0;
};

class obj_file_icon : public FinderMenuItem {
    ENGINE_ENTITY(obj_file_icon)
public:
    static constexpr double kMenuX = 155;
    void on_create() override;

protected:
    void action() override;
};

class obj_folders_icon : public FinderMenuItem {
    ENGINE_ENTITY(obj_folders_icon)
public:
    static constexpr double kMenuX = 248;
    void on_create() override;

protected:
    void action() override;
};

class obj_folder_down_background : public Object {
    ENGINE_ENTITY(obj_folder_down_background)
public:
    static constexpr double kY = 147;
    int option = 0;  // 0 File menu, 1 Folders menu

    void on_create() override;
    void on_global_left_release() override;
    void on_user(int n) override;
    // Labels its choices, top to bottom, for `option`.
    void label();
};

class obj_folder_down_option : public Object {
    ENGINE_ENTITY(obj_folder_down_option)
public:
    std::string text;
    int row = 0;  // 0-2 from the top

    void on_create() override;
    void on_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

// The last choice, "Exit".
class obj_folder_down_option_last : public obj_folder_down_option {
    ENGINE_ENTITY(obj_folder_down_option_last)
};

// Choice rows of the drop-down, top to bottom.
inline constexpr double kDropDownRowY[4] = {64, 123, 182, 235};

}  // namespace quenvik
