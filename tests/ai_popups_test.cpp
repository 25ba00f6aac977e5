// The AI's pop-ups: the system-stopped chain, the AI notification flood and desktop wipe, the
// download-failed error and the virus warning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "desktop/ai_popups.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "shell/surface_glitch.hpp"
#include "harness.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Puts one pop-up at a time, or several, into a chosen room and plays it with clicks and steps.
// The room is entered with the intro cleared and the download key emptied, and the caller's own
// setup runs last, so what it saves wins. Pop-ups share their progress through save keys such as
// "click" and "create once", which tests fill beforehand to start in the middle of a scare and
// read afterwards to see what was stored. Limits drawn at random are read from the entity or
// checked as ranges.
struct Screen {
    Harness h;
    engine::Game& g() { return h.g(); }

    explicit Screen(const std::function<void(engine::Game&)>& more = {}, HarnessOptions opts = {},
                    std::string_view room = "computer_screen")
        : h(quenvik::make_game, opts) {
        h.enter(room, [&](engine::Game& g) {
            globals(g).intro.reset();
            save_string(g, "", kDownloadKey);
            if (more) more(g);
        });
    }
    template <class T>
    T& make(double x = 512, double y = 384) {
        return g().create<T>(x, y, 0);
    }
    // Uses the entity's position at the moment of the call, so it follows a window that was placed
    // at random.
    void click(const engine::Entity& e) { h.click(e.x, e.y); }
};

// ---- system stopped ----

TEST(SystemStopped, CreationLocksTheComputerAndBeeps) {
    Screen s;
    auto& w = s.make<obj_system_stopped>();
    EXPECT_DOUBLE_EQ(w.depth, -1);
    EXPECT_GE(w.amount, 5);
    EXPECT_LE(w.amount, 15);
    EXPECT_EQ(read(s.g(), "access", 0), 1);
    auto* desk = s.g().find<obj_computerscreen_computer>();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->access, 1) << "the desktop takes up the lock at once";
    EXPECT_EQ(s.h.audio.count("error_beep"), 1);
}

TEST(SystemStopped, TheChainEndsBetweenTheFifthAndTheFifteenthClick) {
    // The limit and the window places are random; twelve fixed seeds try several draws, and a
    // failure names its seed.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        HarnessOptions opts;
        opts.seed = seed;
        Screen s({}, opts);
        auto& g = s.g();
        s.make<obj_system_stopped>();
        s.h.step();
        int clicks = 0;
        // The cap lies above the highest limit of 15, so a chain that does not end fails the
        // checks below instead of looping forever.
        while (g.exists<obj_system_stopped>() && clicks < 20) {
            auto* w = g.find<obj_system_stopped>();
            s.click(*w);
            ++clicks;
            s.h.step();
            if (g.exists<obj_system_stopped>()) {
                auto* next = g.find<obj_system_stopped>();
                // The next window takes over the count; starting again from 0 would keep the chain
                // from ending.
                EXPECT_EQ(next->click, clicks);
                EXPECT_GE(next->x, 120);
                EXPECT_LE(next->x, 950);
                EXPECT_GE(next->y, 100);
                EXPECT_LE(next->y, 700);
                EXPECT_EQ(g.count<obj_system_stopped>(), 1) << "one window at a time";
            }
        }
        EXPECT_GE(clicks, 5);
        EXPECT_LE(clicks, 15);
        EXPECT_EQ(g.count_named("obj_AI_face"), 1);
    }
}

TEST(SystemStopped, AStoredCountOrTheScareTimersNudgeCallsTheFaceAtOnce) {
    {
        // 15 is the top of the range the limit is drawn from, so the stored count is enough
        // whatever the draw.
        Screen s([](engine::Game& g) { save(g, 15, "click"); });
        s.make<obj_system_stopped>();
        s.h.step();
        EXPECT_FALSE(s.g().exists<obj_system_stopped>());
        EXPECT_EQ(s.g().count_named("obj_AI_face"), 1);
    }
    {
        Screen s;
        auto& w = s.make<obj_system_stopped>();
        // Three steps without a click show that the window does not end by itself; only the count
        // written next does that.
        s.h.step(3);
        ASSERT_TRUE(s.g().exists<obj_system_stopped>());
        w.click = w.amount;
        s.h.step();
        EXPECT_FALSE(s.g().exists<obj_system_stopped>());
        EXPECT_EQ(s.g().count_named("obj_AI_face"), 1);
    }
}

