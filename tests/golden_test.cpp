// The GL renderer's pixels against checked-in pictures. QUENVIK_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "assets/asset_ids.hpp"
#include "engine/clock.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "engine/recording_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "engine/sdl_window.hpp"
#include "gl_windows.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"

namespace {

using namespace engine;

// Gives null when no GL context can be had, with the reason in `why`; the tests then skip instead
// of failing. The window belongs to the shared list, so callers must not delete it.
SdlWindow* golden_window(std::string& why, int w = kCanvasWidth, int h = kCanvasHeight) {
    return testing_support::shared_gl_window(w, h, why);
}

// The style keeps a pointer to f, so the font must outlive it; a temporary FontDef would leave it
// dangling.
TextStyle style(const FontDef& f, Color top, Color bottom, HAlign h = HAlign::Left) {
    TextStyle s;
    s.font = &f;
    s.top = top;
    s.bottom = bottom;
    s.halign = h;
    return s;
}

// One picture that uses every kind of drawing the game relies on.
void draw_scene(GlRenderer& r) {
    r.set_application_size(kCanvasWidth, kCanvasHeight);
    r.set_overlay_size(kCanvasWidth, kCanvasHeight);
    r.set_filtering(true);
    r.set_view(0, 0, kCanvasWidth, kCanvasHeight);
    r.begin_frame(Color::hex(0x0b0f1e));

    // Desk light falling off towards the bottom.
    for (int i = 0; i < 8; ++i)
        r.rect(0, 560 + i * 26, 1024, 586 + i * 26, Color::hex(0x2a1c10), 0.9 - i * 0.1, false);

    // Sprites: plain, scaled, tinted, rotated, part-drawn.
    r.sprite(spr::spr_golden_window, 0, 24, 24, 1, 1, 0, colors::white, 1);
    r.sprite(spr::spr_golden_window, 0, 200, 24, 1.5, 0.75, 0, Color::hex(0x80c0ff), 1);
    r.sprite_part(spr::spr_golden_window, 0, 0, 0, 80, 40, 460, 24, 2, 2, colors::white, 0.8);
    const double angles[] = {0, 30, 45, 90, 135, 200};
    for (int i = 0; i < 6; ++i) {
        // Scale and opacity change together with the angle: the first lamp is drawn at 0.5 and
        // full opacity, the sixth at 2.0 and 0.6. The image index alternates between 0 and 1.
        const double s = 0.5 + i * 0.3;
        r.sprite(spr::spr_golden_lamp, i % 2, 70 + i * 80, 220, s, s, angles[i],
                 i % 3 == 0 ? colors::white : i % 3 == 1 ? Color::hex(0xff8060) : Color::hex(0x60ffa0), 1 - i * 0.08);
    }

    // Shapes.
    r.rect(20, 300, 200, 380, Color::hex(0x30e0ff), 1, true);
    r.line(220, 300, 420, 380, 3, Color::hex(0x30ff70), 1);
    r.line(220, 380, 420, 300, 1, Color::hex(0xff4040), 0.7);
    r.circle(480, 340, 36, Color::hex(0xf0a830), 0.8, false);
    r.circle(480, 340, 44, colors::white, 1, true);

    // Text in the four languages, with top-to-bottom gradients.
    r.text(20, 400, "The night shift begins.", style(fnt::fn_loading_screen, colors::white, Color::hex(0x3060ff)));
    r.text(20, 440, "El turno de noche empieza.", style(fnt::fn_hack, Color::hex(0xfff4c8), Color::hex(0xf0a830)));
    r.text(20, 470, "Le service de nuit commence. Ça va ?", style(fnt::fn_document, colors::white, colors::gray));
    r.text(20, 495, "Ночная смена начинается. Ёлка, щука, эхо.",
           style(fnt::fn_console, Color::hex(0x30ff70), Color::hex(0x30e0ff)));
    TextStyle wrapped = style(fnt::fn_links, colors::white, Color::hex(0xc0c0c8), HAlign::Center);
    wrapped.wrap_width = 220;
    r.text(640, 300, "Centred and wrapped text keeps to its width, line after line.", wrapped);
    TextStyle turned = style(fnt::fn_hack, Color::hex(0xff4040), colors::black, HAlign::Right);
    turned.angle = 20;
    turned.xscale = 1.3;
    turned.yscale = 1.3;
    turned.valign = VAlign::Bottom;
    r.text(1000, 400, "RUV", turned);

    // A surface drawn into and then onto the frame.
    SurfaceId surf = r.create_surface(200, 100);
    r.set_target(surf);
    r.clear(Color::hex(0x1c3c8c), 0.8);
    r.circle(100, 50, 30, colors::white, 1, false);
    // The lambda is called on the spot, because style() has no parameter for the vertical
    // alignment.
    r.text(100, 50, "surface", [] {
        TextStyle s = style(fnt::fn_normal, colors::black, Color::hex(0xd04030), HAlign::Center);
        s.valign = VAlign::Middle;
        return s;
    }());
    // Drawing has to go back to the frame first, or the surface would be drawn into itself.
    r.reset_target();
    r.draw_surface(surf, 780, 30, 200, 100, colors::white, 1);
    r.draw_surface(surf, 800, 150, 150, 75, Color::hex(0xff8080), 0.6);

    // Additive particles from an ellipse with a Gaussian spread.
    Random rnd(7);
    ParticleSystem ps(0);
    ParticleType spark;
    spark.shape = ParticleShape::Disk;
    spark.size_min = 0.3, spark.size_max = 0.8, spark.size_incr = -0.005;
    spark.color1 = Color::hex(0xff4020), spark.color2 = Color::hex(0xffa040), spark.color3 = Color::hex(0x4060ff);
    spark.alpha1 = 0.9, spark.alpha2 = 0.6, spark.alpha3 = 0.2;
    spark.speed_min = 0.5, spark.speed_max = 2;
    spark.life_min = 40, spark.life_max = 80;
    spark.additive = true;
    Emitter em;
    em.xmin = 560, em.xmax = 760, em.ymin = 400, em.ymax = 520;
    em.shape = EmitterShape::Ellipse;
    em.spread = EmitterSpread::Gaussian;
    // The emitter holds the address of spark, which therefore has to stay alive while the system
    // uses it.
    em.type = &spark;
    int e = ps.add_emitter(em);
    ps.burst(e, 150, rnd);
    for (int i = 0; i < 10; ++i) ps.update(rnd);
    ps.draw(r);

    // Overlay: the glitch frame's look, over a corner so the rest stays comparable.
    r.begin_overlay();
    SurfaceId glitch = r.create_surface(512, 256);
    r.set_target(glitch);
    ShaderParams p;
    GlitchParams& g = p.glitch;
    // The numbers are written out instead of taken from glitch_params, whose jumble values vary
    // from call to call for the glitch frame and whose time follows the clock. Either would make
    // the picture differ between runs.
    g.line_shift = 0.009f, g.line_speed = 0.020397f, g.line_resolution = 1.14538f, g.line_drift = 0.212783f;
    g.line_vertical_shift = 0.125946f, g.jumbleness = 0.2f, g.jumble_speed = 0.25f, g.jumble_resolution = 0.3f;
    g.jumble_shift = 0.3f, g.noise_level = 1, g.channel_shift = 0.01f, g.channel_dispersion = 0.1f;
    g.shakiness = 3.933333f, g.intensity = 1, g.random_seed = 1, g.time = 1234.5f;
    // Matches the size of the surface the shader draws into, not the canvas.
    g.resolution_w = 512, g.resolution_h = 256;
    r.set_shader(ShaderKind::Glitch, p);
    r.draw_application_surface(0, 0, 512, 256);
    // Shader and target are both reset before the surface is drawn, so the result is not glitched
    // a second time and goes to the overlay.
    r.reset_shader();
    r.reset_target();
    r.draw_surface(glitch, 512, 560, 512, 208, colors::white, 1);
    r.rect(0, 740, 300, 768, colors::black, 0.6, false);
    r.text(8, 744, "overlay 1024x768", style(fnt::fn_version, colors::white, colors::white));
    r.end_frame();
    // The surfaces are freed after end_frame, when the frame that draws them is complete.
    r.free_surface(surf);
    r.free_surface(glitch);
}

struct Diff {
    // Average over the pixels of the largest channel difference, on the 0 to 255 scale.
    double mean = 0;
    double over = 0;  // share of pixels off by more than the tolerance
};

// Takes the largest difference of red, green and blue for each pixel and ignores alpha. For (10,
// 20, 30) against (10, 50, 25) that is 30, which counts as over at a tolerance of 16. Both
// pictures must be non-empty and of the same size, since b is indexed by a's dimensions.
Diff compare(const Image& a, const Image& b, int tolerance) {
    Diff d;
    const size_t n = size_t(a.width) * a.height;
    size_t over = 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])));
        sum += worst;
        if (worst > tolerance) ++over;
    }
    d.mean = sum / double(n);
    d.over = double(over) / double(n);
    return d;
}

