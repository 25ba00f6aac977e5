/*
 * Plays sounds on SDL_mixer channels and keeps one voice record per channel, through which a sound
 * or handle is found again. A play gets its chunk from the cache, the worker's batch or the file,
 * then claims a channel and sets the volume before starting. Gains are kept per sound and applied
 * again to busy channels when they change; the regular update moves the fades along. Without a
 * device the voice list stays empty, so the loops over channels do nothing.
 */
#include "engine/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/recording_audio.hpp"

namespace engine {

namespace {
bool g_said_silent = false;
// Counts the instances that hold the device open: the first opens it and the last closes it. An
// instance that failed to open is not counted.
int g_mixer_users = 0;
}  // namespace

void MixerAudio::FreeChunk::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

MixerAudio::MixerAudio(int channels, size_t stream_from_bytes) : stream_from_bytes_(stream_from_bytes) {
    if (g_mixer_users == 0) {
        bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (ok && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ok = false;
        }
        if (!ok) {
            if (!g_said_silent) log_info(std::string("no audio device, the game runs silent: ") + SDL_GetError());
            g_said_silent = true;
            return;
        }
    }
    ++g_mixer_users;
    open_ = true;
    // The mixer marks a paused channel with the tick count of the pause, so a pause at tick 0
    // would not hold: let the clock leave 0 first.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    int n = Mix_AllocateChannels(std::max(1, channels));
    // Sized by what the mixer really allocated, so that every index here is a valid channel
    // number.
    voices_.resize(static_cast<size_t>(std::max(0, n)));
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // The order matters: playback stops before chunks are freed, and the worker is waited for
    // because it uses this object and the open mixer. Its uncollected results are freed at once,
    // also before the device closes.
    Mix_HaltChannel(-1);
    if (ahead_.valid()) ahead_.get();
    chunks_.clear();  // while the mixer is still open
    if (--g_mixer_users == 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void MixerAudio::load_ahead(std::vector<const SoundDef*> sounds) {
    // The future stays valid until chunk() collects it, so a second request before then is
    // dropped.
    if (!open_ || ahead_.valid()) return;
    // The worker fills its own list and leaves chunks_ alone, so the cache needs no lock.
    ahead_ = std::async(std::launch::async, [this, sounds = std::move(sounds)] {
        std::vector<std::pair<const SoundDef*, Loaded>> loaded;
        for (const SoundDef* s : sounds)
            if (Loaded l = load(asset_root() + "/" + s->file); l.chunk()) loaded.emplace_back(s, std::move(l));
        SDL_TLSCleanup();  // a failure's message, which SDL keeps for each thread
        return loaded;
    });
}

// Tries to open the file as a stream in the device's format and reads it whole when that yields
// nothing. Both pointers empty means failure.
MixerAudio::Loaded MixerAudio::load(const std::string& path) const {
    Loaded l;
    int freq = 0, chans = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &chans))
        l.stream = AudioStream::open(path, freq, format, chans, stream_from_bytes_);
    if (!l.stream) l.read.reset(Mix_LoadWAV(path.c_str()));
    return l;
}

// The cache is keyed by the address of the definition, so a SoundDef must stay in place as long as
// this object may use it.
Mix_Chunk* MixerAudio::chunk(const SoundDef& s) {
    auto it = chunks_.find(&s);
    if (it != chunks_.end()) return it->second.chunk();
    // Those read ahead join the rest; one that failed there is tried again here, to say why.
    if (ahead_.valid()) {
        // get() waits for the whole batch, not just the wanted sound. emplace leaves an entry that
        // already exists untouched, which matters because its chunk may be playing.
        for (auto& [def, l] : ahead_.get()) chunks_.emplace(def, std::move(l));
        it = chunks_.find(&s);
        if (it != chunks_.end()) return it->second.chunk();
    }
    Loaded l;
    if (open_) {
        std::string path = asset_root() + "/" + s.file;
        l = load(path);
        if (!l.chunk()) log_error(std::string("cannot load sound ") + s.name + " from " + path + ": " + Mix_GetError());
    }
    // A failed load is remembered too, so a missing file is reported once, not every play.
    return chunks_.insert_or_assign(&s, std::move(l)).first->second.chunk();
}

bool MixerAudio::channel_busy(int ch) const { return Mix_Playing(ch) != 0; }

// Takes the first idle channel, else halts a victim of strictly lower priority. With busy channels
// at 5, 3 and 3, a request at 4 takes the 3 that started first; a request at 3 gets -1.
int MixerAudio::free_channel(int priority) {
    int victim = -1;
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
        if (!channel_busy(ch)) return ch;
        const Voice& v = voices_[static_cast<size_t>(ch)];
        if (v.priority >= priority) continue;
        if (victim < 0) {
            victim = ch;
            continue;
        }
        const Voice& w = voices_[static_cast<size_t>(victim)];
        if (v.priority < w.priority || (v.priority == w.priority && v.started < w.started)) victim = ch;
    }
    if (victim >= 0) Mix_HaltChannel(victim);
    return victim;
}

