// Pictures decoded ahead on a worker thread against the same pictures read when they are needed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "assets/asset_ids.hpp"
#include "engine/assets.hpp"
#include "engine/picture_prefetch.hpp"

namespace {

// The last argument 0 keeps a QUENVIK_ASSETS that is already set, so a run can name its own asset
// folder; the build's folder is the fallback.
void use_build_assets() { setenv("QUENVIK_ASSETS", QUENVIK_BUILD_DIR "/assets", 0); }

// Compares w * 4 bytes of a row, so both pictures need four bytes a pixel. Rows are found through
// each surface's own pitch, because the padding after the pixels may differ and is not compared.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + size_t(y) * a->pitch,
                        static_cast<uint8_t*>(b->pixels) + size_t(y) * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

TEST(PicturePrefetch, APictureDecodedAheadIsTheOneReadWhenNeeded) {
    use_build_assets();
    const engine::SpriteDef& s = spr::spr_loading_screen;
    const std::string path = engine::asset_root() + "/" + s.frames[0];
    engine::prefetch_picture(s, 0);
    SDL_Surface* ahead = engine::read_rgba_picture(path);
    SDL_Surface* now = engine::read_rgba_picture(path);  // the one ahead was taken: read again
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(now, nullptr);
    // Two separate surfaces, so freeing both below does not free one twice.
    EXPECT_NE(ahead, now);
    EXPECT_EQ(ahead->format->format, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_TRUE(same_pixels(ahead, now));
    SDL_FreeSurface(ahead);
    SDL_FreeSurface(now);
}

TEST(PicturePrefetch, AFrameThatCannotBeReadSaysWhyOnTheThreadThatNeedsIt) {
    use_build_assets();
    const char* const frames[] = {"sprites/no_such_picture.png"};
    const engine::SpriteDef ghost{"ghost", 0, 4, 4, 0, 0, 0, 0, 4, 4, 1, frames};
    engine::prefetch_picture(ghost, 0);
    // SDL keeps its error text per thread. Emptied here, a text found afterwards was set on this
    // thread by the read itself.
    SDL_ClearError();
    EXPECT_EQ(engine::read_rgba_picture(engine::asset_root() + "/" + frames[0]), nullptr);
    EXPECT_STRNE(IMG_GetError(), "");
}

TEST(PicturePrefetch, APictureWithoutAlphaComesOutAsRgba) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quenvik_rgb_picture.png";
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    // A row is 3 pixels of 3 bytes, and 10 * x + y gives all 18 bytes different values, so a
    // swapped channel or row shows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) static_cast<uint8_t*>(rgb->pixels)[y * rgb->pitch + x] = uint8_t(10 * x + y);
    ASSERT_EQ(IMG_SavePNG(rgb, file.c_str()), 0);
    SDL_Surface* got = engine::read_rgba_picture(file.string());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->format->format, SDL_PIXELFORMAT_ABGR8888);
    const auto* px = static_cast<const uint8_t*>(got->pixels);
    // The third pixel starts at source byte 6 of row 1, hence 10 * 6 + 1 = 61.
    EXPECT_EQ(px[got->pitch + 2 * 4 + 0], 10 * 6 + 1);  // red of the last pixel of the second row
    // The source has no alpha, so the conversion has to fill in full opacity.
    EXPECT_EQ(px[got->pitch + 2 * 4 + 3], 255);
    SDL_FreeSurface(got);
    SDL_FreeSurface(rgb);
    std::filesystem::remove(file);
}

}  // namespace
