// One heavy frame, 10,000 sprites and 5,000 glyphs, drawn by our GL renderer and by SDL2's own
// SDL_Renderer (OpenGL backend) in the same run. The second benchmark reports the ratio.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "bench_assets.hpp"
#include "engine/font_cache.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/sdl_window.hpp"

namespace {

constexpr int kSprites = 10000;
constexpr int kLines = 100;  // of 50 characters: 5,000 glyphs
constexpr const char* kLine = "user@quenvik:~$ decrypt --package 3 --key 0xA4F9_";

double g_ours_ms = 0;

// Wall time per frame in milliseconds; the GPU's share counts too (each frame ends with glFinish).
template <class F>
double timed(benchmark::State& state, F&& frame) {
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    return state.iterations() ? total / double(state.iterations()) : 0;
}

struct SpriteSpot {
    float x, y, scale, angle;
    engine::Color tint;
    int frame;
};

// The same positions for both renderers; the first half uses one frame, the second the other.
const std::vector<SpriteSpot>& spots() {
    static const std::vector<SpriteSpot> s = [] {
        std::vector<SpriteSpot> v;
        uint32_t h = 12345;
        auto next = [&] { return (h = h * 1664525u + 1013904223u) >> 8; };
        for (int i = 0; i < kSprites; ++i)
            v.push_back({float(next() % 1024), float(next() % 768), 0.25f + float(next() % 100) / 200.f,
                         float(next() % 360),
                         engine::Color{uint8_t(128 + next() % 128), uint8_t(128 + next() % 128), 255},
                         i < kSprites / 2 ? 0 : 1});
        return v;
    }();
    return s;
}

void BM_Frame_GlRenderer(benchmark::State& state) {
    use_build_assets();
    std::string why;
    engine::SdlWindow::Options o;
    o.hidden = true;
    o.resizable = false;
    auto window = engine::SdlWindow::create(o, &why);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + why).c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);
    engine::GlRenderer r(*window);
    r.preload(spr::spr_golden_lamp);
    engine::TextStyle st;
    st.font = &fnt::fn_console;
    st.top = engine::Color::hex(0x30ff70);
    st.bottom = engine::Color::hex(0x30e0ff);
    auto frame = [&] {
        r.begin_frame(engine::colors::black);
        for (const SpriteSpot& s : spots())
            r.sprite(spr::spr_golden_lamp, s.frame, s.x, s.y, s.scale, s.scale, s.angle, s.tint, 1);
        for (int i = 0; i < kLines; ++i) r.text(8, i * 7.5, kLine, st);
        r.end_frame();
        glFinish();
    };
    frame();  // glyphs and pages made once, as in a running game
    const double ms = timed(state, frame);
    g_ours_ms = ms;
    state.counters["ms_per_frame"] = ms;
    state.counters["draw_calls"] = r.last_frame_draw_calls();
    state.SetLabel("ours");
}

void BM_Frame_SdlRenderer(benchmark::State& state) {
    use_build_assets();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_ResetAttributes();  // SDL's GL backend wants its own (compatibility) context
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the game filters by default; compare like with like
    SDL_Window* win = SDL_CreateWindow("bench", 0, 0, engine::kCanvasWidth, engine::kCanvasHeight,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!ren || SDL_GetRendererInfo(ren, &info) != 0 || std::string(info.name) != "opengl") {
        state.SkipWithError((std::string("no SDL OpenGL renderer: ") + SDL_GetError()).c_str());
        if (ren) SDL_DestroyRenderer(ren);
        if (win) SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_GL_SetSwapInterval(0);
    const engine::SpriteDef& lamp = spr::spr_golden_lamp;
    std::array<SDL_Texture*, 2> frames{};
    for (int i = 0; i < 2; ++i) {
        std::string path = engine::asset_root() + "/" + lamp.frames[i];
        frames[size_t(i)] = IMG_LoadTexture(ren, path.c_str());
        SDL_SetTextureBlendMode(frames[size_t(i)], SDL_BLENDMODE_BLEND);
    }
    // Glyphs in one texture, as a game on SDL_Renderer would keep them.
    engine::FontCache fonts;
    TTF_Font* font = fonts.get(fnt::fn_console);
    SDL_Texture* glyph_tex = nullptr;
    std::array<SDL_Rect, 128> glyph_rect{};
    std::array<int, 128> advance{};
    if (font) {
        SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 1024, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        int x = 0;
        for (int c = 32; c < 127; ++c) {
            SDL_Surface* g = TTF_RenderGlyph32_Blended(font, Uint32(c), SDL_Color{255, 255, 255, 255});
            TTF_GlyphMetrics32(font, Uint32(c), nullptr, nullptr, nullptr, nullptr, &advance[size_t(c)]);
            if (!g) continue;
            SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, 0, g->w, g->h};
            SDL_BlitSurface(g, nullptr, atlas, &dst);
            glyph_rect[size_t(c)] = dst;
            x += g->w + 1;
            SDL_FreeSurface(g);
        }
        glyph_tex = SDL_CreateTextureFromSurface(ren, atlas);
        SDL_SetTextureBlendMode(glyph_tex, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(atlas);
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        for (const SpriteSpot& s : spots()) {
            SDL_Texture* t = frames[size_t(s.frame)];
            SDL_SetTextureColorMod(t, s.tint.r, s.tint.g, s.tint.b);
            const float w = float(lamp.width) * s.scale, h = float(lamp.height) * s.scale;
            SDL_FRect dst{s.x - float(lamp.xorigin) * s.scale, s.y - float(lamp.yorigin) * s.scale, w, h};
            SDL_FPoint centre{float(lamp.xorigin) * s.scale, float(lamp.yorigin) * s.scale};
            SDL_RenderCopyExF(ren, t, nullptr, &dst, -s.angle, &centre, SDL_FLIP_NONE);
        }
        if (glyph_tex) {
            SDL_SetTextureColorMod(glyph_tex, 0x30, 0xff, 0x70);
            for (int i = 0; i < kLines; ++i) {
                float pen = 8;
                for (const char* p = kLine; *p; ++p) {
                    const SDL_Rect& src = glyph_rect[size_t(*p)];
                    SDL_FRect dst{pen, float(i) * 7.5f, float(src.w), float(src.h)};
                    if (src.w > 0) SDL_RenderCopyF(ren, glyph_tex, &src, &dst);
                    pen += float(advance[size_t(*p)]);
                }
            }
        }
        SDL_RenderPresent(ren);
        SDL_RenderFlush(ren);
        glFinish();
    };
    frame();
    const double ms = timed(state, frame);
    state.counters["ms_per_frame"] = ms;
    // Above 1: ours is faster.
    if (g_ours_ms > 0) state.counters["sdl_over_ours"] = ms / g_ours_ms;
    state.SetLabel("SDL_Renderer opengl");
    if (glyph_tex) SDL_DestroyTexture(glyph_tex);
    for (SDL_Texture* t : frames)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

BENCHMARK(BM_Frame_GlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame_SdlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
