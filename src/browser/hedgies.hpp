#pragma once
// Hedgies, the pizzeria of the fifth job: a plain restaurant site whose developer page, opened
// by the Enter key, links to the code repository. The first visit at contact 5 is a scare that
// leaves the player a piece of the EXE listing.
#include <initializer_list>
#include <string>
#include <string_view>

#include "browser/browser.hpp"
#include "engine/renderer.hpp"
#include "engine/room.hpp"
#include "shell/globals.hpp"

namespace quenvik {

inline constexpr std::string_view kHedgiesScareKey = "hedgies scare";

// A button of the job-5 sites: a site button that can act again once its delay has run.
class RepeatingSiteButton : public SiteButton {
public:
    void on_timer(int n) override;
};

class obj_hedgies_background : public Object {
    ENGINE_ENTITY(obj_hedgies_background)
public:
    enum Page { kMain = 0, kMenu = 1, kAboutUs = 2, kDeveloper = 3, kNotAvailable = 4 };
    static constexpr int kTimerDeveloper = 0;
    static constexpr int kTimerScare = 1;
    int glitch = 0;
    int click = 0;
    engine::SurfaceId surface = 0;
    int key = 0;  // the touch area standing for Enter

    void on_create() override;
    void on_key_release(int k) override;
    void on_timer(int n) override;
    void on_draw_gui() override;
    void on_room_end() override;
    void on_destroy() override;
    void show(int page);

private:
    void end_scare();
    void release_resources();
};

// Menu, about us or not available, by frame.
class obj_hedgies_menu_button : public RepeatingSiteButton {
    ENGINE_ENTITY(obj_hedgies_menu_button)
public:
    enum Role { kMenu = 0, kAboutUs = 1, kNotAvailable = 2 };
    void on_create() override;

protected:
    void act() override;
};

// The developer page's download: straight to the repository.
class obj_hedgies_download : public RepeatingSiteButton {
    ENGINE_ENTITY(obj_hedgies_download)
public:
    void on_create() override;
    void on_step() override;

protected:
    void act() override;
};

// A room of the job-5 sites: its buttons at `places` (placed first, so that the page created
// after them can find them), the page, and the browser's close and back buttons.
void buttons_site_room(engine::RoomDef& room, engine::Color background, const char* page, const char* button = nullptr,
                       std::initializer_list<engine::Vec2> places = {});

// The address of a pizzeria page.
std::string_view hedgies_address(int page);
// The document the scare leaves: the AI's note and the listing's import lines.
std::string hedgies_scare_document();

}  // namespace quenvik
