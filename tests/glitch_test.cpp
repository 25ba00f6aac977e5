// The glitch looks, the shader variant by system and the glitch frame recipe.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/asset_ids.hpp"
#include "harness.hpp"
#include "shell/glitch.hpp"
#include "shell/globals.hpp"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

Harness::Factory factory() { return testing_support::empty_rooms_game({"glitchy"}); }

// Draws the glitch frame while `on` is set.
class obj_glitch_probe : public Object {
    // The probe's surface id starts at 0 and is filled in by draw_glitch on the first frame that
    // draws, so a test can read from the field whether a surface was made, kept or replaced. The
    // same field goes to free_glitch_surface on destroy, so the probe owns the surface for its
    // lifetime.
    ENGINE_ENTITY(obj_glitch_probe)
public:
    GlitchLook look = GlitchLook::GlitchFrame;
    double intensity = 0;
    engine::SurfaceId surface = 0;
    bool on = true;
    void on_draw() override {}
    void on_draw_gui() override {
        if (on) draw_glitch(game(), surface, look, intensity);
    }
    void on_destroy() override { free_glitch_surface(game(), surface); }
};
ENGINE_REGISTER(obj_glitch_probe);

// Each Scene builds its own harness and starts the game in the constructor, so a test body can
// create objects and step at once and shares no game state with another Scene.
struct Scene {
    Harness h;
    explicit Scene(engine::OsType os = engine::OsType::Linux) : h(factory(), opts(os)) { h.g().start(); }
    // Static because the constructor's initializer list calls it while h is still being built.
    static HarnessOptions opts(engine::OsType os) {
        HarnessOptions o;
        o.os = os;
        return o;
    }
    engine::Game& g() { return h.g(); }
};

TEST(GlitchLooks, EachLookHasItsOwnSignature) {
    Scene s;
    struct Case {
        GlitchLook look;
        float line_shift, jumble_speed, shakiness, intensity, random_seed;
    };
    // The loop below passes 0.6 for every look. Overlay and RisingAiAttack give that number back
    // as their intensity; the other rows expect a fixed one, such as 8 for BlackAiScreen or 0 for
    // AiGlitchMild.
    const Case cases[] = {
        {GlitchLook::GlitchFrame, 0.009f, 0.25f, 3.933333f, 1, 1},
        {GlitchLook::CaughtScreen, 0.004f, 1, 0.5f, 2, 0},
        {GlitchLook::BlackAiScreen, 0.004f, 1, 0.5f, 8, 0},
        {GlitchLook::Overlay, 0.004f, 1, 0.5f, 0.6f, 0},
        {GlitchLook::RisingAiAttack, 0.004f, 1, 0.5f, 0.6f, 0},
        {GlitchLook::AiFace, 0.002667f, 15, 0.866667f, 1.5f, 3.333333f},
        {GlitchLook::AiGlitchMild, 0.001104f, 11.870005f, 8.61973f, 0, 83.307609f},
        {GlitchLook::HackingTerminal, 0.004f, 1, 0.5f, 0.233333f, 0},
    };
    for (const Case& c : cases) {
        // All rows share the same EXPECT lines, so the look's number is added to a failure message
        // to tell which row broke.
        SCOPED_TRACE(static_cast<int>(c.look));
        engine::GlitchParams p = glitch_params(s.g(), c.look, 0.6);
        EXPECT_FLOAT_EQ(p.line_shift, c.line_shift);
        EXPECT_FLOAT_EQ(p.jumble_speed, c.jumble_speed);
        EXPECT_FLOAT_EQ(p.shakiness, c.shakiness);
        EXPECT_FLOAT_EQ(p.intensity, c.intensity);
        EXPECT_FLOAT_EQ(p.random_seed, c.random_seed);
        EXPECT_EQ(p.resolution_w, 1024);
        EXPECT_EQ(p.resolution_h, 768);
    }
}

TEST(GlitchLooks, IntensityCellsTakeTheEntitysValueAsAnAbsoluteValue) {
    Scene s;
    // The sign is dropped before the value is used: -0.7 gives a vertical shift and an intensity
    // of 0.7, and the noise level is worked out from 0.7 too.
    engine::GlitchParams p = glitch_params(s.g(), GlitchLook::RisingAiAttack, -0.7);
    EXPECT_FLOAT_EQ(p.line_vertical_shift, 0.7f);
    EXPECT_FLOAT_EQ(p.noise_level, 0.2f);  // |0.5 - 0.7|
    EXPECT_FLOAT_EQ(p.intensity, 0.7f);
    p = glitch_params(s.g(), GlitchLook::Overlay, 5);
    // 5 comes through whole, so the value is not capped at 1. Of the three cells checked for
    // Overlay, intensity is the one that follows the argument.
    EXPECT_FLOAT_EQ(p.intensity, 5);
    EXPECT_FLOAT_EQ(p.line_vertical_shift, 0);
    EXPECT_FLOAT_EQ(p.noise_level, 0.5f);
}

