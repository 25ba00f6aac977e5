// Writes the save and the settings over and over the way play does, into a data folder, for the
// kill test (tests/kill_test.py), which kills it with SIGKILL at random moments and checks what
// is left behind. Each kind alternates between two states, so any file left must hold one of them:
//   settings   the settings screen leaving: every key written, one write each
//   death      a full save (a job, documents, purchases), then the death reset
//   delivery   a package ready, then the delivery's write
// Prints one line per finished cycle.
//   save_writer KIND DATA_DIR [CYCLES]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/clock.hpp"
#include "engine/recording_audio.hpp"
#include "engine/recording_renderer.hpp"
#include "engine/scripted_platform.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "shell/settings.hpp"

namespace {

void settings_cycle(engine::Game& g, long n) {
    const bool odd = n % 2 != 0;
    quenvik::settings_write(g, "master volume", odd ? 0.25 : 0.75);
    quenvik::settings_write(g, "frames", odd ? 1 : 0);
    quenvik::settings_write(g, "interpolation", odd ? 1 : 0);
    quenvik::settings_write(g, "graphics", odd ? 1 : 3);
    quenvik::settings_write(g, "fullscreen", odd ? 0 : 1);
    quenvik::settings_write_string(g, "language", odd ? "ru" : "fr");
}

void death_cycle(engine::Game& g, long n) {
    quenvik::Globals& gl = quenvik::globals(g);
    gl.contacts = 5;
    gl.dizozevu = 1500;
    gl.messages = 5;
    gl.progress = 2;
    {
        quenvik::SaveBatch b(g);
        b.write("contacts", gl.contacts);
        b.write("dizozevu", gl.dizozevu);
        b.write("messages", gl.messages);
        b.write("progress", gl.progress);
        b.write("links", 5);
        b.write("package", 5.5);
        b.write("cycle", static_cast<double>(n));
        b.write_string("file text", "L1\n" + std::string(20000, 'n') + "\n");
        b.write("bank cracker", 1);
    }
    quenvik::death_reset(g);
}

void delivery_cycle(engine::Game& g, long n) {
    // A package ready for contact n, then its delivery, as the send button writes them.
    {
        quenvik::SaveBatch b(g);
        b.write("contacts", static_cast<double>(n));
        b.write("links", static_cast<double>(n));
        b.write("package", static_cast<double>(n));
        b.write("activate", 1);
        b.write_string("downloaded file text", "package text");
    }
    quenvik::SaveBatch s(g);
    s.write("contacts", static_cast<double>(n));
    s.write("links", static_cast<double>(n));
    s.write("package", 0);
    s.write("activate", 0);
    s.write("call", 0);
    s.write("replay", 0);
    s.write_string("downloaded file text", "");
    s.write_string("username", "");
    s.write_string("password", "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_writer settings|death|delivery DATA_DIR [CYCLES]\n");
        return 2;
    }
    const std::string_view kind = argv[1];
    void (*cycle)(engine::Game&, long) = kind == "settings" ? settings_cycle
                                         : kind == "death"  ? death_cycle
                                         : kind == "delivery" ? delivery_cycle
                                                              : nullptr;
    if (!cycle) {
        std::fprintf(stderr, "save_writer: no kind \"%s\"\n", argv[1]);
        return 2;
    }
    const long cycles = argc > 3 ? std::atol(argv[3]) : -1;
    engine::FakeClock clock;
    engine::RecordingRenderer renderer;
    engine::RecordingAudio audio;
    engine::ScriptedPlatform platform;
    platform.data_dir = std::string(argv[2]) + "/";
    auto game = quenvik::make_game(engine::Backends{renderer, audio, platform, clock}, 1);
    for (long n = 1; cycles < 0 || n <= cycles; ++n) {
        cycle(*game, n);
        std::printf("%s %ld\n", argv[1], n);
        std::fflush(stdout);
    }
    return 0;
}
