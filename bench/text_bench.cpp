// Text alone, as the busiest screens draw it: console lines, Russian documents, wrapped and centred
// notices, and the measuring that wrapping and centring do. Frame time with glFinish, GL renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <string>

#include "assets/asset_ids.hpp"
#include "bench_assets.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/sdl_window.hpp"

namespace {

// Draws one fixed text-heavy frame over and over and reports its mean time. A frame is 100 text
// draws in three styles plus 40 width measurements, ended by glFinish. One frame runs untimed
// before the loop.
constexpr const char* kConsole = "user@quenvik:~$ decrypt --package 3 --key 0xA4F9_";
constexpr const char* kRussian = "Ночная смена начинается. Пакет расшифрован, ключ принят.";
constexpr const char* kNotice =
    "Your connection is being tracked. Turn the VPN on before you open another page, or they will find you.";

void BM_Text_GlRenderer(benchmark::State& state) {
    auto window = bench_window(state);
    if (!window) return;
    // Declared after the window it draws to, so it is destroyed before it.
    engine::GlRenderer r(*window);
    engine::TextStyle console;
    console.font = &fnt::fn_console;
    console.top = engine::Color::hex(0x30ff70);
    console.bottom = engine::Color::hex(0x30e0ff);
    engine::TextStyle doc;
    doc.font = &fnt::fn_document;
    engine::TextStyle notice;
    notice.font = &fnt::fn_links;
    notice.halign = engine::HAlign::Center;
    // The wrap width matches the one given to text_width below, so measuring and drawing break the
    // same notice at the same width.
    notice.wrap_width = 300;
    double sink = 0;
    auto frame = [&] {
        r.begin_frame(engine::colors::black);
        for (int i = 0; i < 60; ++i) r.text(8, i * 12.5, kConsole, console);
        for (int i = 0; i < 30; ++i) r.text(420, i * 25, kRussian, doc);
        for (int i = 0; i < 10; ++i) r.text(780, 20 + i * 70, kNotice, notice);
        for (int i = 0; i < 40; ++i) sink += r.text_width(fnt::fn_links, kNotice, 300);
        r.end_frame();
        // Waits until the GL commands are finished; otherwise the clock could stop with drawing
        // still queued.
        glFinish();
    };
    frame();  // glyphs made once, as in a running game
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // Uses the summed widths, so the compiler can't treat the measuring as dead work.
    benchmark::DoNotOptimize(sink);
    state.counters["ms_per_frame"] = state.iterations() ? total / double(state.iterations()) : 0;
}

}  // namespace

BENCHMARK(BM_Text_GlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
