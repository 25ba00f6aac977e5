// The story's last jobs and its endings played from the screen alone, from a desk as a
// returning player has it once job 6 is done.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/save.hpp"
#include "shell/settings.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"
#include "story_late_jobs.hpp"

using namespace story_test;

namespace {

class StoryLateJobs : public ::testing::TestWithParam<int> {};

// Contact 7 arrived after the bank job: the console, the miner and the desk's new look owned,
// the VPN on, and what the first six jobs left of their pay.
void desk_after_job_6(ScreenPlaythrough& p) {
    quenvik::settings_write(p.g(), "frames", p.g().game_speed() == 60 ? 1 : 0);
    p.desk({.contacts = 7, .dizozevu = 4000}, [](engine::Game& g) {
        quenvik::globals(g).links = 6;
        quenvik::globals(g).vpn_on = 1;
        quenvik::save(g, 1, "console");
        quenvik::save(g, 1, "miner");
        quenvik::save(g, 1, "background");
        quenvik::save(g, 7, "contacts");
    });
    quenvik::level_check(p.g()).on_user(0);  // the miner, as the desk loads it
    p.step(2);
    // What the player remembers of job 3: Nick's word on the console's help, shown again.
    auto& lc = quenvik::level_check(p.g());
    lc.message_text = quenvik::story::briefing_text(3, "en");
    lc.message_overlay = 1;
    ASSERT_NO_FATAL_FAILURE(p.to_computer(true));
    ASSERT_TRUE(p.wait_for([&] { return p.eye.sees("/help"); }, 3));
    ASSERT_NO_FATAL_FAILURE(p.to_desk());
}

TEST_P(StoryLateJobs, FromContactSevenToTheEnd) {
    ScreenPlaythrough p(GetParam());
    ASSERT_NO_FATAL_FAILURE(desk_after_job_6(p));
    {
        SCOPED_TRACE("job 7");
        HackLog log;
        bool won = false;
        ASSERT_NO_FATAL_FAILURE(play_job_7(p, log, won));
        report("job 7", p, log);
        if (!won) return;
    }
    // The save as job 7 left it, for the other ending.
    const std::string after_job_7 = read_save(p);
    Job9 outcome = Job9::GaveUp;
    ASSERT_NO_FATAL_FAILURE(play_job_8_to_the_end(p, outcome));
    ASSERT_NO_FATAL_FAILURE(play_job_8_left_too_late(GetParam(), after_job_7));
}

// Job 8 has no board: from the desk as a player has it once job 7 is paid (remote connect
// owned, contact 8 arrived), it is played whatever job 7's boards gave.
TEST_P(StoryLateJobs, JobEightFromItsDesk) {
    ScreenPlaythrough p(GetParam());
    ASSERT_NO_FATAL_FAILURE(desk_after_job_6(p));
    p.gl().contacts = 8;
    quenvik::save(p.g(), 1, "remo connect");
    quenvik::save(p.g(), 8, "contacts");
    ASSERT_NO_FATAL_FAILURE(play_job_8(p));
    EXPECT_EQ(p.gl().contacts, 9);
}

// Job 10 has no board either: from the desk as a player has it once job 9 is paid.
TEST_P(StoryLateJobs, JobTenToTheEndFromItsDesk) {
    ScreenPlaythrough p(GetParam());
    ASSERT_NO_FATAL_FAILURE(desk_after_job_6(p));
    p.gl().contacts = 10;
    quenvik::save(p.g(), 10, "contacts");
    ASSERT_NO_FATAL_FAILURE(play_job_10_to_the_end(p));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StoryLateJobs, ::testing::Values(30, 60));

}  // namespace
