// Every room of the game in turn on the GL renderer: its frame time (glFinish), the heap
// allocations of a settled frame, the texture memory it holds, and the process's resident memory
// after it. Run with --benchmark_filter=RoomTour; the table goes to stdout. QUENVIK_TOUR_ROOMS=a,b
// tours only those rooms, QUENVIK_TOUR_FRAMES=N measures N frames a room (for a profiler).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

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

// CPU time of every thread of the process: the driver's rasterising threads do most of a frame's work,
// and unlike wall time it hardly moves when other processes load the machine.
double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

bool toured(const std::string& room) {
    const char* only = std::getenv("QUENVIK_TOUR_ROOMS");
    if (!only || !*only) return true;
    const std::string list = std::string(",") + only + ",";
    return list.find("," + room + ",") != std::string::npos;
}

void BM_RoomTour(benchmark::State& state) {
    auto window = bench_window(state);
    if (!window) return;
    constexpr int kSettle = 90;
    const char* frames_env = std::getenv("QUENVIK_TOUR_FRAMES");
    const int kMeasured = frames_env && std::atoi(frames_env) > 0 ? std::atoi(frames_env) : 60;
    for (auto _ : state) {
        BenchGame<engine::FakeClock> b(*window, "quenvik-room-tour");
        auto& game = b.game;
        auto& renderer = b.renderer;
        game->set_game_speed(60);
        std::printf("%-28s %9s %9s %9s %11s %9s %8s\n", "room", "ms/frame", "cpu ms", "allocs", "textures", "RSS MiB",
                    "surface");
        double worst = 0;
        long peak_tex = 0;
        for (int i = 0; i < game->room_count() && !game->quitting(); ++i) {
            const std::string name = game->room_at(i).name;
            if (!toured(name)) continue;
            game->goto_room(i);
            for (int f = 0; f < kSettle && !game->quitting(); ++f) game->frame();
            std::vector<double> ms;
            const long before = bench::allocations();
            const double cpu0 = process_cpu_ms();
            for (int f = 0; f < kMeasured && !game->quitting(); ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                game->frame();
                glFinish();
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            const double cpu = (process_cpu_ms() - cpu0) / kMeasured;
            const double allocs = double(bench::allocations() - before) / kMeasured;
            const double m = median(ms);
            worst = std::max(worst, m);
            peak_tex = std::max(peak_tex, long(renderer.texture_bytes()));
            // Some rooms move on by themselves; the name is the room measured.
            std::printf("%-28s %9.2f %9.2f %9.2f %8.1f MiB %9.1f %8s\n",
                        game->room_name() == name ? name.c_str() : (name + ">").c_str(), m, cpu, allocs, double(renderer.texture_bytes()) / (1 << 20), bench::rss_mib(),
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
