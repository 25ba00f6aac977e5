#pragma once
// The whole game on the GL renderer, the real mixer (SDL's dummy driver when headless) and a
// scripted platform whose data folder is a fresh temporary one, started and one frame in.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/gl_renderer.hpp"
#include "engine/mixer_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "shell/quenvik.hpp"

template <class ClockT>
struct BenchGame {
    explicit BenchGame(engine::SdlWindow& window, const std::string& name) : renderer(window) {
        data = (std::filesystem::temp_directory_path() / name).string() + "/";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform.data_dir = data;
        game = quenvik::make_game(engine::Backends{renderer, audio, platform, clock}, 1);
        game->start();
        game->frame();
    }
    ~BenchGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    std::string data;
    engine::GlRenderer renderer;
    engine::MixerAudio audio;
    engine::ScriptedPlatform platform;
    ClockT clock;
    std::unique_ptr<engine::Game> game;
};
