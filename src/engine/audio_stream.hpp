#pragma once
// A long sound played from its file. Its samples are mapped, not read into memory, so only the
// pages being played are resident, and give_back() hands back those already played: a 30 s music
// loop costs a few hundred KiB instead of its whole length.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioStream {
public:
    // Null when the file is not a plain PCM WAV already in the device's format (the mixer has to
    // convert it, so it reads it whole), or holds no more than `min_bytes` of samples.
    static std::unique_ptr<AudioStream> open(const std::string& path, int freq, uint16_t format, int channels,
                                             size_t min_bytes);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    Mix_Chunk* chunk() const { return chunk_; }
    // The pages read so far leave this process; the ones played next are read again from the
    // file (the system's file cache), wherever the mixer is in it.
    void give_back();

private:
    AudioStream() = default;
    void* map_ = nullptr;
    size_t map_bytes_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
