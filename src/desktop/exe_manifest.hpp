#pragma once
// The EXE window on the desktop's menu bar: one slot, the manifest, filled with a document
// through the file picker. A slot holding exactly the activation listing stops reacting.
#include <string>
#include <string_view>

#include "desktop/desktop.hpp"

namespace quenvik {

// The code that activates the EXE, 27 lines, 310 characters. Websites hand out pieces of it;
// they build their documents from this text so the pieces always agree with the whole.
extern const std::string_view kActivationListing;

// The EXE item of the menu bar: opens the window.
class obj_exe_icon : public MenuBarItem {
    ENGINE_ENTITY(obj_exe_icon)
public:
    void on_create() override;
    void on_user(int n) override;
};

// The EXE window; brings its slot and close button forward when grabbed.
class obj_exe_background : public Object {
    ENGINE_ENTITY(obj_exe_background)
public:
    static constexpr double kDepth = 2;
    static constexpr double kSlotDx = 0, kSlotDy = -14;
    static constexpr double kCloseDx = 325, kCloseDy = -211;

    void on_create() override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_end_step() override;
};

// The manifest slot. `text` is the chosen document (the file picker's select bar sets it).
class obj_manifest_exe_icon : public Object {
    ENGINE_ENTITY(obj_manifest_exe_icon)
public:
    std::string text;

    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
    // The slot already holds the whole listing.
    bool activated() const { return text == kActivationListing; }

private:
    std::string label_, label_for_;  // the drawn label and the text it was made from
};

// The EXE window's close button: the window, its slot and itself go; nothing is kept.
class obj_exe_exit_icon : public Object {
    ENGINE_ENTITY(obj_exe_exit_icon)
public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
};

}  // namespace quenvik