// Compares a picture with tests/golden/<name>.png, or rewrites it when QUENVIK_UPDATE_GOLDEN=1.
void expect_golden(const Image& actual, const std::string& name) {
    // The ASSERT and SKIP macros below return from this function alone, not from the test that
    // called it, so callers make it their last step.
    const std::string golden = QUENVIK_SOURCE_DIR "/tests/golden/" + name + ".png";
    const std::string out = QUENVIK_BUILD_DIR "/golden_" + name + "_actual.png";
    // Written before any comparison, so the picture is there to look at even when the golden file
    // is absent or of another size.
    ASSERT_TRUE(write_png(out, actual));
    if (const char* u = std::getenv("QUENVIK_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        std::filesystem::create_directories(QUENVIK_SOURCE_DIR "/tests/golden");
        ASSERT_TRUE(write_png(golden, actual));
        GTEST_SKIP() << "rewrote " << golden;
    }
    Image expected;
    std::string error;
    ASSERT_TRUE(read_png(golden, expected, &error))
        << error << "\nThe picture drawn now is " << out << "; look at it, then copy it to " << golden;
    // compare() relies on equal sizes, so a mismatch has to stop here.
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    Diff d = compare(expected, actual, 16);
    // For a 1024 x 768 picture, 0.002 allows 1572 pixels to be off by more than 16.
    EXPECT_LT(d.over, 0.002) << "pixels differ from " << golden << " (mean " << d.mean << "); see " << out;
    // Catches a slight change over the whole picture, which the share above misses: every pixel
    // off by one level gives a share of 0 but a mean of 1.
    EXPECT_LT(d.mean, 0.5) << "see " << out;
}

TEST(GoldenImage, SceneMatchesCheckedInPicture) {
    std::string why;
    SdlWindow* w = golden_window(why);
    if (!w) GTEST_SKIP() << "no OpenGL context: " << why;
    // GL calls act on the current context, and windows of other sizes may have been used before,
    // so this comes before the renderer is built.
    w->make_current();
    GlRenderer r(*w);
    r.set_capture(true);
    draw_scene(r);
    const Image& actual = r.last_frame();
    ASSERT_EQ(actual.width, kCanvasWidth);
    ASSERT_EQ(actual.height, kCanvasHeight);
    expect_golden(actual, "scene");
}

// The real game drawn in pixels, as the snapshot tool runs it: fixed seed, one frame per tick.
struct PixelGame {
    GlRenderer renderer;
    RecordingAudio audio;
    ScriptedPlatform platform;
    FakeClock clock;
    std::string dir;
    // Declared after the back ends it is given, and reset first in the destructor, so the game is
    // gone before they are.
    std::unique_ptr<Game> game;

    explicit PixelGame(SdlWindow& w, bool touch = false) : renderer(w) {
        renderer.set_capture(true);
        // A writable array, because mkdtemp puts the final name in place of the X's.
        char tmpl[] = "/tmp/quenvik_golden_XXXXXX";
        // If no directory can be made, the shared /tmp is used, and the destructor checks for that
        // name so that it never removes /tmp itself.
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        platform.data_dir = dir + "/";
        if (touch) platform.os = OsType::Android;
        int dw = 0, dh = 0;
        w.drawable_size(dw, dh);
        platform.display_w = dw, platform.display_h = dh;
    }
    ~PixelGame() {
        game.reset();
        // With an error code, a failed removal is reported there and does not throw out of the
        // destructor.
        std::error_code ec;
        if (dir != "/tmp") std::filesystem::remove_all(dir, ec);
    }
    // Boots, then enters the room with the globals set as `setup` wants them.
    void enter(const std::string& room, const std::function<void(quenvik::Globals&)>& setup = {}) {
        game = quenvik::make_game(Backends{renderer, audio, platform, clock}, 1);
        game->start();
        game->frame();
        // Seeded again after the boot frame, so the random numbers used while booting do not shift
        // those the room gets.
        game->random().seed(1);
        // Runs before the room change, so the room's objects already find these globals when they
        // are created.
        if (setup) setup(quenvik::globals(*game));
        game->goto_room(room);
        game->frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame();
    }
    // Text, key down and key up each get a frame of their own, so the game sees the press and the
    // release apart. One line takes three frames, which counts towards the state the picture
    // shows.
    void type_line(const std::string& text) {
        game->input().text_event(text);
        frames(1);
        game->input().key_event(SDLK_RETURN, true);
        frames(1);
        game->input().key_event(SDLK_RETURN, false);
        frames(1);
    }
};

// Job 6's restore error: every letter of "computer" carries 10 to 24 combining marks, stacked on
// it; the block runs off the canvas at the top and bottom, never into the next letter's place.
TEST(GoldenImage, ConsoleStacksTheMarksOfTheRestoreError) {
    std::string why;
    SdlWindow* w = golden_window(why);
    if (!w) GTEST_SKIP() << "no OpenGL context: " << why;
    w->make_current();
    PixelGame p(*w);
    p.enter("console", [](quenvik::Globals& g) {
        g.intro.reset();
        g.contacts = 6;
        g.links = 6;
    });
    p.type_line("/systemCheck");
    p.type_line("/systemRestore");
    p.frames(2);
    expect_golden(p.renderer.last_frame(), "console_marks");
}

// A phone of 2400 x 1080: the desk keeps its 4:3, with bars at the sides.
TEST(GoldenImage, DeskOnAWideTouchDisplayIsLetterboxed) {
    std::string why;
    SdlWindow* w = golden_window(why, 2400, 1080);
    if (!w) GTEST_SKIP() << "no OpenGL context: " << why;
    w->make_current();
    PixelGame p(*w, true);
    p.enter("HackerRoom");
    p.frames(30);
    const Image& img = p.renderer.last_frame();
    // At 1080 high, 4:3 is 1440 wide, which leaves (2400 - 1440) / 2 = 480 on each side. The bars
    // cover x 0 to 479 and 1920 to 2399, and the loop checks the first and last column of both.
    ASSERT_EQ(img.width, 2400);
    ASSERT_EQ(img.height, 1080);
    // The bars are black and the picture between them is 1440 wide.
    for (int x : {0, 479, 1920, 2399}) EXPECT_EQ(img.at(x, 540)[0] + img.at(x, 540)[1] + img.at(x, 540)[2], 0) << x;
    expect_golden(img, "desk_touch_2400x1080");
}

TEST(GoldenImage, ComparisonNoticesAChangedPicture) {
    Image a;
    a.width = 64, a.height = 64;
    a.rgba.assign(64 * 64 * 4, 40);
    Image b = a;
    EXPECT_EQ(compare(a, b, 16).over, 0);
    // A small sprite out of place: a 6x6 block changed.
    for (int y = 10; y < 16; ++y)
        for (int x = 10; x < 16; ++x) b.rgba[(size_t(y) * 64 + x) * 4] = 250;
    // The block is 36 of 4096 pixels, a share of about 0.0088. Just the red byte changes, from 40
    // to 250, so one channel is enough to count a pixel.
    EXPECT_GT(compare(a, b, 16).over, 0.002);
}

}  // namespace
