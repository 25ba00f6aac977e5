// Both audio backends answer the same way to the same operations; the mixer also shares its
// channels by priority and runs silent without a device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/audio_stream.hpp"
#include "engine/log.hpp"
#include "engine/mixer_audio.hpp"
#include "engine/recording_audio.hpp"

namespace {

void use_build_assets() { setenv("QUENVIK_ASSETS", QUENVIK_BUILD_DIR "/assets", 0); }

// A WAV file's bytes: a 440 Hz tone, optionally with a chunk the player skips before the samples,
// and a data size that may claim more than the file holds.
std::string wav_bytes(int channels, int rate, int bits, size_t data_bytes, bool extra_chunk = false,
                      uint32_t claimed = 0) {
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += char(v >> (8 * i)); };
    auto u16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) out += char(v >> (8 * i)); };
    out += "RIFF";
    u32(0);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(uint32_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * bits / 8));
    u16(uint32_t(channels * bits / 8));
    u16(uint32_t(bits));
    if (extra_chunk) {
        out += "LIST";
        u32(5);
        out += "abcde";
        out += '\0';  // odd chunks are padded
    }
    out += "data";
    u32(claimed ? claimed : uint32_t(data_bytes));
    for (size_t i = 0; i < data_bytes; i += 2) {
        const auto v = int16_t(8000 * std::sin(double(i / 2 / size_t(channels)) * 440 * 2 * M_PI / rate));
        u16(uint16_t(v));
    }
    out.resize(out.size() - (data_bytes & 1));
    const auto riff = uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[size_t(4 + i)] = char(riff >> (8 * i));
    return out;
}

// A file under the build folder, named for this process, removed at exit; `file` is its name as a
// sound's file (relative to the build assets).
struct TempWav {
    std::string path, file;
    TempWav(const std::string& name, const std::string& bytes) {
        const std::string base = name + "_" + std::to_string(getpid()) + ".wav";
        path = std::string(QUENVIK_BUILD_DIR) + "/" + base;
        file = "../" + base;
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempWav() { std::remove(path.c_str()); }
};

// The test beep again, in the device's own format, so that the mixer plays it from its file.
const engine::SoundDef& stereo_beep() {
    static const TempWav wav("stereo_beep", wav_bytes(2, 44100, 16, 44100));
    static const engine::SoundDef def{"stereo_beep", 0, wav.file.c_str()};
    return def;
}

// One backend under test. Time passes through update(), as the game's frames feed it; the
// mixer plays on the device's own clock, so for it we also wait, up to a generous limit.
struct Backend {
    std::unique_ptr<engine::Audio> audio;
    const engine::SoundDef* sound = &snd::test_beep;
    bool real_time = false;

