// The GL renderer's behaviour beyond the golden picture: surfaces, text sizes, filtering, letterboxing, shaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/font_cache.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/sdl_window.hpp"
#include "gl_windows.hpp"
#include "engine/recording_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "engine/shaders.hpp"
#include "harness.hpp"
#include "shell/quenvik.hpp"

namespace {

using namespace engine;

SdlWindow* shared_window(int w, int h, std::string& why) { return testing_support::shared_gl_window(w, h, why); }

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { open(kCanvasWidth, kCanvasHeight); }
    void open(int w, int h) {
        r.reset();
        std::string why;
        window = shared_window(w, h, why);
        if (!window) GTEST_SKIP() << "no OpenGL context: " << why;
        window->make_current();
        r = std::make_unique<GlRenderer>(*window);
        r->set_capture(true);
    }
    // Colour of a pixel of the last presented frame.
    Color at(int x, int y) const {
        const uint8_t* p = r->last_frame().at(x, y);
        return {p[0], p[1], p[2]};
    }
    SdlWindow* window = nullptr;
    std::unique_ptr<GlRenderer> r;
};

bool near(Color a, Color b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// ---- surfaces ----

TEST_F(GlRendererTest, SurfaceKeepsWhatWasDrawnUntilLostThenCanBeMadeAgain) {
    r->begin_frame(colors::black);
    SurfaceId s = r->create_surface(64, 32);
    ASSERT_NE(s, 0);
    r->set_target(s);
    r->clear(colors::red, 1);
    r->rect(0, 0, 32, 32, colors::blue, 1, false);
    r->reset_target();
    Image img = r->read_surface(s);
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    EXPECT_TRUE(near({img.at(10, 5)[0], img.at(10, 5)[1], img.at(10, 5)[2]}, colors::blue));
    EXPECT_TRUE(near({img.at(50, 30)[0], img.at(50, 30)[1], img.at(50, 30)[2]}, colors::red));
    r->end_frame();

    r->lose_surfaces();
    EXPECT_FALSE(r->surface_exists(s));
    EXPECT_TRUE(r->read_surface(s).rgba.empty());

    // Drawing with a lost surface does nothing: the frame stays as it would be without it.
    r->begin_frame(colors::green);
    r->set_target(s);  // ignored: goes on drawing into the frame
    r->rect(0, 0, 10, 10, colors::white, 1, false);
    r->draw_surface(s, 100, 100, 64, 32, colors::white, 1);
    r->end_frame();
    EXPECT_TRUE(near(at(5, 5), colors::white));
    EXPECT_TRUE(near(at(120, 110), colors::green));

    // Re-created, it starts clear and works again.
    SurfaceId again = r->create_surface(64, 32);
    ASSERT_NE(again, 0);
    EXPECT_NE(again, s);
    Image fresh = r->read_surface(again);
    EXPECT_EQ(fresh.at(10, 5)[3], 0);
    r->begin_frame(colors::black);
    r->set_target(again);
    r->clear(colors::yellow, 1);
    r->reset_target();
    r->draw_surface(again, 100, 100, 64, 32, colors::white, 1);
    r->end_frame();
    EXPECT_TRUE(near(at(120, 110), colors::yellow));
    r->free_surface(again);
    EXPECT_FALSE(r->surface_exists(again));
}

TEST_F(GlRendererTest, UnusableSurfaceSizesAreRefused) {
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {1 << 20, 4}}) EXPECT_EQ(r->create_surface(w, h), 0) << w << "x" << h;
}

TEST_F(GlRendererTest, GlitchFrameRecipeShowsTheWorldThroughASurface) {
    // The recipe every glitching entity repeats: frame -> shader -> surface -> whole overlay.
    r->begin_frame(Color::hex(0x204080));
    r->rect(0, 0, 512, 768, colors::white, 1, false);
    r->begin_overlay();
    SurfaceId s = r->create_surface(kCanvasWidth, kCanvasHeight);
    r->set_target(s);
    ShaderParams p;  // every amount zero: the copy is faithful
    p.glitch.resolution_w = kCanvasWidth, p.glitch.resolution_h = kCanvasHeight;
    r->set_shader(ShaderKind::Glitch, p);
    r->draw_application_surface(0, 0, kCanvasWidth, kCanvasHeight);
    r->reset_shader();
    r->reset_target();
    r->clear(colors::black, 1);
    r->draw_surface(s, 0, 0, kCanvasWidth, kCanvasHeight, colors::white, 1);
    r->end_frame();
    EXPECT_TRUE(near(at(100, 300), colors::white));
    EXPECT_TRUE(near(at(900, 300), Color::hex(0x204080)));
}

// ---- text ----

TEST_F(GlRendererTest, TextSizesAgreeWithTheFontsAndWithThePixelsDrawn) {
    FontCache fonts;
    const FontDef& f = fnt::fn_hack;
    struct Case {
        const char* text;
        double wrap;
    } cases[] = {
        {"Hello", -1},
        {"Ночная смена", -1},
        {"£ and € and ñ", -1},
        {"two\nlines", -1},
        {"a long line that must wrap into several shorter lines", 180},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(r->text_width(f, c.text, c.wrap), fonts.width(f, c.text, c.wrap), 2);
        EXPECT_DOUBLE_EQ(r->text_height(f, c.text, c.wrap), fonts.height(f, c.text, c.wrap));
        if (c.wrap > 0) {
            EXPECT_LE(r->text_width(f, c.text, c.wrap), c.wrap);
        }
    }

    // What is drawn is as wide as what is measured.
    const char* word = "Measure";
    TextStyle st;
    st.font = &f;
    r->begin_frame(colors::black);
    r->text(100, 100, word, st);
    r->end_frame();
    int left = 10000, right = -1;
    for (int y = 90; y < 160; ++y)
        for (int x = 90; x < 400; ++x)
            if (at(x, y).r > 100) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left);
    EXPECT_NEAR(right - left + 1, r->text_width(f, word, -1), 4);
    EXPECT_NEAR(left, 100, 3);
}

