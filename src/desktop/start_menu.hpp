#pragma once
// The desktop's start menu: a panel with three tabs (settings, change background, manual), the
// manual window and the log-out dialog. The taskbar's start-menu button creates the panel at
// (kMenuX, kMenuY). Every button acts through click arbitration in its user event 0.
#include "shell/globals.hpp"

namespace quenvik {

inline constexpr double kMenuX = 215, kMenuY = 514;
inline constexpr double kMenuDepth = 1;

class obj_menu_background : public Object {
    ENGINE_ENTITY(obj_menu_background)
public:
    void on_create() override;
    void on_global_left_release() override;
    void on_user(int n) override;
};

// A tab or an element of a tab: it lives only as long as a menu panel does.
class MenuPart : public Object {
public:
    void on_begin_step() override;
};

enum class MenuTab { Settings, Change, Manual };
// Closes the other tabs' elements and creates the missing ones of this tab.
void open_menu_tab(engine::Game& g, MenuTab tab);

class MenuTabIcon : public MenuPart {
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;

protected:
    virtual MenuTab tab() const = 0;
};

class obj_settings_icon : public MenuTabIcon {
    ENGINE_ENTITY(obj_settings_icon)
protected:
    MenuTab tab() const override { return MenuTab::Settings; }
};
class obj_change_icon : public MenuTabIcon {
    ENGINE_ENTITY(obj_change_icon)
protected:
    MenuTab tab() const override { return MenuTab::Change; }
};
class obj_manual_icon : public MenuTabIcon {
    ENGINE_ENTITY(obj_manual_icon)
protected:
    MenuTab tab() const override { return MenuTab::Manual; }
};

// A picture of a tab's wording; nothing to click.
class obj_settings_info : public MenuPart {
    ENGINE_ENTITY(obj_settings_info)
public:
    void on_create() override;
};
class obj_change_info : public MenuPart {
    ENGINE_ENTITY(obj_change_info)
public:
    void on_create() override;
};
class obj_manual_info : public MenuPart {
    ENGINE_ENTITY(obj_manual_info)
public:
    void on_create() override;
};

// A button of the menu with the hand cursor over it.
class MenuButton : public MenuPart {
public:
    void on_pointer_enter() override;
    void on_pointer_leave() override;
};

// Frame-rate choices: `frames` is the settings file's "frames" (0 for 30, 1 for 60) as last read.
class FpsChoice : public MenuButton {
public:
    int frames = 0;
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
    // Reads "frames" again and tints itself: dark red when it is the current choice.
    void reread();

protected:
    virtual int own() const = 0;  // the "frames" value this choice stands for
};

class obj_30_fps : public FpsChoice {
    ENGINE_ENTITY(obj_30_fps)
protected:
    int own() const override { return 0; }
};
class obj_60_fps : public FpsChoice {
    ENGINE_ENTITY(obj_60_fps)
protected:
    int own() const override { return 1; }
};

inline constexpr engine::Color kChosenTint = engine::Color::hex(0x8F0000);

// Master volume: the bar runs from x to x + bar width; the knob sits at the value.
class obj_sound_slider : public MenuPart {
    ENGINE_ENTITY(obj_sound_slider)
public:
    double value = 1;
    double max_value = 1;
    int selected = 0;
    void on_create() override;
    void on_left_press() override;
    void on_user(int n) override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_room_end() override;

private:
    void store();
    bool stored_ = false;
};

class obj_logout : public MenuButton {
    ENGINE_ENTITY(obj_logout)
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
};

class obj_change_button : public MenuButton {
    ENGINE_ENTITY(obj_change_button)
public:
    int background = 0;
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
};

class obj_manual_open_icon : public MenuButton {
    ENGINE_ENTITY(obj_manual_open_icon)
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// ---- the manual: a draggable window of six pages ----

class obj_manual : public Object {
    ENGINE_ENTITY(obj_manual)
public:
    static constexpr int kPages = 6;
    void on_create() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_step() override;
};

// A part of a window: follows it at a fixed offset and goes when it goes.
class WindowPart : public Object {
public:
    int window = -1;  // id of the window
    double dx = 0, dy = 0;
    void attach(const engine::Entity& w, double ox, double oy);
    void on_begin_step() override;
    void on_end_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
};

// Frame 1 next page, frame 0 previous page.
class obj_manual_controls : public WindowPart {
    ENGINE_ENTITY(obj_manual_controls)
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
};

class obj_manual_exit_icon : public WindowPart {
    ENGINE_ENTITY(obj_manual_exit_icon)
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// ---- log-out dialog ----

class obj_logout_background : public Object {
    ENGINE_ENTITY(obj_logout_background)
public:
    void on_create() override;
};

// Frame 0 logs out, frame 1 cancels.
class obj_logout_icon : public WindowPart {
    ENGINE_ENTITY(obj_logout_icon)
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// Stores the main game state and restarts the game through a fade.
void log_out(engine::Game& g);

}  // namespace quenvik
