#pragma once
// Razudide, the streaming site of the first job: home, sign-up and the copyable plan page.
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

class obj_razudide_page : public Object {
    ENGINE_ENTITY(obj_razudide_page)
public:
    void on_create() override;
};

class obj_razudide_signup_page : public Object {
    ENGINE_ENTITY(obj_razudide_signup_page)
public:
    void on_create() override;
};

// The plan page: its address is the job's hack target while it shows.
class obj_razudide_choose_plan_page : public Object {
    ENGINE_ENTITY(obj_razudide_choose_plan_page)
public:
    void on_create() override;
    void on_destroy() override;
    void on_room_end() override;
};

// A site button: one press, `mouse_click`, then the room after the page delay.
class RazudideButton : public Object {
public:
    int click = 0;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_timer(int n) override;

protected:
    void press();
    virtual std::string_view destination() const = 0;
};

// Acts directly on its own release.
class obj_joinfree_razudide : public RazudideButton {
    ENGINE_ENTITY(obj_joinfree_razudide)
public:
    void on_create() override;
    void on_left_release() override;

protected:
    std::string_view destination() const override { return "Razudide_choose_plan"; }
};

class obj_signin_razudide : public RazudideButton {
    ENGINE_ENTITY(obj_signin_razudide)
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;

protected:
    std::string_view destination() const override { return "Razudide_signup"; }
};

class obj_razudide_signup_button : public RazudideButton {
    ENGINE_ENTITY(obj_razudide_signup_button)
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;

protected:
    std::string_view destination() const override { return "Razudide_choose_plan"; }
};

class obj_superbasic_button : public RazudideButton {
    ENGINE_ENTITY(obj_superbasic_button)
public:
    void on_create() override;
    void on_left_release() override;
    void on_user(int n) override;

protected:
    std::string_view destination() const override { return "not_available"; }
};

}  // namespace quenvik