// Combining marks take no room on the line and stack on their letter, however many there are; the
// stack is cut only by the canvas. Kerning pulls letters together.
TEST_F(GlRendererTest, MarksStackOnTheirLettersAndTextIsKerned) {
    const FontDef& f = fnt::fn_hack;
    std::string stacked = "o";
    for (int i = 0; i < 8; ++i) stacked += i % 2 ? "\xCC\x81" : "\xCC\x80";  // grave, acute, ... above
    struct Same {
        std::string marked, plain;
    } widths[] = {
        {stacked + "x", "ox"},
        {"What are you going to do?\xCC\xA9", "What are you going to do?"},  // a line below the "?"
        {"\xCC\x81" "a", "\xCC\x81" "a"},  // a mark with no letter before it stays as it is
    };
    for (const Same& c : widths) EXPECT_EQ(r->text_width(f, c.marked, -1), r->text_width(f, c.plain, -1)) << c.plain;
    EXPECT_LT(r->text_width(f, "AV", -1), r->text_width(f, "A", -1) + r->text_width(f, "V", -1));
    // Wrapping measures the shaped width: eight marked letters wrap like eight plain ones.
    std::string marked_words, plain_words;
    for (int i = 0; i < 8; ++i) marked_words += stacked + " ", plain_words += "o ";
    EXPECT_DOUBLE_EQ(r->text_height(f, marked_words, 60), r->text_height(f, plain_words, 60));

    // Drawn: the stack rises far above the letter's line, within the letter's column; near the
    // top of the canvas it is cut there and the letters still show.
    auto ink = [&](int x0, int x1, int y0, int y1) {
        int top = 10000, left = 10000, right = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y).r > 100) top = std::min(top, y), left = std::min(left, x), right = std::max(right, x);
        return std::array<int, 3>{top, left, right};
    };
    TextStyle st;
    st.font = &f;
    r->begin_frame(colors::black);
    r->text(100, 300, stacked, st);
    r->text(400, 2, stacked + "x", st);
    r->end_frame();
    const int o_w = int(r->text_width(f, "o", -1));
    const auto [top, left, right] = ink(80, 200, 150, 340);
    EXPECT_LT(top, 300 - 20) << "eight marks stand well above the line";
    EXPECT_GE(left, 100 - 2);
    EXPECT_LE(right, 100 + o_w + 2);
    const auto [edge_top, edge_left, edge_right] = ink(390, 500, 0, 60);
    EXPECT_LE(edge_top, 1) << "the stack runs off the canvas";
    EXPECT_GT(edge_right, 400 + o_w) << "the next letter is drawn";
}

TEST_F(GlRendererTest, TextGradientRunsFromTopToBottom) {
    TextStyle st;
    st.font = &fnt::fn_title;
    st.top = colors::red;
    st.bottom = colors::blue;
    r->begin_frame(colors::black);
    r->rect(100, 100, 200, 200, colors::black, 1, false);
    r->text(100, 100, "I", st);
    r->end_frame();
    // The bar of the "I": reddest near its top, bluest near its bottom.
    int top = -1, bottom = -1, col = -1;
    for (int x = 100; x < 160 && col < 0; ++x)
        for (int y = 100; y < 180; ++y)
            if (at(x, y).r + at(x, y).b > 200) {
                col = x + 2;
                break;
            }
    ASSERT_GE(col, 0);
    for (int y = 100; y < 180; ++y)
        if (at(col, y).r + at(col, y).b > 200) (top < 0 ? top : bottom) = y, bottom = y;
    ASSERT_GT(bottom, top + 10);
    EXPECT_GT(at(col, top + 1).r, at(col, top + 1).b);
    EXPECT_GT(at(col, bottom - 1).b, at(col, bottom - 1).r);
}

// ---- filtering ----

TEST_F(GlRendererTest, FilteringOffKeepsHardEdgesWhenScaledUp) {
    // The window sprite's title bar meets its grey body at row 18; scaled 4x the edge spans pixels.
    const Color bar = Color::hex(0x1c3c8c), body = Color::hex(0xc0c0c8);
    auto in_between = [&](bool filtering) {
        r->set_filtering(filtering);
        EXPECT_EQ(r->filtering(), filtering);
        r->begin_frame(colors::black);
        r->sprite(spr::spr_golden_window, 0, 0, 0, 4, 4, 0, colors::white, 1);
        r->end_frame();
        int mixed = 0;
        for (int y = 60; y < 84; ++y) {
            Color c = at(200, y);
            if (!near(c, bar, 2) && !near(c, body, 2)) ++mixed;
        }
        return mixed;
    };
    EXPECT_EQ(in_between(false), 0);
    EXPECT_GT(in_between(true), 0);
}

// Filtering is skipped only for a batch whose every picture sits on whole pixels at its own size;
// moved half a pixel or scaled, the edge mixes, even beside a copy on the grid in the same batch.
TEST_F(GlRendererTest, OnlyPicturesOnTheTexelGridSkipFiltering) {
    const Color bar = Color::hex(0x1c3c8c), body = Color::hex(0xc0c0c8);
    struct Case {
        const char* name;
        double y, scale;  // in window pixels
        bool half_overlay;  // an overlay of half the window's size: each of its units two pixels
        bool mixed;
        double x = 400, angle = 0;  // a quarter turn takes the picture's rows up the window
    };
    const Case cases[] = {{"on whole pixels", 300, 1, false, false},
                          {"half a pixel down", 300.5, 1, false, true},
                          {"scaled four times", 300, 4, false, true},
                          {"at its size on a half-size overlay", 300, 2, true, true},
                          {"a quarter turn on whole pixels", 300, 1, false, false, 400, 90},
                          {"a quarter turn half a pixel across", 300, 1, false, true, 400.5, 90}};
    for (const Case& c : cases) {
        const double k = c.half_overlay ? 0.5 : 1;  // overlay units a window pixel
        r->set_overlay_size(int(kCanvasWidth * k), int(kCanvasHeight * k));
        r->begin_frame(colors::black);
        r->begin_overlay();
        r->sprite(spr::spr_golden_window, 0, 0, 0, k, k, 0, colors::white, 1);
        r->sprite(spr::spr_golden_window, 0, c.x * k, c.y * k, c.scale * k, c.scale * k, c.angle, colors::white, 1);
        r->end_frame();
        r->set_overlay_size(kCanvasWidth, kCanvasHeight);
        int mixed = 0, off_grid = 0;
        for (int y = 10; y < 26; ++y) {  // the bar down to row 17, the body from row 18
            off_grid += !near(at(50, y), bar, 2) && !near(at(50, y), body, 2);
            for (int sy = 0; sy < int(c.scale); ++sy) {
                // Column 50 of the picture: turned, its row y lies at x + y, 50 pixels above y.
                const Color p = c.angle == 0 ? at(450, int(300 + y * c.scale) + sy) : at(400 + y, 250);
                mixed += !near(p, bar, 2) && !near(p, body, 2);
            }
        }
        EXPECT_EQ(off_grid, 0) << c.name;
        EXPECT_EQ(mixed > 0, c.mixed) << c.name;
    }
}