    void pass(double ms) {
        audio->update(ms);
        if (real_time) SDL_Delay(static_cast<Uint32>(ms));
    }
    // True once the sound has stopped by itself within `ms` (the mixer gets slack for slow runs).
    bool ends_within(const engine::SoundDef& s, double ms) {
        pass(ms);
        for (int i = 0; real_time && audio->is_playing(s) && i < 100; ++i) SDL_Delay(20);
        return !audio->is_playing(s);
    }
};

enum class Kind { Recording, Mixer, MixerFromFile };

Backend make(Kind k) {
    use_build_assets();
    Backend b;
    if (k == Kind::Recording) {
        b.audio = std::make_unique<engine::RecordingAudio>();
    } else {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const bool from_file = k == Kind::MixerFromFile;
        auto m = std::make_unique<engine::MixerAudio>(32, from_file ? 0 : engine::MixerAudio::kStreamFromBytes);
        if (!m->has_device()) return b;
        if (from_file) b.sound = &stereo_beep();
        b.audio = std::move(m);
        b.real_time = true;
    }
    return b;
}

struct Scenario {
    const char* name;
    std::function<void(Backend&, const engine::SoundDef& beep)> run;
};

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> table = {
        {"PlayThenStop",
         [](Backend& b, const engine::SoundDef& beep) {
             EXPECT_FALSE(b.audio->is_playing(beep));
             EXPECT_GE(b.audio->play(beep, 1, false), 0);
             EXPECT_TRUE(b.audio->is_playing(beep));
             b.audio->stop(beep);
             EXPECT_FALSE(b.audio->is_playing(beep));
         }},
        {"OncePlayEndsAfterItsLength",
         [](Backend& b, const engine::SoundDef& beep) {
             b.audio->play(beep, 1, false);
             b.pass(100);
             EXPECT_TRUE(b.audio->is_playing(beep));
             EXPECT_TRUE(b.ends_within(beep, 400));
         }},
        {"LoopKeepsPlayingUntilItsHandleStops",
         [](Backend& b, const engine::SoundDef& beep) {
             engine::SoundHandle h = b.audio->play(beep, 1, true);
             b.pass(600);
             EXPECT_TRUE(b.audio->is_playing(beep));
             b.audio->stop_handle(h + 1000);  // someone else's handle
             EXPECT_TRUE(b.audio->is_playing(beep));
             b.audio->stop_handle(h);
             EXPECT_FALSE(b.audio->is_playing(beep));
         }},
        {"GainFadesOverTimeAndHoldsForLaterPlays",
         [](Backend& b, const engine::SoundDef& beep) {
             EXPECT_DOUBLE_EQ(b.audio->gain(beep), 1);
             b.audio->play(beep, 1, true);
             b.audio->set_gain(beep, 0.2, 100);
             b.audio->update(50);
             EXPECT_NEAR(b.audio->gain(beep), 0.6, 1e-9);
             b.audio->update(60);
             EXPECT_NEAR(b.audio->gain(beep), 0.2, 1e-9);
             b.audio->stop_all();
             // A play's own gain does not undo the sound's gain.
             b.audio->play(beep, 1, false, 1.0);
             EXPECT_NEAR(b.audio->gain(beep), 0.2, 1e-9);
             b.audio->set_gain(beep, 0.7, 0);
             EXPECT_NEAR(b.audio->gain(beep), 0.7, 1e-9);
         }},
        {"NewFadeStartsFromWhereTheOldOneIs",
         [](Backend& b, const engine::SoundDef& beep) {
             b.audio->set_gain(beep, 0, 100);
             b.audio->update(50);
             b.audio->set_gain(beep, 1, 100);
             b.audio->update(50);
             EXPECT_NEAR(b.audio->gain(beep), 0.75, 1e-9);
         }},
        {"MasterGain",
         [](Backend& b, const engine::SoundDef& beep) {
             EXPECT_DOUBLE_EQ(b.audio->master_gain(), 1);
             b.audio->set_master_gain(0.5);
             EXPECT_DOUBLE_EQ(b.audio->master_gain(), 0.5);
             b.audio->play(beep, 1, false);
             EXPECT_DOUBLE_EQ(b.audio->master_gain(), 0.5);
         }},
        {"PausedSoundsStillCountAsPlayingAndResume",
         [](Backend& b, const engine::SoundDef& beep) {
             b.audio->play(beep, 1, false);
             b.audio->pause_all();
             b.pass(500);  // longer than the sound: a paused sound does not run out
             EXPECT_TRUE(b.audio->is_playing(beep));
             b.audio->resume_all();
             EXPECT_TRUE(b.audio->is_playing(beep));
             EXPECT_TRUE(b.ends_within(beep, 400));
         }},
        {"StopAllStopsEveryInstance",
         [](Backend& b, const engine::SoundDef& beep) {
             b.audio->play(beep, 1, true);
             b.audio->play(beep, 2, true);
             b.audio->stop_all();
             EXPECT_FALSE(b.audio->is_playing(beep));
         }},
        {"LengthOfTheTestBeep",
         [](Backend& b, const engine::SoundDef& beep) { EXPECT_NEAR(b.audio->length(beep), 0.25, 0.005); }},
    };
    return table;
}

const char* kind_name(Kind k) {
    static const char* const names[] = {"Recording", "Mixer", "MixerFromFile"};
    return names[int(k)];
}

class AudioBackends : public ::testing::TestWithParam<std::tuple<Kind, size_t>> {};

TEST_P(AudioBackends, BehaveAlike) {
    auto [kind, index] = GetParam();
    Backend b = make(kind);
    if (!b.audio) GTEST_SKIP() << "no dummy audio device";
    scenarios()[index].run(b, *b.sound);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioBackends,
                         ::testing::Combine(::testing::Values(Kind::Recording, Kind::Mixer, Kind::MixerFromFile),
                                            ::testing::Range<size_t>(0, scenarios().size())),
                         [](const auto& info) {
                             return std::string(kind_name(std::get<0>(info.param))) +
                                    "_" + scenarios()[std::get<1>(info.param)].name;
                         });

const engine::SoundDef& beep = snd::test_beep;

