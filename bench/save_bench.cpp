// One save wrapper call against the floor for the same bytes: a plain write, fsync and rename.
// Both run in the same iterations, alternating, in the same folder; "ratio" is save / floor.
// A read wrapper call must write nothing ("file writes" 0).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/clock.hpp"
#include "engine/files.hpp"
#include "engine/recording_audio.hpp"
#include "engine/recording_renderer.hpp"
#include "engine/scripted_platform.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct SaveRig {
    engine::FakeClock clock;
    engine::RecordingRenderer renderer;
    engine::RecordingAudio audio;
    engine::ScriptedPlatform platform;
    std::string dir;
    std::unique_ptr<engine::Game> game;

    explicit SaveRig(size_t bytes) {
        // Beside the build, not in /tmp: that may be a memory file system, where fsync costs nothing.
        std::string tmpl = (std::filesystem::current_path() / "quenvik-save-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data()) ? tmpl + "/" : "./";
        platform.data_dir = dir;
        game = quenvik::make_game(engine::Backends{renderer, audio, platform, clock}, 1);
        // Documents make up most of a large save: fill it with texts of 64 characters.
        quenvik::SaveBatch b(*game);
        for (size_t i = 0; i * 96 < bytes; ++i) b.write_string("document " + std::to_string(i), std::string(64, 'x'));
    }
    ~SaveRig() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The floor: what any safe save of these bytes must do at least.
void write_fsync_rename(const std::string& dir, const std::string& bytes) {
    const std::string tmp = dir + "floor.tmp", path = dir + "floor";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) std::abort();
}

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void BM_SaveCallAgainstTheFloor(benchmark::State& state) {
    SaveRig rig(static_cast<size_t>(state.range(0)));
    double v = 0;
    quenvik::save(*rig.game, ++v, "dizozevu");
    std::string bytes;
    engine::read_file(quenvik::save_path(*rig.game), bytes);
    double save_s = 0, floor_s = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        quenvik::save(*rig.game, ++v, "dizozevu");
        const double s = seconds_since(t0);
        t0 = Clock::now();
        write_fsync_rename(rig.dir, bytes);
        floor_s += seconds_since(t0);
        save_s += s;
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["file bytes"] = static_cast<double>(bytes.size());
    state.counters["save ms"] = save_s / n * 1e3;
    state.counters["floor ms"] = floor_s / n * 1e3;
    state.counters["ratio"] = save_s / floor_s;
}
BENCHMARK(BM_SaveCallAgainstTheFloor)
    ->Arg(1 << 10)
    ->Arg(16 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ReadWrapperCall(benchmark::State& state) {
    SaveRig rig(static_cast<size_t>(state.range(0)));
    quenvik::save(*rig.game, 1, "dizozevu");
    engine::FileStamp before, after;
    engine::file_stamp(quenvik::save_path(*rig.game), before);
    for (auto _ : state) benchmark::DoNotOptimize(quenvik::read(*rig.game, "dizozevu", 270));
    engine::file_stamp(quenvik::save_path(*rig.game), after);
    state.counters["file writes"] = after == before ? 0 : 1;
}
BENCHMARK(BM_ReadWrapperCall)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
