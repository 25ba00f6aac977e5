// Resident memory of the real game through its first minute (boot, then the title, no input), offscreen,
// from a fresh data folder, and beside it LÖVE's process on the peer scene (bench/love_peer) when `love`
// is installed, in alternating rounds. Prints each process's samples, its peak (VmHWM) and where its
// memory lay at its highest sample. QUENVIK_MEMORY_SECONDS (60) and QUENVIK_MEMORY_ROUNDS (1).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets.hpp"

// Starts each program as a child process with its output silenced, polls its memory through
// Linux's /proc while it runs, then ends it and reports medians over the rounds. Watch does the
// work for one process and returns a Run, using status_mib for single figures and where for the
// breakdown. The children inherit this process's environment, so variables set before watch is
// called reach them too.
extern char** environ;

namespace {

int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    // Unset, non-numeric, zero and negative values all give the fallback, so callers can rely on a
    // positive number.
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

double status_mib(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string k;
    long kib = 0;
    // Compares whole words, so the key needs its colon, as in "VmRSS:". The number after it is in
    // KiB: 204800 gives 200. The result is 0 when the file can't be read or lacks the field, as
    // for a process that has exited but hasn't been waited for.
    while (in >> k)
        if (k == key && in >> kib) return double(kib) / 1024;
    return 0;
}

// Resident MiB by kind of mapping, from /proc/PID/smaps.
std::map<std::string, double> where(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, double> out;
    std::string line, path, perms;
    while (std::getline(in, line)) {
        // A mapping starts with its address range, and the lines after it describe that mapping. A
        // hex first digit isn't enough, since "AnonHugePages:" starts with one too, so a dash must
        // also come before the first space.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            std::istringstream f(line);
            std::string range, off, dev, inode;
            f >> range >> perms >> off >> dev >> inode;
            // An anonymous mapping has nothing after the inode, and getline then leaves path as it
            // was. Without the clear it would count under the previous mapping's file.
            path.clear();
            std::getline(f >> std::ws, path);
            continue;
        }
        if (line.rfind("Rss:", 0) != 0) continue;
        const double mib = std::atof(line.c_str() + 4) / 1024;
        const std::string name = path.substr(path.rfind('/') + 1);
        std::string kind;
        // The third permission is the execute flag, so "r-xp" is code and the library's other
        // mappings are data. The order of the tests matters: the heap has to be caught before the
        // general bracket case.
        if (name.rfind("libLLVM", 0) == 0) kind = perms[2] == 'x' ? "GL compiler code" : "GL compiler data";
        else if (name.find("_dri") != std::string::npos) kind = "GL driver";
        else if (path == "[heap]") kind = "heap";
        else if (path.empty()) kind = "anonymous maps";
        else if (path[0] == '[') kind = "stacks and kernel";
        else if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") kind = "sounds played from file";
        else kind = "other files and libraries";
        out[kind] += mib;
    }
    return out;
}

struct Run {
    std::vector<double> samples;
    double peak = 0;
    std::map<std::string, double> at_highest;
};

// Runs a program for `seconds`, sampling its resident memory five times a second.
Run watch(std::vector<std::string> args, int seconds) {
    Run run;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which is this function's own copy and outlives
    // the spawn. The list has to end in a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for a bare name such as love, while a name with a slash is used as it is.
    const int rc = posix_spawnp(&pid, args[0].c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return run;
    double highest = 0;
    for (int i = 0; i < seconds * 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const double rss = status_mib(pid, "VmRSS:");
        if (rss <= 0) break;  // it ended
        run.samples.push_back(rss);
        if (rss > highest) {
            highest = rss;
            // Read only at a new high, so the breakdown kept at the end belongs to the highest
            // sample.
            run.at_highest = where(pid);
        }
    }
    // Has to be read before the process is ended, because its memory fields go away with it. The
    // wait below then reaps it, so the next run starts only once this one is gone.
    run.peak = status_mib(pid, "VmHWM:");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return run;
}

void print(const char* who, const Run& r) {
    std::printf("%s: peak %.1f MiB (VmHWM); every 4 s:", who, r.peak);
    // At five samples a second, index 19 is the sample at 4 s and 20 more is the next 4 s. A full
    // minute of 300 samples prints 15 numbers.
    for (size_t i = 19; i < r.samples.size(); i += 20) std::printf(" %.0f", r.samples[i]);
    std::printf("\n  at its highest sample:");
    for (auto& [kind, mib] : r.at_highest) std::printf(" %s %.1f;", kind.c_str(), mib);
    std::printf("\n");
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // An even count gives the upper of the two middle values: 190 and 210 give 210.
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_FirstMinuteMemory(benchmark::State& state) {
    std::string exe;
    if (char* p = SDL_GetBasePath()) {
        exe = std::string(p) + "quenvik";
        SDL_free(p);
    }
    if (access(exe.c_str(), X_OK) != 0) {
        state.SkipWithError(("no game binary at " + exe).c_str());
        return;
    }
    // The final 0 keeps a driver the user has already set.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int seconds = env_int("QUENVIK_MEMORY_SECONDS", 60), rounds = env_int("QUENVIK_MEMORY_ROUNDS", 1);
    const bool with_love =
        !std::getenv("QUENVIK_BENCH_NO_LOVE") && std::system("command -v love >/dev/null 2>&1") == 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quenvik-memory-bench";
    std::vector<double> ours, love;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            std::error_code ec;
            // Emptied before every round, so each one starts the game from a fresh folder.
            std::filesystem::remove_all(dir, ec);
            std::filesystem::create_directories(dir, ec);
            const Run r = watch({exe, "--data-dir", dir.string()}, seconds);
            print("ours", r);
            ours.push_back(r.peak);
            if (with_love) {
                const Run l = watch({"love", QUENVIK_BENCH_DIR "/love_peer", engine::asset_root(), "both", "100000"},
                                    seconds);
                print("LÖVE, peer scene", l);
                love.push_back(l.peak);
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    state.counters["peak_rss_MiB"] = median(ours);
    if (!love.empty()) {
        state.counters["love_peak_rss_MiB"] = median(love);
        state.counters["ours_over_love"] = median(ours) / median(love);
    }
}

}  // namespace

// One iteration already covers all rounds. Without the fixed count the library would choose its
// own number of iterations.
BENCHMARK(BM_FirstMinuteMemory)->Unit(benchmark::kSecond)->Iterations(1);
