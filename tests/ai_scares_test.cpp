// The AI's scares: the takeover face, the face jump scare, the black AI screen, the binary face
// flash and the broken screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "harness.hpp"
#include "shell/fades.hpp"
#include "shell/globals.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/quenvik.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/ai_scares.hpp"
#include "story/scare_timer.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::kDeathResetKeys;
using testing_support::named_stub;
using testing_support::saved_keys;
using testing_support::stub;

namespace {

// The game's rooms in their order, with the rooms this area fills but nothing else: the desktop
// builds no desktop, so only the scares act.
Harness::Factory scare_rooms() {
    // Only the names are taken from build_rooms(), so the other rooms hold RoomDef's defaults.
    // black_screen is copied whole because the black AI screen test finds its obj_ai_black_solid
    // in the room after entering, without creating one itself.
    return [](engine::Backends b, uint64_t seed) {
        std::vector<engine::RoomDef> rooms;
        for (const auto& def : build_rooms()) {
            rooms.emplace_back();
            rooms.back().name = def.name;
            if (def.name == "black_screen") rooms.back() = def;
        }
        auto g = std::make_unique<engine::Game>(b, game_assets(), std::move(rooms), seed);
        // The setup lambda in Scene::enter calls globals(g), so this state has to be in place
        // before a room is entered.
        g->set_state(std::make_unique<Globals>());
        return g;
    };
}

// Steps until `done` holds; false if it never did within the bound.
bool run_until(Harness& h, const std::function<bool()>& done, double max_seconds) {
    // The bound is given in seconds and counted in frames of the running game, so a limit means
    // the same time at 30 and at 60 fps: 5.5 s is 165 frames at 30. The cast drops a fraction of a
    // frame.
    const int frames = static_cast<int>(max_seconds * h.g().game_speed());
    for (int i = 0; i < frames; ++i) {
        // Checked before stepping, so a condition that already holds costs no frame. Tests that
        // count exact frames after a run_until rely on that.
        if (done()) return true;
        h.step();
    }
    return done();
}

// A harness with the reduced rooms plus a common starting state. The game lives inside the
// harness, so references taken from g() must not outlive the Scene.
struct Scene {
    Harness h;
    explicit Scene(HarnessOptions opts = {}) : h(scare_rooms(), opts) {}
    engine::Game& g() { return h.g(); }
    Globals& gl() { return globals(h.g()); }
    // Values are placed both in the globals and in the save, so a test can tell what a scare
    // removes from what it leaves. amount and click are there for the takeover to forget, links
    // for it to keep, and dizozevu for checking that the death reset retains its 900.
    void enter(std::string_view room) {
        h.enter(room, [](engine::Game& g) {
            auto& gl = globals(g);
            gl.contacts = 5;
            gl.dizozevu = 900;
            gl.messages = 3;
            gl.progress = 2;
            gl.links = 5;
            SaveBatch b(g);
            b.write("links", 5);
            b.write("vpn", 0);
            b.write("amount", 9);
            b.write("click", 12);
        });
    }
};

// ---------------------------------------------------------------- takeover face

constexpr std::string_view kShortcuts[] = {"obj_quenvik_tool", "obj_browser", "obj_vpn_shortcut",
                                           "obj_console_shortcut", "obj_vazedirminer_shortcut", "obj_package"};

TEST(AiTakeover, LaughsFreezesTrackingAndForgetsThePopUpCounters) {
    Scene s;
    s.enter("computer_screen");
    // The timer has to exist before the face does: no frame is stepped between creating the face
    // and the checks below, so everything they see was done during the face's creation.
    auto& tracker = s.g().create<obj_scare_timer>(0, 0, 0);
    auto& face = s.g().create<obj_AI_face>(512, 384, 0);
    EXPECT_TRUE(face.persistent);
    EXPECT_EQ(face.erase, 0);
    EXPECT_TRUE(s.h.audio.played("ai_laughing"));
    EXPECT_FALSE(tracker.active()) << "the tracking is frozen during the takeover";
    // The last argument is what read gives back for an absent key. Getting -1 rather than 9 or 12
    // shows that the keys were removed, not merely set to zero.
    EXPECT_EQ(read(s.g(), "amount", -1), -1);
    EXPECT_EQ(read(s.g(), "click", -1), -1);
    EXPECT_EQ(read(s.g(), "links", -1), 5) << "the rest of the save stays";
    EXPECT_LE(face.image_alpha, 0.8);
    EXPECT_DOUBLE_EQ(face.image_speed, 0.3);

    // The flicker runs while the laugh lasts, then the face goes dark.
    const double laugh = s.h.audio.length(snd::ai_laughing);
    // The loop below takes its frame count from this length. A laugh of no length would let the
    // flicker go untested, so the test stops here instead.
    ASSERT_GT(laugh, 1) << "the laugh is built";
    std::set<double> alphas;
    // Stops one frame short of the laugh's end, so a laugh of 4 s gives 119 samples. Each frame's
    // alpha goes into a set, and more than three distinct values prove a flicker rather than one
    // switch between two levels.
    for (int i = 0; i < static_cast<int>(laugh * 30) - 1; ++i) {
        s.h.step();
        alphas.insert(face.image_alpha);
    }
    EXPECT_GT(alphas.size(), 3u);
    s.h.step(3);
    EXPECT_EQ(face.image_alpha, 0);
    // The limit is half a second above the 5 s named in the message, which leaves room for the
    // frames already stepped.
    EXPECT_TRUE(run_until(s.h, [&] { return s.h.drew_text("S"); }, 5.5)) << "the first taunt comes within 5 s";
}

TEST(AiTakeover, TauntsDeletesTheDesktopErasesTheSaveAndSwitchesOff) {
    // Every delay is drawn at random: a few seeds cover short and long draws.
    for (uint64_t seed : {1u, 7u, 12345u, 99u}) {
        SCOPED_TRACE(seed);
        HarnessOptions opts;
        opts.seed = seed;
        Scene s(opts);
        s.enter("computer_screen");
        // Stubs stand in for the desktop's icons, since these rooms build none. count_named can
        // then show at which stage each one goes.
        for (auto cls : kShortcuts) stub(s.g(), cls);
        stub(s.g(), "obj_diskrestore_shortcut");
        // These three are checked after the switch-off at the end, while the shortcuts above have
        // to go earlier, when the erasing starts.
        stub(s.g(), "obj_system_stopped", true);
        stub(s.g(), "obj_AI_glitch", true);
        stub(s.g(), "obj_notes_icon", true);
        auto& face = s.g().create<obj_AI_face>(512, 384, 0);
        // The face is gone by the end of the sequence, so its id is kept here. Asking exists(id)
        // is valid after the entity is destroyed, reading face.id is not.
        const int id = face.id;

        // The taunts come in order (a later one may cut an earlier one short).
        for (std::string_view taunt : {"Scared", "This is"}) {
            ASSERT_TRUE(run_until(s.h, [&] { return s.h.drew_text(taunt); }, 45)) << taunt;
            auto* t = s.h.renderer.find_text(taunt);
            EXPECT_EQ(t->name, "fn_AI");
            EXPECT_EQ(t->color, engine::colors::red);
            EXPECT_EQ(t->x, 512);
            EXPECT_EQ(t->y, 700);
            EXPECT_EQ(t->halign, engine::HAlign::Center);
        }
        // One beep for each of the two taunts. The shortcuts are still counted as present here,
        // which pins their removal to the erase stage that follows.
        EXPECT_EQ(s.h.audio.count("ai_beep"), 2);
        for (auto cls : kShortcuts) EXPECT_EQ(s.g().count_named(cls), 1) << cls;

        // Polls the saved key rather than face.erase, because the saved value is what lets a
        // takeover resume after a restart. The field itself is compared a few lines further down.
        ASSERT_TRUE(run_until(s.h, [&] { return read(s.g(), "erase", 0) == 1; }, 10));
        for (auto cls : kShortcuts) EXPECT_EQ(s.g().count_named(cls), 0) << cls;
        EXPECT_EQ(s.g().count_named("obj_diskrestore_shortcut"), 1) << "the takeover leaves disk restore";
        EXPECT_TRUE(s.h.audio.played("scream_sound"));
        EXPECT_EQ(face.erase, 1);

        ASSERT_TRUE(run_until(s.h, [&] { return s.h.drew_text("Fetching"); }, 11));
        EXPECT_EQ(face.type.str, kTauntSystemDeleted);
        // Cleared 3-7 s later, switched off 10-15 s after the text began.
        ASSERT_TRUE(run_until(s.h, [&] { return !s.h.drew_text("Fetching"); }, 8));
        // The save file has to survive until the switch-off: it is still there once the text has
        // been cleared, and gone when black_screen is reached.
        ASSERT_TRUE(engine::file_exists(save_path(s.g())));
        ASSERT_TRUE(run_until(s.h, [&] { return s.g().room_name() == "black_screen"; }, 13));
        EXPECT_FALSE(engine::file_exists(save_path(s.g()))) << "the whole save is gone";
        EXPECT_TRUE(s.h.audio.played("boot_off_sound"));
        EXPECT_FALSE(s.g().exists(id));
        for (auto cls : {"obj_system_stopped", "obj_AI_glitch", "obj_notes_icon"})
            EXPECT_EQ(s.g().count_named(cls), 0) << cls;
    }
}

TEST(AiTakeover, TakesThePlayerToTheDesktopFromAnyRoom) {
    Scene s;
    s.enter("Browsing_screen");
    auto& face = s.g().create<obj_AI_face>(512, 384, 0);
    // The face goes through its taunts in whatever room it was created in. The move to the desktop
    // belongs to the erase stage, and one more frame lets the room change take effect.
    ASSERT_TRUE(run_until(s.h, [&] { return face.erase == 1; }, 60));
    s.h.step();
    EXPECT_EQ(s.g().room_name(), "computer_screen");
    EXPECT_TRUE(s.g().exists(face.id));
}

TEST(AiTakeover, EveryClickOnlyBeeps) {
    Scene s;
    s.enter("computer_screen");
    s.g().create<obj_AI_face>(512, 384, 0);
    // Entering the room and creating the face have already played sounds. With the log emptied,
    // the count of 3 belongs to the three clicks alone, one beep for each, with either button.
    s.h.audio.clear_log();
    s.h.click(300, 300);
    s.h.right_click(600, 200);
    s.h.click(10, 10);
    EXPECT_EQ(s.h.audio.count("error_beep"), 3);
}

// A takeover picked up after a restart ("erase" 1) clears the desktop in its first frame; the three
// placed shortcuts go only together.
TEST(AiTakeover, ResumedTakeoverRemovesShortcutsAtOnce) {
    // present lists the stubs placed before the face is created, and kept lists those that must
    // survive its first frame, in the same order as in present.
    struct Case {
        std::vector<std::string_view> present;
        std::vector<std::string_view> kept;
    };
    // The tool, the browser and the VPN shortcut form the group that goes together. The first case
    // has all three and loses everything. The second lacks the VPN shortcut, so the tool and
    // browser stay while the package and miner still go. In the third the VPN shortcut is alone
    // and stays, as does disk restore.
    const Case cases[] = {
        {{"obj_quenvik_tool", "obj_browser", "obj_vpn_shortcut", "obj_console_shortcut"}, {}},
        {{"obj_quenvik_tool", "obj_browser", "obj_package", "obj_vazedirminer_shortcut"},
         {"obj_quenvik_tool", "obj_browser"}},
        {{"obj_vpn_shortcut", "obj_diskrestore_shortcut"}, {"obj_vpn_shortcut", "obj_diskrestore_shortcut"}},
    };
    for (const auto& c : cases) {
        Scene s;
        s.enter("computer_screen");
        // Has to be saved before the face is created: the face already has erase at 1 right after
        // create, before any frame has run.
        save(s.g(), 1, "erase");
        for (auto cls : c.present) stub(s.g(), cls);
        auto& face = s.g().create<obj_AI_face>(512, 384, 0);
        EXPECT_EQ(face.erase, 1);
        s.h.step();
        // Collected in the order of present, so the result can be compared with kept directly,
        // without sorting.
        std::vector<std::string_view> left;
        for (auto cls : c.present)
            if (s.g().count_named(cls) > 0) left.push_back(cls);
        EXPECT_EQ(left, c.kept);

        // Shortcuts set up later (another desktop visit) go as well.
        stub(s.g(), "obj_console_shortcut");
        s.h.step();
        EXPECT_EQ(s.g().count_named("obj_console_shortcut"), 0);
    }
}

// ---------------------------------------------------------------- face jump scare

TEST(AiFaceJumpScare, BurstsInSevenFramesAtAnyRateThenResetsAndSwitchesOff) {
    // The burst is counted in frames, not seconds, so seven steps must suffice at both rates.
    // Going from 0.1 to 1.5 in seven even steps is 0.2 a frame, which puts the sixth at 1.3, still
    // below full size.
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        HarnessOptions opts;
        opts.game_speed = fps;
        Scene s(opts);
        s.enter("computer_screen");
        // Something has to be playing beforehand, or the check that everything else falls silent
        // would pass without proving anything. The cursor below is created for the same reason.
        s.g().audio().play(snd::notification_sound, 1, true);
        ensure_cursor(s.g());
        for (auto cls : {"obj_AI_notification", "obj_surface_glitch", "obj_file_in_desktop", "obj_notes_icon",
                         "obj_notes_background", "obj_links_top"})
            stub(s.g(), cls);
        auto& face = s.g().create<obj_ai_face_jump_scare>(512, 384, -10);
        EXPECT_FALSE(s.h.audio.is_playing(snd::notification_sound)) << "everything else falls silent";
        EXPECT_TRUE(s.h.audio.is_playing(snd::ai_scream_one));
        // Created at depth -10 and yet found at -9999: the face sets its own depth, whatever the
        // creator passes.
        EXPECT_EQ(face.depth, -9999);
        EXPECT_DOUBLE_EQ(face.image_xscale, 0.1);
        s.h.step(6);
        EXPECT_LT(face.image_xscale, 1.5);
        s.h.step();
        EXPECT_DOUBLE_EQ(face.image_xscale, 1.5);
        EXPECT_TRUE(s.h.renderer.drew_sprite("spr_ai_face_jump_scare"));

        // The switch-off comes exactly one second after full size. At 30 fps the room is unchanged
        // after 29 frames and is black_screen after the 30th, and the same holds for 59 and 60.
        s.h.step(fps - 1);
        EXPECT_EQ(s.g().room_name(), "computer_screen");
        EXPECT_TRUE(engine::file_exists(save_path(s.g())));
        s.h.step();
        EXPECT_EQ(s.g().room_name(), "black_screen");
        // Unlike the takeover, which deletes the file, this scare keeps the save and cuts it down
        // to the keys of the death reset. The dizozevu value of 900 set in Scene::enter comes
        // through unchanged.
        EXPECT_EQ(saved_keys(s.g()), kDeathResetKeys);
        EXPECT_EQ(read(s.g(), "dizozevu", 0), 900);
        EXPECT_TRUE(s.h.audio.played("boot_off_sound"));
        EXPECT_FALSE(s.g().exists<obj_mouse_cursor>());
        for (auto cls : {"obj_AI_notification", "obj_surface_glitch", "obj_file_in_desktop", "obj_notes_icon",
                         "obj_notes_background", "obj_links_top"})
            EXPECT_EQ(s.g().count_named(cls), 0) << cls;
    }
}

