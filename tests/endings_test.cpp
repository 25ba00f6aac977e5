// The job-6 escape (Chun's warning, the good black screen) and the end of the game (the final
// skull, the boot-off report, the credits and the fresh start), and the demo's end screen.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/endings.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

using testing_support::named_stub;

// Plays the game's closing scenes in a harness, frame by frame, and checks rooms, globals, saved
// keys, sounds and drawn text at set moments. Each test builds its own harness, enters a room,
// often with a lambda that prepares globals and the save first, and then steps through time. Timed
// waits go through run_until, which tests its condition before each step, so a condition that
// already holds costs no frame. Frame counts in the checks assume 30 frames a second unless a test
// sets another speed.
bool run_until(Harness& h, const std::function<bool()>& done, double max_seconds) {
    // The speed is read once, so a change of speed during the wait does not move the limit. At 30
    // frames a second, 5 seconds gives 150 frames.
    const int frames = static_cast<int>(max_seconds * h.g().game_speed());
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        h.step();
    }
    // The last step may be the one that makes the condition true, so it is asked once more.
    return done();
}

// Returns the first overlay shader call of the last drawn frame, or null when there is none. The
// tests read null as "no glitch on screen" and ask again after each step.
const engine::DrawCall* overlay_shader(const Harness& h) {
    for (auto& c : h.renderer.last_frame())
        if (c.kind == engine::DrawCall::Kind::Shader && c.overlay) return &c;
    return nullptr;
}

// ---------------------------------------------------------------- Chun's warning

