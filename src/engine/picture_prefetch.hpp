#pragma once
// Pictures decoded ahead on a worker thread: the first room's, while the window and its GL context
// open on the main thread.
#include <string>

struct SDL_Surface;

namespace engine {

struct SpriteDef;

// Starts decoding a sprite's frame in the background.
void prefetch_picture(const SpriteDef& s, int frame);
// The picture at `path` as RGBA: the one decoded ahead if it was asked for (waiting for it), else
// read now. Null when it cannot be read, with IMG_GetError() saying why. The caller frees it.
SDL_Surface* read_rgba_picture(const std::string& path);

}  // namespace engine