// ---------------------------------------------------------------- black AI screen

const engine::DrawCall* overlay_shader(const Harness& h) {
    // Gives the first overlay shader call of the last frame, or null if there was none. The
    // pointer leads into the renderer's own record of that frame, so callers read it before they
    // step again.
    for (auto& c : h.renderer.last_frame())
        if (c.kind == engine::DrawCall::Kind::Shader && c.overlay) return &c;
    return nullptr;
}

TEST(BlackAiScreen, FaceScreamsGrowsThroughTheGlitchTauntsAndRestarts) {
    for (auto [fps, seed] : {std::pair{30, 12345u}, {60, 12345u}, {30, 3u}, {60, 8u}}) {
        SCOPED_TRACE(fps);
        SCOPED_TRACE(seed);
        HarnessOptions opts;
        opts.game_speed = fps;
        opts.seed = seed;
        Scene s(opts);
        // Placed before the room is entered, so the check for zero below shows that arriving in
        // black_screen clears it.
        stub(s.g(), "obj_links_top", true);
        s.enter("black_screen");
        // The room definition creates this face on entry. The test does not create one.
        auto* face = s.g().find<obj_ai_black_solid>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(s.g().count_named("obj_links_top"), 0);
        EXPECT_EQ(face->image_alpha, 0);
        // The taunt is already chosen at this point, which is why the later text checks can search
        // for face->taunt instead of trying every entry of the list.
        EXPECT_NE(std::find(kBlackScreenTaunts.begin(), kBlackScreenTaunts.end(), face->taunt),
                  kBlackScreenTaunts.end());

        ASSERT_TRUE(run_until(s.h, [&] { return face->image_alpha == 1; }, 6.1));
        ASSERT_TRUE(run_until(s.h, [&] { return s.h.audio.played("ai_scream_two"); }, 6.1));
        // fps / 30 is a whole-number division giving 1 or 2, so the animation speed is 0.2 a frame
        // at 30 and 0.1 at 60, the same pace in seconds.
        EXPECT_DOUBLE_EQ(face->image_speed, 0.2 / (fps / 30));
        // 2.5 s later it glitches and grows, 0.04 a frame at 30, to twice its size in 25 frames.
        s.h.step(static_cast<int>(2.5 * fps) - 1);
        EXPECT_EQ(face->get_big, 0);
        s.h.step();
        EXPECT_EQ(face->get_big, 1);
        EXPECT_TRUE(s.h.audio.played("glitch_short_sound"));
        s.h.step();
        const engine::DrawCall* shader = overlay_shader(s.h);
        ASSERT_NE(shader, nullptr);
        EXPECT_FLOAT_EQ(shader->params.glitch.intensity, 8) << "the black-screen look";
        // The frame that set get_big already grows the face, and the shader check took a second
        // one. At 30 fps these 22 frames make 24, for a size of 1 + 24 * 0.04 = 1.96, and the next
        // step reaches 2. At 60 the sum is 25 * 60 / 30 = 50 frames.
        s.h.step(25 * fps / 30 - 3);
        EXPECT_LT(face->image_xscale, 2);
        s.h.step();
        EXPECT_DOUBLE_EQ(face->image_xscale, 2);
        EXPECT_EQ(face->image_alpha, 0);
        EXPECT_EQ(face->glitch, 0);
        // The glitch is switched off in the frame that reaches full size. One more frame has to be
        // drawn before the overlay shader is absent from the frame record.
        s.h.step();
        EXPECT_EQ(overlay_shader(s.h), nullptr);

        // The taunt resolves out of noise, then the restart comes 9 s after it showed.
        ASSERT_TRUE(run_until(s.h, [&] { return face->yes == 1; }, 5.1));
        EXPECT_TRUE(s.h.audio.played("menu_sound"));
        // The search is for the finished text, so it does not match while the noise still covers
        // it. No obj_restart may exist at that moment, since the restart is timed from the taunt.
        ASSERT_TRUE(run_until(s.h, [&] { return s.h.drew_text(face->taunt); }, 9));
        const auto* t = s.h.renderer.find_text(face->taunt);
        EXPECT_EQ(t->name, "fn_console");
        EXPECT_EQ(t->color, engine::colors::green);
        EXPECT_NE(t->color2, engine::colors::green);
        EXPECT_FALSE(s.g().exists<obj_restart>());
        ASSERT_TRUE(run_until(s.h, [&] { return s.g().exists<obj_restart>(); }, 9));
        EXPECT_EQ(saved_keys(s.g()), kDeathResetKeys);
    }
}