// ---- letterboxing ----

TEST(Letterbox, KeepsProportionsInAnyWindow) {
    struct Case {
        int ww, wh, cw, ch;
        DisplayRect want;
    } cases[] = {
        {1024, 768, 1024, 768, {0, 0, 1024, 768}},
        {1024, 768, 256, 192, {0, 0, 1024, 768}},
        {1024, 768, 1980, 1080, {0, 104, 1024, 559}},
        {1280, 720, 1024, 768, {160, 0, 960, 720}},
        {800, 800, 512, 384, {0, 100, 800, 600}},
        {0, 0, 1024, 768, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(letterbox(c.ww, c.wh, c.cw, c.ch), c.want) << c.ww << "x" << c.wh << " for " << c.cw << "x" << c.ch;
}

TEST_F(GlRendererTest, ApplicationSizeChangeKeepsThePictureInItsBars) {
    open(1280, 720);
    if (!r) return;
    struct Case {
        int aw, ah;
        DisplayRect want;
    } cases[] = {
        {1024, 768, {160, 0, 960, 720}},
        {256, 192, {160, 0, 960, 720}},
        {1980, 1080, {0, 11, 1280, 698}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.aw) + "x" + std::to_string(c.ah));
        r->set_application_size(c.aw, c.ah);
        EXPECT_EQ(r->application_width(), c.aw);
        // The room view fills the picture whatever its resolution, with black bars around it.
        r->begin_frame(colors::red);
        r->set_view(0, 0, kCanvasWidth, kCanvasHeight);
        r->rect(0, 0, 512, 768, colors::green, 1, false);
        r->end_frame();
        const DisplayRect d = r->display_rect();
        EXPECT_EQ(d, c.want);
        EXPECT_TRUE(near(at(d.x + d.w / 4, d.y + d.h / 2), colors::green));
        EXPECT_TRUE(near(at(d.x + d.w * 3 / 4, d.y + d.h / 2), colors::red));
        if (d.x > 2) {
            EXPECT_TRUE(near(at(d.x / 2, 360), colors::black));
        }
        if (d.y + d.h < 718) {
            EXPECT_TRUE(near(at(640, 719), colors::black));
        }
        // Pointers map through the same bars.
        Vec2 mid = window->to_canvas(d.x + d.w / 2.0, d.y + d.h / 2.0);
        EXPECT_NEAR(mid.x, 512, 2);
        EXPECT_NEAR(mid.y, 384, 2);
        Vec2 corner = window->to_canvas(d.x, d.y);
        EXPECT_NEAR(corner.x, 0, 1);
        EXPECT_NEAR(corner.y, 0, 1);
    }
}

TEST_F(GlRendererTest, OverlayUsesItsOwnSizeOverThePicture) {
    r->set_overlay_size(512, 384);
    r->begin_frame(colors::black);
    r->begin_overlay();
    r->rect(0, 0, 256, 192, colors::white, 1, false);  // a quarter of the overlay
    r->end_frame();
    EXPECT_TRUE(near(at(500, 370), colors::white));
    EXPECT_TRUE(near(at(530, 400), colors::black));
}

// ---- the real game ----

TEST_F(GlRendererTest, GameBootsOnTheGlRendererThroughItsGlitchFrame) {
    testing_support::TempDir dir;
    RecordingAudio audio;
    ScriptedPlatform platform;
    platform.data_dir = dir.str();
    FakeClock clock;
    auto game = quenvik::make_game(Backends{*r, audio, platform, clock}, 1);
    game->start();
    // Through the boot text and its glitch frame (eight seconds in), sampling pictures on the way.
    int varied_frames = 0;
    for (int i = 0; i < 260 && !game->quitting(); ++i) {
        game->frame();
        if (i % 20 != 19) continue;
        const Image& img = r->last_frame();
        const uint8_t* first = img.at(0, 0);
        bool varied = false;
        for (size_t k = 0; k < img.rgba.size() && !varied; k += 4 * 97)
            varied = std::memcmp(&img.rgba[k], first, 3) != 0;
        varied_frames += varied;
    }
    EXPECT_GE(varied_frames, 10);
}

// ---- blending ----

TEST_F(GlRendererTest, BlendModesAndExplicitFactorsMixAsGlDoes) {
    const Color bg{100, 100, 100}, src{200, 50, 0};
    struct Case {
        const char* name;
        std::function<void(GlRenderer&)> set;
        Color want;
    } cases[] = {
        {"normal", [](GlRenderer& g) { g.set_blend(BlendMode::Normal); }, {150, 75, 50}},
        {"additive", [](GlRenderer& g) { g.set_blend(BlendMode::Additive); }, {200, 125, 100}},
        {"subtract", [](GlRenderer& g) { g.set_blend(BlendMode::Subtract); }, {0, 75, 100}},
        {"max", [](GlRenderer& g) { g.set_blend(BlendMode::Max); }, {200, 100, 100}},
        {"one, zero", [](GlRenderer& g) { g.set_blend_ext(BlendFactor::One, BlendFactor::Zero); }, {200, 50, 0}},
        {"dest colour, zero", [](GlRenderer& g) { g.set_blend_ext(BlendFactor::DestColor, BlendFactor::Zero); },
         {78, 20, 0}},
        {"zero, inverse source colour",
         [](GlRenderer& g) { g.set_blend_ext(BlendFactor::Zero, BlendFactor::InvSrcColor); }, {22, 80, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->begin_frame(bg);
        c.set(*r);
        r->rect(0, 0, 64, 64, src, 0.5, false);
        r->set_blend(BlendMode::Normal);
        r->rect(100, 0, 164, 64, src, 0.5, false);  // back to normal for what follows
        r->end_frame();
        const Color got = at(32, 32);
        EXPECT_TRUE(near(got, c.want)) << int(got.r) << "," << int(got.g) << "," << int(got.b);
        EXPECT_TRUE(near(at(132, 32), {150, 75, 50}));
    }
}

// ---- window events ----

TEST_F(GlRendererTest, PumpFeedsPointersKeysTextAndFingersInCanvasCoordinates) {
    open(1280, 720);  // bars left and right: canvas x 0 is window x 160
    if (!r) return;
    window->set_content_size(kCanvasWidth, kCanvasHeight);
    Input in;
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 160 + 480, e.motion.y = 360;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT, e.button.x = 160, e.button.y = 0;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "Ж£");
    push(e);
    for (SDL_FingerID id : {SDL_FingerID(71), SDL_FingerID(72)}) {
        e = {};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = id;
        e.tfinger.x = id == 71 ? 0.5f : 0.875f;  // window x 640 and 1120
        e.tfinger.y = 0.5f;
        push(e);
    }
    SDL_PumpEvents();
    ASSERT_TRUE(window->pump(in));
    in.begin_frame(0);
    // The first finger took device 0 after the mouse: the picture's middle.
    EXPECT_NEAR(in.x(0), 512, 1);
    EXPECT_NEAR(in.y(0), 384, 1);
    EXPECT_TRUE(in.pressed(MouseButton::Right));
    EXPECT_TRUE(in.key_pressed(SDLK_RETURN));
    EXPECT_EQ(in.typed(), "Ж£");
    EXPECT_TRUE(in.check(MouseButton::Left, 1));  // the second finger is device 1
    EXPECT_NEAR(in.x(1), 1024, 2);
    EXPECT_NEAR(in.y(1), 384, 2);

    // The mouse maps through the bars: the picture's top-left corner is canvas 0, 0.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 160, e.motion.y = 0;
    push(e);
    ASSERT_TRUE(window->pump(in));
    in.begin_frame(40);
    EXPECT_NEAR(in.x(0), 0, 1);
    EXPECT_NEAR(in.y(0), 0, 1);

    e = {};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(window->pump(in));
}

// ---- the window or the application surface ----

// The golden lamp turned and tinted over bands of colour: a frame with every edge kind, up to its overlay.
void lamp_scene(GlRenderer& r) {
    r.begin_frame(Color::hex(0x102030));
    for (int i = 0; i < 8; ++i) r.rect(i * 128, 0, i * 128 + 64, 768, Color::hex(0x406080), 0.5, false);
    for (int i = 0; i < 40; ++i)
        r.sprite(spr::spr_golden_lamp, i % 2, 30 + i * 24.5, 200 + (i % 7) * 60, 0.7, 0.7, i * 17, Color::hex(0xffc080), 0.9);
    r.begin_overlay();
}

void overlay_bar(GlRenderer& r) { r.rect(10, 700, 300, 760, colors::white, 0.5, false); }

// The glitch recipe over the whole frame with every amount zero: the picture must come through unchanged.
SurfaceId faithful_copy(GlRenderer& r, SurfaceId s) {
    if (!s) s = r.create_surface(kCanvasWidth, kCanvasHeight);
    r.set_target(s);
    ShaderParams p;
    p.glitch.resolution_w = kCanvasWidth, p.glitch.resolution_h = kCanvasHeight;
    r.set_shader(ShaderKind::Glitch, p);
    r.draw_application_surface(0, 0, kCanvasWidth, kCanvasHeight);
    r.reset_shader();
    r.reset_target();
    return s;
}

size_t pixels_apart(const Image& a, const Image& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        n += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                 std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 6;
    return n;
}

TEST_F(GlRendererTest, FrameLooksTheSameStraightInTheWindowAndThroughTheApplicationSurface) {
    lamp_scene(*r);
    overlay_bar(*r);
    r->end_frame();
    EXPECT_FALSE(r->last_frame_used_application_surface());
    const Image direct = r->last_frame();

    SurfaceId s = r->create_surface(kCanvasWidth, kCanvasHeight);

    // A frame that reads itself back, drawn straight into the window up to that point.
    lamp_scene(*r);
    faithful_copy(*r, s);
    r->draw_surface(s, 0, 0, kCanvasWidth, kCanvasHeight, colors::white, 1);
    overlay_bar(*r);
    r->end_frame();
    EXPECT_LE(pixels_apart(direct, r->last_frame()), 8u);

    // The frames after it keep the application surface, and look the same through it.
    lamp_scene(*r);
    overlay_bar(*r);
    r->end_frame();
    EXPECT_TRUE(r->last_frame_used_application_surface());
    EXPECT_LE(pixels_apart(direct, r->last_frame()), 8u);
    r->free_surface(s);
}

TEST_F(GlRendererTest, ShaderCopyDrawnStraightIntoTheWindowStillHoldsItsFrameLater) {
    lamp_scene(*r);
    overlay_bar(*r);
    r->end_frame();
    const Image want = r->last_frame();
    // Twice, so the second frame takes the shortcut through the application surface.
    SurfaceId s = r->create_surface(kCanvasWidth, kCanvasHeight);
    for (int i = 0; i < 2; ++i) {
        lamp_scene(*r);
        s = faithful_copy(*r, s);
        r->draw_surface(s, 0, 0, kCanvasWidth, kCanvasHeight, colors::white, 1);
        overlay_bar(*r);
        r->end_frame();
        EXPECT_LE(pixels_apart(want, r->last_frame()), 8u) << "frame " << i;
    }
    // A different frame later: the surface still shows the earlier one, drawn now at half size.
    r->begin_frame(colors::red);
    r->begin_overlay();
    r->draw_surface(s, 0, 0, kCanvasWidth / 2, kCanvasHeight / 2, colors::white, 1);
    r->end_frame();
    EXPECT_TRUE(near(at(800, 600), colors::red));
    const uint8_t* w = want.at(600, 500);
    EXPECT_TRUE(near(at(300, 250), Color{w[0], w[1], w[2]}, 12));
    // And read back whole, it is the earlier picture without the overlay.
    const Image img = r->read_surface(s);
    ASSERT_EQ(img.width, kCanvasWidth);
    const uint8_t* p = img.at(500, 300);
    const uint8_t* q = want.at(500, 300);
    EXPECT_TRUE(near(Color{p[0], p[1], p[2]}, Color{q[0], q[1], q[2]}));
    r->free_surface(s);
}

// ---- texture memory ----

// An effect's surface that only ever shows the frame through its shader straight in the window holds
// no pixels; one drawn into or from gets them then, clear where nothing was drawn.
TEST_F(GlRendererTest, ASurfaceTakesItsPixelsOnlyOnceDrawnIntoOrFrom) {
    const size_t full = size_t(kCanvasWidth) * kCanvasHeight * 4;
    SurfaceId fx = 0;
    for (int i = 0; i < 3; ++i) {
        lamp_scene(*r);
        fx = faithful_copy(*r, fx);
        r->draw_surface(fx, 0, 0, kCanvasWidth, kCanvasHeight, colors::white, 1);
        r->end_frame();
    }
    EXPECT_EQ(r->surface_bytes(), 0u);
    const Image shown = r->last_frame();

    // Never drawn into: drawn over a frame it changes nothing, and it reads back clear.
    const SurfaceId blank = r->create_surface(64, 32);
    EXPECT_EQ(r->surface_bytes(), 0u);
    lamp_scene(*r);
    r->end_frame();
    const Image plain = r->last_frame();
    lamp_scene(*r);
    r->draw_surface(blank, 100, 100, 128, 64, colors::white, 1);
    r->end_frame();
    EXPECT_EQ(pixels_apart(plain, r->last_frame()), 0u);
    const Image clear = r->read_surface(blank);
    ASSERT_EQ(clear.rgba.size(), size_t(64) * 32 * 4);
    EXPECT_EQ(std::count(clear.rgba.begin(), clear.rgba.end(), uint8_t(0)), std::ptrdiff_t(clear.rgba.size()));
    EXPECT_EQ(r->surface_bytes(), size_t(64) * 32 * 4);

    // Drawn into after it showed the frame: it holds that frame under what is drawn now.
    r->begin_frame(colors::black);
    r->set_target(fx);
    r->rect(0, 0, 50, 50, colors::red, 1, false);
    r->reset_target();
    r->end_frame();
    EXPECT_EQ(r->surface_bytes(), size_t(64) * 32 * 4 + full);
    const Image held = r->read_surface(fx);
    ASSERT_EQ(held.width, kCanvasWidth);
    EXPECT_TRUE(near(Color{held.at(20, 20)[0], held.at(20, 20)[1], held.at(20, 20)[2]}, colors::red));
    const uint8_t* p = held.at(600, 400);
    const uint8_t* q = shown.at(600, 400);
    EXPECT_TRUE(near(Color{p[0], p[1], p[2]}, Color{q[0], q[1], q[2]}));
    r->free_surface(fx);
    r->free_surface(blank);
    EXPECT_EQ(r->surface_bytes(), 0u);
}

// An effect's surface emptied once its frame is shown (each glitch frame) keeps no second copy of the
// frame while the next one is drawn, takes no pixels, and shows the same frames; once the effect stops,
// the application surface goes too. Not emptied, the surface keeps the frame it read, in a spare.
TEST_F(GlRendererTest, AnEffectSurfaceEmptiedOnceShownKeepsNoSecondFrame) {
    const size_t full = size_t(kCanvasWidth) * kCanvasHeight * 4;
    auto glitch_frames = [&](bool empty) {
        std::vector<Image> shown;
        SurfaceId fx = 0;
        for (int i = 0; i < 3; ++i) {
            lamp_scene(*r);
            fx = faithful_copy(*r, fx);
            r->draw_surface(fx, 0, 0, kCanvasWidth, kCanvasHeight, colors::white, 1);
            if (empty) {
                r->set_target(fx);
                r->clear(colors::black, 0);
                r->reset_target();
            }
            overlay_bar(*r);
            r->end_frame();
            shown.push_back(r->last_frame());
            // The next frame is drawn while the surface would still hold this one.
            lamp_scene(*r);
            EXPECT_EQ(r->application_surface_bytes(), empty ? full : 2 * full) << "frame " << i;
            EXPECT_EQ(r->surface_bytes(), 0u);
            r->end_frame();
        }
        return std::make_pair(fx, shown);
    };
    // Frames that read nothing go straight into the window again and need no application surface.
    auto plain_frames = [&] {
        for (int i = 0; i < 40; ++i) {
            lamp_scene(*r);
            r->end_frame();
        }
        return r->application_surface_bytes();
    };
    const auto [emptied, emptied_frames] = glitch_frames(true);
    EXPECT_EQ(plain_frames(), 0u);
    const auto [kept, kept_frames] = glitch_frames(false);
    for (size_t i = 0; i < kept_frames.size(); ++i)
        EXPECT_EQ(pixels_apart(kept_frames[i], emptied_frames[i]), 0u) << "frame " << i;
    EXPECT_EQ(plain_frames(), full);  // the frame the kept surface holds
    r->free_surface(kept);
    const Image clear = r->read_surface(emptied);
    EXPECT_EQ(std::count(clear.rgba.begin(), clear.rgba.end(), uint8_t(0)), std::ptrdiff_t(clear.rgba.size()));
    r->free_surface(emptied);
}

// Pages begin a strip high and grow as pictures and glyphs arrive; what they held draws the same after.
TEST_F(GlRendererTest, PagesStartSmallAndGrowKeepingWhatTheyHold) {
    r->flush_textures();
    auto scene = [&] {
        r->begin_frame(colors::black);
        r->sprite(spr::spr_golden_lamp, 1, 100, 100, 1, 1, 0, colors::white, 1);
        r->sprite(spr::spr_golden_lamp, 0, 300, 120, 1.5, 1.5, 30, colors::white, 0.8);
        r->rect(500, 40, 540, 80, colors::green, 1, false);
        TextStyle st;
        st.font = &fnt::fn_hack;
        r->text(200, 300, "Quenvik, 0123 gyp", st);
        st.angle = 12, st.xscale = 1.3;
        r->text(600, 500, "Quenvik", st);
        r->end_frame();
        return r->last_frame();
    };
    const Image first = scene();
    EXPECT_EQ(r->texture_pages(), 1u);
    const size_t small = r->texture_bytes();
    EXPECT_LE(small, size_t(1024) * 256 * 4);

    std::string all;
    for (char c = '!'; c <= '~'; ++c) all += c;
    r->begin_frame(colors::black);
    TextStyle big;
    for (const FontDef* f : {&fnt::fn_title, &fnt::fn_AI, &fnt::fn_loading_screen, &fnt::fn_vazedir_miner_big}) {
        big.font = f;
        r->text(0, 0, all, big);
    }
    r->end_frame();
    EXPECT_GT(r->texture_bytes(), small);
    EXPECT_GE(r->texture_pages(), 1u);
    EXPECT_EQ(pixels_apart(first, scene()), 0u);
}

// The console's look: a plain copy of the frame, drawn through the scanlines over the whole window
// and then tinted, shifted and screen-blended. The copy is drawn from the frame itself; it must look
// as it does when the copy is made for real (read back first), and still hold that frame later.
TEST_F(GlRendererTest, PlainFrameCopyInASurfaceLooksAsAMadeCopyAndKeepsItsFrame) {
    struct Look {
        const char* name;
        Color tint;
        double alpha;  // below 1 the frame's own copy shows through the first draw
    };
    const Look looks[] = {{"scanlines over everything", colors::white, 1}, {"see-through and tinted", colors::red, 0.5}};
    SurfaceId s = r->create_surface(kCanvasWidth, kCanvasHeight);
    auto frame = [&](const Look& look, bool made) {
        lamp_scene(*r);
        r->set_target(s);
        r->draw_application_surface(0, 0, kCanvasWidth, kCanvasHeight);
        r->reset_target();
        if (made) (void)r->read_surface(s);
        ShaderParams p;
        p.resolution_w = kCanvasWidth, p.resolution_h = kCanvasHeight;
        r->set_shader(ShaderKind::Scanlines, p);
        r->draw_surface(s, 0, 0, kCanvasWidth, kCanvasHeight, look.tint, look.alpha);
        r->reset_shader();
        r->set_blend_ext(BlendFactor::One, BlendFactor::InvSrcColor);
        r->draw_surface(s, 4, 0, kCanvasWidth, kCanvasHeight, Color::hex(0x300000), 1);
        r->draw_surface(s, -4, 0, kCanvasWidth, kCanvasHeight, Color::hex(0x000030), 1);
        r->set_blend(BlendMode::Normal);
        overlay_bar(*r);
        r->end_frame();
        return r->last_frame();
    };
    for (const Look& look : looks) {
        const Image made = frame(look, true);
        const Image drawn = frame(look, false);
        EXPECT_EQ(pixels_apart(made, drawn), 0u) << look.name;
    }
    (void)frame(looks[0], false);
    // Two frames of another picture later, the surface still shows the lamps.
    for (int i = 0; i < 2; ++i) {
        r->begin_frame(colors::red);
        r->begin_overlay();
        r->draw_surface(s, 0, 0, kCanvasWidth / 2, kCanvasHeight / 2, colors::white, 1);
        r->end_frame();
    }
    EXPECT_TRUE(near(at(800, 600), colors::red));
    const Image img = r->read_surface(s);
    ASSERT_EQ(img.width, kCanvasWidth);
    lamp_scene(*r);
    r->end_frame();
    const Image lamps = r->last_frame();
    EXPECT_EQ(pixels_apart(img, lamps), 0u);
    r->free_surface(s);
}

TEST_F(GlRendererTest, LargePicturesTakeTheirOwnSizeAndLoadOnlyTheFramesDrawn) {
    r->flush_textures();
    const SpriteDef& face = spr::spr_ai_binary_face;  // 1024x768, eight frames
    r->begin_frame(colors::black);
    r->sprite(face, 3, 512, 384, 1, 1, 0, colors::white, 1);
    r->end_frame();
    EXPECT_EQ(r->texture_bytes(), size_t(face.width) * face.height * 4);
    const Image& img = r->last_frame();
    size_t lit = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) lit += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2] > 60;
    EXPECT_GT(lit, 1000u);
    r->preload(face);
    EXPECT_EQ(r->texture_bytes(), size_t(face.width) * face.height * 4 * size_t(face.frame_count));
}

