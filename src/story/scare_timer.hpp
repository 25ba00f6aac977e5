#pragma once
// The agency's tracking and the scares it rolls. The desk creates one on its "data" layer; it
// lives across rooms until the player is caught, then the desk creates a fresh one.
//
// First stage (timer 1) rolls `time` 1-5; a 3 opens the second stage (timer 0), which rolls
// `scare` 1-3 and cuts the VPN on a 3. With the VPN off, timer 2 counts 10-14 s to the catch.
#include <optional>

#include "shell/globals.hpp"

namespace quenvik {

class obj_scare_timer : public Object {
    ENGINE_ENTITY(obj_scare_timer)
public:
    static constexpr int kTimerSecondStage = 0;
    static constexpr int kTimerFirstStage = 1;
    static constexpr int kTimerCaught = 2;
    static constexpr int kTimerSummonFace = 3;
    static constexpr int kUserBinaryFace = 0;

    int time = 0;
    int decide = 0;
    int scare = 0;
    int death = 0;
    int is_jumpscare = 0;
    double random1 = 0, random2 = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_room_start() override;
    void on_draw() override {}

    using engine::Entity::timer;
    // Stores the offered delays and keeps whichever stage is due running.
    void timer(double first_stage_s, double second_stage_s);
    // What the VPN tool's change of location does: the tracking starts over.
    void reset_tracking();

private:
    void second_stage();
    void caught();
    // Places the chosen scare's entities and removes every scare timer.
    void finish_scare();
    // Set while a caught scare waits for its room to come up.
    bool pending_scare_ = false;
};

// Delays in seconds of the two stages for a contact count; false when no rolls are made.
struct ScareDelays {
    double first_low = 0, first_high = 0, second_low = 0, second_high = 0;
};
bool scare_delays(double contacts, ScareDelays& out);

// The highest `death` a catch draws (from 0) at this stage; none outside stages 1-10.
std::optional<int> death_choices(double call, double replay, double contacts);

}  // namespace quenvik
