#pragma once
// Headless game for tests: recording backends, fake clock, fixed seed, temporary save folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "engine/recording_audio.hpp"
#include "engine/recording_renderer.hpp"
#include "engine/scripted_platform.hpp"

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

struct HarnessOptions {
    uint64_t seed = 12345;
    engine::OsType os = engine::OsType::Linux;
    int game_speed = 30;
};

class Harness {
public:
    using Factory = std::function<std::unique_ptr<engine::Game>(engine::Backends, uint64_t seed)>;
    // A bare runtime with the given rooms (engine tests).
    explicit Harness(std::vector<engine::RoomDef> rooms, HarnessOptions opts = {});
    // The game built by a factory (game tests).
    Harness(const Factory& factory, HarnessOptions opts);
    ~Harness();

    TempDir dir;
    engine::FakeClock clock;
    engine::RecordingRenderer renderer;
    engine::RecordingAudio audio;
    engine::ScriptedPlatform platform;
    std::unique_ptr<engine::Game> game;

    engine::Game& g() { return *game; }
    // Starts the game if needed, runs `setup` (globals, save keys), enters the room and runs one frame.
    void enter(std::string_view room, const std::function<void(engine::Game&)>& setup = {});
    // Entities of a class in the current room.
    template <class T>
    T* find() const {
        return game->find<T>();
    }
    void step(int frames = 1);
    void seconds(double s);
    // Pointer at canvas coordinates (device 0 unless given).
    void move(double x, double y, int device = 0);
    void press(double x, double y, int device = 0);
    void release(double x, double y, int device = 0);
    // Press, a frame, release, a frame.
    void click(double x, double y);
    void right_click(double x, double y);
    void double_tap(double x, double y);
    void key(int keycode);  // press, a frame, release, a frame
    void key_down(int keycode);
    void key_up(int keycode);
    void key_repeat(int keycode);  // the system's repeat of a held key
    void type(const std::string& utf8);

    std::vector<std::string> texts() const { return renderer.texts(); }
    bool drew_text(std::string_view s) const { return renderer.drew_text(s); }

private:
    void init(const Factory& factory, HarnessOptions opts);
};

// A game of empty rooms with the given names and the game's shared state, for game entities
// tested on their own.
Harness::Factory empty_rooms_game(std::vector<std::string> names);
// The same with every room of the game, in its order, all empty.
Harness::Factory all_rooms_empty();

// Carries the name of a class another area owns (shortcuts, pop-ups, notes) without taking it over.
class named_stub : public engine::Entity {
public:
    std::string name;
    std::string_view object_name() const override { return name; }
    void on_draw() override {}
};
named_stub& stub(engine::Game& g, std::string_view name, bool persistent = false);

// The keys of the save file (without their type prefix); empty when there is no file.
std::set<std::string> saved_keys(engine::Game& g);
// What the death reset leaves in the save.
inline const std::set<std::string> kDeathResetKeys = {"contacts", "dizozevu", "messages", "progress"};

}  // namespace testing_support
