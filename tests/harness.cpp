#include "harness.hpp"

#include <SDL_keycode.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "shell/globals.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"

// For the whole test binary: fontconfig leaks a little while parsing its configuration (inside
// FcInit), and Mesa's software driver keeps a few allocations past a context's end; not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libgallium\n";
}

// The sanitizer's own tracking of dynamic thread-local blocks misreads this C library's layout:
// the leak check at exit then crashes scanning the GL compiler's thread data (depending on how the
// process happens to be laid out). Without it, only that tracking is given up.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace testing_support {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quenvik-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Harness::Harness(std::vector<engine::RoomDef> rooms, HarnessOptions opts) {
    init(
        [rooms = std::move(rooms)](engine::Backends b, uint64_t seed) {
            return std::make_unique<engine::Game>(b, game_assets(), rooms, seed);
        },
        opts);
}

Harness::Harness(const Factory& factory, HarnessOptions opts) { init(factory, opts); }

Harness::~Harness() = default;

void Harness::init(const Factory& factory, HarnessOptions opts) {
    // The build's assets, whatever the working directory of the test run.
    setenv("QUENVIK_ASSETS", QUENVIK_BUILD_DIR "/assets", 0);
    platform.os = opts.os;
    platform.data_dir = dir.str();
    game = factory(engine::Backends{renderer, audio, platform, clock}, opts.seed);
    game->set_game_speed(opts.game_speed);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames && !game->quitting(); ++i) game->frame();
}

void Harness::enter(std::string_view room, const std::function<void(engine::Game&)>& setup) {
    game->start();
    if (setup) setup(*game);
    game->goto_room(room);
    step();
}

void Harness::seconds(double s) { step(static_cast<int>(std::lround(s * game->game_speed()))); }

void Harness::move(double x, double y, int device) { game->input().pointer_move(device, x, y); }

void Harness::press(double x, double y, int device) {
    move(x, y, device);
    game->input().pointer_button(device, engine::MouseButton::Left, true);
}

void Harness::release(double x, double y, int device) {
    move(x, y, device);
    game->input().pointer_button(device, engine::MouseButton::Left, false);
}

void Harness::click(double x, double y) {
    press(x, y);
    step();
    release(x, y);
    step();
}

void Harness::right_click(double x, double y) {
    move(x, y);
    game->input().pointer_button(0, engine::MouseButton::Right, true);
    step();
    game->input().pointer_button(0, engine::MouseButton::Right, false);
    step();
}

void Harness::double_tap(double x, double y) {
    click(x, y);
    click(x, y);
}

void Harness::key_down(int keycode) { game->input().key_event(keycode, true); }
void Harness::key_up(int keycode) { game->input().key_event(keycode, false); }
void Harness::key_repeat(int keycode) { game->input().key_event(keycode, true, true); }

void Harness::key(int keycode) {
    key_down(keycode);
    step();
    key_up(keycode);
    step();
}

void Harness::type(const std::string& utf8) {
    game->input().text_event(utf8);
    step();
}

Harness::Factory empty_rooms_game(std::vector<std::string> names) {
    return [names = std::move(names)](engine::Backends b, uint64_t seed) {
        std::vector<engine::RoomDef> rooms(names.size());
        for (size_t i = 0; i < names.size(); ++i) rooms[i].name = names[i];
        auto g = std::make_unique<engine::Game>(b, game_assets(), std::move(rooms), seed);
        g->set_state(std::make_unique<quenvik::Globals>());
        return g;
    };
}

Harness::Factory all_rooms_empty() {
    return empty_rooms_game({quenvik::room_order().begin(), quenvik::room_order().end()});
}

named_stub& stub(engine::Game& g, std::string_view name, bool persistent) {
    auto& s = g.create<named_stub>(100, 100, 0);
    s.name = std::string(name);
    s.persistent = persistent;
    return s;
}

std::set<std::string> saved_keys(engine::Game& g) {
    std::set<std::string> keys;
    if (!engine::file_exists(quenvik::save_path(g))) return keys;
    quenvik::open_save_store(g);
    auto& store = quenvik::globals(g).store;
    for (auto& [k, v] : store.data()) keys.insert(k.substr(k.find('_') + 1));
    store.close();
    return keys;
}

}  // namespace testing_support