TEST(MixerAudio, LowerPriorityGivesWayWhenChannelsRunOut) {
    use_build_assets();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::MixerAudio mixer(2);
    if (!mixer.has_device()) GTEST_SKIP() << "no dummy audio device";
    // Distinct sounds over the same file, so each can be told apart.
    engine::SoundDef low{"low", 0, beep.file}, high{"high", 1, beep.file}, mid{"mid", 2, beep.file},
        tiny{"tiny", 3, beep.file};
    auto h_low = mixer.play(low, 1, true);
    auto h_high = mixer.play(high, 5, true);
    ASSERT_GE(h_low, 0);
    ASSERT_GE(h_high, 0);
    auto h_mid = mixer.play(mid, 3, true);
    EXPECT_GE(h_mid, 0);
    EXPECT_FALSE(mixer.is_playing(low));
    EXPECT_FALSE(mixer.handle_playing(h_low));
    EXPECT_TRUE(mixer.is_playing(high));
    EXPECT_TRUE(mixer.is_playing(mid));
    // Nothing below it, and an equal priority does not push out one already playing.
    EXPECT_LT(mixer.play(tiny, 0, true), 0);
    EXPECT_LT(mixer.play(tiny, 3, true), 0);
    EXPECT_FALSE(mixer.is_playing(tiny));
    // A freed channel is free again.
    mixer.stop_handle(h_mid);
    EXPECT_GE(mixer.play(tiny, 0, false), 0);
}

TEST(MixerAudio, MissingFileIsSafe) {
    use_build_assets();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::MixerAudio mixer;
    if (!mixer.has_device()) GTEST_SKIP() << "no dummy audio device";
    engine::SoundDef ghost{"ghost", 0, "sounds/no_such_sound.wav"};
    EXPECT_LT(mixer.play(ghost, 1, false), 0);
    EXPECT_FALSE(mixer.is_playing(ghost));
    EXPECT_EQ(mixer.length(ghost), 0);
}

std::vector<std::string>* g_lines = nullptr;
void capture(bool, std::string_view msg) {
    if (g_lines) g_lines->emplace_back(msg);
}

TEST(MixerAudio, WithoutADeviceRunsSilentAndSaysSoOnce) {
    use_build_assets();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    g_lines = &lines;
    engine::set_log_hook(capture);
    {
        engine::MixerAudio a;
        engine::MixerAudio b;
        EXPECT_FALSE(a.has_device());
        EXPECT_LT(a.play(beep, 1, true), 0);
        EXPECT_FALSE(a.is_playing(beep));
        a.set_gain(beep, 0.5, 0);
        EXPECT_DOUBLE_EQ(a.gain(beep), 0.5);
        a.set_master_gain(0.3);
        EXPECT_DOUBLE_EQ(a.master_gain(), 0.3);
        a.pause_all();
        a.resume_all();
        a.stop(beep);
        a.stop_handle(3);
        a.stop_all();
        a.update(16);
        // The length still comes from the file.
        EXPECT_NEAR(a.length(beep), 0.25, 0.005);
    }
    engine::set_log_hook(nullptr);
    g_lines = nullptr;
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    // Said at most once in the process (an earlier test may already have said it).
    EXPECT_LE(lines.size(), 1u);
    for (auto& l : lines) EXPECT_NE(l.find("silent"), std::string::npos) << l;
}

TEST(MixerAudio, SoundsReadAheadPlayAndOneThatCannotBeReadSaysWhyAtItsPlay) {
    use_build_assets();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SoundDef ghost{"ghost", 0, "sounds/no_such_sound.wav"};
    std::vector<std::string> lines;
    g_lines = &lines;
    engine::set_log_hook(capture);
    {
        engine::MixerAudio mixer;
        if (!mixer.has_device()) GTEST_SKIP() << "no dummy audio device";
        mixer.load_ahead({&beep, &ghost});
        EXPECT_GE(mixer.play(beep, 1, false), 0);
        EXPECT_TRUE(mixer.is_playing(beep));
        EXPECT_LT(mixer.play(ghost, 1, false), 0);
    }
    {
        // Read ahead and never played: freed with the mixer.
        engine::MixerAudio mixer;
        mixer.load_ahead({&beep});
    }
    engine::set_log_hook(nullptr);
    g_lines = nullptr;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ghost"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no_such_sound.wav: "), std::string::npos) << lines[0];
    EXPECT_GT(lines[0].size(), lines[0].find(".wav: ") + 6) << "the reason is missing: " << lines[0];
}


long resident_kib() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long v = 0;
    while (in >> key)
        if (key == "VmRSS:" && in >> v) return v;
    return 0;
}

