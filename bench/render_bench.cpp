// The peer scene, 10,000 rotated, tinted sprites and 5,000 glyphs, drawn by our GL renderer, by
// SDL2's own SDL_Renderer (OpenGL backend) and, when `love` is installed, by a LÖVE script of the
// same scene (bench/love_peer), in one run and in alternating rounds, so a busy machine slows all
// of them alike. Each frame is timed from its first draw to its present: (a) as it is, (b) with
// glFinish after the present. Under a real X server (xvfb-run) the (b) figure is the window's (c).
// Run with --benchmark_filter=PeerScene; the table goes to stdout. QUENVIK_PEER_SCENES=empty,glyphs
// runs only those scenes; QUENVIK_BENCH_ROUNDS and QUENVIK_BENCH_FRAMES set the rounds and their frames,
// QUENVIK_BENCH_NO_LOVE=1 leaves LÖVE out.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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
constexpr int kLines = 100;  // of 50 characters: 5,000 glyphs, of which 400 spaces draw nothing
constexpr const char* kLine = "user@quenvik:~$ decrypt --package 3 --key 0xA4F9_";

struct SpriteSpot {
    float x, y, scale, angle;
    engine::Color tint;
    int frame;
};

// The same positions for every renderer (the LÖVE script repeats this generator); the first half
// uses one frame, the second the other.
const std::vector<SpriteSpot>& spots() {
    static const std::vector<SpriteSpot> s = [] {
        std::vector<SpriteSpot> v;
        uint32_t h = 12345;
        auto next = [&] { return (h = h * 1664525u + 1013904223u) >> 8; };
        for (int i = 0; i < kSprites; ++i) {
            const float x = float(next() % 1024), y = float(next() % 768);
            const float scale = 0.25f + float(next() % 100) / 200.f;
            const float angle = float(next() % 360);
            const auto r = uint8_t(128 + next() % 128);
            const auto g = uint8_t(128 + next() % 128);
            v.push_back({x, y, scale, angle, engine::Color{r, g, 255}, i < kSprites / 2 ? 0 : 1});
        }
        return v;
    }();
    return s;
}

enum class Scene { Both, Sprites, Glyphs, Empty };
constexpr const char* kSceneNames[] = {"both", "sprites", "glyphs", "empty"};
constexpr const char* kSceneLabels[] = {"10k sprites + 5k glyphs", "10k sprites", "5k glyphs", "empty frame"};
bool has_sprites(Scene s) { return s == Scene::Both || s == Scene::Sprites; }
bool has_glyphs(Scene s) { return s == Scene::Both || s == Scene::Glyphs; }