TEST_F(GlRendererTest, PagesANewRoomDoesNotDrawFromAreFreedAndComeBackWhenDrawn) {
    r->flush_textures();
    auto frame = [&](bool lamp) {
        r->begin_frame(colors::black);
        if (lamp) r->sprite(spr::spr_golden_lamp, 1, 100, 100, 1, 1, 0, colors::white, 1);
        r->sprite(spr::spr_ai_binary_face, 0, 512, 384, 0.25, 0.25, 0, colors::white, 1);
        r->end_frame();
    };
    frame(true);
    const Color lamp = at(100, 110);
    const size_t both = r->texture_bytes();
    // Still drawn in the room's first second: kept; undrawn after it: freed.
    r->room_started();
    for (int i = 0; i < 70; ++i) frame(i == 30);
    EXPECT_EQ(r->texture_bytes(), both);
    r->room_started();
    for (int i = 0; i < 70; ++i) frame(false);
    EXPECT_LT(r->texture_bytes(), both);
    EXPECT_EQ(r->texture_pages(), 1u);
    frame(true);
    EXPECT_EQ(r->texture_bytes(), both);
    EXPECT_EQ(at(100, 110), lamp);
    // Drawn up to the last frame before the room changed, as a room draws its pictures every frame:
    // that frame was the old room's, so the page goes all the same.
    r->room_started();
    for (int i = 0; i < 70; ++i) frame(false);
    EXPECT_LT(r->texture_bytes(), both);
}