TEST(BlackAiScreen, QuittingDuringItStillAppliesTheDeathReset) {
    Scene s;
    s.enter("black_screen");
    // Confirms that the save holds more than the reset leaves, so the comparison at the end cannot
    // succeed on a save that was already reduced.
    EXPECT_TRUE(saved_keys(s.g()).count("links"));
    // One second in, long before obj_restart would appear, so the reset seen below comes from
    // quitting and not from the scare running its course. It is applied during the frame after
    // quit().
    s.h.step(30);
    s.g().quit();
    s.h.step();
    EXPECT_TRUE(s.g().quitting());
    EXPECT_EQ(saved_keys(s.g()), kDeathResetKeys);
    EXPECT_EQ(read(s.g(), "contacts", 0), 5);
}

// ---------------------------------------------------------------- binary face

TEST(BinaryFace, LocksOnItsLastFrameSpeaksAndGoes) {
    // start and speed are the animation values a creator gives the face. option selects the group
    // of voices, and sounds lists the names allowed for it.
    struct Case {
        double start, speed;
        int option;
        std::set<std::string> sounds;
    };
    const Case cases[] = {
        {5, 0.5, 0, {"ai_face_one", "ai_face_two"}},  // the scare timer's flash
        {0, 1.5, 1, {"ai_face_three"}},               // the bank site
        {0, 1, 0, {"ai_face_one", "ai_face_two"}},    // remote connect
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Scene s;
        s.enter("computer_screen");
        auto& face = s.g().create<obj_ai_binary_face>(512, 384, 0);
        EXPECT_TRUE(face.persistent);
        EXPECT_EQ(face.depth, -2000);
        // Set after create and before the first frame, so the whole run up to the lock uses this
        // case's values.
        face.image_index = c.start;
        face.image_speed = c.speed;
        face.option = c.option;
        ASSERT_TRUE(run_until(s.h, [&] { return face.image_speed == 0; }, 2));
        EXPECT_EQ(face.image_index, obj_ai_binary_face::kLastFrame);
        int faces = 0;
        for (const auto& p : s.h.audio.log) {
            // rfind with position 0 matches at the start of the name only, so this skips every
            // sound that does not begin with ai_face_. Exactly one voice may remain, even where
            // two are allowed.
            if (p.name.rfind("ai_face_", 0) != 0) continue;
            ++faces;
            EXPECT_TRUE(c.sounds.count(p.name)) << p.name;
        }
        EXPECT_EQ(faces, 1);
        const int id = face.id;
        // The face stays for 14 frames after its animation has stopped and is gone after the 15th.
        // The id is used because the reference is no longer valid by then.
        s.h.step(14);
        EXPECT_TRUE(s.g().exists(id));
        s.h.step();
        EXPECT_FALSE(s.g().exists(id));
    }
}