TEST(IncomingMessage, SpeaksTheSystemsLanguageNotTheGames) {
    // Pairs of system language and expected warning language: a regional tag such as "fr-CA"
    // counts as its language, and an unsupported one such as "de" falls back to English.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"fr", "fr"}, {"es", "es"}, {"ru", "ru"}, {"en", "en"}, {"de", "en"}, {"fr-CA", "fr"}, {"", "en"}};
    for (auto [os, want] : cases) EXPECT_EQ(warning_language(os), want) << os;

    Harness h(make_game, {});
    // The system says French and the game says English, so a message that followed the game's own
    // setting would fail the check below.
    h.platform.language = "fr";
    h.enter("computer_screen", [](engine::Game& g) { globals(g).lang = "en"; });
    auto& m = h.g().create<obj_incoming_message>(821, 768 + 50, 0);
    EXPECT_EQ(m.lang, "fr");
    EXPECT_EQ(m.depth, -998);
    // No frame has run since the message was made, so both sounds must start on creation. The
    // text, in contrast, needs the step that follows.
    EXPECT_TRUE(h.audio.played("notification_sound"));
    EXPECT_TRUE(h.audio.played("chun_incoming_message"));
    h.step();
    const auto* t = h.renderer.find_text(incoming_warning_text("fr"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "fn_computer_screen");
    // The text hangs at a fixed offset from the message, so it moves with it while it rises.
    EXPECT_EQ(t->x, m.x - 187);
    EXPECT_EQ(t->y, m.y - 170);
    for (auto lang : {"en", "es", "fr", "ru"}) EXPECT_FALSE(incoming_warning_text(lang).empty());
    EXPECT_NE(incoming_warning_text("fr"), incoming_warning_text("en"));
}

TEST(IncomingMessage, RisesIntoViewStaysTenSecondsAndFadesInTwentyFrames) {
    // From 50 below the bottom edge, 20 a frame at 30 (10 at 60) while still below it.
    struct Case {
        int fps, frames;
        double rest;
    };
    // At 30 the message goes 818, 798, 778, 758: at 778 it is still below the edge at 768, so it
    // takes one more full move and rests above it. At 60 it goes 818, 808, 798, 788, 778, 768 and
    // stops exactly on the edge.
    for (auto [fps, frames, rest] : {Case{30, 3, 758}, Case{60, 5, 768}}) {
        SCOPED_TRACE(fps);
        HarnessOptions opts;
        opts.game_speed = fps;
        Harness h(make_game, opts);
        h.enter("computer_screen");
        h.g().set_game_speed(fps);  // the settings file chose 30 at start-up
        const uint64_t start = h.g().frame_count();
        auto& m = h.g().create<obj_incoming_message>(821, 818, 0);
        EXPECT_TRUE(m.persistent);
        // One frame short of the rise it must still be below its resting place, which pins the
        // number of moves.
        h.step(frames - 1);
        EXPECT_GT(m.y, rest);
        h.step();
        EXPECT_EQ(m.y, rest);
        h.step(5);
        EXPECT_EQ(m.y, rest);
        h.g().goto_room("console");
        h.step();
        ASSERT_TRUE(h.g().exists(m.id)) << "it follows the player to the console";
        ASSERT_TRUE(run_until(h, [&] { return m.intro == 0; }, 10));
        // The ten seconds run from creation, so the rise and the change of room are part of them:
        // 300 frames at 30, 600 at 60.
        EXPECT_NEAR(static_cast<double>(h.g().frame_count() - start), 10.0 * fps, 1);
        // The frame that cleared `intro` took the first 0.05 off.
        const int id = m.id;
        // Twenty cuts of 0.05 empty the message. One is already taken, so 18 more leave the last
        // 0.05 and the next frame removes it. The id was copied because the reference must not be
        // used after that.
        h.step(18);
        EXPECT_TRUE(h.g().exists(id));
        h.step();
        EXPECT_FALSE(h.g().exists(id));
    }
}

TEST(IncomingMessage, AClickDismissesItAndTheDeskNeverShowsIt) {
    Harness h(make_game, {});
    h.enter("computer_screen");
    ensure_cursor(h.g());
    auto& m = h.g().create<obj_incoming_message>(821, 758, 0);
    h.step();
    // The click lands 108 above the message's own position, so its clickable area reaches upwards
    // from there. It clears the same flag that runs out after ten seconds.
    h.click(821, 650);
    EXPECT_EQ(m.intro, 0);

    // Only the id is kept, since the instance is expected to be gone once the desk room has
    // started.
    const int second = h.g().create<obj_incoming_message>(821, 758, 0).id;
    h.g().goto_room("HackerRoom");
    h.step(2);
    EXPECT_FALSE(h.g().exists(second));
}

// ---------------------------------------------------------------- the escape

struct EscapeCase {
    const char* what;
    // Values put into the globals of the same names before the black screen starts.
    double links, activate, call;
    // What should follow: whether contacts goes from 6 to 7, and whether the saved background
    // becomes 1.
    bool next_contact, new_background;
};

// Returning to the desk, turning the VPN on and clearing the two tools happen in all three cases.
// Clearing the login and the job's state needs activate at 1, and the next contact and the new
// background also need call at 0.
TEST(Escape, FinishesJobSixAndGoesBackToTheDesk) {
    const EscapeCase cases[] = {
        {"job 6 delivered", 6, 1, 0, true, true},
        {"job 6 replayed", 6, 1, 1, false, false},
        {"job 6 not yet delivered", 6, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(make_game, {});
        h.enter("Black_Screen_Good", [&](engine::Game& g) {
            auto& gl = globals(g);
            gl.contacts = 6;
            gl.links = c.links;
            gl.activate = c.activate;
            gl.call = c.call;
            // Only the replayed case has a replay running, so its later reset to 0 is a real
            // change there.
            gl.replay = c.call == 1 ? 6 : 0;
            gl.package = 6;
            gl.vpn_on = 0;
            SaveBatch b(g);
            b.write("vpn", 0);
            b.write("bank cracker", 1);
            b.write("free software", 1);
            b.write("background", 0);
            b.write_string("username", "kelsey");
            b.write_string("password", "hunter");
        });
        auto& gl = globals(h.g());
        ASSERT_TRUE(h.g().exists<obj_black_scene_good>());
        ASSERT_TRUE(run_until(h, [&] { return h.g().room_name() == "HackerRoom"; }, 5));
        EXPECT_EQ(gl.vpn_on, 1);
        // The -1 matches none of the expected values, so a key that was never written cannot pass
        // for a 0.
        EXPECT_EQ(read(h.g(), "vpn", -1), 1);
        EXPECT_EQ(read(h.g(), "bank cracker", -1), 0);
        EXPECT_EQ(read(h.g(), "free software", -1), 0);
        EXPECT_EQ(read(h.g(), "background", -1), c.new_background ? 1 : 0);
        // True for the delivered and the replayed job alike; a replay is finished too, though it
        // unlocks nothing new.
        const bool finished = c.activate == 1;
        EXPECT_EQ(read_string(h.g(), "username", "?"), finished ? "" : "kelsey");
        if (finished) {
            EXPECT_EQ(gl.call, 0);
            EXPECT_EQ(gl.replay, 0);
            EXPECT_EQ(gl.package, 0);
            EXPECT_EQ(gl.activate, 0);
            EXPECT_EQ(read(h.g(), "package", -1), 0);
            EXPECT_EQ(read(h.g(), "activate", -1), 0);
            EXPECT_EQ(read(h.g(), "replay", -1), 0);
            // The setup put links in the globals but not in the save, so a 6 here shows that
            // finishing the job wrote it.
            EXPECT_EQ(read(h.g(), "links", -1), 6);
        }
        // The next contact arrives some time after the return to the desk. The cases that must
        // stay at 6 wait just as long, so a late rise would show.
        h.seconds(11);
        EXPECT_EQ(gl.contacts, c.next_contact ? 7 : 6);
    }
}

// With links at 5 the room must neither leave nor touch the save. Six seconds is longer than the
// five allowed for the escape above.
TEST(Escape, NothingHappensOutsideJobSix) {
    Harness h(make_game, {});
    h.enter("Black_Screen_Good", [](engine::Game& g) {
        globals(g).links = 5;
        globals(g).activate = 1;
        save(g, 0, "vpn");
    });
    h.seconds(6);
    EXPECT_EQ(h.g().room_name(), "Black_Screen_Good");
    EXPECT_EQ(read(h.g(), "vpn", -1), 0);
}

// ---------------------------------------------------------------- the end

TEST(FinalSkull, StillThenGrowsScreamingThenTearsDownTheStory) {
    Harness h(make_game, {});
    h.enter("file_hosting", [](engine::Game& g) { globals(g).contacts = 10; });
    level_check(h.g());
    // Being persistent, the timer would outlive a change of room, so its absence at the end shows
    // that the skull's ending removes it.
    h.g().create<obj_scare_timer>(0, 0, 0).persistent = true;
    // Two stubs share a name, so a final count of 0 covers more than a single instance.
    for (auto cls : {"obj_links_top", "obj_download_failed", "obj_download_failed"}) {
        auto& s = h.g().create<named_stub>(0, 0, 0);
        s.name = cls;
    }
    auto& skull = h.g().create<obj_skull_final>(512, 384, 0);
    EXPECT_EQ(skull.depth, -1000);
    EXPECT_DOUBLE_EQ(skull.image_xscale, 0.8);
    EXPECT_TRUE(h.audio.played("ai_laugh_backwards"));

    // The skull holds still for five seconds, which is 150 frames; this stops one frame before the
    // end of that.
    h.step(149);
    EXPECT_EQ(skull.grow, 0);
    EXPECT_EQ(overlay_shader(h), nullptr);
    h.step();
    EXPECT_EQ(skull.grow, 1);
    EXPECT_EQ(skull.image_blend, engine::colors::red);
    ASSERT_NE(overlay_shader(h), nullptr);
    EXPECT_FLOAT_EQ(overlay_shader(h)->params.glitch.shakiness, 3.933333f) << "the glitch frame";
    EXPECT_TRUE(h.audio.is_playing(snd::ai_scream_one));
    // 0.8 to 2 by 0.2: six frames.
    h.step(5);
    // The frame that began the growth took the first 0.2, to 1.0, and these five took the rest:
    // 1.2, 1.4, 1.6, 1.8, 2.0.
    EXPECT_DOUBLE_EQ(skull.image_xscale, 2);
    EXPECT_EQ(h.audio.count("ai_scream_one"), 1) << "not restarted while it plays";

    // Full size came on frame 155. The room holds through frame 184 and changes on frame 185, one
    // second after the skull stopped growing.
    h.step(29);
    EXPECT_EQ(h.g().room_name(), "file_hosting");
    h.step();
    EXPECT_EQ(h.g().room_name(), "end_game_screen");
    EXPECT_TRUE(h.audio.played("boot_on"));
    EXPECT_FALSE(h.g().exists<obj_level_check>());
    EXPECT_FALSE(h.g().exists<obj_scare_timer>());
    EXPECT_EQ(h.g().count_named("obj_links_top"), 0);
    EXPECT_EQ(h.g().count_named("obj_download_failed"), 0);
}

TEST(EndScreen, DeletesTheSaveTypesTheReportAndFadesToTheCredits) {
    Harness h(make_game, {});
    h.enter("end_game_screen", [](engine::Game& g) {
        globals(g).contacts = 10;
        save(g, 10, "contacts");
    });
    // Checked straight after entering, so the save written by the setup must be deleted as the
    // room begins, before the report is typed.
    EXPECT_FALSE(engine::file_exists(save_path(h.g())));
    h.seconds(4);
    EXPECT_TRUE(h.audio.is_playing(snd::digital_text_sound));
    ASSERT_TRUE(run_until(h, [&] { return h.drew_text("-Project Core has successfully been completed."); }, 17));
    const auto* t = h.renderer.find_text("-Getting Files...\n-Activating Boot...");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 0);
    EXPECT_EQ(t->y, 0);
    EXPECT_EQ(t->name, "fn_clean");
    EXPECT_EQ(t->color, engine::colors::white);
    EXPECT_EQ(t->color2, engine::Color::hex(0x808080));
    // The first line is 18 characters long with its line break, so this fixes how the report
    // opens.
    EXPECT_EQ(boot_off_report().substr(0, 18), "-Getting Files...\n");

    ASSERT_TRUE(run_until(h, [&] { return h.g().exists<obj_fade_cutscene>(); }, 17));
    // The count runs from the start of the game, including the few frames spent entering the room,
    // hence the tolerance of 3 around 630.
    EXPECT_NEAR(static_cast<double>(h.g().frame_count()), 21 * 30.0, 3) << "4 s, then 17 s of report";
    EXPECT_FALSE(h.audio.is_playing(snd::digital_text_sound));
    EXPECT_TRUE(h.audio.played("boot_off_sound"));
    h.step(21);
    EXPECT_EQ(h.g().room(), 13);
    EXPECT_TRUE(h.g().exists<obj_end_credits>());
    EXPECT_FALSE(engine::file_exists(save_path(h.g()))) << "nothing is written back";
}

TEST(EndCredits, TurnsAPageEveryTenSecondsFadesTheSongAndRestartsAtTheSeventhTurn) {
    Harness h(make_game, {});
    h.enter("end_credits");
    auto* c = h.g().find<obj_end_credits>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(h.audio.is_playing(snd::credits_song));
    // Pages start at index 0 and the seventh turn would reach index 7, so the sprite needs at
    // least eight pictures.
    EXPECT_GE(spr::spr_end_credits.frame_count, 8);
    const uint64_t start = h.g().frame_count();
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        // The limit leaves a few frames of slack for each page, but the next check measures from
        // the start of the credits, so small delays cannot add up: page 3 is due at frame 900.
        ASSERT_TRUE(run_until(h, [&] { return c->image_index == page; }, 10.1));
        EXPECT_NEAR(static_cast<double>(h.g().frame_count() - start), page * 300.0, 2);
        EXPECT_EQ(c->glitch, 1);
        EXPECT_NE(overlay_shader(h), nullptr);
        // The glitch that covers a page turn must be over within nine frames.
        h.step(9);
        EXPECT_EQ(c->glitch, 0);
        EXPECT_EQ(overlay_shader(h), nullptr);
        // The song fades from the sixth turn on.
        EXPECT_EQ(h.audio.gain(snd::credits_song) < 1, page >= 6);
        EXPECT_FALSE(h.g().exists<obj_restart>());
    }
    // The seventh turn brings the restart instead of another page, at frame 2100.
    ASSERT_TRUE(run_until(h, [&] { return h.g().exists<obj_restart>(); }, 10.1));
    EXPECT_NEAR(static_cast<double>(h.g().frame_count() - start), 70 * 30.0, 2) << "70 s after the credits began";
}

