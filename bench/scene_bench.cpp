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
#include "engine/clock.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/mixer_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "engine/sdl_window.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"

namespace {
std::atomic<long> g_allocations{0};
}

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
};

void run_scene(benchmark::State& state, const Scene& scene) {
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
    const std::string data = (std::filesystem::temp_directory_path() / "quenvik-scene-bench/").string();
    std::filesystem::create_directories(data);
    {
        engine::GlRenderer renderer(*window);
        engine::MixerAudio audio;  // the real mixer, on SDL's dummy driver when run headless
        engine::ScriptedPlatform platform;
        platform.data_dir = data;
        engine::FakeClock clock;
        auto game = quenvik::make_game(engine::Backends{renderer, audio, platform, clock}, 1);
        game->start();
        game->frame();
        game->set_game_speed(60);
        if (scene.setup) scene.setup(*game, quenvik::globals(*game));
        game->goto_room(scene.room);
        for (int i = 0; i < scene.settle_frames; ++i) game->frame();
        double total_ms = 0;
        long allocations = 0;
        for (auto _ : state) {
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
        state.SetLabel(game->room_name());
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    // Closing the last GL window unloads Mesa mid-run; keep it, as the other GL benchmarks do.
    static engine::SdlWindow* kept = window.release();
    (void)kept;
}

void BM_Scene_Title(benchmark::State& state) { run_scene(state, {"Title_Screen", {}, 120}); }

void BM_Scene_Desk(benchmark::State& state) {
    run_scene(state, {"HackerRoom", [](engine::Game&, quenvik::Globals& g) { g.contacts = 3; }, 120});
}

void BM_Scene_Desktop(benchmark::State& state) {
    run_scene(state, {"computer_screen", [](engine::Game&, quenvik::Globals& g) { g.contacts = 6; }, 120});
}

}  // namespace

BENCHMARK(BM_Scene_Title)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scene_Desk)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scene_Desktop)->Unit(benchmark::kMillisecond)->MinTime(1.0);
