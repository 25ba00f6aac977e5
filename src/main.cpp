// Quenvik: parses the few flags, opens the window and runs the game on the real backends.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/assets.hpp"
#include "engine/clock.hpp"
#include "engine/files.hpp"
#include "engine/gl_renderer.hpp"
#include "engine/log.hpp"
#include "engine/mixer_audio.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/sdl_window.hpp"
#include "shell/config.hpp"
#include "shell/quenvik.hpp"
#include "shell/start_up.hpp"

namespace {

constexpr const char* kUsage =
    "usage: quenvik [--data-dir DIR] [--seed N] [--help]\n"
    "  --data-dir DIR  keep saves and settings in DIR instead of the user's data folder\n"
    "  --seed N        seed the random generator\n"
    "  --help          print this\n";

// has_seed tells "--seed 0" apart from no seed at all, since seed is 0 in both cases.
struct Flags {
    std::string data_dir;
    bool has_seed = false;
    uint64_t seed = 0;
    bool first_frame = false;  // startup benchmark: report the first presented frame and quit
};

// The real platform with the data folder the player chose on the command line.
class DataDirPlatform final : public engine::Platform {
public:
    // The base platform is held by reference and must outlive this object. The slash is added
    // because file names are appended directly to the folder, as in the next statement. An empty
    // folder would stay empty, so main builds this class only when the flag gave one.
    DataDirPlatform(engine::Platform& base, std::string dir) : base_(base), dir_(std::move(dir)) {
        if (!dir_.empty() && dir_.back() != '/') dir_ += '/';
        achievements_.set_file(dir_ + "achievements.json");
    }
    engine::OsType os_type() const override { return base_.os_type(); }
    std::string device_code() const override { return base_.device_code(); }
    std::string os_language() const override { return base_.os_language(); }
    std::string os_region() const override { return base_.os_region(); }
    std::string os_version() const override { return base_.os_version(); }
    int display_width() const override { return base_.display_width(); }
    int display_height() const override { return base_.display_height(); }
    bool network_connected() const override { return base_.network_connected(); }
    bool open_url(const std::string& url) override { return base_.open_url(url); }
    bool open_url(const std::string& url, const PageWindow& window) override { return base_.open_url(url, window); }
    void set_window_size(int w, int h) override { base_.set_window_size(w, h); }
    int window_width() const override { return base_.window_width(); }
    int window_height() const override { return base_.window_height(); }
    void set_fullscreen(bool on) override { base_.set_fullscreen(on); }
    bool fullscreen() const override { return base_.fullscreen(); }
    void center_window() override { base_.center_window(); }
    void show_system_cursor(bool show) override { base_.show_system_cursor(show); }
    // The data folder and the achievements are the two things answered here; the other calls go to
    // the base platform.
    std::string user_data_dir() const override { return dir_; }
    engine::Achievements& achievements() override { return achievements_; }

private:
    engine::Platform& base_;
    std::string dir_;
    engine::Achievements achievements_;
};

// Accepts decimal digits only, so a sign, a space or an empty text fails. out is written only on
// success.
bool parse_seed(std::string_view s, uint64_t& out) {
    if (s.empty()) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        // Tests for overflow before multiplying. The largest value, 18446744073709551615, passes:
        // at its last digit v is 1844674407370955161, which equals (UINT64_MAX - 5) / 10. With 6
        // as the last digit the limit drops to 1844674407370955160 and the text is refused.
        if (v > (UINT64_MAX - uint64_t(c - '0')) / 10) return false;
        v = v * 10 + uint64_t(c - '0');
    }
    out = v;
    return true;
}

// 0 to go on, else the exit code.
int parse(int argc, char** argv, Flags& f) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Steps i onto the value so that the loop does not read it as an option. The next argument
        // is taken whatever it looks like: "--data-dir --help" names a folder "--help".
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quenvik: %s needs a value\n%s", name, kUsage);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            // Negative because 0 already means go on; main turns it into exit code 0.
            return -1;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return 2;
            f.data_dir = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return 2;
            if (!parse_seed(v, f.seed)) {
                std::fprintf(stderr, "quenvik: --seed takes a whole number, not \"%s\"\n", v);
                return 2;
            }
            f.has_seed = true;
        } else if (a == "--bench-first-frame") {
            f.first_frame = true;
        } else {
            std::fprintf(stderr, "quenvik: unknown option \"%s\"\n%s", argv[i], kUsage);
            return 2;
        }
    }
    return 0;
}

// To stderr, and in a message box where there is a display to show one.
void tell(const std::string& text, SDL_Window* window) {
    std::fprintf(stderr, "quenvik: %s\n", text.c_str());
    // The check for assets reports through here before SDL has started its video, when there is no
    // driver to ask and stderr has to do.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy")
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quenvik", text.c_str(), window);
}

// A display-less video driver that the player did not ask for: the game would run unseen.
bool headless_by_accident() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not set, so only a named driver passes as the player's
    // choice.
    if (!driver || (asked && *asked)) return false;
    return std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
}

