// The glitch overlay: unseen spikes, the overlay look once shown, pop-ups, the face jump scare,
// the shut-down, living across rooms and the penalty for quitting.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/asset_ids.hpp"
#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "shell/surface_glitch.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// Stand-ins that carry the names the overlay looks for, without taking over the real classes.
class ai_popup_stub : public Object {
public:
    // The pop-up and face tests count by this name, so stubs and instances the overlay makes
    // itself are tallied together.
    static constexpr std::string_view kName = "obj_AI_notification";
    std::string_view object_name() const override { return kName; }
    void on_draw() override {}
};
class face_jump_scare_stub : public Object {
public:
    static constexpr std::string_view kName = "obj_ai_face_jump_scare";
    std::string_view object_name() const override { return kName; }
    void on_draw() override {}
};

// Each scene starts from a fresh harness with empty rooms, so whatever turns up besides the
// overlay was put there by the test or by the overlay.
struct OverlayScene {
    Harness h{testing_support::all_rooms_empty(), {}};
    // The game owns the instance. The pointer is good only while the overlay lives, so the
    // shut-down test asks the game whether one exists instead of reading it.
    obj_surface_glitch* overlay = nullptr;
    OverlayScene() {
        h.enter("computer_screen");
        overlay = &h.g().create<obj_surface_glitch>(0, 0, 0);
    }
    engine::Game& g() { return h.g(); }
    // Sets the timer to one frame, so its event runs within the single step that follows and no
    // test has to wait out the real delay.
    void fire(int timer) {
        overlay->set_timer(timer, 1);
        h.step();
    }
    // The overlay's copy of the frame drawn last frame, if any.
    const engine::DrawCall* overlay_shader() const {
        // The result points into the renderer's record of the last frame, so read it before
        // stepping again.
        for (auto& c : h.renderer.last_frame())
            if (c.kind == engine::DrawCall::Kind::Shader && c.overlay) return &c;
        return nullptr;
    }
};

TEST(SurfaceGlitch, StartsHiddenAndPersistentWithItsSurface) {
    OverlayScene s;
    EXPECT_EQ(s.overlay->intensity, 0.6);
    EXPECT_EQ(s.overlay->glitch, 0);
    EXPECT_EQ(s.overlay->my_room, 0);
    EXPECT_TRUE(s.overlay->persistent);
    EXPECT_TRUE(s.g().renderer().surface_exists(s.overlay->surface));
    // At 30 frames a second this range is one to four seconds.
    EXPECT_GE(s.overlay->timer(obj_surface_glitch::kTimerSpike), 30);
    EXPECT_LE(s.overlay->timer(obj_surface_glitch::kTimerSpike), 120);
}

TEST(SurfaceGlitch, SpikesAndCracklesEveryOneToFourSecondsEvenWhileHidden) {
    OverlayScene s;
    std::vector<uint64_t> spikes;
    double peak_between = 0;
    bool was_spiking = false;
    for (int f = 0; f < 30 * 60; ++f) {
        s.h.step();
        EXPECT_EQ(s.overlay_shader(), nullptr) << "nothing shows while glitch is 0";
        // An intensity of exactly 5 marks a spike. It can last several frames, so only the first
        // of a run is recorded.
        const bool spiking = s.overlay->intensity == 5;
        if (spiking && !was_spiking) spikes.push_back(s.g().frame_count());
        was_spiking = spiking;
        if (!spiking) {
            peak_between = std::max(peak_between, s.overlay->intensity);
            EXPECT_GE(s.overlay->intensity, 0.6);
        }
    }
    EXPECT_LE(peak_between, 2);
    // One minute is played. Even at the longest gap of 4.2 s that gives about 14 spikes, so 12
    // leaves some slack.
    ASSERT_GE(spikes.size(), 12u);
    for (size_t i = 1; i < spikes.size(); ++i) {
        const double gap = static_cast<double>(spikes[i] - spikes[i - 1]) / 30;
        // The bounds are the timer's 30 and 120 frames plus 6: 36 / 30 = 1.2 s and 126 / 30 = 4.2
        // s. The 0.05 s allows for a frame of rounding.
        EXPECT_GE(gap, 1.2 - 0.05);
        EXPECT_LE(gap, 4.2 + 0.05);
    }
    const int sounds = s.h.audio.count("glitch_short_sound") + s.h.audio.count("glitch_burst_sound");
    EXPECT_EQ(sounds, static_cast<int>(spikes.size()));
    EXPECT_GT(s.h.audio.count("glitch_short_sound"), 0);
    EXPECT_GT(s.h.audio.count("glitch_burst_sound"), 0);
}

TEST(SurfaceGlitch, ShownItDrawsTheOverlayLookAtItsIntensity) {
    OverlayScene s;
    s.fire(obj_surface_glitch::kTimerShow);
    EXPECT_EQ(s.overlay->glitch, 1);
    // Set after the timer has fired, so the next step draws with a value the test knows.
    s.overlay->intensity = 1.7;
    s.h.step();
    const engine::DrawCall* c = s.overlay_shader();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->params.glitch.intensity, 1.7f);
    EXPECT_FLOAT_EQ(c->params.glitch.jumble_shift, 0.15f);
}

