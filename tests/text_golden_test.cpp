// Game texts drawn by the GL renderer in the real rooms, against checked-in pictures of their
// part of the screen: a Cyrillic field typed to its limit, and the desktop clock.
// QUENVIK_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "browser/browser.hpp"
#include "desktop/desktop.hpp"
#include "engine/clock.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/input.hpp"
#include "engine/recording_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "engine/sdl_window.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "harness.hpp"

namespace {

// Draws real game rooms through OpenGL into a hidden window and compares a cropped part of the
// last frame with a stored PNG. Both tests share one window, each builds its own game on it, and
// both are skipped with the reason when no window can be created. A picture passes while less than
// 0.2% of its pixels are clearly off, which leaves room for small differences in rendering.
engine::SdlWindow* window(std::string& why) {
    static std::string error;
    // Runs once, on the first call. A failure is remembered too: later calls get the same null and
    // the same error, without another attempt.
    static engine::SdlWindow* w = [] {
        // The last argument 0 keeps a QUENVIK_ASSETS that is already set, so another asset folder
        // can be chosen from outside.
        setenv("QUENVIK_ASSETS", QUENVIK_BUILD_DIR "/assets", 0);
        engine::SdlWindow::Options o;
        o.hidden = true;
        o.resizable = false;
        return engine::SdlWindow::create(o, &error).release();  // kept for the whole run
    }();
    why = error;
    return w;
}

// One room of the game drawn with pixels.
struct PixelRoom {
    testing_support::TempDir dir;
    engine::FakeClock clock;
    engine::RecordingAudio audio;
    engine::ScriptedPlatform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
    // Declared last, so it is destroyed first: the game is given references to the renderer,
    // audio, platform and clock above.
    std::unique_ptr<engine::Game> game;

    explicit PixelRoom(engine::SdlWindow& w) {
        // The context has to be current before the renderer is built on it.
        w.make_current();
        renderer = std::make_unique<engine::GlRenderer>(w);
        renderer->set_capture(true);
        platform.data_dir = dir.str();
        game = quenvik::make_game(engine::Backends{*renderer, audio, platform, clock}, 1);
    }
    void enter(std::string_view room, const std::function<void(engine::Game&)>& setup) {
        game->start();
        game->frame();
        // Setup runs after the game has started and before the room is changed, so its values are
        // in place when the room is entered.
        setup(*game);
        game->goto_room(room);
        game->frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame();
    }
};

// Always returns w by h pixels. Coordinates beyond the picture are clamped, so the edge pixel
// repeats: with x = -10, the first eleven columns all take column 0. The source must hold at least
// one pixel.
engine::Image crop(const engine::Image& img, int x, int y, int w, int h) {
    engine::Image out;
    out.width = w, out.height = h;
    out.rgba.assign(size_t(w) * h * 4, 0);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int sx = std::clamp(x + col, 0, img.width - 1), sy = std::clamp(y + row, 0, img.height - 1);
            std::copy_n(img.at(sx, sy), 4, &out.rgba[(size_t(row) * w + col) * 4]);
        }
    return out;
}

// Share of pixels off by more than the tolerance in any colour.
double differing(const engine::Image& a, const engine::Image& b, int tolerance) {
    size_t over = 0;
    // Both pictures must be the same size, since b is read by a's pixel count. Alpha is ignored,
    // and the break counts a pixel once however many of its colours are off.
    const size_t n = size_t(a.width) * a.height;
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])) > tolerance) {
                ++over;
                break;
            }
    return double(over) / double(n);
}

void expect_golden(const engine::Image& actual, const std::string& name) {
    const std::string golden = QUENVIK_SOURCE_DIR "/tests/golden/" + name + ".png";
    const std::string out = QUENVIK_BUILD_DIR "/golden_" + name + "_actual.png";
    // Written before any comparison, so the drawn picture is there to look at even when the golden
    // one is missing.
    ASSERT_TRUE(engine::write_png(out, actual));
    if (const char* u = std::getenv("QUENVIK_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(engine::write_png(golden, actual));
        GTEST_SKIP() << "rewrote " << golden;
    }
    engine::Image expected;
    std::string error;
    ASSERT_TRUE(engine::read_png(golden, expected, &error)) << error << "; the picture drawn now is " << out;
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    // For the 360 by 48 field, 0.002 of 17280 pixels is 34.56, so 34 may differ and 35 fail.
    EXPECT_LT(differing(expected, actual, 16), 0.002) << "differs from " << golden << "; see " << out;
}

TEST(TextGolden, CyrillicFieldAtItsLimit) {
    std::string why;
    engine::SdlWindow* w = window(why);
    if (!w) GTEST_SKIP() << "no OpenGL context: " << why;
    PixelRoom room(*w);
    room.enter("Browsing_screen", [](engine::Game& g) {
        quenvik::globals(g).intro.reset();
        quenvik::globals(g).links = 1;
    });
    // The line has 46 characters and the field keeps 30, so the picture ends just after the first
    // letter of the fifth phrase word following the colon.
    room.game->input().type_text("Ёлка, щука и эхо в подъезде: сорок букв ровно.");
    room.frames(3);
    auto* field = room.game->find<quenvik::obj_user_input>();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(engine::utf8_length(room.game->input().typed()), 30u);
    field->blinking = 0;  // no caret in the picture
    // The picture is taken from the last drawn frame, so one more is needed for the change to
    // show.
    room.frames(1);
    expect_golden(crop(room.renderer->last_frame(), int(field->x) - 10, int(field->y) - 24, 360, 48),
                  "field_cyrillic_limit");
}

TEST(TextGolden, DesktopClockWithTwoDigitMinutes) {
    std::string why;
    engine::SdlWindow* w = window(why);
    if (!w) GTEST_SKIP() << "no OpenGL context: " << why;
    PixelRoom room(*w);
    // The minute is 5, below ten, which is the case where a leading zero matters. It is set before
    // the room is entered.
    room.clock.local = {2026, 12, 31, 23, 5, 0, 4};
    room.enter("computer_screen", [](engine::Game& g) { quenvik::globals(g).intro.reset(); });
    room.frames(3);
    auto* clock = room.game->find<quenvik::obj_computer_time>();
    ASSERT_NE(clock, nullptr);
    expect_golden(crop(room.renderer->last_frame(), int(clock->x) - 10, int(clock->y) - 12, 110, 38), "clock");
}

}  // namespace
