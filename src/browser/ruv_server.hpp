#pragma once
// The agency's server page (jobs 7 and 9): denied until remote connect reached the server;
// then its address is job 7's hack target, and in job 9 its download leads, through the denied
// request, to the file archive and the 64-second deadline.
#include "browser/reloading_button.hpp"

namespace quenvik {

class obj_ruv_server_background : public Object {
    ENGINE_ENTITY(obj_ruv_server_background)
public:
    // Pages (frames of the picture).
    static constexpr int kDenied = 0;
    static constexpr int kServer = 1;
    static constexpr int kDeniedRequest = 2;
    static constexpr int kArchive = 3;
    static constexpr int kTimerErrorBox = 0;
    static constexpr int kTimerMessage = 1;
    static constexpr int kUserShowPage = 0;
    static constexpr double kDeadlineSeconds = 64;

    void on_create() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_room_end() override;
    // The page as the room starts it: denied, or the server with what the job needs.
    void build();
};

class obj_ruv_server_download : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_ruv_server_download)
public:
    void on_create() override;
    void on_step() override;

protected:
    void act() override;
};

class obj_ruv_server_goback : public ReloadingSiteButton {
    ENGINE_ENTITY(obj_ruv_server_goback)
public:
    void on_create() override;
    void on_step() override;

protected:
    void act() override;
};

}  // namespace quenvik