TEST(SurfaceGlitch, AddsSixPopupsOnlyWhileSomeButFewerThanSevenShow) {
    struct Case {
        int shown, beeps;
    };
    // The cases sit on both edges: 1 and 6 add pop-ups, 0 and 7 add none.
    for (Case c : {Case{0, 0}, Case{1, 6}, Case{6, 6}, Case{7, 0}, Case{9, 0}}) {
        SCOPED_TRACE(c.shown);
        OverlayScene s;
        for (int i = 0; i < c.shown; ++i) s.g().create<ai_popup_stub>(500, 400, 0);
        // Drops whatever was logged during setup, so only beeps from the timer's step count.
        s.h.audio.clear_log();
        s.fire(obj_surface_glitch::kTimerMorePopups);
        // The new pop-ups beep as they come, too.
        EXPECT_GE(s.h.audio.count("error_beep"), c.beeps);
        // With zero expected, the check above passes on any count, so silence needs its own.
        if (c.beeps == 0) {
            EXPECT_EQ(s.h.audio.count("error_beep"), 0);
        }
        // The beep figure doubles as the number of pop-ups added: 6 shown become 12, while 7 stay
        // 7.
        EXPECT_EQ(s.g().count_named(ai_popup_stub::kName), c.shown + c.beeps);
    }
}

TEST(SurfaceGlitch, FaceJumpScareComesOnceAtTheCentre) {
    OverlayScene s;
    s.g().create<face_jump_scare_stub>(0, 0, 0);
    s.fire(obj_surface_glitch::kTimerFaceJumpScare);
    EXPECT_EQ(s.g().count_named(face_jump_scare_stub::kName), 1) << "one is enough";
    s.g().destroy_all<face_jump_scare_stub>();
    s.fire(obj_surface_glitch::kTimerFaceJumpScare);
    engine::Entity* face = nullptr;
    // Searched by name, because the face the overlay creates need not be of the stub's type.
    for (engine::Entity* e : s.g().instances())
        if (e->object_name() == face_jump_scare_stub::kName) face = e;
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->x, 512);
    EXPECT_EQ(face->y, 384);
}

TEST(SurfaceGlitch, ShutDownGoesToItsRoomWithTheBootOffSound) {
    OverlayScene s;
    s.overlay->glitch = 1;
    // A room other than the default 0, so arriving there proves the overlay's own field was used.
    s.overlay->my_room = 11;
    s.fire(obj_surface_glitch::kTimerShutDown);
    EXPECT_EQ(s.g().room(), 11);
    EXPECT_TRUE(s.h.audio.played("boot_off_sound"));
    // The overlay is persistent, so the room change alone would not remove it.
    EXPECT_FALSE(s.g().exists<obj_surface_glitch>());
}

TEST(SurfaceGlitch, LivesAcrossRoomsAndRemakesItsSurfaceThere) {
    OverlayScene s;
    s.overlay->glitch = 1;
    s.h.step();
    const engine::SurfaceId before = s.overlay->surface;
    ASSERT_TRUE(s.g().renderer().surface_exists(before));
    s.g().goto_room("Browsing_screen");
    s.h.step();
    // The same pointer shows that the instance itself was carried over, not replaced by a new one.
    ASSERT_EQ(s.g().find<obj_surface_glitch>(), s.overlay);
    EXPECT_FALSE(s.g().renderer().surface_exists(before)) << "freed at room end";
    s.h.step();
    EXPECT_TRUE(s.g().renderer().surface_exists(s.overlay->surface));
    EXPECT_NE(s.overlay_shader(), nullptr);
}

TEST(SurfaceGlitch, QuittingWhileItExistsLeavesOnlyTheFourCounters) {
    OverlayScene s;
    auto& gl = globals(s.g());
    gl.dizozevu = 930;
    gl.contacts = 6;
    gl.messages = 4;
    gl.progress = 2;
    // Two extra entries, a number and a string, that must be gone after the quit.
    save(s.g(), 1, "access");
    save_string(s.g(), "a note", "file text");
    s.g().quit();
    s.h.step();
    ASSERT_TRUE(s.g().quitting());
    open_save_store(s.g());
    std::set<std::string> keys;
    for (auto& [k, v] : gl.store.data()) keys.insert(k);
    gl.store.close();
    // The whole key set is compared, so a single leftover entry fails the test.
    EXPECT_EQ(keys, (std::set<std::string>{"save.ini_dizozevu", "save.ini_contacts", "save.ini_messages",
                                           "save.ini_progress"}));
    // The default of 0 differs from both saved values, so a lost counter cannot pass.
    EXPECT_EQ(read(s.g(), "dizozevu", 0), 930);
    EXPECT_EQ(read(s.g(), "contacts", 0), 6);
}

}  // namespace