// One renderer: draws a frame of a scene and presents it.
struct Peer {
    std::function<void(Scene)> frame;
    std::function<void()> make_current;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double time_frames(Peer& p, Scene scene, int frames, bool finish) {
    p.make_current();
    p.frame(scene);  // warm: pages, glyphs, driver state
    glFinish();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        p.frame(scene);
        if (finish) glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    glFinish();
    return median(ms);
}

// The LÖVE peer, one process a round; -1 when it is not there or fails.
double love_round(Scene scene, int frames, bool finish) {
    if (std::system("command -v love >/dev/null 2>&1") != 0) return -1;
    const std::string cmd = std::string("love '") + QUENVIK_BENCH_DIR + "/love_peer' '" + engine::asset_root() + "' " +
                            kSceneNames[int(scene)] + " " + std::to_string(frames) + " " + (finish ? "1" : "0") +
                            " 2>/dev/null";
    std::FILE* f = popen(cmd.c_str(), "r");
    if (!f) return -1;
    double ms = -1;
    char line[256];
    while (std::fgets(line, sizeof line, f)) std::sscanf(line, "love_ms %lf", &ms);
    pclose(f);
    return ms;
}

void BM_PeerScene(benchmark::State& state) {
    const int rounds = std::getenv("QUENVIK_BENCH_ROUNDS") ? std::atoi(std::getenv("QUENVIK_BENCH_ROUNDS")) : 7;
    const int frames = std::getenv("QUENVIK_BENCH_FRAMES") ? std::max(1, std::atoi(std::getenv("QUENVIK_BENCH_FRAMES"))) : 20;
    const bool with_love = !std::getenv("QUENVIK_BENCH_NO_LOVE");
    auto window = bench_window(state);
    if (!window) return;
    auto ours = std::make_unique<engine::GlRenderer>(*window);
    engine::TextStyle st;
    st.font = &fnt::fn_console;
    st.top = engine::Color::hex(0x30ff70);
    st.bottom = engine::Color::hex(0x30e0ff);
    Peer our_peer{[&](Scene scene) {
                      ours->begin_frame(engine::colors::black);
                      if (has_sprites(scene))
                          for (const SpriteSpot& s : spots())
                              ours->sprite(spr::spr_golden_lamp, s.frame, s.x, s.y, s.scale, s.scale, s.angle, s.tint,
                                           1);
                      if (has_glyphs(scene))
                          for (int i = 0; i < kLines; ++i) ours->text(8, i * 7.5, kLine, st);
                      ours->end_frame();
                  },
                  [&] { window->make_current(); }};

    // SDL_Renderer in its own window and (compatibility) context.
    SDL_GL_ResetAttributes();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the game filters by default; like with like
    SDL_Window* win = SDL_CreateWindow("bench", 0, 0, engine::kCanvasWidth, engine::kCanvasHeight,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!ren || SDL_GetRendererInfo(ren, &info) != 0 || std::string(info.name) != "opengl") {
        state.SkipWithError((std::string("no SDL OpenGL renderer: ") + SDL_GetError()).c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);
    const engine::SpriteDef& lamp = spr::spr_golden_lamp;
    std::array<SDL_Texture*, 2> tex{};
    for (int i = 0; i < 2; ++i) {
        tex[size_t(i)] = IMG_LoadTexture(ren, (engine::asset_root() + "/" + lamp.frames[i]).c_str());
        SDL_SetTextureBlendMode(tex[size_t(i)], SDL_BLENDMODE_BLEND);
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
        for (int c = 33; c < 127; ++c) {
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
        TTF_GlyphMetrics32(font, ' ', nullptr, nullptr, nullptr, nullptr, &advance[' ']);
        glyph_tex = SDL_CreateTextureFromSurface(ren, atlas);
        SDL_SetTextureBlendMode(glyph_tex, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(atlas);
    }
    Peer sdl_peer{[&](Scene scene) {
                      SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
                      SDL_RenderClear(ren);
                      if (has_sprites(scene))
                          for (const SpriteSpot& s : spots()) {
                              SDL_Texture* t = tex[size_t(s.frame)];
                              SDL_SetTextureColorMod(t, s.tint.r, s.tint.g, s.tint.b);
                              const float w = float(lamp.width) * s.scale, h = float(lamp.height) * s.scale;
                              SDL_FRect dst{s.x - float(lamp.xorigin) * s.scale, s.y - float(lamp.yorigin) * s.scale,
                                            w, h};
                              SDL_FPoint centre{float(lamp.xorigin) * s.scale, float(lamp.yorigin) * s.scale};
                              SDL_RenderCopyExF(ren, t, nullptr, &dst, -s.angle, &centre, SDL_FLIP_NONE);
                          }
                      if (has_glyphs(scene) && glyph_tex) {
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
                  },
                  [&] { SDL_RenderFlush(ren); }};

    const char* driver = SDL_GetCurrentVideoDriver();
    const bool windowed = driver && std::string(driver) == "x11";
    std::printf("peer scene, %s, %d rounds of %d frames, medians in ms; %s\n", driver ? driver : "?", rounds, frames,
                windowed ? "(b) here is the real window's (c)" : "offscreen: (a) to the present, (b) with glFinish");
    std::printf("%-24s %17s %17s %17s %17s %17s\n", "scene", "ours (a / b)", "SDL (a / b)", "LOVE (a / b)",
                "ours/SDL (a / b)", "ours/LOVE (a / b)");
    const char* only = std::getenv("QUENVIK_PEER_SCENES");  // e.g. "empty,glyphs"
    for (int si = 0; si < 4; ++si) {
        const Scene scene = Scene(si);
        if (only && *only && !std::strstr(only, kSceneNames[si])) continue;
        std::array<std::vector<double>, 6> t;  // ours a, b; sdl a, b; love a, b
        for (int r = 0; r < rounds; ++r)
            for (int finish = 0; finish < 2; ++finish) {
                // Alternate who goes first, so neither always meets a warm or a cold machine.
                if (r % 2 == 0) {
                    t[size_t(finish)].push_back(time_frames(our_peer, scene, frames, finish));
                    t[size_t(2 + finish)].push_back(time_frames(sdl_peer, scene, frames, finish));
                } else {
                    t[size_t(2 + finish)].push_back(time_frames(sdl_peer, scene, frames, finish));
                    t[size_t(finish)].push_back(time_frames(our_peer, scene, frames, finish));
                }
                if (with_love) {
                    const double l = love_round(scene, frames, finish);
                    if (l >= 0) t[size_t(4 + finish)].push_back(l);
                }
            }
        double m[6];
        for (size_t i = 0; i < 6; ++i) m[i] = median(t[i]);
        auto pair = [](double a, double b) {
            char buf[64];
            if (a <= 0 && b <= 0) return std::string("-");
            std::snprintf(buf, sizeof buf, "%.2f / %.2f", a, b);
            return std::string(buf);
        };
        auto ratio = [](double a, double b, double c, double d) {
            char buf[64];
            if (b <= 0 || d <= 0) return std::string("-");
            std::snprintf(buf, sizeof buf, "%.2f / %.2f", a / b, c / d);
            return std::string(buf);
        };
        std::printf("%-24s %17s %17s %17s %17s %17s\n", kSceneLabels[si], pair(m[0], m[1]).c_str(),
                    pair(m[2], m[3]).c_str(), pair(m[4], m[5]).c_str(), ratio(m[0], m[2], m[1], m[3]).c_str(),
                    ratio(m[0], m[4], m[1], m[5]).c_str());
        std::fflush(stdout);
        if (si == 0) {
            state.counters["ours_a_ms"] = m[0];
            state.counters["ours_b_ms"] = m[1];
            state.counters["sdl_b_ms"] = m[3];
        }
    }
    for (auto _ : state) {
    }
    if (glyph_tex) SDL_DestroyTexture(glyph_tex);
    for (SDL_Texture* t2 : tex)
        if (t2) SDL_DestroyTexture(t2);
    SDL_DestroyRenderer(ren);
    // Closing the last GL window unloads Mesa mid-run; keep ours, as the other GL benchmarks do.
    static engine::SdlWindow* kept = window.release();
    (void)kept;
    static auto* kept_renderer = ours.release();
    (void)kept_renderer;
}

}  // namespace

BENCHMARK(BM_PeerScene)->Unit(benchmark::kMillisecond)->Iterations(1);
