// Renders any room of the game after some frames to a PNG, headless (SDL_VIDEODRIVER=offscreen).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/recording_audio.hpp"
#include "engine/scripted_platform.hpp"
#include "engine/sdl_window.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"

namespace {

// Printed to stdout for --help and to stderr on usage errors. It is plain text, so a new option in
// main or a changed default has to be repeated here by hand.
constexpr const char* kUsage =
    "usage: snapshot ROOM [--frames N] [--out FILE.png] [--set FIELD=VALUE]... [--save KEY=VALUE]...\n"
    "                [--touch] [--display WxH] [--seed N] [--click X,Y]...\n"
    "                [--right-click X,Y]... [--create CLASS]...\n"
    "  ROOM               room name or number (also --room ROOM)\n"
    "  --frames N         frames to run in the room before the picture (default 1)\n"
    "  --out FILE         where the PNG goes (default ROOM.png)\n"
    "  --set FIELD=VALUE  a global before entering the room (contacts, lang, intro, game_speed, ...);\n"
    "                     intro=none and next_room=none leave them undefined\n"
    "  --save KEY=VALUE   a save-store key before entering the room (a number, else a text)\n"
    "  --touch            run as a touch system (Android)\n"
    "  --display WxH      the display's size; the window and the picture take it (default 1024x768)\n"
    "  --seed N           seed of the random generator (default 1)\n"
    "  --click X,Y        after the frames, a left click there and N frames more (in order given)\n"
    "  --right-click X,Y  the same with the right button\n"
    "  --create CLASS     an entity made before entering the room (one that lives across rooms,\n"
    "                     such as obj_tutorial with --set intro=STAGE)\n";

// The whole string must be one number: "12" passes, "12x" fails because strtod stops before the
// end. On a failed parse out may already have been overwritten, so callers use it only after true.
bool to_number(std::string_view s, double& out) {
    if (s.empty()) return false;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string t(s);
    char* end = nullptr;
    // strtod sets errno only on a range error and does not clear it, so an old value would make a
    // good number fail. With it cleared, 1e999 is refused as ERANGE.
    errno = 0;
    out = std::strtod(t.c_str(), &end);
    return errno == 0 && end == t.c_str() + t.size();
}

bool to_int(std::string_view s, int& out) {
    double d;
    // Goes through double, so "3.0" and "1e2" count as 3 and 100, while "2.5" fails because 2
    // differs from 2.5. Unlike to_number, out is left alone on failure.
    if (!to_number(s, d) || d != static_cast<int>(d)) return false;
    out = static_cast<int>(d);
    return true;
}

using Setter = std::function<bool(engine::Game&, quenvik::Globals&, std::string_view)>;

// Turns a pointer to a member into a Setter, so one table can serve fields of different types. The
// game argument is unused here; next_room and game_speed need it.
Setter number(double quenvik::Globals::*field) {
    return [field](engine::Game&, quenvik::Globals& g, std::string_view v) { return to_number(v, g.*field); };
}
Setter whole(int quenvik::Globals::*field) {
    return [field](engine::Game&, quenvik::Globals& g, std::string_view v) { return to_int(v, g.*field); };
}
Setter text(std::string quenvik::Globals::*field) {
    return [field](engine::Game&, quenvik::Globals& g, std::string_view v) {
        g.*field = std::string(v);
        return true;
    };
}

// Rooms by name or number.
int room_of(engine::Game& game, std::string_view s) {
    int n;
    // Anything that reads as a whole number is taken as an index and not looked up as a name. In a
    // game of 10 rooms "9" gives 9 and "10" gives -1. Callers treat any negative result as no such
    // room.
    if (to_int(s, n)) return n >= 0 && n < game.room_count() ? n : -1;
    return game.room_index(s);
}

const std::map<std::string, Setter, std::less<>>& setters() {
    using G = quenvik::Globals;
    // Built on the first call and shared afterwards, so iterators from separate setters() calls
    // can be compared. std::less<> lets find() take a string_view without building a string.
    static const std::map<std::string, Setter, std::less<>> table = {
        {"contacts", number(&G::contacts)},
        {"call", number(&G::call)},
        {"replay", number(&G::replay)},
        {"links", number(&G::links)},
        {"package", number(&G::package)},
        {"activate", number(&G::activate)},
        {"messages", number(&G::messages)},
        {"progress", number(&G::progress)},
        {"win", number(&G::win)},
        {"hack", number(&G::hack)},
        {"vpn_on", number(&G::vpn_on)},
        {"location", text(&G::location)},
        {"dizozevu", number(&G::dizozevu)},
        {"shootVirus", number(&G::shootVirus)},
        {"wallVirus", number(&G::wallVirus)},
        {"intro",
         [](engine::Game&, G& g, std::string_view v) {
             double d;
             // "none" is tested before the number parse, which would refuse it. The comma
             // expression empties the optional, then returns true.
             if (v == "none") return g.intro.reset(), true;
             if (!to_number(v, d)) return false;
             g.intro = d;
             return true;
         }},
        {"lang", text(&G::lang)},
        {"next_room",
         [](engine::Game& game, G& g, std::string_view v) {
             if (v == "none") return g.next_room.reset(), true;
             // Resolved through the game, so a room name works as well as a number; an unknown
             // room leaves next_room as it was.
             int r = room_of(game, v);
             if (r < 0) return false;
             g.next_room = r;
             return true;
         }},
        {"previous_room", whole(&G::previous_room)},
        {"browse", whole(&G::browse)},
        {"instance_clicked", whole(&G::instance_clicked)},
        {"inventory", number(&G::inventory)},
        {"game_speed",
         [](engine::Game& game, G&, std::string_view v) {
             int fps;
             // Only 30 and 60 are accepted; any other value makes the --set fail before the game
             // is touched.
             if (!to_int(v, fps) || (fps != 30 && fps != 60)) return false;
             game.set_game_speed(fps);
             return true;
         }},
    };
    return table;
}

bool split(std::string_view kv, std::string_view& k, std::string_view& v) {
    size_t eq = kv.find('=');
    // Cuts at the first '=', so "a=b=c" gives key "a" and value "b=c". "lang=" is allowed and
    // gives an empty value, "=x" is refused. Both results are views into kv, which must outlive
    // them.
    if (eq == std::string_view::npos || eq == 0) return false;
    k = kv.substr(0, eq);
    v = kv.substr(eq + 1);
    return true;
}

// Owns a fresh folder for the run's data and deletes it with its contents at the end of its scope.
// An empty path means the folder could not be made, which main checks.
struct TempDir {
    std::string path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quenvik-snapshot-XXXXXX").string();
        // mkdtemp replaces the X's in place, so tmpl holds the real name only after the call
        // succeeds.
        if (mkdtemp(tmpl.data())) path = tmpl + "/";
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

// Exit codes: 0 when the picture is written, 1 when the window, temporary folder or PNG fails, 2
// when an argument is wrong.
int main(int argc, char** argv) {
    std::string room, out;
    int frames = 1;
    uint64_t seed = 1;
    bool touch = false;
    int display_w = 0, display_h = 0;
    std::vector<std::string> sets, saves, creates;
    struct Click {
        double x, y;
        bool right;
    };
    std::vector<Click> clicks;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like, so "--out --touch" writes to a file
        // named --touch. At the end of the list it returns null and leaves i alone, so argv[i]
        // still names the option in the error message.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--touch") {
            touch = true;
        } else if (a == "--display") {
            const char* d = value();
            if (!d || std::sscanf(d, "%dx%d", &display_w, &display_h) != 2 || display_w < 1 || display_h < 1) {
                std::fprintf(stderr, "snapshot: --display takes a size such as 2400x1080\n");
                return 2;
            }
        } else if (a == "--click" || a == "--right-click") {
            const char* v = value();
            double x = 0, y = 0;
            if (!v || std::sscanf(v, "%lf,%lf", &x, &y) != 2) {
                std::fprintf(stderr, "snapshot: %s takes X,Y\n%s", a == "--click" ? "--click" : "--right-click", kUsage);
                return 2;
            }
            // Left and right clicks share one list, which keeps the order they were given in.
            clicks.push_back({x, y, a == "--right-click"});
        } else if (a == "--room" || a == "--frames" || a == "--out" || a == "--set" || a == "--save" || a == "--seed" ||
                   a == "--create") {
            if (!(v = value())) {
                std::fprintf(stderr, "snapshot: %s needs a value\n%s", argv[i], kUsage);
                return 2;
            }
            if (a == "--room") room = v;
            else if (a == "--out") out = v;
            else if (a == "--set") sets.emplace_back(v);
            else if (a == "--save") saves.emplace_back(v);
            else if (a == "--create") creates.emplace_back(v);
            else if (a == "--frames") {
                if (!to_int(v, frames) || frames < 1) {
                    std::fprintf(stderr, "snapshot: --frames takes a whole number from 1, not \"%s\"\n", v);
                    return 2;
                }
            } else {
                double d;
                if (!to_number(v, d) || d < 0) {
                    std::fprintf(stderr, "snapshot: --seed takes a whole number, not \"%s\"\n", v);
                    return 2;
                }
                seed = static_cast<uint64_t>(d);
            }
        } else if (!a.empty() && a[0] != '-' && room.empty()) {
            // Only the first bare word is taken as the room; a second one falls through to the
            // unknown option error.
            room = std::string(a);
        } else {
            std::fprintf(stderr, "snapshot: unknown option \"%s\"\n%s", argv[i], kUsage);
            return 2;
        }
    }
    if (room.empty()) {
        std::fprintf(stderr, "snapshot: which room?\n%s", kUsage);
        return 2;
    }
    // Uses the room as typed, so room 3 gives 3.png even if it has a name.
    if (out.empty()) out = room + ".png";

