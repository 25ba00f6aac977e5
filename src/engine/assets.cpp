/*
 * Finds assets by name with a linear scan, giving null for an unknown name, and works out the
 * asset folder.
 */
#include "engine/assets.hpp"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {
template <class T>
const T* find_named(std::span<const T* const> items, std::string_view name) {
    for (const T* item : items)
        if (name == item->name) return item;
    return nullptr;
}
}  // namespace

const SpriteDef* AssetCatalog::sprite(std::string_view name) const { return find_named(sprites, name); }
const FontDef* AssetCatalog::font(std::string_view name) const { return find_named(fonts, name); }
const SoundDef* AssetCatalog::sound(std::string_view name) const { return find_named(sounds, name); }

std::string asset_root() {
    // An empty variable counts as unset. It is read on each call, whereas the fallback is computed
    // once.
    if (const char* env = std::getenv("QUENVIK_ASSETS"); env && *env) return env;
    static const std::string root = [] {
        std::string base;
        // SDL may return null, which leaves a path relative to the working directory.
        if (char* p = SDL_GetBasePath()) {
            base = p;
            SDL_free(p);
        }
        return base + "assets";
    }();
    return root;
}

}  // namespace engine
