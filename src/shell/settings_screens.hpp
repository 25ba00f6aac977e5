#pragma once
// The settings screen (frame rate, filtering, window size, full screen, volume), the language
// screen and the about screen. Their controls act on their own left release, without arbitration;
// only Back and Language store the settings screen's values, only Apply stores the language.
#include <string>
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

// A still picture behind a screen's controls (its sprite is set by the room).
class obj_screen_picture : public Object {
    ENGINE_ENTITY(obj_screen_picture)
public:
    void on_create() override;
};

class obj_soundbar_settings : public Object {
    ENGINE_ENTITY(obj_soundbar_settings)
public:
    double value = 1;
    int selected = 0;
    static constexpr double kWidth = 320;  // the bar runs from x to x + kWidth at y

    void on_create() override;
    void on_left_press() override;
    void on_step() override;
    void on_draw() override;
};

class obj_fps_settings : public Object {
    ENGINE_ENTITY(obj_fps_settings)
public:
    int frames = 0;
    void on_create() override;
    void on_left_release() override;
};

class obj_interpolation_settings : public Object {
    ENGINE_ENTITY(obj_interpolation_settings)
public:
    int interpolation = 0;
    void on_create() override;
    void on_left_release() override;
};

// Desktop systems only: removed at creation on touch systems.
class obj_graphics_settings : public Object {
    ENGINE_ENTITY(obj_graphics_settings)
public:
    int graphics = 2;
    void on_create() override;
    void on_left_release() override;
    void on_timer(int n) override;
};

// Desktop systems only: removed at creation on touch systems.
class obj_fullscreen_settings : public Object {
    ENGINE_ENTITY(obj_fullscreen_settings)
public:
    int full_screen = 1;
    void on_create() override;
    void on_left_release() override;
    void on_timer(int n) override;
};

class obj_back_settings : public Object {
    ENGINE_ENTITY(obj_back_settings)
public:
    void on_create() override;
    void on_left_release() override;
};

class obj_language_settings : public Object {
    ENGINE_ENTITY(obj_language_settings)
public:
    void on_create() override;
    void on_left_release() override;
};

// Writes the settings screen's controls to "settings.ini" (window size and full screen on desktop only).
void store_settings_screen(engine::Game& g);

// ---- language screen ----

// Language code for a language button's label ("en" for any label it does not know).
std::string_view language_of_label(std::string_view label);
// Apply's label in a language.
std::string_view apply_label(std::string_view lang);

class obj_language_button : public Object {
    ENGINE_ENTITY(obj_language_button)
public:
    std::string label;
    void on_create() override;
    void on_left_release() override;
    void on_draw() override;
};

class obj_apply_language_button : public Object {
    ENGINE_ENTITY(obj_apply_language_button)
public:
    std::string label;
    void on_create() override;
    void on_user(int n) override;
    void on_left_release() override;
    void on_draw() override;
};

// ---- about screen ----

class obj_credits : public Object {
    ENGINE_ENTITY(obj_credits)
public:
    void on_create() override;
    void on_left_release() override;
};

}  // namespace quenvik
