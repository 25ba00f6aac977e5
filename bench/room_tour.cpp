// Every room of the game in turn on the GL renderer: its frame time (glFinish), the heap
// allocations of a settled frame, the texture memory it holds, and the process's resident memory
// after it. Run with --benchmark_filter=RoomTour; the table goes to stdout.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_assets.hpp"
#include "bench_counters.hpp"
#include "bench_game.hpp"
#include "engine/clock.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/mixer_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "engine/sdl_window.hpp"
#include "shell/quenvik.hpp"

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_RoomTour(benchmark::State& state) {
    auto window = bench_window(state);
    if (!window) return;
    constexpr int kSettle = 90, kMeasured = 60;
    for (auto _ : state) {
        BenchGame<engine::FakeClock> b(*window, "quenvik-room-tour");
        auto& game = b.game;
        auto& renderer = b.renderer;
        game->set_game_speed(60);
        std::printf("%-28s %9s %9s %11s %9s %8s\n", "room", "ms/frame", "allocs", "textures", "RSS MiB", "surface");
        double worst = 0;
        long peak_tex = 0;
        for (int i = 0; i < game->room_count() && !game->quitting(); ++i) {
            const std::string name = game->room_at(i).name;
            game->goto_room(i);
            for (int f = 0; f < kSettle && !game->quitting(); ++f) game->frame();
            std::vector<double> ms;
            const long before = bench::allocations();
            for (int f = 0; f < kMeasured && !game->quitting(); ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                game->frame();
                glFinish();
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            const double allocs = double(bench::allocations() - before) / kMeasured;
            const double m = median(ms);
            worst = std::max(worst, m);
            peak_tex = std::max(peak_tex, long(renderer.texture_bytes()));
            // Some rooms move on by themselves; the name is the room measured.
            std::printf("%-28s %9.2f %9.2f %8.1f MiB %9.1f %8s\n", game->room_name() == name ? name.c_str()
                                                                                       : (name + ">").c_str(),
                        m, allocs, double(renderer.texture_bytes()) / (1 << 20), bench::rss_mib(),
                        renderer.last_frame_used_application_surface() ? "yes" : "no");
        }
        state.counters["worst_room_ms"] = worst;
        state.counters["peak_texture_MiB"] = double(peak_tex) / (1 << 20);
        state.counters["peak_rss_MiB"] = bench::peak_rss_mib();
    }
    static engine::SdlWindow* kept = window.release();
    (void)kept;
}

}  // namespace

BENCHMARK(BM_RoomTour)->Unit(benchmark::kMillisecond)->Iterations(1);
