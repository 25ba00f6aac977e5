// Time from starting the game's binary to its first presented frame. The game prints the moment of
// that frame (the system's monotonic clock) when run with its startup-bench flag, then quits.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

// Starts a program as a child process and measures the time until the first frame it reports, for
// the game alone and for the game against the love program. The clock is read just before the
// spawn; the child prints its own reading of the same clock through a pipe, and the difference is
// the result. Both benchmarks share that one launch routine and an emptied data folder, which is
// made before the loop and removed after it. A failed start comes back as a negative number and
// ends the benchmark with its reason.
extern char** environ;

namespace {

uint64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1'000'000'000u + uint64_t(ts.tv_nsec);
}

std::string game_binary() {
    std::string base;
    // SDL's base path ends in a separator, so the file name is appended directly; the string
    // belongs to the caller and must be freed.
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    return base + "quenvik";
}

// Milliseconds from starting a program to the first frame it reports, or a negative value with the reason in `why`.
double one_start(std::vector<std::string> args, std::string& why) {
    // The arguments are taken by value because argv needs writable pointers into strings that stay
    // alive and unmoved until the spawn.
    const std::string exe = args[0];
    int out[2];
    if (pipe(out) != 0) {
        why = "no pipe";
        return -1;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    // Only stdout carries the result; the child's stderr is dropped so it can't mix with the
    // benchmark's own output.
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Read before the spawn, so creating the process and loading the program count as start time.
    const uint64_t t0 = monotonic_ns();
    // The p variant searches PATH, which the bare name "love" needs. It returns the error number
    // itself, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent must close its write end, or the read loop below would never see end of file.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        why = "cannot start " + exe + ": " + std::strerror(rc);
        return -1;
    }
    // Reads until the child has closed its output. The time it takes to quit is not counted, since
    // the end point is the number it printed.
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = text.find("first_frame_ns ");
    if (at == std::string::npos) {
        why = "the game showed no frame (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
        return -1;
    }
    // Skips the 15 characters of the marker, its space included. A start at 5000000000 ns and a
    // frame at 5180000000 ns give 180 ms.
    const uint64_t t1 = std::strtoull(text.c_str() + at + 15, nullptr, 10);
    return double(t1 - t0) / 1e6;
}

// An empty data folder, so every start is a new player's.
std::filesystem::path fresh_data_dir() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quenvik-startup-bench";
    std::error_code ec;
    // Clears what an earlier run left under this fixed name; with the error code a failure doesn't
    // throw.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void BM_Startup_FirstFrame(benchmark::State& state) {
    const std::string exe = game_binary();
    if (access(exe.c_str(), X_OK) != 0) {
        state.SkipWithError(("no game binary at " + exe).c_str());
        return;
    }
    // The last argument 0 keeps a driver the caller has already set; the children inherit the
    // value through environ.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path dir = fresh_data_dir();
    std::error_code ec;
    double worst = 0, best = 1e18, total = 0;
    for (auto _ : state) {
        std::string why;
        const double ms = one_start({exe, "--bench-first-frame", "--data-dir", dir.string()}, why);
        if (ms < 0) {
            state.SkipWithError(why.c_str());
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        worst = std::max(worst, ms);
        best = std::min(best, ms);
    }
    std::filesystem::remove_all(dir, ec);
    // If the first start failed, total is still 0 and best still its 1e18 placeholder, so no
    // counters are written.
    if (state.iterations() > 0 && total > 0) {
        state.counters["first_frame_ms"] = total / double(state.iterations());
        state.counters["best_ms"] = best;
        state.counters["worst_ms"] = worst;
    }
}

// Our start against LÖVE's own on the peer scene (bench/love_peer), in alternating rounds.
void BM_Startup_AgainstLove(benchmark::State& state) {
    const std::string exe = game_binary();
    if (std::system("command -v love >/dev/null 2>&1") != 0) {
        state.SkipWithError("love is not installed (make bench installs it)");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path dir = fresh_data_dir();
    std::error_code ec;
    std::string assets = std::getenv("QUENVIK_ASSETS") ? std::getenv("QUENVIK_ASSETS") : "";
    // Cuts the binary's name off its path, leaving the folder with its separator, and looks for
    // assets there.
    if (assets.empty()) assets = exe.substr(0, exe.size() - std::strlen("quenvik")) + "assets";
    std::vector<double> ours, love;
    for (auto _ : state) {
        std::string why;
        const double a = one_start({exe, "--bench-first-frame", "--data-dir", dir.string()}, why);
        const double b = one_start({"love", QUENVIK_BENCH_DIR "/love_peer", assets, "first-frame"}, why);
        if (a < 0 || b < 0) {
            state.SkipWithError(why.c_str());
            break;
        }
        ours.push_back(a);
        love.push_back(b);
    }
    std::filesystem::remove_all(dir, ec);
    // Both lists grow together, so this one check also covers the medians of the other list.
    if (ours.empty()) return;
    std::sort(ours.begin(), ours.end());
    std::sort(love.begin(), love.end());
    state.counters["ours_ms"] = ours[ours.size() / 2];
    state.counters["love_ms"] = love[love.size() / 2];
    state.counters["ours_over_love"] = ours[ours.size() / 2] / love[love.size() / 2];
}
// No manual time here: the time column covers both whole runs, so read the counters. Nine rounds
// put the median at index 4.
BENCHMARK(BM_Startup_AgainstLove)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

// The first start makes the save and settings; later ones read them, as a player's do.
BENCHMARK(BM_Startup_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
