#pragma once
// The simulated desktop, room `computer_screen`: the controller that builds it from the save,
// the taskbar and menu-bar items, every desktop shortcut, the minimised-browser tab, and the
// browser's not-available page.
#include <string>
#include <string_view>

#include "engine/clock.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// ---- look-ups by class name, for the classes of other programs ----

// The desktop itself: its sprite is the wallpaper, and its creation builds the desktop from the
// save store. A right release on the empty desktop leaves for the desk unless it is locked.
class obj_computerscreen_computer : public Object {
    ENGINE_ENTITY(obj_computerscreen_computer)
public:
    static constexpr double kDepth = 10;
    static constexpr int kUserLeave = 0;
    static constexpr int kUserReadLock = 1;  // re-read "glitch" and "access"
    static constexpr int kUserSetup = 2;     // the set-up again, for callers that know only the name

    double access = 0;  // 1: the computer is locked, the player may not leave

    void on_create() override;
    void on_right_release() override;
    void on_user(int n) override;
    void on_draw() override;
    // Builds what is missing from the save: wallpaper, lock, shortcuts, icons, glitch state.
    // Run again as a refresh (new wallpaper, new lock); icons already shown stay as they are.
    void setup();

private:
    void read_lock();
    void show_glitch();
};

// Pointer enter/leave set the hover frame; a right release registers it; user event 0 is the action.
class DesktopShortcut : public Object {
public:
    static constexpr double kDepth = 3;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_right_release() override;
    void on_user(int n) override;

protected:
    virtual void action() = 0;
    // Saves `contacts`, `links` and `package` before a program's room takes over.
    void save_progress();
};

// A menu-bar item: white, grey once clicked, white again at any press elsewhere.
class MenuBarItem : public Object {
public:
    static constexpr double kDepth = 3;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_global_left_press() override;
};

// ---- standing shortcuts (placed in the room) ----
class obj_quenvik_tool : public DesktopShortcut {
    ENGINE_ENTITY(obj_quenvik_tool)
public:
    void on_create() override;

protected:
    void action() override;
};

class obj_browser : public DesktopShortcut {
    ENGINE_ENTITY(obj_browser)
public:
    void on_create() override;

protected:
    void action() override;
};

class obj_vpn_shortcut : public DesktopShortcut {
    ENGINE_ENTITY(obj_vpn_shortcut)
public:
    void on_create() override;

protected:
    void action() override;
};

// ---- shortcuts the set-up creates from the save ----
class obj_package : public DesktopShortcut {
    ENGINE_ENTITY(obj_package)
public:
    void on_create() override;

protected:
    void action() override;
};

class obj_console_shortcut : public DesktopShortcut {
    ENGINE_ENTITY(obj_console_shortcut)
public:
    void on_create() override;

protected:
    void action() override;
};

class obj_diskrestore_shortcut : public DesktopShortcut {
    ENGINE_ENTITY(obj_diskrestore_shortcut)
public:
    void on_create() override;

protected:
    void action() override;
};

class obj_vazedirminer_shortcut : public DesktopShortcut {
    ENGINE_ENTITY(obj_vazedirminer_shortcut)
public:
    void on_create() override;

protected:
    void action() override;
};

class obj_bankcracker_shortcut : public DesktopShortcut {
    ENGINE_ENTITY(obj_bankcracker_shortcut)
public:
    void on_create() override;

protected:
    void action() override;
};

class obj_remoconnect_shortcut : public DesktopShortcut {
    ENGINE_ENTITY(obj_remoconnect_shortcut)
public:
    void on_create() override;

protected:
    void action() override;
};

// ---- taskbar and menu bar ----
// The start-menu button: opens and closes the start menu's panel.
class obj_menu_icon : public Object {
    ENGINE_ENTITY(obj_menu_icon)
public:
    int is_open = 0;
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

class obj_wifi_icon : public Object {
    ENGINE_ENTITY(obj_wifi_icon)
public:
    void on_create() override;
};

// Opens the about window.
class obj_about_icon : public MenuBarItem {
    ENGINE_ENTITY(obj_about_icon)
public:
    void on_create() override;
    void on_user(int n) override;
};

// The local time on a 12-hour dial.
class obj_computer_time : public Object {
    ENGINE_ENTITY(obj_computer_time)
public:
    void on_create() override;
    void on_draw() override;

private:
    std::string shown_;
    int shown_hour_ = -1, shown_minute_ = -1;
};

// "9:5 A.M.": the hour 1-12, the minute without a leading zero, the half of the day.
std::string clock_text(const engine::LocalTime& t);

// The tab of a minimised browser page: reopens the kept room with the browser's bar.
class obj_minimize_tab : public Object {
    ENGINE_ENTITY(obj_minimize_tab)
public:
    int browse = 22;  // the room to reopen
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

// Where the desktop's pieces stand.
inline constexpr double kDesktopCentreX = 512, kDesktopCentreY = 384;
inline constexpr double kShortcutColumnX = 93;
inline constexpr double kQuenvikToolY = 125, kBrowserY = 288, kVpnShortcutY = 451;
inline constexpr double kConsoleX = 93, kConsoleY = 640;
inline constexpr double kPackageX = 850, kPackageY = 320;
inline constexpr double kSecondColumnX = 288, kSecondColumnTopY = 125, kSecondColumnLowY = 288;
inline constexpr double kNotesX = 992, kNotesY = 190;
inline constexpr double kMinimizeTabX = 348, kMinimizeTabY = 741;
inline constexpr double kTaskbarY = 741;  // the taskbar's middle
inline constexpr double kMenuBarY = 16;   // the menu bar's middle
inline constexpr double kStartButtonX = 50, kWifiX = 890, kClockX = 916;
inline constexpr double kAboutIconX = 40, kFileIconX = 155, kFoldersIconX = 248, kExeIconX = 341;
// The browser's home page: `browse` holding it means no page is minimised.
inline constexpr int kBrowserHomeRoom = 22;

}  // namespace quenvik