TEST(SystemStopped, OutsideTheDesktopAReleaseActsAtOnceAndJumpScareRoomEndsIt) {
    {
        Screen s({}, {}, "Browsing_screen");
        auto& g = s.g();
        auto& w = s.make<obj_system_stopped>();
        s.click(w);
        // Read with no step after the click. One click is below the lowest limit of 5, so a window
        // must still be there.
        EXPECT_EQ(read(g, "click", 0), 1);
        EXPECT_EQ(g.count<obj_system_stopped>(), 1);
    }
    {
        Screen s({}, {}, "jump_scare");
        s.make<obj_system_stopped>();
        s.h.step();
        EXPECT_FALSE(s.g().exists<obj_system_stopped>());
    }
}

// ---- AI notification ----

TEST(AiNotification, PictureFollowsTheStoredClicks) {
    // The picture changes at 4 and at 8: 3 still gives 0, 4 to 7 give 1, and from 8 on it stays at
    // 2.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {4, 1}, {5, 1}, {7, 1}, {8, 2}, {9, 2}, {30, 2}};
    for (auto [clicks, frame] : cases) EXPECT_EQ(ai_notification_frame(clicks), frame) << clicks;

    Screen s([](engine::Game& g) { save(g, 9, "click"); });
    EXPECT_EQ(s.make<obj_AI_notification>().image_index, 2);
    // No step follows, so the picture must be chosen from the save while the entity is created.
    save(s.g(), 5, "click");
    EXPECT_EQ(s.make<obj_AI_notification>().image_index, 1);
}

TEST(AiNotification, TheFirstOfASaveWipesTheDesktopOnce) {
    Screen s;
    auto& g = s.g();
    auto& own = g.create<obj_file_in_desktop>(800, 400, 1);
    own.text = "my download";
    // Counts the download made above as well. The 30 new icons come on top, so the wipe rewrites
    // existing files and does not remove them.
    const int before = g.count<obj_file_in_desktop>();

    auto& n = s.make<obj_AI_notification>();
    EXPECT_GE(n.start_glitch, 2);
    EXPECT_LE(n.start_glitch, 8);
    EXPECT_EQ(read(g, "glitch random", 0), n.start_glitch);
    EXPECT_GE(n.amount, 12);
    EXPECT_LE(n.amount, 18);
    s.h.step();
    EXPECT_EQ(g.count<obj_file_in_desktop>(), before + 30);
    for (auto* icon : g.all<obj_file_in_desktop>()) EXPECT_EQ(icon->text, kWipeText);
    EXPECT_EQ(own.text, "I GOT YOU\n YOU HAVE BEEN WARNED\nPREPARE FOR M0RE");
    s.h.step();
    EXPECT_TRUE(s.h.drew_text("I GOT\n.tvt")) << "the download shows the taunt's label";
    EXPECT_EQ(read(g, "create once", 0), 1);
    EXPECT_EQ(n.once, 1);
    for (std::string_view cls : {"obj_quenvik_tool", "obj_browser", "obj_vpn_shortcut"})
        EXPECT_EQ(g.count_named(cls), 0) << cls;

    // A second scare in the same save leaves the desktop as it is.
    const int after = g.count<obj_file_in_desktop>();
    // "create once" is already 1 in the save, which is what holds the second wipe back.
    s.make<obj_AI_notification>();
    s.h.step();
    EXPECT_EQ(g.count<obj_file_in_desktop>(), after);

    // Made in the same frame, two first notifications still wipe once.
    Screen t;
    t.make<obj_AI_notification>();
    t.make<obj_AI_notification>();
    t.h.step();
    // 30 and not 60: both were created before either had stepped, so the check must be made when
    // the wipe happens, not at creation.
    EXPECT_EQ(t.g().count<obj_file_in_desktop>(), 30);
}

TEST(AiNotification, ClicksMultiplyThenGlitchThenTheJumpScare) {
    // With the wipe marked as done, no taunt icons are added to the desktop during the clicks.
    Screen s([](engine::Game& g) { save(g, 1, "create once"); });
    auto& g = s.g();
    auto& overlay = g.create<obj_surface_glitch>(0, 0, 0);
    auto& n = s.make<obj_AI_notification>();
    s.h.step();
    // The glitch limit is 2 to 8 and the end limit 12 to 18, so the glitch starts well before the
    // end. With a glitch limit of 3, clicks 1 and 2 leave the overlay at 0 and click 3 turns it to
    // 1.
    const int start_glitch = n.start_glitch, amount = n.amount;
    int clicks = 0;
    while (clicks < amount) {
        s.click(n);
        ++clicks;
        EXPECT_EQ(read(g, "click", 0), clicks);
        EXPECT_EQ(g.count<obj_AI_notification>(), 1 + clicks) << "the clicked one stays";
        EXPECT_EQ(overlay.glitch, clicks >= start_glitch ? 1 : 0) << clicks;
        if (clicks < amount) {
            EXPECT_EQ(g.count_named("obj_ai_face_jump_scare"), 0) << clicks;
        }
    }
    EXPECT_EQ(g.count_named("obj_ai_face_jump_scare"), 1);
    EXPECT_DOUBLE_EQ(overlay.intensity, 2);
}

