#pragma once
// Remote connect: a two-tab desktop program. The connect tab logs into the agency's server with
// the computer account, the private-key certificate and the server address; the server-change
// tab uploads the edited code snippet, which sets off the AI's counter-attack and the glitch
// whose countdown deletes the save unless the assembly console stops it in time.
#include <array>
#include <string>

#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

class obj_remoconnect_background : public Object {
    ENGINE_ENTITY(obj_remoconnect_background)
public:
    static constexpr int kConnectTab = 0, kServerChangeTab = 1;
    static constexpr int kBoxes = 4;
    // Part offsets from the window's position.
    static constexpr double kExitDx = 368, kExitDy = -255;
    static constexpr std::array<double, 2> kTabDx = {-293, -293}, kTabDy = {-175, -65};
    static constexpr std::array<double, kBoxes> kBoxDx = {-172, -172, 128, 128}, kBoxDy = {-53, 79, -53, 79};
    static constexpr double kConnectDx = 95, kConnectDy = 194;
    static constexpr double kUploadDx = 232, kUploadDy = -12;
    static constexpr std::array<double, 2> kChangeDx = {99, 99}, kChangeDy = {57, 224};
    // The counter-attack's steps.
    static constexpr int kTimerLock = 0, kTimerFace = 1, kTimerGlitch = 2;
    static constexpr int kUserTabParts = 1;

    int exit = -1;
    std::array<int, 2> tabs{-1, -1};
    std::array<int, kBoxes> boxes{-1, -1, -1, -1};  // user name, password, certificate, server address
    int connect = -1, upload = -1;
    std::array<int, 2> changes{-1, -1};  // select file, change server

    void on_create() override;
    void on_timer(int n) override;
    void on_left_press() override;
    void on_left_release() override;
    void on_user(int n) override;
    void on_end_step() override;

    int tab() const { return static_cast<int>(image_index); }
    // What box 0-3 holds ("" when it is gone); the certificate box's whole document for `full`.
    std::string box_text(int i, bool full = false) const;
    // The document the select-file button holds ("" when it is gone).
    std::string chosen_snippet() const;
    // The file picker's hand-over: the certificate box and the select-file button of the open tab.
    void take_document(const std::string& doc);
    // Every part and the window go.
    void close();

private:
    void create_tab_parts();
    void make_exit(double depth);
    void lock_desktop();
    void show_face();
    void start_glitch();
};

// A part of the window: it knows its window and whether it belongs to one tab only. A left
// release clicks and registers it; its user event 0 is its action.
class RemoconnectPart : public Object {
public:
    int window = -1;
    int tab = -1;  // the tab it belongs to; -1 for the close and tab buttons

    void on_step() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_left_release() override;
    obj_remoconnect_background* owner() const;

protected:
    void look(const engine::SpriteDef& s);
};

class obj_remoconnect_exit : public RemoconnectPart {
    ENGINE_ENTITY(obj_remoconnect_exit)
public:
    void on_create() override;
    void on_user(int n) override;
};

// Frame 0 opens the connect tab, frame 1 the server-change tab.
class obj_remoconnect_icon : public RemoconnectPart {
    ENGINE_ENTITY(obj_remoconnect_icon)
public:
    void on_create() override;
    void on_user(int n) override;
};

class obj_remoconnect_textbox : public RemoconnectPart {
    ENGINE_ENTITY(obj_remoconnect_textbox)
public:
    static constexpr size_t kMaxLength = 20;
    int select = 0;
    std::string text;
    int blinking = 0;
    std::string certificate_text_full;  // the certificate box's whole document

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;
};

class obj_remoconnect_connect : public RemoconnectPart {
    ENGINE_ENTITY(obj_remoconnect_connect)
public:
    bool started = false;

    void on_create() override;
    void on_timer(int n) override;
    void on_user(int n) override;
};

// Opens the file picker for the certificate.
class obj_remoconnect_upload : public RemoconnectPart {
    ENGINE_ENTITY(obj_remoconnect_upload)
public:
    void on_create() override;
    void on_user(int n) override;
};

// Frame 0 picks the snippet document, frame 1 uploads it.
class obj_remoconnect_change : public RemoconnectPart {
    ENGINE_ENTITY(obj_remoconnect_change)
public:
    static constexpr int kSelectFile = 0, kChangeServer = 1;
    static constexpr double kLabelDy = 50;
    std::string text;  // the chosen document (select-file button)
    bool fired = false;

    void on_create() override;
    void on_user(int n) override;
    void on_draw() override;

private:
    void change_server();
};

// The AI's counter-attack glitch: it spikes at random and, 50 seconds after it appeared, deletes
// the save. Lives across rooms until the assembly console removes it.
class obj_glitch_remoconnect : public Object {
    ENGINE_ENTITY(obj_glitch_remoconnect)
public:
    static constexpr int kTimerSpike = 0, kTimerSettle = 1, kTimerDeadline = 2;
    static constexpr double kRestingIntensity = 0.2;
    static constexpr double kDeadlineSeconds = 50;

    double intensity = kRestingIntensity;
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_destroy() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_room_end() override;
    void on_game_end() override;
};

// The message the counter-attack leaves: by the system's language, Spanish or English.
std::string location_change_message(std::string_view os_language);

}  // namespace quenvik