// ---- batching ----

TEST_F(GlRendererTest, ThousandsOfSpritesAndShapesShareOneDrawPerPage) {
    r->preload(spr::spr_golden_lamp);
    r->begin_frame(colors::black);
    for (int i = 0; i < 3000; ++i) {
        r->sprite(spr::spr_golden_lamp, i % 2, i % 1024, i % 768, 0.5, 0.5, i, colors::white, 1);
        if (i % 10 == 0) r->rect(i % 1000, 0, i % 1000 + 4, 4, colors::red, 1, false);
    }
    r->end_frame();
    // World, the copy into the window; more only if vertices overflow a batch.
    EXPECT_LE(r->last_frame_draw_calls(), 4);
    EXPECT_EQ(r->texture_pages(), 1u);
}

// Batches of every size, and thousands of one-quad batches a frame, over several frames: each quad
// lands where it was put with its own colour, whether its batch fits the vertex store or not.
TEST_F(GlRendererTest, EveryQuadOfEveryBatchSizeLandsInItsPlace) {
    auto colour = [](int i) { return Color{uint8_t(40 + i % 200), uint8_t(40 + (i / 200) % 200), uint8_t(90 + i % 7 * 20)}; };
    struct Case {
        const char* name;
        int quads;
        bool one_per_batch;  // a blend change between quads breaks the batch every time
    };
    const Case cases[] = {{"a few", 3, false}, {"more than the store holds", 5000, false},
                          {"more than a batch holds", 20000, false}, {"one a batch", 3000, true}};
    for (const Case& c : cases)
        for (int f = 0; f < 3; ++f) {
            r->begin_frame(colors::black);
            for (int i = 0; i < c.quads; ++i) {
                if (c.one_per_batch) r->set_blend(i % 2 ? BlendMode::Additive : BlendMode::Normal);
                const int x = (i % 200) * 5, y = (i / 200) * 5;
                r->rect(x, y, x + 4, y + 4, colour(i), 1, false);
            }
            r->set_blend(BlendMode::Normal);
            r->end_frame();
            for (int i : {0, c.quads / 2, c.quads - 1})
                EXPECT_TRUE(near(at((i % 200) * 5 + 2, (i / 200) * 5 + 2), colour(i), 0))
                    << c.name << ", frame " << f << ", quad " << i;
        }
}

