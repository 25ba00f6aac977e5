#pragma once
// The file-hosting forum of the last job: the exposing files are uploaded, the computer drowns in
// failure windows and the final skull ends the game.
#include <string>

#include "browser/reloading_button.hpp"

namespace quenvik {

class obj_file_hosting_background : public Object {
    ENGINE_ENTITY(obj_file_hosting_background)
public:
    // Pages (frames of the picture).
    static constexpr int kHome = 0;
    static constexpr int kUpload = 1;
    void on_create() override;
    void show(int page);
};

// The home page's topics: none of them is up.
class obj_file_hosting_icon : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_file_hosting_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

class obj_file_hosting_continue : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_file_hosting_continue)
public:
    void on_create() override;

protected:
    void act() override;
};

class obj_file_hosting_browse : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_file_hosting_browse)
public:
    static constexpr std::string_view kChoosing = "UPLOADING FILES";
    static constexpr std::string_view kChosen = "RUV_exposing_files.far";
    std::string text;
    void on_create() override;
    void on_draw() override;

protected:
    void clicked() override;
    void act() override;
};

class obj_file_hosting_upload : public Object {
    ENGINE_ENTITY(obj_file_hosting_upload)
public:
    static constexpr int kTimerFailures = 0;
    static constexpr int kTimerSkull = 1;
    static constexpr double kSkullSeconds = 10;
    int start = 0;
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_timer(int n) override;
};

}  // namespace quenvik
