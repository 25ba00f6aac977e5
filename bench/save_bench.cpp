// One save wrapper call (open, decrypt, check, one write, encrypt, write the file) against the save's size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/clock.hpp"
#include "engine/recording_audio.hpp"
#include "engine/recording_renderer.hpp"
#include "engine/scripted_platform.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"

namespace {

struct SaveRig {
    engine::FakeClock clock;
    engine::RecordingRenderer renderer;
    engine::RecordingAudio audio;
    engine::ScriptedPlatform platform;
    std::string dir;
    std::unique_ptr<engine::Game> game;

    explicit SaveRig(size_t bytes) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quenvik-bench-XXXXXX").string();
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

void BM_SaveWrapperCall(benchmark::State& state) {
    SaveRig rig(static_cast<size_t>(state.range(0)));
    double v = 0;
    for (auto _ : state) quenvik::save(*rig.game, ++v, "dizozevu");
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(quenvik::save_path(*rig.game)));
}
BENCHMARK(BM_SaveWrapperCall)->Arg(1 << 10)->Arg(16 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_ReadWrapperCall(benchmark::State& state) {
    SaveRig rig(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(quenvik::read(*rig.game, "dizozevu", 270));
}
BENCHMARK(BM_ReadWrapperCall)->Arg(1 << 10)->Arg(16 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace
