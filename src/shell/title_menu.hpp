#pragma once
// The title room: Start Game with the story's progress, Settings, About, Exit Game and the
// glitching logo. The buttons act in their own pointer handlers, without arbitration.
#include <string>
#include <string_view>

#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// The title's button labels in the four languages; any other code shows English.
struct TitleLabels {
    std::string_view start, settings, about, exit;
};
const TitleLabels& title_labels(std::string_view lang);

// "30% Completed" for 3 contacts: English in every language.
std::string progress_text(double contacts);

// Shared by the four buttons: picture, label at an offset, hover frame of the cursor.
class TitleButton : public Object {
public:
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_draw() override;

protected:
    virtual std::string_view label() const = 0;
    virtual double label_dx() const { return 60; }
};

class StartGame_obj : public TitleButton {
    ENGINE_ENTITY(StartGame_obj)
public:
    int play = 0;
    void on_create() override;
    void on_left_release() override;
    void on_draw() override;

protected:
    std::string_view label() const override;
};

// The Settings button.
class obj_about_button : public TitleButton {
    ENGINE_ENTITY(obj_about_button)
public:
    void on_create() override;
    void on_left_release() override;

protected:
    std::string_view label() const override;
};

// The About button.
class obj_tutorial_help : public TitleButton {
    ENGINE_ENTITY(obj_tutorial_help)
public:
    void on_create() override;
    void on_left_release() override;

protected:
    std::string_view label() const override;
};

class obj_exit_game : public TitleButton {
    ENGINE_ENTITY(obj_exit_game)
public:
    void on_create() override;
    void on_left_held() override;

protected:
    std::string_view label() const override;
    double label_dx() const override { return 50; }
};

// The logo: every 2 seconds a coin toss may arm a roll that glitches it for 0.2 seconds.
class obj_main_menu : public Object {
    ENGINE_ENTITY(obj_main_menu)
public:
    int one = 0, two = 0, three = 0;
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw_gui() override;
    void on_room_end() override;
    void on_destroy() override;
};

}  // namespace quenvik