    std::string why;
    engine::SdlWindow::Options opts;
    opts.hidden = true;
    opts.resizable = false;
    // Zero means --display was not given, and the default size in Options stays.
    if (display_w > 0) opts.width = display_w, opts.height = display_h;
    auto window = engine::SdlWindow::create(opts, &why);
    if (!window) {
        std::fprintf(stderr, "snapshot: no OpenGL context (%s); try SDL_VIDEODRIVER=offscreen\n", why.c_str());
        return 1;
    }
    TempDir data;
    if (data.path.empty()) {
        std::fprintf(stderr, "snapshot: cannot make a temporary data folder\n");
        return 1;
    }
    // Declared outside the block so it survives it. The block ends the game and the renderer while
    // the window they draw to still exists.
    int rc = 0;
    {
        engine::GlRenderer renderer(*window);
        renderer.set_capture(true);
        engine::RecordingAudio audio;
        engine::ScriptedPlatform platform;
        platform.data_dir = data.path;
        if (touch) platform.os = engine::OsType::Android;
        if (display_w > 0) platform.display_w = display_w, platform.display_h = display_h;
        engine::FakeClock clock;
        // Created after the four backends it is given, so it is destroyed before them.
        auto game = quenvik::make_game(engine::Backends{renderer, audio, platform, clock}, seed);

        // Checked before start(), so a mistyped room costs no frames and gets the list of valid
        // ones.
        const int target = room_of(*game, room);
        if (target < 0) {
            std::fprintf(stderr, "snapshot: no room \"%s\"; the rooms are:\n", room.c_str());
            for (int i = 0; i < game->room_count(); ++i) std::fprintf(stderr, "  %d %s\n", i, game->room_at(i).name.c_str());
            return 2;
        }
        game->start();
        game->frame();  // the start-up room's first frame: settings and save are in place after it
        game->random().seed(seed);  // start-up reseeds from the clock; the picture follows --seed
        auto& globals = quenvik::globals(*game);
        // Applied in the order given, so the last of two values for one field wins.
        for (const std::string& kv : sets) {
            std::string_view k, v;
            // A pair without '=' and an unknown field both end up as end(), so one message covers
            // them and a refused value.
            auto it = split(kv, k, v) ? setters().find(k) : setters().end();
            if (it == setters().end() || !it->second(*game, globals, v)) {
                std::fprintf(stderr, "snapshot: cannot set \"%s\" (fields:", kv.c_str());
                for (auto& [name, s] : setters()) std::fprintf(stderr, " %s", name.c_str());
                std::fprintf(stderr, ")\n");
                return 2;
            }
        }
        for (const std::string& kv : saves) {
            std::string_view k, v;
            if (!split(kv, k, v)) {
                std::fprintf(stderr, "snapshot: --save takes KEY=VALUE, not \"%s\"\n", kv.c_str());
                return 2;
            }
            double d;
            // "5" is stored as a number and "abc" as a text; a text that looks like a number
            // cannot be stored as text from here.
            if (to_number(v, d)) quenvik::save(*game, d, k);
            else quenvik::save_string(*game, v, k);
        }
        // Comes after --set, so an entity can find globals such as intro already in place when it
        // is created.
        for (const std::string& cls : creates)
            if (!game->create_by_name(cls, 0, 0, 0)) {
                std::fprintf(stderr, "snapshot: no entity class \"%s\"\n", cls.c_str());
                return 2;
            }
        game->goto_room(target);
        game->frame();  // the room is entered at the end of this frame
        // The frame that changes rooms is not counted: --frames 1 runs one frame inside the new
        // room.
        for (int i = 0; i < frames && !game->quitting(); ++i) game->frame();
        // Move, press and release fall in separate frames, the release being seen by the first of
        // the N that follow. Each click thus costs N + 2 frames: --frames 10 with two clicks runs
        // 10 + 2 * 12 = 34 in all.
        for (const Click& c : clicks) {
            const engine::MouseButton b = c.right ? engine::MouseButton::Right : engine::MouseButton::Left;
            game->input().pointer_move(0, c.x, c.y);
            game->frame();
            game->input().pointer_button(0, b, true);
            game->frame();
            game->input().pointer_button(0, b, false);
            for (int i = 0; i < frames && !game->quitting(); ++i) game->frame();
        }
        // Has to happen inside the block, since the captured frame comes from the renderer.
        if (!engine::write_png(out, renderer.last_frame())) {
            std::fprintf(stderr, "snapshot: cannot write %s\n", out.c_str());
            rc = 1;
        } else {
            std::printf("%s: room %d %s after %d frames\n", out.c_str(), target, game->room_name().c_str(), frames);
        }
    }
    // Closing the last GL window unloads Mesa, whose leftovers the leak checker could then not name.
    static engine::SdlWindow* kept = window.release();
    (void)kept;
    return rc;
}

// fontconfig and Mesa's software driver keep a few allocations to the end; not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its unmangled name, hence the C linkage. Each line
    // hides leaks whose call stack matches that library; in a build without the sanitizer nothing
    // here calls it.
    return "leak:libfontconfig.so\nleak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libgallium\n";
}