TEST_F(GlRendererTest, FlushedTexturesComeBackWhenDrawn) {
    r->begin_frame(colors::black);
    r->sprite(spr::spr_golden_lamp, 1, 100, 100, 1, 1, 0, colors::white, 1);
    r->end_frame();
    const Color before = at(100, 110);
    r->flush_textures();
    EXPECT_EQ(r->texture_pages(), 0u);
    r->begin_frame(colors::black);
    r->sprite(spr::spr_golden_lamp, 1, 100, 100, 1, 1, 0, colors::white, 1);
    r->end_frame();
    EXPECT_EQ(at(100, 110), before);
    EXPECT_FALSE(near(before, colors::black));
}

// ---- shaders ----

Image glitched(GlRenderer& r, ShaderKind kind, const GlitchParams& g) {
    r.begin_frame(colors::black);
    for (int i = 0; i < 16; ++i) r.rect(i * 64, 0, i * 64 + 32, 768, Color::hex(0x30ff70), 1, false);
    r.rect(0, 300, 1024, 340, Color::hex(0xd04030), 1, false);
    r.begin_overlay();
    SurfaceId s = r.create_surface(kCanvasWidth, kCanvasHeight);
    r.set_target(s);
    ShaderParams p;
    p.glitch = g;
    r.set_shader(kind, p);
    r.draw_application_surface(0, 0, kCanvasWidth, kCanvasHeight);
    r.reset_shader();
    r.reset_target();
    Image img = r.read_surface(s);
    r.end_frame();
    r.free_surface(s);
    return img;
}

