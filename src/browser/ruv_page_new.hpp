#pragma once
// The agency's new web page of job 7: welcome, home and about pages, and the certificate page
// where the agent record is uploaded with the file picker and the certificate downloaded.
#include <string>

#include "browser/reloading_button.hpp"

namespace quenvik {

class obj_ruv_webpage_background : public Object {
    ENGINE_ENTITY(obj_ruv_webpage_background)
public:
    // Pages (frames of the picture).
    static constexpr int kWelcome = 0;
    static constexpr int kHome = 1;
    static constexpr int kAbout = 2;
    static constexpr int kAboutWithLinks = 3;
    static constexpr int kServerCertificate = 4;
    void on_create() override;
    // Shows a page: its picture, its address and its buttons (the old page's go).
    void show(int page);
};

// The welcome page's buttons: frame 0 home, 1 about, 2 about with links.
class obj_ruv_home_icon : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_ruv_home_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

// The second about page's buttons: frame 0 the news article, 1 the certificate page.
class obj_ruv_about_icon : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_ruv_about_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

class obj_ruv_back_icon : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_ruv_back_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

// The upload field: opens the file picker; holds the chosen document's full text.
class obj_ruv_upload_icon : public Object {
    ENGINE_ENTITY(obj_ruv_upload_icon)
public:
    std::string text;
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_draw() override;
};

// Gives the certificate for the unchanged agent record, and nothing for anything else.
class obj_ruv_download_icon : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_ruv_download_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

}  // namespace quenvik
