#pragma once
// Sound through SDL2_mixer. Without an audio device the game runs silent: every call stays
// safe, gains and lengths are still kept, nothing plays. SDL_mixer is one per process, so
// only one MixerAudio should be alive at a time.
#include <future>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio.hpp"
#include "engine/audio_stream.hpp"

struct Mix_Chunk;

namespace engine {

class MixerAudio final : public Audio {
public:
    // Sounds with more samples than this (music, long voices) play from their file rather than
    // from memory.
    static constexpr size_t kStreamFromBytes = 1 << 20;

    explicit MixerAudio(int channels = 32, size_t stream_from_bytes = kStreamFromBytes);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Higher priority wins a channel: when every channel is busy, the lowest-priority sound
    // below the new one's priority gives way (the oldest of equals); otherwise nothing plays.
    SoundHandle play(const SoundDef& s, int priority, bool loop, double gain = 1) override;
    void stop(const SoundDef& s) override;
    void stop_handle(SoundHandle h) override;
    bool is_playing(const SoundDef& s) override;
    void set_gain(const SoundDef& s, double gain, double ms) override;
    double gain(const SoundDef& s) override;
    void set_master_gain(double g) override;
    double master_gain() const override { return master_; }
    void pause_all() override;
    void resume_all() override;
    void stop_all() override;
    double length(const SoundDef& s) override;
    void update(double ms) override;

    // Reads these sounds on a worker thread, so that their first play does not wait for the file.
    void load_ahead(std::vector<const SoundDef*> sounds);

    bool has_device() const { return open_; }
    bool handle_playing(SoundHandle h) const;

private:
    struct Voice {
        const SoundDef* sound = nullptr;
        SoundHandle handle = -1;
        int priority = 0;
        double gain = 1;  // the play's own gain, times the sound's and the master gain
        unsigned long long started = 0;
    };
    struct Fade {
        double from, to, total, elapsed;
    };
    struct FreeChunk {
        void operator()(Mix_Chunk* c) const;
    };
    // Read into memory, or played from its file; neither when the sound cannot be read.
    struct Loaded {
        std::unique_ptr<Mix_Chunk, FreeChunk> read;
        std::unique_ptr<AudioStream> stream;
        Mix_Chunk* chunk() const { return stream ? stream->chunk() : read.get(); }
    };
    Loaded load(const std::string& path) const;
    Mix_Chunk* chunk(const SoundDef& s);
    bool channel_busy(int ch) const;
    int free_channel(int priority);
    void apply_volume(int ch);
    void apply_volumes(const SoundDef* only);

    bool open_ = false;
    std::vector<Voice> voices_;  // one per channel
    size_t stream_from_bytes_;
    std::unordered_map<const SoundDef*, Loaded> chunks_;
    std::future<std::vector<std::pair<const SoundDef*, Loaded>>> ahead_;
    double since_give_back_ = 0;
    std::unordered_map<const SoundDef*, double> gains_, lengths_;
    std::unordered_map<const SoundDef*, Fade> fades_;
    double master_ = 1;
    SoundHandle next_handle_ = 1;
    unsigned long long plays_ = 0;
};

}  // namespace engine
