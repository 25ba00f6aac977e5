// Whole game frames of real rooms, simulated and drawn by the GL renderer: the wall time of one
// frame against the 16.7 ms a 60 fps frame has, and the heap allocations a frame makes once the
// room has settled.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include "bench_assets.hpp"
#include "bench_game.hpp"
#include "engine/clock.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/mixer_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "engine/sdl_window.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "shell/title_menu.hpp"

#include "bench_counters.hpp"

namespace {
std::atomic<long> g_allocations{0};
}

long bench::allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Counting replacements of the global allocator; GCC takes the free() inside them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Scene {
    const char* room;
    std::function<void(engine::Game&, quenvik::Globals&)> setup;
    int settle_frames;  // frames run before measuring, so the room's opening work is behind it
    std::function<void(engine::Game&)> play = {};  // what the player does once in the room
    std::function<void(engine::Game&)> each_frame = {};  // before every frame timed, outside the timing
};

// A click at canvas coordinates, as the window would deliver it: press, a frame, release, a frame.
void click(engine::Game& g, double x, double y) {
    g.input().pointer_move(0, x, y);
    g.input().pointer_button(0, engine::MouseButton::Left, true);
    g.frame();
    g.input().pointer_button(0, engine::MouseButton::Left, false);
    g.frame();
}

void run_scene(benchmark::State& state, const Scene& scene) {
    auto window = bench_window(state);
    if (!window) return;
    {
        BenchGame<engine::FakeClock> b(*window, "quenvik-scene-bench");
        auto& game = b.game;
        game->set_game_speed(60);
        if (scene.setup) scene.setup(*game, quenvik::globals(*game));
        game->goto_room(scene.room);
        game->frame();
        if (scene.play) scene.play(*game);
        for (int i = 0; i < scene.settle_frames; ++i) game->frame();
        double total_ms = 0;
        long allocations = 0;
        for (auto _ : state) {
            if (scene.each_frame) scene.each_frame(*game);
            const long before = g_allocations.load(std::memory_order_relaxed);
            const auto t0 = std::chrono::steady_clock::now();
            game->frame();
            glFinish();
            total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            allocations += g_allocations.load(std::memory_order_relaxed) - before;
        }
        const double n = state.iterations() ? double(state.iterations()) : 1;
        state.counters["ms_per_frame"] = total_ms / n;
        state.counters["allocs_per_frame"] = double(allocations) / n;
        state.counters["entities"] = double(game->instances().size());
        state.SetLabel(game->room_name());
    }
    // Closing the last GL window unloads Mesa mid-run; keep it, as the other GL benchmarks do.
    static engine::SdlWindow* kept = window.release();
    (void)kept;
}

void BM_Scene_Title(benchmark::State& state) { run_scene(state, {"Title_Screen", {}, 120}); }

// The title in the middle of its glitch: every frame read back and drawn through the glitch shader.
void BM_Scene_TitleGlitch(benchmark::State& state) {
    Scene s{"Title_Screen", {}, 120};
    s.each_frame = [](engine::Game& g) {
        if (auto* menu = g.find<quenvik::obj_main_menu>()) menu->three = 3;
    };
    run_scene(state, s);
}

// The puzzle under the console's look: the scanlines and the colour split over the whole frame.
void BM_Scene_AssemblyConsole(benchmark::State& state) { run_scene(state, {"assembly_console", {}, 60}); }

void BM_Scene_Desk(benchmark::State& state) {
    run_scene(state, {"HackerRoom", [](engine::Game&, quenvik::Globals& g) { g.contacts = 3; }, 120});
}

void BM_Scene_Desktop(benchmark::State& state) {
    run_scene(state, {"computer_screen", [](engine::Game&, quenvik::Globals& g) { g.contacts = 6; }, 120});
}

// The heaviest scene: the hard board with every tower firing at a red, and at a stream of yellow
// and blue viruses that shots cannot stop and that crawl, so the hack goes on while it is timed.
void BM_Scene_HackBoard(benchmark::State& state) {
    Scene s{"cryptonic",
            [](engine::Game& g, quenvik::Globals& gl) {
                gl.links = 9;
                gl.contacts = 9;
                gl.shootVirus = gl.wallVirus = 100;
                for (const char* kind : {"normal", "shoot", "disable"}) {
                    const std::string k(kind);
                    quenvik::save(g, 1e9, k + " hp");
                    quenvik::save(g, 0.3, k + " min speed");
                    quenvik::save(g, 0.3, k + " max speed");
                }
            },
            90,
            [](engine::Game& g) {
                // The room's controls stand in a strip on the left; the board's far corner is free.
                constexpr double kStripX = 38, kRedY = 150, kYellowY = 280, kBlueY = 430, kBoardX = 1010, kBoardY = 760;
                click(g, kStripX, kRedY);
                for (int wave = 0; wave < 8; ++wave) {
                    click(g, kStripX, kYellowY);
                    click(g, kStripX, kBlueY);
                    click(g, kBoardX, kBoardY);
                    for (int i = 0; i < 20; ++i) g.frame();
                }
            }};
    run_scene(state, s);
}

}  // namespace

BENCHMARK(BM_Scene_HackBoard)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scene_Title)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scene_TitleGlitch)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scene_AssemblyConsole)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scene_Desk)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scene_Desktop)->Unit(benchmark::kMillisecond)->MinTime(1.0);
