#include "engine/audio_stream.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace engine {

namespace {

uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Where the samples lie in a mapped WAV, if they are 16-bit PCM of this rate and channel count.
bool find_samples(const unsigned char* f, size_t size, int freq, int channels, size_t& at, size_t& bytes) {
    if (size < 12 || std::memcmp(f, "RIFF", 4) != 0 || std::memcmp(f + 8, "WAVE", 4) != 0) return false;
    bool format_ok = false;
    for (size_t p = 12; p + 8 <= size;) {
        const size_t len = le32(f + p + 4);
        const unsigned char* body = f + p + 8;
        if (std::memcmp(f + p, "fmt ", 4) == 0) {
            if (len < 16 || p + 8 + 16 > size) return false;
            format_ok = le16(body) == 1 && le16(body + 2) == channels && le32(body + 4) == uint32_t(freq) &&
                        le16(body + 14) == 16;
        } else if (std::memcmp(f + p, "data", 4) == 0) {
            const size_t frame = size_t(channels) * 2;
            at = p + 8;
            bytes = std::min(len, size - at) / frame * frame;  // a cut-off file plays what it has
            return format_ok && bytes > 0;
        }
        p += 8 + len + (len & 1);
    }
    return false;
}

}  // namespace

std::unique_ptr<AudioStream> AudioStream::open(const std::string& path, int freq, uint16_t format, int channels,
                                               size_t min_bytes) {
    if (format != AUDIO_S16LSB || channels <= 0) return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st{};
    void* map = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0) map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return nullptr;
    std::unique_ptr<AudioStream> s(new AudioStream);
    s->map_ = map;
    s->map_bytes_ = size_t(st.st_size);
    size_t at = 0, bytes = 0;
    if (!find_samples(static_cast<unsigned char*>(map), s->map_bytes_, freq, channels, at, bytes) ||
        bytes <= min_bytes || bytes > UINT32_MAX)
        return nullptr;
    // The chunk points into the mapping and does not own it.
    s->chunk_ = Mix_QuickLoad_RAW(static_cast<Uint8*>(map) + at, Uint32(bytes));
    if (!s->chunk_) return nullptr;
    madvise(map, s->map_bytes_, MADV_SEQUENTIAL);
    madvise(map, s->map_bytes_, MADV_WILLNEED);  // into the file cache now, not at the first play
    s->give_back();  // the header's pages, touched to find the samples
    return s;
}

AudioStream::~AudioStream() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (map_) munmap(map_, map_bytes_);
}

void AudioStream::give_back() {
    // The mapping is read-only and never written, so a page dropped here is read back as it was.
    madvise(map_, map_bytes_, MADV_DONTNEED);
}

}  // namespace engine
