#pragma once
// Asset descriptors. The tables themselves are generated at build time from assets/.
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct SpriteDef {
    const char* name;
    int index;
    int width, height;
    int xorigin, yorigin;
    // Collision box in sprite pixels; right and bottom are exclusive.
    int bbox_left, bbox_top, bbox_right, bbox_bottom;
    int frame_count;
    const char* const* frames;  // PNG paths relative to the asset root
};

struct FontDef {
    const char* name;
    int index;
    const char* face;   // fontconfig family, e.g. "DejaVu Sans Mono"
    int size;           // pixels
    const char* style;  // fontconfig style, e.g. "Book", "Bold"
};

struct SoundDef {
    const char* name;
    int index;
    const char* file;  // relative to the asset root
};

struct AssetCatalog {
    std::span<const SpriteDef* const> sprites;
    std::span<const FontDef* const> fonts;
    std::span<const SoundDef* const> sounds;

    const SpriteDef* sprite(std::string_view name) const;
    const FontDef* font(std::string_view name) const;
    const SoundDef* sound(std::string_view name) const;
};

// Folder that holds the built assets: $QUENVIK_ASSETS, else "assets" beside the executable.
std::string asset_root();

}  // namespace engine