GlitchParams glitch_frame_look() {
    GlitchParams g;
    g.line_shift = 0.009f, g.line_speed = 0.020397f, g.line_resolution = 1.14538f, g.line_drift = 0.212783f;
    g.line_vertical_shift = 0.125946f, g.jumbleness = 0.2f, g.jumble_speed = 0.25f, g.jumble_resolution = 0.3f;
    g.jumble_shift = 0.3f, g.noise_level = 1, g.channel_shift = 0.01f, g.channel_dispersion = 0.1f;
    g.shakiness = 3.933333f, g.intensity = 1, g.random_seed = 1, g.time = 500;
    return g;
}

double share_changed(const Image& a, const Image& b) {
    size_t changed = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 24)
            ++changed;
    return double(changed) / double(a.rgba.size() / 4);
}

TEST_F(GlRendererTest, BothGlitchVariantsVisiblyGlitchAndTakeAbsoluteValues) {
    const Image clean = glitched(*r, ShaderKind::Glitch, GlitchParams{});
    const GlitchParams look = glitch_frame_look();
    GlitchParams negated = look;
    for (float* v : {&negated.line_shift, &negated.line_speed, &negated.line_resolution, &negated.line_drift,
                     &negated.line_vertical_shift, &negated.jumbleness, &negated.jumble_speed,
                     &negated.jumble_resolution, &negated.jumble_shift, &negated.noise_level, &negated.channel_shift,
                     &negated.channel_dispersion, &negated.shakiness, &negated.intensity, &negated.random_seed,
                     &negated.time})
        *v = -*v;
    for (ShaderKind kind : {ShaderKind::Glitch, ShaderKind::GlitchMac}) {
        SCOPED_TRACE(kind == ShaderKind::Glitch ? "standard" : "mac");
        const Image a = glitched(*r, kind, look);
        EXPECT_GT(share_changed(clean, a), 0.05);  // torn, jumbled, noisy: far from the clean copy
        EXPECT_EQ(share_changed(a, glitched(*r, kind, negated)), 0.0);
        GlitchParams later = look;
        later.time += 40;
        EXPECT_GT(share_changed(a, glitched(*r, kind, later)), 0.01);  // it moves
    }
}

TEST_F(GlRendererTest, ScanlinesDarkenEveryOtherRow) {
    r->begin_frame(colors::white);
    r->begin_overlay();
    SurfaceId s = r->create_surface(64, 64);
    r->set_target(s);
    ShaderParams p;
    p.resolution_w = 64, p.resolution_h = 64;
    r->set_shader(ShaderKind::Scanlines, p);
    r->draw_application_surface(0, 0, 64, 64);
    r->reset_shader();
    r->reset_target();
    Image img = r->read_surface(s);
    r->end_frame();
    const int a = img.at(10, 20)[0], b = img.at(10, 21)[0];
    EXPECT_GT(std::abs(a - b), 60);
    EXPECT_EQ(std::max(a, b), 255);
}