// Nanoseconds from the monotonic clock's own starting point, not from the start of the program. A
// benchmark has to subtract a time it took from the same clock at launch.
uint64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1'000'000'000u + uint64_t(ts.tv_nsec);
}

}  // namespace

// Exit codes are 0 for a normal end or the help text, 2 for bad arguments and 1 when something
// needed to run fails. The order of the locals matters: the renderer, audio, platform, lock and
// clock are declared before the game that uses them, so they are destroyed after it, and the
// window outlives them all.
int main(int argc, char** argv) {
    Flags flags;
    if (int rc = parse(argc, argv, flags); rc != 0) return rc < 0 ? 0 : rc;

    if (!flags.data_dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(flags.data_dir, ec);
        // Decides the outcome in place of ec: a folder that already exists is as good as a new
        // one, and a plain file of that name is refused.
        if (!std::filesystem::is_directory(flags.data_dir)) {
            std::fprintf(stderr, "quenvik: cannot use %s as the data folder\n", flags.data_dir.c_str());
            return 1;
        }
    }

    const std::string assets = engine::asset_root();
    // Checked before the window opens, so a missing build ends in a message and not in a window
    // that closes at once.
    if (!std::filesystem::is_directory(std::filesystem::path(assets) / "sprites")) {
        tell("the game's assets are missing: " + assets +
                 " holds no built assets. Build the game (make run), or point QUENVIK_ASSETS at its assets folder.",
             nullptr);
        return 1;
    }

    // Decoded while the GL driver loads, which takes most of the start.
    quenvik::read_boot_screen_ahead();

    std::string why;
    engine::SdlWindow::Options opts;
    auto window = engine::SdlWindow::create(opts, &why);
    if (!window) {
        std::fprintf(stderr, "quenvik: no window could be opened (%s).\n"
                             "An OpenGL 3.3 display is needed; SDL_VIDEODRIVER=offscreen runs without one.\n",
                     why.c_str());
        return 1;
    }
    // Can be asked only now, since SDL has no current video driver until its video has been
    // started for the window.
    if (headless_by_accident()) {
        tell(std::string("there is no display to show the game on (SDL chose its \"") + SDL_GetCurrentVideoDriver() +
                 "\" driver). Start it from a desktop session; SDL_VIDEODRIVER=offscreen runs it unseen on purpose.",
             nullptr);
        return 1;
    }
    try {
        engine::GlRenderer renderer(*window);
        engine::MixerAudio audio;
        audio.load_ahead(quenvik::boot_sounds());
        const quenvik::Config config;
        engine::SdlPlatform sdl_platform(window->window(), config.data_org, config.data_app);
        std::unique_ptr<DataDirPlatform> chosen;
        if (!flags.data_dir.empty()) chosen = std::make_unique<DataDirPlatform>(sdl_platform, flags.data_dir);
        // Both names live to the end of the try block, so the reference stays valid for the whole
        // run. The cast gives the two branches a common type, which the unrelated platform classes
        // lack.
        engine::Platform& platform = chosen ? static_cast<engine::Platform&>(*chosen) : sdl_platform;

        // One game at a time on a data folder: two would tear each other's saves.
        engine::FolderLock lock;
        bool busy = false;
        // Only a folder held by another game stops the start. If the lock fails for another
        // reason, busy stays false and the game runs without it.
        if (!lock.acquire(platform.user_data_dir(), &busy) && busy) {
            tell("Quenvik is already running with the data folder " + platform.user_data_dir() +
                     ". Close it before starting it again.",
                 window->window());
            return 1;
        }
        // Done only under the lock: without it, a temporary file might belong to a game that is
        // still writing its save.
        if (lock.held()) engine::remove_stale_temporaries(platform.user_data_dir());
        engine::SystemClock clock;
        // random_device yields an unsigned int, so a drawn seed fills the low 32 bits, while
        // --seed can use all 64.
        const uint64_t seed = flags.has_seed ? flags.seed : std::random_device{}();
        auto game = quenvik::make_game(engine::Backends{renderer, audio, platform, clock}, seed);

        // Declared outside the if because the run loop reads it too. Without the benchmark flag no
        // hook sets it, and the loop ends when pump returns false.
        bool presented = false;
        if (flags.first_frame)
            renderer.set_present_hook([&] {
                // Frames may still be presented before the loop sees the flag; this keeps the
                // report to one line.
                if (presented) return;
                presented = true;
                std::printf("first_frame_ns %llu\n", static_cast<unsigned long long>(monotonic_ns()));
                // Pushes the line out at once, so a reader on a pipe need not wait for the
                // shutdown.
                std::fflush(stdout);
            });
        game->run([&](engine::Input& in) { return window->pump(in) && !presented; });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quenvik: %s\n", e.what());
        return 1;
    }
    return 0;
}

// In sanitised builds: fontconfig and Mesa's software driver keep a few allocations to the end.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its exact name. It takes one pattern a line and
    // drops a leak when a pattern matches any frame of its allocation stack, so a leak of the
    // game's own made through these libraries is hidden as well.
    return "leak:libfontconfig.so\nleak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libgallium\n";
}
