#pragma once
// Vadid, the router's web interface of the third job: the two-stage login, whose password stage
// is the job's hack target, and the system page whose More Info hides the way to the agency.
#include <string>
#include <string_view>

#include "browser/browser.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// The login's error text.
inline constexpr double kVadidErrorX = 500, kVadidErrorY = 510, kVadidErrorScale = 1.5;
// The More Info page's hidden link and the back button every sub-page gets.
inline constexpr double kVadidHiddenLinkX = 394, kVadidHiddenLinkY = 296;
inline constexpr double kVadidBackX = 882, kVadidBackY = 720;

// The login's user-stage address: the router's network address under the site.
std::string vadid_user_address();

class obj_vadid_login : public Object {
    ENGINE_ENTITY(obj_vadid_login)
public:
    void on_create() override;
};

// Frame 0 asks for the user name, frame 1 for the password.
class obj_login_vadid_button : public SiteButton {
    ENGINE_ENTITY(obj_login_vadid_button)
public:
    std::string text;  // the error under the form
    void on_create() override;
    void on_destroy() override;
    void on_room_end() override;
    void on_draw() override;

protected:
    void press() override;
    void act() override;

private:
    bool right_ = false;
    void next_stage();
};

// Frame 0 the menu, 1 System, 2 Parameters, 3 More Info.
class obj_vadid_ip_page : public Object {
    ENGINE_ENTITY(obj_vadid_ip_page)
public:
    void on_create() override;
    void on_step() override;
};

// A menu entry, labelled by the page.
class obj_vadid_ip_button : public SiteButton {
    ENGINE_ENTITY(obj_vadid_ip_button)
public:
    std::string text;
    void on_create() override;
    void on_draw() override;

protected:
    void act() override;
};

// Reloads the system page, which shows the menu again.
class obj_vadid_back_buttom : public SiteButton {
    ENGINE_ENTITY(obj_vadid_back_buttom)
public:
    void on_create() override;

protected:
    void act() override;
};

}  // namespace quenvik