TEST(EndCredits, AClickRestartsAtOnceIntoAFreshGame) {
    Harness h(make_game, {});
    h.enter("end_game_screen", [](engine::Game& g) {
        // The old progress is put both in the globals and in the save, so the starting values
        // checked at the end can only return if neither copy survives.
        auto& gl = globals(g);
        gl.contacts = 10;
        gl.dizozevu = 99999;
        save(g, 10, "contacts");
        save(g, 99999, "dizozevu");
    });
    // Four seconds of waiting, 17 of report and the short fade come to just under 22, so 23 is
    // enough.
    ASSERT_TRUE(run_until(h, [&] { return h.g().room() == 13; }, 23));
    h.step(25);
    h.click(512, 384);
    EXPECT_TRUE(h.g().exists<obj_restart>());
    ASSERT_TRUE(run_until(h, [&] { return h.g().room() == 0; }, 2));
    h.step(2);
    auto& gl = globals(h.g());
    EXPECT_EQ(gl.contacts, 0);
    EXPECT_EQ(gl.dizozevu, 270);
    // Asserted rather than expected, because the next check reads the value and an empty optional
    // must not be dereferenced.
    ASSERT_TRUE(gl.intro.has_value()) << "the tutorial starts again";
    EXPECT_EQ(*gl.intro, 0);
}

TEST(DemoEnd, RestartsTenSecondsAfterItShows) {
    Harness h(make_game, {});
    h.enter("demo_end_screen");
    // Ten seconds are 300 frames: after 299 the screen still shows, and the next frame lands in
    // the first room.
    h.step(299);
    EXPECT_EQ(h.g().room_name(), "demo_end_screen");
    h.step();
    EXPECT_EQ(h.g().room(), 0);
}

}  // namespace
