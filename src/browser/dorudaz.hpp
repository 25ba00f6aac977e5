#pragma once
// Dorudaz, the webmail of the second job: home, the address and password forms, the copyable
// recovery page and the inbox whose third mail carries the job's download.
#include <string>
#include <string_view>

#include "browser/browser.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// Where the inbox puts what a row opens, and where the rows stand.
inline constexpr double kDorudazMailX = 622, kDorudazMailY = 478;
inline constexpr double kDorudazGoBackX = 306, kDorudazGoBackY = 213;
inline constexpr double kDorudazDocumentX = 880, kDorudazDocumentY = 600;
inline constexpr double kDorudazRowX = 605;
inline constexpr double kDorudazRowY[5] = {212, 280, 347, 415, 483};
// The news link in the fifth mail: the hidden square's corner and scale.
inline constexpr double kDorudazNewsLinkX = 772, kDorudazNewsLinkY = 653;
inline constexpr double kDorudazNewsLinkXScale = 2.21875, kDorudazNewsLinkYScale = 0.625;
// Form errors stand under their button at this height.
inline constexpr double kDorudazErrorY = 447;

// The address of the n-th open mail (1 to 5).
std::string dorudaz_mail_address(int n);

// ---- pages ----

class obj_dorudaz_page : public Object {
    ENGINE_ENTITY(obj_dorudaz_page)
public:
    void on_create() override;
};

class obj_dorudaz_login_page : public Object {
    ENGINE_ENTITY(obj_dorudaz_login_page)
public:
    void on_create() override;
};

class obj_dorudaz_password_page : public Object {
    ENGINE_ENTITY(obj_dorudaz_password_page)
public:
    void on_create() override;
};

// Its address is job 2's first hack target, copied with the extra mark.
class obj_dorudaz_recover_page : public Object {
    ENGINE_ENTITY(obj_dorudaz_recover_page)
public:
    void on_create() override;
    void on_room_end() override;
};

// The inbox picture: numbers the rows it finds, in creation order.
class obj_dorudaz_email_page : public Object {
    ENGINE_ENTITY(obj_dorudaz_email_page)
public:
    void on_create() override;
    void on_step() override;
    void on_room_end() override;
};

// ---- buttons ----

// Goes to one room, once.
class DorudazLink : public SiteButton {
protected:
    void act() override;
    virtual std::string_view destination() const = 0;
};

class obj_login_dorudaz : public DorudazLink {
    ENGINE_ENTITY(obj_login_dorudaz)
public:
    void on_create() override;

protected:
    std::string_view destination() const override { return "dorudaz_login"; }
};

class obj_forgot_password : public DorudazLink {
    ENGINE_ENTITY(obj_forgot_password)
public:
    void on_create() override;

protected:
    std::string_view destination() const override { return "dorudaz_recover"; }
};

class obj_dorudaz_giveup : public DorudazLink {
    ENGINE_ENTITY(obj_dorudaz_giveup)
public:
    void on_create() override;

protected:
    std::string_view destination() const override { return "Dorudaz_page"; }
};

// Sends the recovery mail again: reloads the recovery page, only for the right address.
class obj_recover_dorudaz : public DorudazLink {
    ENGINE_ENTITY(obj_recover_dorudaz)
public:
    void on_create() override;

protected:
    void press() override;
    std::string_view destination() const override { return "dorudaz_recover"; }
};

// A form's submit: the field's entry leads on and locks the button; anything else shows the
// error after the delay and leaves the button free.
class DorudazFormButton : public SiteButton {
public:
    std::string text;  // the error shown under the button
    void on_draw() override;

protected:
    void press() override;
    void act() override;
    virtual std::string_view destination() const = 0;
    virtual std::string_view error() const = 0;

private:
    bool right_ = false;
};

class obj_continue_bottom_dorudaz : public DorudazFormButton {
    ENGINE_ENTITY(obj_continue_bottom_dorudaz)
public:
    void on_create() override;

protected:
    std::string_view destination() const override { return "dorudaz_password"; }
    std::string_view error() const override { return "no email found"; }
};

class obj_login_buttom : public DorudazFormButton {
    ENGINE_ENTITY(obj_login_buttom)
public:
    void on_create() override;

protected:
    std::string_view destination() const override { return "dorudaz_email"; }
    std::string_view error() const override { return "incorrect password"; }
};

// ---- inbox ----

// One mail line; no lock, so a second press restarts its delay.
class obj_dorudaz_boxes : public SiteButton {
    ENGINE_ENTITY(obj_dorudaz_boxes)
public:
    void on_create() override;

protected:
    void press() override;
    void act() override;
};

// The open mail; frame 5 is the attached document.
class obj_dorudaz_emails : public Object {
    ENGINE_ENTITY(obj_dorudaz_emails)
public:
    void on_create() override;
};

// The third mail's attachment: opens the document and makes the download copyable.
class obj_dorudaz_document : public SiteButton {
    ENGINE_ENTITY(obj_dorudaz_document)
public:
    void on_create() override;

protected:
    void act() override;
};

// Closes the open mail and puts the rows back.
class obj_dorudaz_goback : public SiteButton {
    ENGINE_ENTITY(obj_dorudaz_goback)
public:
    void on_create() override;

protected:
    void act() override;
};

}  // namespace quenvik
