#pragma once
// The package viewer: what a job's package holds, chosen by `package` when the room is entered.
// The fifth job's package is a program that runs once per save and leaves a developer's log in
// the player's documents.
#include <string>
#include <string_view>

#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

// Page frame by package value: 1 for the agency's notice, 2 for the program, 0 otherwise.
int package_page_frame(double package);

// The execute button's start-up listing and the log it leaves behind.
extern const std::string_view kPackageListing;
extern const std::string_view kDeveloperLog;
inline constexpr std::string_view kHedgiesPackageKey = "hedgies package";

class obj_package_background : public Object {
    ENGINE_ENTITY(obj_package_background)
public:
    static constexpr double kDepth = 6;
    void on_create() override;
};

class obj_texts : public Object {
    ENGINE_ENTITY(obj_texts)
public:
    // The contents are laid out for a narrower face than fn_normal: every scale is taken at this share.
    static constexpr double kTextScale = 0.8;
    double text = 0;  // the package value at creation
    std::string username;
    std::string password;
    void on_create() override;
    void on_draw() override;

private:
    void line(double lx, double ly, std::string_view s, double scale = 1.5);
    std::string scratch_;
};

class obj_package_execute : public Object {
    ENGINE_ENTITY(obj_package_execute)
public:
    static constexpr double kTypeSeconds = 6;
    int click = 0;
    int glitch = 0;
    Typewriter typer;
    std::string shown;  // the typed part of the listing

    void on_create() override;
    void on_step() override;
    void on_left_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_user(int n) override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_draw_gui() override;
    void on_room_end() override;

private:
    engine::SurfaceId surface_ = 0;
};

}  // namespace quenvik
