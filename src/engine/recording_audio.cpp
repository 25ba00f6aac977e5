/*
 * Simulates playback by time alone: play() logs the call and adds a voice with the file's length,
 * and update() counts voices down and moves gain fades on. Voices, gains, fades and lengths are
 * keyed by the SoundDef's address, so a definition must stay in place while it is in use. Nothing
 * ends by itself unless update() is called.
 */
#include "engine/recording_audio.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/assets.hpp"

namespace engine {

// Walks the chunks until "data" and divides its size by the byte rate from "fmt ": 88200 bytes at
// 176400 per second give 0.5. A data chunk met before the format gives 0.
double wav_length_seconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
    uint32_t byte_rate = 0;
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return 0;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return 0;
            std::memcpy(&byte_rate, fmt + 8, 4);
            // Skips any format extension, plus the pad byte that follows a chunk of odd size.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            return byte_rate ? double(size) / byte_rate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

SoundHandle RecordingAudio::play(const SoundDef& s, int priority, bool loop, double g) {
    // The play's gain belongs to this play; the sound's own gain (set_gain) stays as it is.
    log.push_back({s.name, priority, loop, g});
    SoundHandle h = next_++;
    // An unreadable file has length 0, so its unlooped voice goes at the next update that isn't
    // paused.
    playing_.push_back({h, &s, loop, length(s) * 1000});
    return h;
}

void RecordingAudio::stop(const SoundDef& s) {
    std::erase_if(playing_, [&](const Voice& v) { return v.sound == &s; });
}

void RecordingAudio::stop_handle(SoundHandle h) {
    std::erase_if(playing_, [&](const Voice& v) { return v.handle == h; });
}

bool RecordingAudio::is_playing(const SoundDef& s) {
    return std::any_of(playing_.begin(), playing_.end(), [&](const Voice& v) { return v.sound == &s; });
}

void RecordingAudio::set_gain(const SoundDef& s, double g, double ms) {
    if (ms <= 0) {
        // A fade left here would overwrite the new gain at the next update.
        fades_.erase(&s);
        gains_[&s] = g;
        return;
    }
    // Starts from the gain reached so far, so replacing a running fade makes no jump. The total is
    // above 0 here, which update() relies on when dividing.
    fades_[&s] = {gain(s), g, ms, 0};
}

double RecordingAudio::gain(const SoundDef& s) {
    auto it = gains_.find(&s);
    return it == gains_.end() ? 1 : it->second;
}

double RecordingAudio::length(const SoundDef& s) {
    auto it = lengths_.find(&s);
    if (it != lengths_.end()) return it->second;
    double len = wav_length_seconds(asset_root() + "/" + s.file);
    // A length of 0 is kept too, so a file that failed isn't tried again.
    lengths_[&s] = len;
    return len;
}

void RecordingAudio::update(double ms) {
    for (auto it = fades_.begin(); it != fades_.end();) {
        Fade& f = it->second;
        f.elapsed += ms;
        double t = std::min(1.0, f.elapsed / f.total);
        // A fade from 1 to 0 over 200 ms stands at 0.75 after 50 ms.
        gains_[it->first] = f.from + (f.to - f.from) * t;
        it = t >= 1 ? fades_.erase(it) : std::next(it);
    }
    // Pausing holds the voices' remaining time, while the fades above still advance.
    if (paused_) return;
    for (auto& v : playing_)
        if (!v.loop) v.remaining_ms -= ms;
    std::erase_if(playing_, [](const Voice& v) { return !v.loop && v.remaining_ms <= 0; });
}

int RecordingAudio::count(std::string_view name) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const Played& p) { return p.name == name; }));
}

}  // namespace engine
