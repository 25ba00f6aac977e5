// Plays the whole game from the start-up room with seeded random but plausible input, on the
// recording backends and the scripted clock, and reports what a player would trip over: frames
// over a second, rooms that no input leaves, pages opened, errors in the log. A seed replays exactly.
#include <SDL_keycode.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/recording_audio.hpp"
#include "engine/recording_renderer.hpp"
#include "engine/scripted_platform.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"

namespace {

// Drives one World frame by frame over a fresh temporary data folder. On each frame the Monkey
// queues a gesture if none is pending, feeds the steps now due into the game's input, and the game
// then plays the frame. The Report gathers what happened, with errors reaching it through the log
// hook and g_report. When the game quits, a new World opens on the same folder, while the Monkey's
// generator and the Report carry on. Input depends on the seeded generator, the frame number and
// the game's state; the wall clock is used for measuring alone.
constexpr const char* kUsage =
    "usage: monkey [--frames N] [--seed N] [--touch] [--contacts K] [--jumps] [--stay N] [--quiet]\n"
    "  --frames N    frames to play (default 20000)\n"
    "  --seed N      seed of the input and of the game (default 1); the same seed replays exactly\n"
    "  --touch       play as a touch system: fingers, tilt, no keyboard chords\n"
    "  --contacts K  start as a returning player whose save is at contact K\n"
    "  --jumps       now and then jump to a random room, as the story's shortcuts would\n"
    "  --stay N      report a room that input has not left after N frames (default 9000)\n"
    "  --quiet       print only the summary line\n"
    "The exit status is 0 when the run ends; a crash or a sanitizer report ends it otherwise.\n";

// Rooms that wait on a timer or the story rather than on input: long stays there are no fault.
const std::set<std::string> kWaitingRooms = {"start_up_screen", "loading_screen", "black_screen", "jump_scare",
                                             "credits_screen"};

// Texts a player (or a cat on the keyboard) might type.
const std::vector<std::string> kTexts = {
    "hello", "admin", "password123", "www.google.com", "https://example.com/", "ЁЖЩ привет", "日本語のテキスト",
    "émigré café", "🙂👾", "%s%s%n%x%d", "{}{0}%%", "../../../../etc/passwd", "C:\\Windows\\System32",
    "file:///etc/passwd", "\t\r\n", "' OR 1=1 --", "<script>alert(1)</script>", "0", "-1", "1e308", "NaN",
};

// A chord takes any two of these in order, so Ctrl followed by V or C can come up. The same key
// may also be picked twice.
const int kKeys[] = {SDLK_RETURN, SDLK_BACKSPACE, SDLK_ESCAPE, SDLK_SPACE, SDLK_TAB,   SDLK_LEFT,  SDLK_RIGHT,
                     SDLK_UP,     SDLK_DOWN,      SDLK_DELETE, SDLK_a,     SDLK_z,     SDLK_1,     SDLK_9,
                     SDLK_F1,     SDLK_F4,        SDLK_LCTRL,  SDLK_LSHIFT, SDLK_LALT, SDLK_v,     SDLK_c};

struct Options {
    long frames = 20000;
    uint64_t seed = 1;
    bool touch = false, jumps = false, quiet = false;
    // A negative value means a new player: no save is written before the start.
    double contacts = -1;
    long stay = 9000;
};

struct Report {
    long frames = 0, slow_frames = 0, room_changes = 0, restarts = 0, jumps = 0;
    double slowest_ms = 0;
    std::string slowest_room;
    std::map<std::string, long> frames_in_room;
    // A set, so a room that holds the player several times is listed and counted once.
    std::set<std::string> long_stays;
    std::vector<std::string> pages;
    long log_errors = 0;
    std::map<std::string, long> error_lines;
};

// The log hook is a plain function and reaches the report through this pointer. main() clears it
// once the run is over.
Report* g_report = nullptr;
// Counts every error, but keeps separate counts for the first 40 distinct messages only, so that
// messages with changing numbers in them cannot swell the report. A 41st distinct message still
// raises log_errors; a repeat of a known one still raises its own count.
void log_hook(bool error, std::string_view msg) {
    if (!error || !g_report) return;
    ++g_report->log_errors;
    if (g_report->error_lines.size() < 40 || g_report->error_lines.count(std::string(msg)))
        ++g_report->error_lines[std::string(msg)];
}

// One run's world: the game on the recording backends over a data folder of its own.
struct World {
    engine::FakeClock clock;
    engine::RecordingRenderer renderer;
    engine::RecordingAudio audio;
    engine::ScriptedPlatform platform;
    // Declared last, so it is destroyed first, while the backends handed to it still exist.
    std::unique_ptr<engine::Game> game;

