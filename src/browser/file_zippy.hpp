#pragma once
// File Zippy, the file host hidden behind the Razudide plan page, and Media Ice, the scare site
// hidden in its FAQ. Neither carries a job; Media Ice hands out a piece of the EXE listing once.
#include <string>
#include <string_view>

#include "browser/browser.hpp"
#include "engine/renderer.hpp"

namespace quenvik {

inline constexpr std::string_view kFileZippyAddress = "www.filezippy.net";
inline constexpr std::string_view kMediaIceAddress = "www.mediaice.org/package_status=ready/service";

// The File Zippy pages, by frame of the page entity.
enum ZippyPage { kZippyHome = 0, kZippySignIn = 1, kZippyUpload = 2, kZippyFaq = 3, kZippyNotAvailable = 4 };

// The address bar's text for a File Zippy page.
std::string file_zippy_address(int page);
// The document Media Ice gives: an error header over the listing's fields and main function.
std::string media_ice_document();

class obj_file_zippy_background : public SitePages {
    ENGINE_ENTITY(obj_file_zippy_background)
public:
    void on_create() override;

protected:
    std::string address(int page) const override { return file_zippy_address(page); }
    void build(int page) override;
};

inline int zippy_page(engine::Game& g) { return site_page<obj_file_zippy_background>(g); }

// The home page's buttons: they turn the page when their delay ends.
class ZippyHomeButton : public RearmingSiteButton {
protected:
    bool on_its_page() const override;
};

class obj_signin_zippy : public ZippyHomeButton {
    ENGINE_ENTITY(obj_signin_zippy)
public:
    void on_create() override;

protected:
    void act() override;
};

// Frame 0 upload, 1 FAQ, 2 and 3 not available.
class obj_home_zippy_icon : public ZippyHomeButton {
    ENGINE_ENTITY(obj_home_zippy_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

// Every page but home has one; it enters the room again.
class obj_goback_zippy : public RearmingSiteButton {
    ENGINE_ENTITY(obj_goback_zippy)
public:
    void on_create() override;

protected:
    bool on_its_page() const override;
    void act() override;
};

class obj_checkbox_zippy : public ArbitratedSiteButton {
    ENGINE_ENTITY(obj_checkbox_zippy)
public:
    int click = 0;  // ticked
    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;
};

// The not-a-robot check: it can only ever fail.
class obj_not_robot_file_zippy : public ArbitratedSiteButton {
    ENGINE_ENTITY(obj_not_robot_file_zippy)
public:
    int click = 0;  // used
    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_timer(int n) override;
};

// Looks like a button and does nothing.
class obj_browse_file_zippy_icon : public ArbitratedSiteButton {
    ENGINE_ENTITY(obj_browse_file_zippy_icon)
public:
    void on_create() override;
    void on_step() override;
};

// ---- Media Ice ----

class obj_mediaice_background : public Object {
    ENGINE_ENTITY(obj_mediaice_background)
public:
    int glitch = 0;
    engine::SurfaceId surface = 0;
    void on_create() override;
    void on_destroy() override;
    void on_timer(int n) override;
    void on_draw_gui() override;
    void on_room_end() override;
};

class obj_media_ice_download : public ArbitratedSiteButton {
    ENGINE_ENTITY(obj_media_ice_download)
public:
    int is_downloaded = 0;  // 1: the document may be taken (only the scare's end sets it)
    void on_create() override;
    void on_user(int n) override;
    void on_timer(int n) override;
};

}  // namespace quenvik
