#pragma once
#include "engine/assets.hpp"

namespace engine {

using SoundHandle = int;  // < 0: nothing played

// Sound playback. MixerAudio plays through SDL2_mixer; RecordingAudio logs for tests.
class Audio {
public:
    virtual ~Audio() = default;
    virtual SoundHandle play(const SoundDef& s, int priority, bool loop, double gain = 1) = 0;
    virtual void stop(const SoundDef& s) = 0;
    virtual void stop_handle(SoundHandle h) = 0;
    virtual bool is_playing(const SoundDef& s) = 0;
    // Moves the sound's gain (every playing instance and later plays) to `gain` over `ms`.
    virtual void set_gain(const SoundDef& s, double gain, double ms) = 0;
    virtual double gain(const SoundDef& s) = 0;
    virtual void set_master_gain(double g) = 0;
    virtual double master_gain() const = 0;
    virtual void pause_all() = 0;
    virtual void resume_all() = 0;
    virtual void stop_all() = 0;
    // Length in seconds (0 when the sound cannot be loaded).
    virtual double length(const SoundDef& s) = 0;
    // Advances gain fades; the game calls it once a frame with the frame's duration.
    virtual void update(double /*ms*/) {}
};

}  // namespace engine
