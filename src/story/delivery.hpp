#pragma once
// The phone's send screen: the recipient, whether the package is ready, and the send button that
// closes the job, schedules the payment and, on a first play, the next contact.
#include <string>
#include <string_view>

#include "shell/globals.hpp"

namespace quenvik {

// A package can be sent when it is a whole number other than 0 (N.5 means a step is still due).
bool package_ready(double package);
// The contact a delivery goes to: by the replayed job on a call-back, else by the stage.
std::string recipient_name(double call, double replay, double contacts);
// The package label ("Ready", "Not\nReady" or "Sent") as shown in the language.
std::string_view package_label(std::string_view package, std::string_view lang);

class obj_send_screen : public Object {
    ENGINE_ENTITY(obj_send_screen)
public:
    void on_create() override;
    void on_step() override;
};

class obj_send_button : public Object {
    ENGINE_ENTITY(obj_send_button)
public:
    int click = 0;  // 1 once it has delivered: one delivery per send screen
    void on_create() override;
    void on_step() override;
    void on_left_release() override;
};

class obj_send_text : public Object {
    ENGINE_ENTITY(obj_send_text)
public:
    std::string text;     // the recipient
    std::string package;  // "Ready", "Not\nReady" or, once paid, "Sent"
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace quenvik
