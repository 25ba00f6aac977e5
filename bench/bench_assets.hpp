#pragma once
// Benchmarks read the pictures and sounds built next to their binary unless told otherwise.
#include <SDL.h>

#include <cstdlib>
#include <string>

inline void use_build_assets() {
    if (std::getenv("QUENVIK_ASSETS")) return;
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    setenv("QUENVIK_ASSETS", (base + "assets").c_str(), 0);
}
