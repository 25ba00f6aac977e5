// Both audio backends answer the same way to the same operations; the mixer also shares its
// channels by priority and runs silent without a device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/log.hpp"
#include "engine/mixer_audio.hpp"
#include "engine/recording_audio.hpp"

namespace {

void use_build_assets() { setenv("QUENVIK_ASSETS", QUENVIK_BUILD_DIR "/assets", 0); }

// One backend under test. Time passes through update(), as the game's frames feed it; the
// mixer plays on the device's own clock, so for it we also wait, up to a generous limit.
struct Backend {
    std::unique_ptr<engine::Audio> audio;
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

enum class Kind { Recording, Mixer };

Backend make(Kind k) {
    use_build_assets();
    Backend b;
    if (k == Kind::Recording) {
        b.audio = std::make_unique<engine::RecordingAudio>();
    } else {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto m = std::make_unique<engine::MixerAudio>();
        if (!m->has_device()) return b;
        b.audio = std::move(m);
        b.real_time = true;
    }
    return b;
}

struct Scenario {
    const char* name;
    std::function<void(Backend&)> run;
};

const engine::SoundDef& beep = snd::test_beep;

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> table = {
        {"PlayThenStop",
         [](Backend& b) {
             EXPECT_FALSE(b.audio->is_playing(beep));
             EXPECT_GE(b.audio->play(beep, 1, false), 0);
             EXPECT_TRUE(b.audio->is_playing(beep));
             b.audio->stop(beep);
             EXPECT_FALSE(b.audio->is_playing(beep));
         }},
        {"OncePlayEndsAfterItsLength",
         [](Backend& b) {
             b.audio->play(beep, 1, false);
             b.pass(100);
             EXPECT_TRUE(b.audio->is_playing(beep));
             EXPECT_TRUE(b.ends_within(beep, 400));
         }},
        {"LoopKeepsPlayingUntilItsHandleStops",
         [](Backend& b) {
             engine::SoundHandle h = b.audio->play(beep, 1, true);
             b.pass(600);
             EXPECT_TRUE(b.audio->is_playing(beep));
             b.audio->stop_handle(h + 1000);  // someone else's handle
             EXPECT_TRUE(b.audio->is_playing(beep));
             b.audio->stop_handle(h);
             EXPECT_FALSE(b.audio->is_playing(beep));
         }},
        {"GainFadesOverTimeAndHoldsForLaterPlays",
         [](Backend& b) {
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
         [](Backend& b) {
             b.audio->set_gain(beep, 0, 100);
             b.audio->update(50);
             b.audio->set_gain(beep, 1, 100);
             b.audio->update(50);
             EXPECT_NEAR(b.audio->gain(beep), 0.75, 1e-9);
         }},
        {"MasterGain",
         [](Backend& b) {
             EXPECT_DOUBLE_EQ(b.audio->master_gain(), 1);
             b.audio->set_master_gain(0.5);
             EXPECT_DOUBLE_EQ(b.audio->master_gain(), 0.5);
             b.audio->play(beep, 1, false);
             EXPECT_DOUBLE_EQ(b.audio->master_gain(), 0.5);
         }},
        {"PausedSoundsStillCountAsPlayingAndResume",
         [](Backend& b) {
             b.audio->play(beep, 1, false);
             b.audio->pause_all();
             b.pass(500);  // longer than the sound: a paused sound does not run out
             EXPECT_TRUE(b.audio->is_playing(beep));
             b.audio->resume_all();
             EXPECT_TRUE(b.audio->is_playing(beep));
             EXPECT_TRUE(b.ends_within(beep, 400));
         }},
        {"StopAllStopsEveryInstance",
         [](Backend& b) {
             b.audio->play(beep, 1, true);
             b.audio->play(beep, 2, true);
             b.audio->stop_all();
             EXPECT_FALSE(b.audio->is_playing(beep));
         }},
        {"LengthOfTheTestBeep", [](Backend& b) { EXPECT_NEAR(b.audio->length(beep), 0.25, 0.005); }},
    };
    return table;
}

class AudioBackends : public ::testing::TestWithParam<std::tuple<Kind, size_t>> {};

TEST_P(AudioBackends, BehaveAlike) {
    auto [kind, index] = GetParam();
    Backend b = make(kind);
    if (!b.audio) GTEST_SKIP() << "no dummy audio device";
    scenarios()[index].run(b);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioBackends,
                         ::testing::Combine(::testing::Values(Kind::Recording, Kind::Mixer),
                                            ::testing::Range<size_t>(0, scenarios().size())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Kind::Recording ? "Recording" : "Mixer") +
                                    "_" + scenarios()[std::get<1>(info.param)].name;
                         });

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

}  // namespace