    // The data folder, system type and clock are set before the game is made, and the save is
    // written before start(). A restart passes first = false, so the progress in the folder is not
    // overwritten with the --contacts values.
    World(const std::string& dir, const Options& o, uint64_t seed, bool first) {
        platform.data_dir = dir;
        if (o.touch) platform.os = engine::OsType::Android;
        // A fixed start time keeps the machine's own date out of the run, so a replay begins at
        // the same moment.
        clock.set_epoch(1'800'000'000);
        game = quenvik::make_game(engine::Backends{renderer, audio, platform, clock}, seed);
        game->input().set_touch(o.touch);
        // A returning player's save, written as the game would have left it.
        if (first && o.contacts >= 0) {
            // The enclosing block ends the batch's life before start() is called.
            quenvik::SaveBatch b(*game);
            b.write("contacts", o.contacts);
            b.write("messages", o.contacts);
            b.write("dizozevu", 1500);
            b.write("links", o.contacts);
        }
        game->start();
    }
};

// Pending input: each step runs at the frame it is due.
struct Step {
    // An absolute frame number of main()'s loop, not a delay.
    long at;
    std::function<void(engine::Input&)> act;
};

class Monkey {
public:
    Monkey(const Options& o) : o_(o), rng_(o.seed) {}

    // Queues the next gesture, aimed at a live instance's box most of the time.
    void plan(engine::Game& g, long now) {
        if (!steps_.empty()) return;
        // A room without a size falls back to 1024 by 768, which keeps the ranges valid.
        std::uniform_real_distribution<double> any_x(0, g.room_width() > 0 ? g.room_width() : 1024),
            any_y(0, g.room_height() > 0 ? g.room_height() : 768);
        double x = any_x(rng_), y = any_y(rng_);
        std::vector<engine::Entity*> boxes;
        for (engine::Entity* e : g.instances())
            if (e->visible && e->has_box()) boxes.push_back(e);
        if (!boxes.empty() && chance(0.8)) {
            const engine::Rect r = boxes[pick(boxes.size())]->bbox();
            // A box thinner than one unit is widened to one, since the distribution needs its
            // lower bound not above its upper. With left and right both 50, x falls between 50 and
            // 51.
            x = std::uniform_real_distribution<double>(r.left, std::max(r.left + 1, r.right))(rng_);
            y = std::uniform_real_distribution<double>(r.top, std::max(r.top + 1, r.bottom))(rng_);
        }
        const int finger = o_.touch ? static_cast<int>(pick(engine::kPointerDevices)) : 0;
        const long wait = 1 + static_cast<long>(pick(20));
        // With a mouse, 8 and 9 both lead to the keys, two draws in ten. With touch the draw ends
        // at 8, which is the tilt, so no key events are made there, though typed text still is.
        switch (pick(o_.touch ? 9 : 10)) {
            case 0: at(now, [=](engine::Input& in) { in.pointer_move(finger, x, y); }); break;
            case 1:
            case 2:  // a click, the commonest thing a player does
                press(now, finger, engine::MouseButton::Left, x, y, 1 + static_cast<long>(pick(3)));
                break;
            case 3: {  // a double click
                press(now, finger, engine::MouseButton::Left, x, y, 1);
                // Down at now, up at now + 1, down again at now + 3, up at now + 4.
                press(now + 3, finger, engine::MouseButton::Left, x, y, 1);
                break;
            }
            case 4: {  // a drag to anywhere
                const double tx = any_x(rng_), ty = any_y(rng_);
                at(now, [=](engine::Input& in) {
                    in.pointer_move(finger, x, y);
                    in.pointer_button(finger, engine::MouseButton::Left, true);
                });
                // One move per frame in equal parts, with the release a frame after the last. With
                // wait = 4, x = 100 and tx = 300, the pointer goes to 150, 200, 250 and 300, and
                // the button comes up at now + 5.
                for (long k = 1; k <= wait; ++k)
                    at(now + k, [=](engine::Input& in) {
                        in.pointer_move(finger, x + (tx - x) * k / wait, y + (ty - y) * k / wait);
                    });
                at(now + wait + 1,
                   [=](engine::Input& in) { in.pointer_button(finger, engine::MouseButton::Left, false); });
                break;
            }
            // A long press, held for 10 to 99 frames.
            case 5: press(now, finger, engine::MouseButton::Left, x, y, 10 + static_cast<long>(pick(90))); break;
            case 6:
                if (o_.touch) {  // several fingers at once
                    for (int f = 0; f < 2 + static_cast<int>(pick(3)); ++f)
                        press(now, f, engine::MouseButton::Left, any_x(rng_), any_y(rng_), wait);
                } else {
                    press(now, 0, engine::MouseButton::Right, x, y, 1 + static_cast<long>(pick(3)));
                }
                break;
            case 7: {  // typed text, sometimes very long
                std::string t = kTexts[pick(kTexts.size())];
                // One text in twenty is replaced by 2000 to 7999 letters.
                if (chance(0.05)) t = std::string(2000 + pick(6000), 'W');
                at(now, [t](engine::Input& in) { in.text_event(t); });
                break;
            }
            case 8:
                if (o_.touch) {
                    std::uniform_real_distribution<double> tilt(-1, 1);
                    const double tx = tilt(rng_), ty = tilt(rng_), tz = tilt(rng_);
                    at(now, [=](engine::Input& in) { in.set_tilt(tx, ty, tz); });
                    break;
                }
                [[fallthrough]];
            default: {  // keys, now and then a chord
                const int k1 = kKeys[pick(std::size(kKeys))], k2 = kKeys[pick(std::size(kKeys))];
                const bool chord = chance(0.2);
                at(now, [=](engine::Input& in) {
                    in.key_event(k1, true);
                    if (chord) in.key_event(k2, true);
                });
                // Keys come up in the reverse of the order they went down, 1 to 20 frames later.
                at(now + wait, [=](engine::Input& in) {
                    if (chord) in.key_event(k2, false);
                    in.key_event(k1, false);
                });
                break;
            }
        }
        // A pause, as a player reads what came up.
        idle_until_ = now + static_cast<long>(pick(chance(0.1) ? 120 : 12));
    }

