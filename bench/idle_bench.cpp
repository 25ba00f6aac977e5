// The title screen left alone at 60 fps in the real run loop: the share of one core the whole
// process uses (every thread, the GL driver's included), against the wall time.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench_assets.hpp"
#include "bench_game.hpp"
#include "engine/clock.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/mixer_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "shell/quenvik.hpp"

namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_IdleTitle(benchmark::State& state) {
    auto window = bench_window(state);
    if (!window) return;
    for (auto _ : state) {
        BenchGame<engine::SystemClock> b(*window, "quenvik-idle-bench");
        auto& game = b.game;
        auto& renderer = b.renderer;
        game->goto_room("Title_Screen");
        for (int i = 0; i < 120; ++i) game->frame();
        using steady = std::chrono::steady_clock;
        const auto t0 = steady::now();
        const double c0 = cpu_seconds();
        const uint64_t f0 = renderer.presented_frames();
        game->run([&](engine::Input&) { return steady::now() - t0 < std::chrono::seconds(5); });
        const double wall = std::chrono::duration<double>(steady::now() - t0).count();
        state.counters["core_share_pct"] = (cpu_seconds() - c0) / wall * 100;
        state.counters["fps"] = double(renderer.presented_frames() - f0) / wall;
    }
    static engine::SdlWindow* kept = window.release();
    (void)kept;
}

}  // namespace

BENCHMARK(BM_IdleTitle)->Unit(benchmark::kMillisecond)->Iterations(1);