TEST(GlitchLooks, TheGlitchFrameJumblesAfreshEveryFrameAndRunsOnTheClock) {
    Scene s;
    // Half the usual 1024 x 768, which shows that the resolution is read from the application
    // surface and not fixed in the look.
    s.h.renderer.set_application_size(512, 384);
    // Moves the clock on so that the time check below can tell the 0.06 factor from a time left at
    // 0: each 1000 ms adds 60.
    s.h.clock.advance(1000);
    engine::GlitchParams a = glitch_params(s.g(), GlitchLook::GlitchFrame);
    engine::GlitchParams b = glitch_params(s.g(), GlitchLook::GlitchFrame);
    for (float v : {a.jumble_resolution, a.jumble_shift, b.jumble_resolution, b.jumble_shift}) {
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 0.4f);
    }
    // Nothing steps the game or advances the clock between the two calls, so the difference has to
    // come from a fresh pick in the 0.2 to 0.4 range.
    EXPECT_NE(a.jumble_resolution, b.jumble_resolution);
    EXPECT_FLOAT_EQ(a.time, static_cast<float>(s.h.clock.now_ms() * 0.06));
    EXPECT_EQ(a.resolution_w, 512);
    EXPECT_EQ(a.resolution_h, 384);
    // The other looks hold still.
    EXPECT_FLOAT_EQ(glitch_params(s.g(), GlitchLook::AiFace).jumble_resolution, 0.033333f);
}

TEST(GlitchLooks, MacOSUsesItsVariantForEveryLookOthersTheStandardOne) {
    struct Case {
        engine::OsType os;
        engine::ShaderKind kind;
        const char* name;
    };
    const Case cases[] = {{engine::OsType::MacOS, engine::ShaderKind::GlitchMac, "glitch_mac"},
                          {engine::OsType::Windows, engine::ShaderKind::Glitch, "glitch"},
                          {engine::OsType::Linux, engine::ShaderKind::Glitch, "glitch"},
                          {engine::OsType::Android, engine::ShaderKind::Glitch, "glitch"},
                          {engine::OsType::IOS, engine::ShaderKind::Glitch, "glitch"}};
    for (const Case& c : cases) {
        // The system is an option of the harness and is set at construction, so each case needs a
        // new Scene.
        Scene s(c.os);
        EXPECT_EQ(glitch_shader_kind(s.g()), c.kind);
        auto& probe = s.g().create<obj_glitch_probe>(0, 0);
        // Walks the looks by number, 0 to 7, the same eight that the signature table lists. A look
        // added to the enum needs this bound raised, or it goes untested here.
        for (int look = 0; look < 8; ++look) {
            probe.look = static_cast<GlitchLook>(look);
            s.h.step(1);
            int shaders = 0;
            for (auto& d : s.h.renderer.last_frame())
                if (d.kind == engine::DrawCall::Kind::Shader) {
                    EXPECT_EQ(d.name, c.name);
                    ++shaders;
                }
            // The name check above runs only for shader calls that exist. The count makes a frame
            // with no shader fail as well, and one that sets it twice.
            EXPECT_EQ(shaders, 1);
        }
    }
}

TEST(GlitchLooks, NegativeParametersActAsTheirAbsoluteValue) {
    Scene s;
    engine::GlitchParams p;
    p.line_shift = -0.5f, p.shakiness = -3, p.random_seed = -2, p.time = -10;
    s.h.renderer.begin_frame(engine::colors::black);
    shader_set_glitch(s.g(), p);
    const auto& calls = s.h.renderer.current();
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(calls.empty());
    const engine::GlitchParams& set = calls.back().params.glitch;
    // Exact comparison is fine here: taking the absolute value changes just the sign, so no
    // rounding comes in.
    EXPECT_EQ(set.line_shift, 0.5f);
    EXPECT_EQ(set.shakiness, 3);
    EXPECT_EQ(set.random_seed, 2);
    EXPECT_EQ(set.time, 10);
}

TEST(GlitchFrame, CopiesTheFrameThroughTheShaderIntoItsSurfaceAndCoversTheScreen) {
    Scene s;
    auto& probe = s.g().create<obj_glitch_probe>(0, 0);
    s.h.step(1);
    ASSERT_NE(probe.surface, 0);
    const engine::SurfaceId first = probe.surface;
    // The flags are assigned, not or-ed, so the last call of each kind decides. The order expected
    // is application surface into the probe's surface with the shader on, then that surface onto
    // target 0 with no shader, as overlay.
    bool copied = false, covered = false;
    for (auto& d : s.h.renderer.last_frame()) {
        if (d.kind == engine::DrawCall::Kind::AppSurface)
            copied = d.target == first && d.shader == engine::ShaderKind::Glitch && d.x2 == 1024 && d.y2 == 768;
        if (d.kind == engine::DrawCall::Kind::Surface)
            covered = d.frame == first && d.target == 0 && d.shader == engine::ShaderKind::None && d.overlay &&
                      d.x == 0 && d.y == 0 && d.x2 == 1024 && d.y2 == 768;
    }
    EXPECT_TRUE(copied);
    EXPECT_TRUE(covered);

    // Kept while it lasts, made again when the platform drops it.
    s.h.step(1);
    EXPECT_EQ(probe.surface, first);
    s.h.renderer.lose_surfaces();
    s.h.step(1);
    EXPECT_NE(probe.surface, first);
    EXPECT_TRUE(s.h.renderer.surface_exists(probe.surface));

    // The id is copied first so that the check after the step need not read the destroyed probe.
    const engine::SurfaceId last = probe.surface;
    probe.destroy();
    s.h.step(1);
    EXPECT_FALSE(s.h.renderer.surface_exists(last));
}

TEST(GlitchFrame, DrawsNothingWhileOff) {
    Scene s;
    auto& probe = s.g().create<obj_glitch_probe>(0, 0);
    probe.on = false;
    s.h.step(2);
    for (auto& d : s.h.renderer.last_frame()) EXPECT_NE(d.kind, engine::DrawCall::Kind::Shader);
    // Still 0 after two frames: the surface is made by drawing, not by creating the object.
    EXPECT_EQ(probe.surface, 0);
}

}  // namespace
