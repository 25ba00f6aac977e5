#include "engine/picture_prefetch.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <future>
#include <mutex>
#include <unordered_map>

#include "engine/assets.hpp"

namespace engine {

namespace {

SDL_Surface* decode(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s || s->format->format == SDL_PIXELFORMAT_ABGR8888) return s;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    return out;
}

struct Ahead {
    std::mutex mutex;
    std::unordered_map<std::string, std::future<SDL_Surface*>> pictures;
    // One never taken is still waited for and freed at exit.
    ~Ahead() {
        for (auto& [path, f] : pictures)
            if (SDL_Surface* s = f.get()) SDL_FreeSurface(s);
    }
};

Ahead& ahead() {
    static Ahead a;
    return a;
}

}  // namespace

void prefetch_picture(const SpriteDef& s, int frame) {
    if (frame < 0 || frame >= s.frame_count) return;
    std::string path = asset_root() + "/" + s.frames[frame];
    Ahead& a = ahead();
    std::lock_guard lock(a.mutex);
    if (a.pictures.count(path)) return;
    IMG_Init(IMG_INIT_PNG);  // here, not raced by the worker's first load and the renderer's start
    auto job = std::async(std::launch::async, [path] {
        SDL_Surface* picture = decode(path);
        SDL_TLSCleanup();  // a failure's message, which SDL keeps for each thread
        return picture;
    });
    a.pictures.emplace(std::move(path), std::move(job));
}

SDL_Surface* read_rgba_picture(const std::string& path) {
    Ahead& a = ahead();
    std::future<SDL_Surface*> job;
    {
        std::lock_guard lock(a.mutex);
        if (auto it = a.pictures.find(path); it != a.pictures.end()) {
            job = std::move(it->second);
            a.pictures.erase(it);
        }
    }
    if (job.valid())
        if (SDL_Surface* s = job.get()) return s;
    // Read here, so that a failure's reason is this thread's.
    return decode(path);
}

}  // namespace engine