TEST(AiNotification, QuittingKeepsOnlyCurrencyContactsAndMessages) {
    Screen s([](engine::Game& g) {
        auto& gl = globals(g);
        // Three values that must outlive the quit, followed by a link count and a disk file that
        // must not.
        gl.dizozevu = 777;
        gl.contacts = 4;
        gl.messages = 9;
        save(g, 3, "links");
        write_document_list(g, kDiskFolderKey, {"gone"});
    });
    auto& g = s.g();
    s.make<obj_AI_notification>();
    // Two are alive at the quit, so handling it twice must not lose the kept values.
    s.make<obj_AI_notification>();
    s.h.step();
    g.quit();
    s.h.step();
    SaveBatch b(g);
    EXPECT_EQ(b.read("dizozevu", 0), 777);
    EXPECT_EQ(b.read("contacts", 0), 4);
    EXPECT_EQ(b.read("messages", 0), 9);
    for (std::string_view key : {"links", "disk file", "click", "create once", "glitch random", "progress"})
        EXPECT_FALSE(b.exists(key)) << key;
}

// ---- download failed ----

TEST(DownloadFailed, PicturesAtBothRatesAndAClickCloses) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        HarnessOptions opts;
        opts.game_speed = fps;
        Screen s([fps](engine::Game& g) { g.set_game_speed(fps); }, opts);
        auto& g = s.g();
        auto& plain = s.make<obj_download_failed>(300, 300);
        EXPECT_DOUBLE_EQ(plain.depth, -20);
        // Set to 1 first, so that the reset to 0 below can be seen.
        plain.image_index = 1;
        plain.user(obj_download_failed::kUserPlain);
        EXPECT_EQ(plain.sprite, &spr::spr_download_failed);
        EXPECT_EQ(plain.image_index, 0);
        EXPECT_EQ(plain.image_speed, 0);
        auto& glitching = s.make<obj_download_failed>(700, 500);
        glitching.user(obj_download_failed::kUserGlitching);
        EXPECT_EQ(glitching.sprite, &spr::spr_download_failed_glitch);
        // image_speed counts pictures per frame: 15 a second is 0.5 at 30 frames and 0.25 at 60.
        EXPECT_DOUBLE_EQ(glitching.image_speed * fps, 15) << "the same pace in seconds";
        EXPECT_EQ(s.h.audio.count("error_beep"), 2);

        // The id is taken before the click, since the entity is not to be used once it has closed.
        const int id = plain.id;
        s.click(plain);
        EXPECT_EQ(g.by_id(id), nullptr);
        EXPECT_EQ(g.count<obj_download_failed>(), 1);
    }
}

// ---- virus warning ----

TEST(VirusWarning, AClickNeverClosesAndAddsOneToTheRight) {
    Screen s;
    auto& g = s.g();
    auto& w = s.make<obj_warning_virus>();
    bool known = false;
    for (auto t : kVirusTaunts) known = known || w.text == t;
    EXPECT_TRUE(known) << w.text;
    s.h.step();
    EXPECT_TRUE(s.h.drew_text(w.text));

    for (int i = 1; i <= 3; ++i) {
        // Each added window sits 50 further right and in front, so a click at the centre could
        // land on it instead of on this one.
        s.h.click(w.x - 110, w.y);  // left of the ones it adds
        ASSERT_EQ(g.count<obj_warning_virus>(), 1 + i);
        auto* added = g.all<obj_warning_virus>().back();
        EXPECT_DOUBLE_EQ(added->x, w.x + 50);
        // The new window may go 40 up or 40 down, so only the distance is checked.
        EXPECT_DOUBLE_EQ(std::abs(added->y - w.y), 40);
        EXPECT_DOUBLE_EQ(added->depth, w.depth - 1);
    }
    EXPECT_TRUE(w.alive());
    // Four windows but three beeps: the clicks beep, while the first window made here adds none.
    EXPECT_EQ(s.h.audio.count("error_beep"), 3);
}

}  // namespace
