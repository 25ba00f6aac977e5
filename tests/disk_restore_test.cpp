// Disk restore: the loading sequence, the counted clicks and their pop-ups, the restore that
// readies package 4 and uses the program up.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "desktop/desktop.hpp"
#include "desktop/disk_restore.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_diskrestore_clean;
using quenvik::obj_diskrestore_stopped_working;

namespace {

constexpr double kPanelX = 512, kPanelY = 560;

// Puts the player in the restore room with the program owned and no package ready, so a later
// package value of 4 can only come from the restore.
struct RestoreScene : StoryScene {
    explicit RestoreScene(testing_support::HarnessOptions o = {}) : StoryScene(o) {
        h.enter("disk_restore", [&](engine::Game& g) {
            g.set_game_speed(o.game_speed);  // the settings file said 30 at start-up
            quenvik::save(g, 1, "restore");
            quenvik::globals(g).package = 0;
        });
    }
    // Looked up on each call because leaving and entering the room again makes a new panel.
    obj_diskrestore_clean& panel() { return *g().find<obj_diskrestore_clean>(); }
    void until_ready() {
        // The limit is 30 seconds of game time, 900 steps at 30 frames per second, so a sequence
        // that never gets ready fails instead of hanging.
        for (int i = 0; i < 30 * g().game_speed() && panel().text != obj_diskrestore_clean::kReady; ++i) step();
        ASSERT_EQ(panel().text, obj_diskrestore_clean::kReady);
    }
    // Clicks the panel and closes the pop-up it throws; returns how many pop-ups it threw.
    int click_panel() {
        click(kPanelX, kPanelY);
        // Counted before the closing clicks, which would bring the number back to 0.
        const int thrown = g().count<obj_diskrestore_stopped_working>();
        for (auto* p : g().all<obj_diskrestore_stopped_working>()) click(p->x, p->y);
        return thrown;
    }
};

class DiskRestoreRates : public ::testing::TestWithParam<int> {};

TEST_P(DiskRestoreRates, LoadingSequenceEndsReadyWithinItsTimeWindow) {
    RestoreScene s({.game_speed = GetParam()});
    const int fps = GetParam();
    ASSERT_EQ(s.g().game_speed(), fps);
    std::vector<std::string> seen{s.panel().text};
    int frames = 0;
    // Records a text only when it changes, so the list holds the stages in order: loading,
    // gathering, the file total, ready. The cap of 40 seconds ends the loop if the last stage
    // never comes.
    while (s.panel().text != obj_diskrestore_clean::kReady && frames < 40 * fps) {
        s.step();
        ++frames;
        if (s.panel().text != seen.back()) seen.push_back(s.panel().text);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "Loading Files...\nPlease Wait.");
    EXPECT_EQ(seen[1], "Gathering\nInformation...");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(seen[2], m, std::regex("A total of\n([0-9]+)\nfiles will be deleted.")));
    const int files = std::stoi(m[1]);
    EXPECT_GE(files, 200);
    EXPECT_LE(files, 512);
    // The length varies from run to run, between 10 and 21 seconds with two frames of slack. At 30
    // frames per second that is 298 to 632 steps, at 60 it is 598 to 1262, so the stages must be
    // timed in seconds and not in fixed frame counts.
    EXPECT_GE(frames, 10 * fps - 2);
    EXPECT_LE(frames, 21 * fps + 2);
    EXPECT_GE(s.panel().final, 4);
    EXPECT_LE(s.panel().final, 8);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DiskRestoreRates, ::testing::Values(30, 60));

TEST(DiskRestore, ClicksBeforeReadyDoNothing) {
    RestoreScene s;
    // Three seconds is well inside the shortest loading time of 10 seconds, so the panel can't be
    // ready yet.
    s.h.seconds(3);
    EXPECT_EQ(s.click_panel(), 0);
    EXPECT_EQ(s.panel().amount, 0);
    EXPECT_FALSE(s.h.audio.played("mouse_click"));
}

TEST(DiskRestore, LastClickRestoresASecondLaterAndUsesTheProgramUp) {
    RestoreScene s;
    s.until_ready();
    // The number of clicks needed is drawn from 4 to 8. Fixing it at 4 makes the fourth click the
    // last one, and the three before it must leave the click flag at 0.
    s.panel().final = 4;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(s.click_panel(), 1) << "click " << i;
        EXPECT_EQ(s.panel().click, 0);
    }
    // Drops the beeps of the first three pop-ups so the count below covers the last one alone.
    s.h.audio.clear_log();
    EXPECT_EQ(s.click_panel(), 1) << "the last click throws a pop-up too";
    EXPECT_EQ(s.panel().click, 1);
    EXPECT_EQ(s.gl().package, 0);
    EXPECT_EQ(s.h.audio.count("error_beep"), 2) << "one as it opens, one as it closes";

    // The restore follows one second after the last click. The extra tenth keeps the check clear
    // of the exact frame.
    s.h.seconds(1.1);
    EXPECT_EQ(s.gl().package, 4);
    EXPECT_TRUE(s.h.audio.played("restore_complete_sound"));
    EXPECT_EQ(s.panel().text, "System has been restored\nPlease exit the program");
    EXPECT_EQ(quenvik::read(s.g(), "restore", -1), -1) << "the key is gone";

    s.h.audio.clear_log();
    EXPECT_EQ(s.click_panel(), 0) << "after the restore, clicks do nothing";
    EXPECT_FALSE(s.h.audio.played("mouse_click"));

    s.g().goto_room("computer_screen");
    s.step(2);
    EXPECT_FALSE(s.g().exists<quenvik::obj_diskrestore_shortcut>());
}

TEST(DiskRestore, OneClickClosesOnlyThePopUpOnTop) {
    RestoreScene s;
    auto& g = s.g();
    g.create<obj_diskrestore_stopped_working>(400, 300, -5);
    auto& top = g.create<obj_diskrestore_stopped_working>(410, 305, -6);
    // The id is copied because the entity is destroyed by the click, and the reference must not be
    // used after that.
    const int top_id = top.id;
    // This point lies on both pop-ups. The one at depth -6 is in front of the one at -5, so it
    // alone takes the click.
    s.click(405, 302);
    ASSERT_EQ(g.count<obj_diskrestore_stopped_working>(), 1);
    EXPECT_NE(g.find<obj_diskrestore_stopped_working>()->id, top_id);
    EXPECT_EQ(s.panel().amount, 0) << "a click on a pop-up is not a click on the panel";
}

// Progress lives in the panel and is lost on leaving, while the program is kept in the save until
// the restore is done. Going back therefore means the full loading sequence and a click count from
// 0.
TEST(DiskRestore, LeavingBeforeTheRestoreStartsAfreshAndKeepsTheProgram) {
    RestoreScene s;
    s.until_ready();
    s.click_panel();
    s.g().goto_room("computer_screen");
    s.step(2);
    EXPECT_TRUE(s.g().exists<quenvik::obj_diskrestore_shortcut>());
    s.g().goto_room("disk_restore");
    s.step();
    EXPECT_EQ(s.panel().amount, 0);
    EXPECT_EQ(s.panel().text, "Loading Files...\nPlease Wait.");
    EXPECT_EQ(s.gl().package, 0);
}

}  // namespace