TEST(BinaryFace, GlitchesTheScreenUnderItAndOutlivesARoomChange) {
    Scene s;
    s.enter("computer_screen");
    auto& face = s.g().create<obj_ai_binary_face>(512, 384, 0);
    face.image_index = 5;
    face.image_speed = 0.5;
    face.glitch = 1;
    s.h.step();
    const engine::DrawCall* shader = overlay_shader(s.h);
    ASSERT_NE(shader, nullptr);
    EXPECT_FLOAT_EQ(shader->params.glitch.jumble_speed, 15) << "the AI-face look";
    // The face is drawn over the glitched copy of the screen.
    const auto& calls = s.h.renderer.last_frame();
    // Looks for the overlay copy of the screen drawn to target 0, which leaves out surfaces drawn
    // into other targets.
    auto surface = std::find_if(calls.begin(), calls.end(), [](auto& c) {
        return c.kind == engine::DrawCall::Kind::Surface && c.overlay && c.target == 0;
    });
    auto sprite = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.name == "spr_ai_binary_face"; });
    ASSERT_NE(sprite, calls.end());
    EXPECT_TRUE(sprite->overlay);
    // Call order is drawing order, so a smaller index lies underneath. If no surface had been
    // found, its iterator would be the end, past the sprite, and this comparison would fail as
    // well.
    EXPECT_LT(surface - calls.begin(), sprite - calls.begin());

    s.g().goto_room("Browsing_screen");
    s.h.step();
    EXPECT_TRUE(s.g().exists(face.id));
}

