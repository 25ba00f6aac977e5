#pragma once
// The two screens after a hack: won (room hack_successful) and lost (room hack_failed). Each plays
// its picture, glitches and returns to the hacking tool.
#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

class HackResult : public Object {
public:
    static constexpr int kTimerLeave = 0, kTimerGlitch = 1;
    int glitching = 0;

    void on_begin_step() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw_gui() override;
    void on_room_end() override;

protected:
    virtual int last_frame() const = 0;
    virtual void leave() = 0;

private:
    bool stopped_ = false;
    engine::SurfaceId surface_ = 0;
};

class obj_hack_successful : public HackResult {
    ENGINE_ENTITY(obj_hack_successful)
public:
    double extra = 0;
    void on_create() override;

protected:
    int last_frame() const override { return 9; }
    void leave() override;
};

class obj_hack_unsuccessful : public HackResult {
    ENGINE_ENTITY(obj_hack_unsuccessful)
public:
    void on_create() override;

protected:
    int last_frame() const override { return 8; }
    void leave() override;
};

}  // namespace quenvik