// Only a plain PCM WAV that the mixer can play as it lies in the file is played from it; anything
// else is left to the mixer to read and convert.
TEST(AudioStream, PlaysFromTheFileOnlyWhatNeedsNoConversion) {
    use_build_assets();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::MixerAudio mixer;  // opens the device
    if (!mixer.has_device()) GTEST_SKIP() << "no dummy audio device";
    struct Case {
        const char* name;
        std::string bytes;
        size_t min_bytes;
        uint32_t samples;  // bytes played from the file; 0: not played from it
    } cases[] = {
        {"stereo 16-bit at the device's rate", wav_bytes(2, 44100, 16, 8000), 0, 8000},
        {"a chunk before the samples", wav_bytes(2, 44100, 16, 8000, true), 0, 8000},
        {"cut off: plays the whole frames it has", wav_bytes(2, 44100, 16, 8002, false, 100000), 0, 8000},
        {"mono", wav_bytes(1, 44100, 16, 8000), 0, 0},
        {"another rate", wav_bytes(2, 22050, 16, 8000), 0, 0},
        {"8-bit", wav_bytes(2, 44100, 8, 8000), 0, 0},
        {"short enough to read whole", wav_bytes(2, 44100, 16, 8000), 8000, 0},
        {"no samples", wav_bytes(2, 44100, 16, 0), 0, 0},
        {"not a WAV", std::string(64, 'x'), 0, 0},
        {"empty", "", 0, 0},
    };
    int freq = 0, chans = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &chans));
    if (freq != 44100 || chans != 2 || format != AUDIO_S16LSB) GTEST_SKIP() << "the device opened another format";
    for (const Case& c : cases) {
        const TempWav wav("stream_case", c.bytes);
        auto s = engine::AudioStream::open(wav.path, freq, format, chans, c.min_bytes);
        ASSERT_EQ(s != nullptr, c.samples != 0) << c.name;
        if (!s) continue;
        EXPECT_EQ(s->chunk()->alen, c.samples) << c.name;
        const int ch = Mix_PlayChannel(-1, s->chunk(), 0);
        EXPECT_GE(ch, 0) << c.name;
        s->give_back();  // while it plays
        SDL_Delay(10);
        Mix_HaltChannel(ch);
    }
    EXPECT_EQ(engine::AudioStream::open(QUENVIK_BUILD_DIR "/no_such.wav", freq, format, chans, 0), nullptr);
}

TEST(AudioStream, SamplesReadLeaveMemoryWhenGivenBack) {
    use_build_assets();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::MixerAudio mixer;
    if (!mixer.has_device()) GTEST_SKIP() << "no dummy audio device";
    int freq = 0, chans = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &chans));
    const TempWav wav("stream_pages", wav_bytes(chans, freq, 16, size_t(8) << 20));
    auto s = engine::AudioStream::open(wav.path, freq, format, chans, 0);
    if (!s) GTEST_SKIP() << "the device opened another format";
    const long before = resident_kib();
    volatile unsigned sum = 0;  // every page read, as the mixer would
    for (Uint32 i = 0; i < s->chunk()->alen; i += 4096) sum = sum + s->chunk()->abuf[i];
    const long read = resident_kib();
    s->give_back();
    const long after = resident_kib();
    EXPECT_GT(read - before, 6 << 10);
    EXPECT_LT(after - before, 1 << 10);
    EXPECT_EQ(s->chunk()->abuf[4096 * 3], uint8_t(wav_bytes(chans, freq, 16, 8192 * 3)[44 + 4096 * 3]))
        << "read back as it was";
}


// The title music is 5.4 MiB of samples: played and looped, it must not be held whole.
TEST(MixerAudio, LongMusicPlaysFromItsFileWithoutBeingHeldWhole) {
    use_build_assets();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::MixerAudio mixer;
    if (!mixer.has_device()) GTEST_SKIP() << "no dummy audio device";
    const engine::SoundDef& music = snd::title_music;
    const double seconds = engine::wav_length_seconds(engine::asset_root() + "/" + music.file);
    ASSERT_GT(seconds, 20);
    const long before = resident_kib();
    const engine::SoundHandle h = mixer.play(music, 5, true);
    ASSERT_GE(h, 0);
    for (int i = 0; i < 30; ++i) {  // half a second of frames
        mixer.update(1000.0 / 60);
        SDL_Delay(16);
    }
    EXPECT_TRUE(mixer.handle_playing(h));
    EXPECT_LT(resident_kib() - before, 2048) << "the music was read into memory";
    EXPECT_NEAR(mixer.length(music), seconds, 0.01);
    mixer.stop(music);
    EXPECT_FALSE(mixer.is_playing(music));
    EXPECT_GE(mixer.play(music, 5, false), 0);
    EXPECT_TRUE(mixer.is_playing(music));
}

}  // namespace