TEST(BinaryFace, NeverShowsAtTheDesk) {
    Scene s;
    s.enter("HackerRoom");
    auto& face = s.g().create<obj_ai_binary_face>(512, 384, 0);
    face.image_index = 5;
    face.image_speed = 0.5;
    const int id = face.id;
    // Being persistent does not keep the face alive in this room. It goes within its first frame
    // and before drawing, so not even one frame of the sprite appears.
    s.h.step();
    EXPECT_FALSE(s.g().exists(id));
    EXPECT_FALSE(s.h.renderer.drew_sprite("spr_ai_binary_face"));
}

// ---------------------------------------------------------------- broken screen

TEST(BrokenScreen, ShortcutsGoThenTheGlassBreaksThenResetAndSwitchOff) {
    Scene s;
    s.enter("computer_screen");
    for (auto cls : kShortcuts) stub(s.g(), cls);
    stub(s.g(), "obj_diskrestore_shortcut");
    ensure_cursor(s.g());
    auto& c = s.g().create<obj_broken_screen_controller>(0, 0, -90);
    const int id = c.id;
    // The pop-up is checked only if its class is registered in this build. The count of zero at
    // the end needs no such condition, as it holds either way.
    const bool popups = engine::EntityRegistry::known("obj_warning_virus");
    if (popups) {
        EXPECT_EQ(s.g().count_named("obj_warning_virus"), 1);
    }

    // The shortcuts go on the 30th frame, one second in at 30 fps, and are still there after 29.
    // Disk restore goes with them here, while the takeover leaves it in place.
    s.h.step(29);
    EXPECT_EQ(s.g().count_named("obj_browser"), 1);
    s.h.step();
    for (auto cls : kShortcuts) EXPECT_EQ(s.g().count_named(cls), 0) << cls;
    EXPECT_EQ(s.g().count_named("obj_diskrestore_shortcut"), 0);

    ASSERT_TRUE(run_until(s.h, [&] { return c.screen == 1; }, 20));
    // Ten seconds at 30 fps is 300 frames, so the glass must not break earlier than that. The
    // run_until above sets the upper limit.
    EXPECT_GE(s.g().frame_count(), 10u * 30);
    EXPECT_TRUE(s.h.audio.played("glass_break"));
    s.h.step();
    const auto& calls = s.h.renderer.last_frame();
    auto glass = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.name == "spr_broken_screen"; });
    ASSERT_NE(glass, calls.end());
    EXPECT_TRUE(glass->overlay) << "over every window";
    EXPECT_EQ(s.g().room_name(), "computer_screen");
    // The broken glass is visible for a few frames before the room changes. The controller is
    // destroyed on the way, so from here on it is asked for by id and c is not used.
    s.h.step(6);
    EXPECT_EQ(s.g().room_name(), "black_screen");
    EXPECT_EQ(saved_keys(s.g()), kDeathResetKeys);
    EXPECT_TRUE(s.h.audio.played("boot_off_sound"));
    EXPECT_FALSE(s.g().exists(id));
    EXPECT_FALSE(s.g().exists<obj_mouse_cursor>());
    EXPECT_EQ(s.g().count_named("obj_warning_virus"), 0);
}

TEST(BrokenScreen, FollowsItsCreatorToTheDesktopAndQuittingResets) {
    Scene s;
    s.enter("Browsing_screen");
    s.g().create<obj_broken_screen_controller>(0, 0, -90);
    // The controller was created away from the desktop and has to persist through this change. The
    // pop-up is looked for after the arrival.
    s.g().goto_room("computer_screen");
    s.h.step();
    EXPECT_TRUE(s.g().exists<obj_broken_screen_controller>());
    if (engine::EntityRegistry::known("obj_warning_virus")) {
        EXPECT_EQ(s.g().count_named("obj_warning_virus"), 1) << "the pop-up taunts on the desktop";
    }
    // Quits long before the glass breaks, so the reduced save comes from the controller's handling
    // of the quit and not from the end of the scare.
    s.g().quit();
    s.h.step();
    EXPECT_EQ(saved_keys(s.g()), kDeathResetKeys);
}

}  // namespace
