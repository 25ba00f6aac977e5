#pragma once
// Audio for tests: plays nothing, keeps a log of what was played and what is playing.
#include <map>
#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace engine {

class RecordingAudio final : public Audio {
public:
    struct Played {
        std::string name;
        int priority;
        bool loop;
        double gain;
    };

    SoundHandle play(const SoundDef& s, int priority, bool loop, double gain) override;
    void stop(const SoundDef& s) override;
    void stop_handle(SoundHandle h) override;
    bool is_playing(const SoundDef& s) override;
    void set_gain(const SoundDef& s, double gain, double ms) override;
    double gain(const SoundDef& s) override;
    void set_master_gain(double g) override { master_ = g; }
    double master_gain() const override { return master_; }
    void pause_all() override { paused_ = true; }
    void resume_all() override { paused_ = false; }
    void stop_all() override { playing_.clear(); }
    double length(const SoundDef& s) override;
    void update(double ms) override;

    bool paused() const { return paused_; }
    // Every play since the start (or the last clear), in order.
    std::vector<Played> log;
    int count(std::string_view name) const;
    bool played(std::string_view name) const { return count(name) > 0; }
    void clear_log() { log.clear(); }

private:
    struct Voice {
        SoundHandle handle;
        const SoundDef* sound;
        bool loop;
        double remaining_ms;
    };
    struct Fade {
        double from, to, total, elapsed;
    };
    std::vector<Voice> playing_;
    std::map<const SoundDef*, double> gains_;
    std::map<const SoundDef*, Fade> fades_;
    std::map<const SoundDef*, double> lengths_;
    SoundHandle next_ = 1;
    double master_ = 1;
    bool paused_ = false;
};

// Length in seconds of a PCM WAV file, 0 when unreadable.
double wav_length_seconds(const std::string& path);

}  // namespace engine