// The split in one pass must give the very pixels of the scanlines and a screen-blended pass per copy,
// as the blend unit rounds them: opaque over the whole window, with mid tints that round at every
// copy, with tints of one channel each in and out of the console's order and of two channels,
// see-through, moved off the texel grid, stretched on a smaller overlay, and from a surface whose own
// pixels are see-through (the alpha blends too).
TEST_F(GlRendererTest, ScanlinesSplitInOnePassGivesThePixelsOfAPassPerCopy) {
    struct Case {
        const char* name;
        float split;  // texels of the picture
        std::array<Color, 3> tints;
        Color tint = colors::white;
        double alpha = 1;
        int overlay_w = kCanvasWidth, overlay_h = kCanvasHeight;
        bool see_through_picture = false;
    };
    const std::array<Color, 3> rgb = {Color::hex(0xFF0000), Color::hex(0x008000), Color::hex(0x0000FF)};
    const std::array<Color, 3> mid = {Color::hex(0x808080), Color::hex(0x3F5FA0), Color::hex(0xC01040)};
    const Case cases[] = {
        {"opaque over the whole window", 5, rgb},
        {"mid tints", 3, mid},
        {"one channel each, in another order", 5, {Color::hex(0x0000C0), Color::hex(0x900000), Color::hex(0x00FF00)}},
        {"two channels each", 5, {Color::hex(0xFF00C0), Color::hex(0x40A000), Color::hex(0x0080FF)}},
        {"see-through and tinted", 5, mid, Color::hex(0xC0FFC0), 0.6},
        {"off the texel grid", 2.5f, mid},
        {"stretched on a half-size overlay", 10, rgb, colors::white, 1, kCanvasWidth / 2, kCanvasHeight / 2},
        {"see-through picture", 4, mid, colors::white, 1, kCanvasWidth, kCanvasHeight, true},
    };
    SurfaceId s = r->create_surface(kCanvasWidth, kCanvasHeight);
    auto frame = [&](const Case& c, bool one_pass) {
        lamp_scene(*r);
        r->set_overlay_size(c.overlay_w, c.overlay_h);
        r->set_target(s);
        if (c.see_through_picture) {
            r->clear(colors::black, 0);
            for (int i = 0; i < 6; ++i) r->rect(i * 150, 100, i * 150 + 120, 600, Color::hex(0x60C0F0), 0.2 + i * 0.15, false);
        } else {
            r->draw_application_surface(0, 0, kCanvasWidth, kCanvasHeight);
        }
        r->reset_target();
        const double gw = c.overlay_w, gh = c.overlay_h, shift = c.split * gw / kCanvasWidth;
        ShaderParams p;
        p.resolution_w = kCanvasWidth, p.resolution_h = kCanvasHeight;
        if (one_pass) {
            p.split = c.split;
            p.split_tints = c.tints;
            r->set_shader(ShaderKind::ScanlinesSplit, p);
            r->draw_surface(s, 0, 0, gw, gh, c.tint, c.alpha);
            r->reset_shader();
        } else {
            r->set_shader(ShaderKind::Scanlines, p);
            r->draw_surface(s, 0, 0, gw, gh, c.tint, c.alpha);
            r->reset_shader();
            r->set_blend_ext(BlendFactor::One, BlendFactor::InvSrcColor);
            r->draw_surface(s, shift, 0, gw, gh, c.tints[0], 1);
            r->draw_surface(s, 0, 0, gw, gh, c.tints[1], 1);
            r->draw_surface(s, -shift, 0, gw, gh, c.tints[2], 1);
            r->set_blend(BlendMode::Normal);
        }
        r->end_frame();
        r->set_overlay_size(kCanvasWidth, kCanvasHeight);
        return r->last_frame();
    };
    for (const Case& c : cases) {
        const Image passes = frame(c, false);
        const Image one = frame(c, true);
        ASSERT_EQ(passes.rgba.size(), one.rgba.size()) << c.name;
        size_t apart = 0;
        for (size_t i = 0; i < one.rgba.size(); ++i) apart += one.rgba[i] != passes.rgba[i];
        EXPECT_EQ(apart, 0u) << c.name;
    }
    r->free_surface(s);
}

// Every shader compiles as desktop GLSL 3.30 and as GLSL ES 3.00, checked by the reference compiler.
TEST(Shaders, CompileInBothDialects) {
    if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "glslangValidator is not installed (scripts/setup installs glslang-tools)";
    const std::filesystem::path dir = std::filesystem::path(QUENVIK_BUILD_DIR) / "shader_check";
    std::filesystem::create_directories(dir);
    auto validates = [&](const std::string& name, const std::string& text) {
        const std::filesystem::path file = dir / name;
        std::ofstream(file) << text;
        const std::string cmd = "glslangValidator " + file.string() + " > " + file.string() + ".log 2>&1";
        return std::system(cmd.c_str()) == 0;
    };
    for (const ShaderSource* s : all_shader_sources())
        for (GlslDialect d : {GlslDialect::Core330, GlslDialect::Es300}) {
            const std::string base = std::string(s->name) + (d == GlslDialect::Core330 ? "_330" : "_es300");
            EXPECT_TRUE(validates(base + ".vert", shader_text(*s, d, false))) << "see " << (dir / base).string();
            EXPECT_TRUE(validates(base + ".frag", shader_text(*s, d, true))) << "see " << (dir / base).string();
        }
    // The check is strict where ES is: an integer where a float belongs passes desktop GLSL only.
    const ShaderSource loose{"loose", "", "out vec4 c;\nvoid main() { float x = 1; c = vec4(x); }\n", ""};
    EXPECT_TRUE(validates("loose_330.frag", shader_text(loose, GlslDialect::Core330, true)));
    EXPECT_FALSE(validates("loose_es300.frag", shader_text(loose, GlslDialect::Es300, true)));
}

}  // namespace

