#pragma once
// Benchmarks read the pictures and sounds built next to their binary unless told otherwise.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/sdl_window.hpp"

inline void use_build_assets() {
    if (std::getenv("QUENVIK_ASSETS")) return;
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    setenv("QUENVIK_ASSETS", (base + "assets").c_str(), 0);
}

// A hidden window of the canvas size without vsync, its GL context current; null (and the
// benchmark skipped) when there is no OpenGL.
inline std::unique_ptr<engine::SdlWindow> bench_window(benchmark::State& state) {
    use_build_assets();
    std::string why;
    engine::SdlWindow::Options o;
    o.hidden = true;
    o.resizable = false;
    auto window = engine::SdlWindow::create(o, &why);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + why).c_str());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);
    return window;
}