    // Runs each step that is due and removes it. Steps due on the same frame run in the order they
    // were queued. main() calls this after plan(), so a gesture's first step takes effect on the
    // frame it was planned.
    void feed(engine::Input& in, long now) {
        for (auto it = steps_.begin(); it != steps_.end();) {
            if (it->at <= now) {
                it->act(in);
                it = steps_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The pause runs from the gesture's first frame: 0 to 11 frames, or one time in ten 0 to 119.
    // A gesture that outlasts it still holds plan() back through its pending steps.
    bool idle(long now) const { return now < idle_until_; }
    // Gives an index from 0 to n - 1. For n = 0 it returns 0 without drawing, since n - 1 would
    // wrap round; a caller that indexes a list must check for an empty one itself.
    size_t pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    void drop_pending() { steps_.clear(); }

private:
    void at(long when, std::function<void(engine::Input&)> f) { steps_.push_back({when, std::move(f)}); }
    // The move comes before the button in the same step, so the press lands at (x, y). With hold
    // at least 1, the game plays a frame with the button down before it comes up.
    void press(long now, int finger, engine::MouseButton b, double x, double y, long hold) {
        at(now, [=](engine::Input& in) {
            in.pointer_move(finger, x, y);
            in.pointer_button(finger, b, true);
        });
        at(now + hold, [=](engine::Input& in) { in.pointer_button(finger, b, false); });
    }

    Options o_;
    std::mt19937_64 rng_;
    std::vector<Step> steps_;
    long idle_until_ = 0;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Reads the next argument and moves i on to it, so a bad value is itself named in the
        // error message, while a missing one leaves the option named.
        auto number = [&](auto& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            const char* text = argv[++i];
            const double v = std::strtod(text, &end);
            // Refuses trailing characters, negatives and NaN. Whole numbers up to 1e15 are exact
            // in a double, so a seed comes through unchanged; a fraction is cut off for the
            // integer options.
            if (end == text || *end != '\0' || !(v >= 0) || v > 1e15) return false;
            out = static_cast<std::remove_reference_t<decltype(out)>>(v);
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--frames") ok = number(o.frames);
        else if (a == "--seed") ok = number(o.seed);
        else if (a == "--contacts") ok = number(o.contacts);
        else if (a == "--stay") ok = number(o.stay);
        else if (a == "--touch") o.touch = true;
        else if (a == "--jumps") o.jumps = true;
        else if (a == "--quiet") o.quiet = true;
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "monkey: cannot use \"%s\"\n%s", argv[i], kUsage);
            return false;
        }
    }
    return true;
}

void print(const Options& o, const Report& r) {
    std::string stays;
    for (const std::string& room : r.long_stays) stays += (stays.empty() ? " (" : " ") + room;
    if (!stays.empty()) stays += ")";
    // The temporary string behind c_str() lives until the whole call ends. Long stays are counted
    // by room.
    std::printf("monkey seed %llu%s%s: %ld frames, %ld room changes, %ld restarts, %ld jumps, %zu rooms, "
                "%ld frames over 1 s (slowest %.0f ms in %s), %zu long stays%s, %zu pages opened, %ld log errors\n",
                static_cast<unsigned long long>(o.seed), o.touch ? " touch" : "",
                o.contacts >= 0 ? (" contacts " + std::to_string(static_cast<int>(o.contacts))).c_str() : "",
                r.frames, r.room_changes, r.restarts, r.jumps, r.frames_in_room.size(), r.slow_frames, r.slowest_ms,
                r.slowest_room.empty() ? "-" : r.slowest_room.c_str(), r.long_stays.size(), stays.c_str(),
                r.pages.size(),
                r.log_errors);
    if (o.quiet) return;
    for (auto& [room, n] : r.frames_in_room) std::printf("  room %-28s %ld frames\n", room.c_str(), n);
    for (auto& room : r.long_stays) std::printf("  no input left %s within %ld frames\n", room.c_str(), o.stay);
    for (auto& p : r.pages) std::printf("  page opened: %s\n", p.c_str());
    for (auto& [line, n] : r.error_lines) std::printf("  log error (%ldx): %s\n", n, line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    // The build's assets beside the tool, unless told otherwise.
    if (!std::getenv("QUENVIK_ASSETS")) {
        const auto here = std::filesystem::canonical("/proc/self/exe").parent_path() / "assets";
        setenv("QUENVIK_ASSETS", here.c_str(), 0);
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "quenvik-monkey-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so tmpl holds the real path
    // afterwards.
    if (!mkdtemp(tmpl.data())) {
        std::perror("monkey: cannot make a data folder");
        return 1;
    }
    const std::string dir = tmpl + "/";
    // The hint files go to the working folder: keep them in the run's own.
    const auto old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);

    Report report;
    g_report = &report;
    engine::set_log_hook(log_hook);
    Monkey monkey(o);
    auto world = std::make_unique<World>(dir, o, o.seed, true);
    std::string room = world->game->room_name();
    long entered = 0;
    for (long f = 0; f < o.frames; ++f) {
        engine::Game& g = *world->game;
        // Planning looks at the instances as the last frame left them.
        if (!monkey.idle(f)) monkey.plan(g, f);
        monkey.feed(g.input(), f);
        // Real time, as the game's own clock is scripted. It feeds the report and not the play, so
        // timings may differ between replays of one seed.
        const auto t0 = std::chrono::steady_clock::now();
        g.frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++report.frames;
        // The frame is charged to the room that is current after it.
        ++report.frames_in_room[g.room_name()];
        if (ms > 1000) ++report.slow_frames;
        if (ms > report.slowest_ms) report.slowest_ms = ms, report.slowest_room = g.room_name();
        // Collected before the quit check, as a restart replaces the platform along with its list.
        for (const std::string& url : world->platform.opened_urls) report.pages.push_back(url);
        world->platform.opened_urls.clear();

        // A restart gets a new game seed derived from the frame, which a replay reaches again. The
        // loop must go on to the next frame here, because g refers to the game just destroyed.
        if (g.quitting()) {
            // The player starts the game again on the same data folder.
            monkey.drop_pending();
            world = std::make_unique<World>(dir, o, o.seed + static_cast<uint64_t>(f), false);
            ++report.restarts;
            room = world->game->room_name();
            entered = f;
            continue;
        }
        if (g.room_name() != room) {
            room = g.room_name();
            entered = f;
            ++report.room_changes;
        } else if (f - entered == o.stay && !kWaitingRooms.count(room)) {
            report.long_stays.insert(room);
        }
        // About one jump in 3000 frames. Without --jumps no number is drawn, so the option's
        // presence alone changes the input sequence of a seed.
        if (o.jumps && monkey.chance(1.0 / 3000)) {
            monkey.drop_pending();
            g.goto_room(static_cast<int>(monkey.pick(static_cast<size_t>(g.room_count()))));
            ++report.jumps;
        }
    }
    // The hook goes first, so messages logged while the world is torn down are not counted. The
    // game is then destroyed before its folder, and the working folder is restored before the
    // run's own is removed.
    engine::set_log_hook(nullptr);
    g_report = nullptr;
    world.reset();
    std::filesystem::current_path(old_cwd);
    std::error_code ec;
    // With an error code this does not throw on a failed removal, so the report is still printed.
    std::filesystem::remove_all(dir, ec);
    print(o, report);
    return 0;
}

// fontconfig keeps a few allocations to the end; not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