void MixerAudio::apply_volume(int ch) {
    const Voice& v = voices_[static_cast<size_t>(ch)];
    double g = v.gain * gain(*v.sound) * master_;
    // The product is clamped, not its factors: a gain of 1.5 under a master gain of 0.5 still
    // gives 0.75, which is 96 of 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(g, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void MixerAudio::apply_volumes(const SoundDef* only) {
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
        const Voice& v = voices_[static_cast<size_t>(ch)];
        // A voice keeps its sound after playing to the end, so the record alone does not tell that
        // the channel is still in use.
        if (v.sound && (!only || v.sound == only) && channel_busy(ch)) apply_volume(ch);
    }
}

SoundHandle MixerAudio::play(const SoundDef& s, int priority, bool loop, double g) {
    if (!open_) return -1;
    Mix_Chunk* c = chunk(s);
    if (!c) return -1;
    int ch = free_channel(priority);
    if (ch < 0) return -1;
    Voice& v = voices_[static_cast<size_t>(ch)];
    // The record must be filled before apply_volume(), which reads the sound and gain from it. The
    // rising play count lets free_channel() find the oldest voice.
    v = {&s, next_handle_++, priority, g, ++plays_};
    apply_volume(ch);  // before it starts, so the first samples are at the right level
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        v.sound = nullptr;
        return -1;
    }
    return v.handle;
}

void MixerAudio::stop(const SoundDef& s) {
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
        if (voices_[static_cast<size_t>(ch)].sound == &s) {
            Mix_HaltChannel(ch);
            voices_[static_cast<size_t>(ch)].sound = nullptr;
        }
}

void MixerAudio::stop_handle(SoundHandle h) {
    if (h < 0) return;
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
        if (voices_[static_cast<size_t>(ch)].sound && voices_[static_cast<size_t>(ch)].handle == h) {
            Mix_HaltChannel(ch);
            voices_[static_cast<size_t>(ch)].sound = nullptr;
        }
}

bool MixerAudio::handle_playing(SoundHandle h) const {
    if (h < 0) return false;
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
        if (voices_[static_cast<size_t>(ch)].sound && voices_[static_cast<size_t>(ch)].handle == h)
            return channel_busy(ch);
    return false;
}

bool MixerAudio::is_playing(const SoundDef& s) {
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
        if (voices_[static_cast<size_t>(ch)].sound == &s && channel_busy(ch)) return true;
    return false;
}

void MixerAudio::set_gain(const SoundDef& s, double g, double ms) {
    if (ms <= 0) {
        // A fade left running would overwrite the new gain at the next update.
        fades_.erase(&s);
        gains_[&s] = g;
        apply_volumes(&s);
        return;
    }
    // Starts from the current gain, so replacing a fade midway makes no jump.
    fades_[&s] = {gain(s), g, ms, 0};
}

double MixerAudio::gain(const SoundDef& s) {
    auto it = gains_.find(&s);
    return it == gains_.end() ? 1 : it->second;
}

void MixerAudio::set_master_gain(double g) {
    master_ = g;
    apply_volumes(nullptr);
}

void MixerAudio::pause_all() {
    if (open_) Mix_Pause(-1);
}

void MixerAudio::resume_all() {
    if (open_) Mix_Resume(-1);
}

void MixerAudio::stop_all() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& v : voices_) v.sound = nullptr;
}

// The result is cached, even a length of 0, so a later call does not look at the file again.
double MixerAudio::length(const SoundDef& s) {
    auto it = lengths_.find(&s);
    if (it != lengths_.end()) return it->second;
    double len = 0;
    int freq = 0, chans = 0;
    Uint16 format = 0;
    Mix_Chunk* c = open_ ? chunk(s) : nullptr;
    if (c && Mix_QuerySpec(&freq, &format, &chans) && freq > 0 && chans > 0) {
        // The chunk holds the sound converted to the device's format.
        double frame_bytes = double(SDL_AUDIO_BITSIZE(format)) / 8 * chans;
        // In 16-bit stereo at 44100 Hz a frame takes 4 bytes, so 176400 bytes last one second.
        len = c->alen / frame_bytes / freq;
    } else {
        len = wav_length_seconds(asset_root() + "/" + s.file);
    }
    lengths_[&s] = len;
    return len;
}

void MixerAudio::update(double ms) {
    since_give_back_ += ms;
    if (since_give_back_ >= 1000) {
        since_give_back_ = 0;
        for (auto& [s, l] : chunks_)
            if (l.stream) l.stream->give_back();
    }
    for (auto it = fades_.begin(); it != fades_.end();) {
        Fade& f = it->second;
        f.elapsed += ms;
        // Capped at 1 so that a long frame cannot overshoot the target. A fade from 1 to 0 over
        // 200 ms stands at 0.75 after 50 ms.
        double t = std::min(1.0, f.elapsed / f.total);
        gains_[it->first] = f.from + (f.to - f.from) * t;
        apply_volumes(it->first);
        it = t >= 1 ? fades_.erase(it) : std::next(it);
    }
}

}  // namespace engine
