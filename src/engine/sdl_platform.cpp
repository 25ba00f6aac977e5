/*
 * Answers the game's questions about the machine and carries out its window and browser requests
 * through SDL and system calls. The constructor settles the data folder first, because a drawn
 * device id and the achievements file live in it, and then fixes the device digest, system version
 * and display size for the object's lifetime. Locale and network are asked afresh at each query.
 * Window calls act on window_ when there is one and otherwise on remembered fields, so a tool
 * without a window still gets consistent answers.
 */
#include "engine/sdl_platform.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/sha1.hpp"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <TargetConditionals.h>
#include <sys/sysctl.h>
#include <uuid/uuid.h>
#include <sys/utsname.h>
#include <unistd.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#endif

namespace engine {

namespace {

// The unsigned char parameter matters: isspace is undefined for the negative values that bytes
// from 0x80 up can have as plain char. An all-blank string is emptied by the first erase, and the
// second then has nothing to remove.
std::string trim(std::string s) {
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_space));
    // base() gives the position just after the last kept character: for "ab  " the erase starts at
    // index 2.
    s.erase(std::find_if(s.rbegin(), s.rend(), not_space).base(), s.end());
    return s;
}

// A file that cannot be opened gives an empty string, the same as a blank first line, so the
// caller moves on to its next source.
std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return trim(line);
}

// The system's own identity for this machine, as stable as the system keeps it; empty if none.
std::string system_machine_id() {
#if defined(_WIN32)
    char buf[128];
    DWORD size = sizeof buf;
    // The 64-bit registry view is named explicitly, so a 32-bit build reads the same value as a
    // 64-bit one and the device code does not depend on the build.
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Cryptography", "MachineGuid",
                     RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, buf, &size) == ERROR_SUCCESS)
        return buf;
    return {};
#elif defined(__APPLE__) && !(defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    uuid_t id;
    // Wait at most one second for the id; on failure the constructor turns to the stored one.
    timespec wait{1, 0};
    if (gethostuuid(id, &wait) != 0) return {};
    // Sixteen raw bytes that may include zeros, hence the explicit length; the constructor only
    // hashes them.
    return std::string(reinterpret_cast<const char*>(id), sizeof id);
#elif defined(__ANDROID__) || defined(__APPLE__)
    return {};  // no identity the game may read without extra permissions: the data folder keeps one
#else
    for (const char* p : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id = first_line(p); !id.empty()) return id;
    return {};
#endif
}

// An id drawn once and kept in the data folder, for systems that give the game none.
std::string stored_id(const std::string& dir) {
    const std::string path = dir + "device.id";
    std::string id;
    // A blank file counts as no id and is replaced below.
    if (read_file(path, id) && !trim(id).empty()) return trim(id);
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    // The id is returned even if it could not be written: this session works, but the next start
    // finds no file, draws another id and so gets another device code.
    if (!write_file_atomic(path, id)) log_error("cannot keep the device id in " + path);
    return id;
}

std::string system_version() {
#if defined(_WIN32)
    // GetVersionEx lies to unmanifested programs; the kernel's own call does not.
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    if (HMODULE nt = GetModuleHandleW(L"ntdll.dll"))
        if (auto fn = reinterpret_cast<RtlGetVersionFn>(GetProcAddress(nt, "RtlGetVersion"))) {
            OSVERSIONINFOW v{};
            // The call requires the structure's size to be filled in beforehand.
            v.dwOSVersionInfoSize = sizeof v;
            if (fn(&v) == 0) return std::to_string(v.dwMajorVersion);
        }
    return "";
#elif defined(__ANDROID__)
    // The API level is a whole number already, so there is nothing to cut off.
    return std::to_string(SDL_GetAndroidSDKVersion());
#else
#if defined(__APPLE__)
    char buf[64];
    size_t size = sizeof buf;
    // On failure control falls through to uname below, which gives the kernel's major number
    // instead.
    if (sysctlbyname("kern.osproductversion", buf, &size, nullptr, 0) == 0) return SdlPlatform::major_version(buf);
#else
    // The distribution's release outlives kernel updates.
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("VERSION_ID=")) continue;
        // Eleven is the length of "VERSION_ID=". A line VERSION_ID="22.04" leaves "22.04" once the
        // quotes are erased, and major_version makes that "22".
        std::string v = line.substr(11);
        std::erase(v, '"');
        if (std::string major = SdlPlatform::major_version(v); !major.empty()) return major;
    }
#endif
    utsname u{};
    if (uname(&u) == 0) return SdlPlatform::major_version(u.release);
    return "";
#endif
}

}  // namespace

OsType SdlPlatform::os_from_name(std::string_view name) {
    if (name == "Windows" || name == "WinRT") return OsType::Windows;
    if (name == "Mac OS X" || name == "macOS") return OsType::MacOS;
    if (name == "iOS" || name == "tvOS") return OsType::IOS;
    if (name == "Android") return OsType::Android;
    return OsType::Linux;  // Linux and the other desktop Unixes play alike
}

// Keeps the leading digits: "6.1.0-13" gives "6", and a text that starts with a letter gives an
// empty string, which system_version uses to go on to its next source.
std::string SdlPlatform::major_version(std::string_view v) {
    size_t n = 0;
    while (n < v.size() && std::isdigit(static_cast<unsigned char>(v[n]))) ++n;
    return std::string(v.substr(0, n));
}

bool SdlPlatform::is_web_address(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t scheme = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    // Blanks and control characters disqualify the address. The cast makes UTF-8 bytes compare as
    // 128 and up instead of negative, so they pass.
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// The parameter app is moved into app_, so the body must read app_ and not app.
SdlPlatform::SdlPlatform(SDL_Window* window, std::string org, std::string app)
    : window_(window), app_(std::move(app)), os_(os_from_name(SDL_GetPlatform())) {
    if (char* p = SDL_GetPrefPath(org.c_str(), app_.c_str())) {
        data_dir_ = p;
        SDL_free(p);
    } else {
        log_error(std::string("no user data folder, using the working folder: ") + SDL_GetError());
        data_dir_ = "./";
    }
    // Paths are made by plain concatenation, so data_dir_ has to end in a separator before
    // anything is built from it.
    if (!data_dir_.empty() && data_dir_.back() != '/' && data_dir_.back() != '\\') data_dir_ += '/';
    make_dirs(data_dir_);
    std::string id = system_machine_id();
    if (id.empty()) id = stored_id(data_dir_);
    // Keyed by the game, so the digest tells nothing about the machine elsewhere.
    device_ = sha1_hex("quenvik device:" + app_ + ":" + id);
    version_ = system_version();
    achievements_.set_file(data_dir_ + "achievements.json");
    read_primary_display();
    if (window_) SDL_GetWindowSize(window_, &window_w_, &window_h_);
}

// Takes both values from the first preferred locale, so language and region belong together.
// Without a list or a language they stay "en" and empty.
void SdlPlatform::locale(std::string& lang, std::string& region) const {
    lang = "en";
    region.clear();
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return;
    if (list[0].language && *list[0].language) {
        lang = list[0].language;
        if (list[0].country) region = list[0].country;
    }
    // The strings live in the list's own block, so they are copied before this single free.
    SDL_free(list);
}

std::string SdlPlatform::os_language() const {
    std::string l, r;
    locale(l, r);
    return l;
}

std::string SdlPlatform::os_region() const {
    std::string l, r;
    locale(l, r);
    return r;
}

void SdlPlatform::read_primary_display() {
    // Once per session, from the primary display: the save's device binding holds the width, and a
    // window moved to another monitor must not make it another device.
    const bool had_video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!had_video && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_DisplayMode mode{};
    const bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 || SDL_GetCurrentDisplayMode(0, &mode) == 0;
    // Undoes only a start made here; video already running for a window stays up.
    if (!had_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // If no mode could be read, the canvas size given as the members' default remains.
    if (ok && mode.w > 0 && mode.h > 0) {
        display_w_ = mode.w;
        display_h_ = mode.h;
    }
}

bool SdlPlatform::network_connected() const {
#if defined(_WIN32) || defined(__ANDROID__) || defined(__APPLE__)
    return true;  // no cheap and honest answer here; the game only uses it as a hint
#else
    ifaddrs* list = nullptr;
    // A failed query counts as connected, in line with the answer on the other systems.
    if (getifaddrs(&list) != 0) return true;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // Loopback is up on a machine with no network at all, so it proves nothing; entries may
        // also come without an address.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    }
    freeifaddrs(list);
    return up;
#endif
}

bool SdlPlatform::open_url(const std::string& url) {
    if (!is_web_address(url)) {
        log_error("not opening " + url + ": not a web page address");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// A page's window can only be shaped by a page: a small local page opens the address in a window
// with those properties and, where the browser refuses pop-ups, shows the address itself.
bool SdlPlatform::open_url(const std::string& url, const PageWindow& window) {
    // The plain overload logs and refuses a bad address, so no page is written for one.
    if (!is_web_address(url)) return open_url(url);
    std::string quoted = "\"";
    for (unsigned char c : url) {
        if (std::isalnum(c) || std::strchr(":/.?&=%#-_~+,;@!*()$", c)) {
            quoted += char(c);
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            quoted += esc;
        }
    }
    quoted += "\"";
    std::string features = std::string("resizable=") + (window.resizable ? "yes" : "no") +
                           ",scrollbars=" + (window.scrollbars ? "yes" : "no");
    if (window.height > 0) features += ",height=" + std::to_string(window.height);
    const std::string page = "<!DOCTYPE html><meta charset=\"utf-8\"><script>\nvar url = " + quoted +
                             ";\nif (!window.open(url, \"_blank\", \"" + features +
                             "\")) location.replace(url);\nelse window.close();\n</script>\n";
    const std::string path = data_dir_ + "page_window.html";
    // Whichever step fails, the address still opens as an ordinary page, without the window's
    // properties.
    if (data_dir_.empty() || !write_file_atomic(path, page) || SDL_OpenURL(("file://" + path).c_str()) != 0)
        return open_url(url);
    return true;
}

void SdlPlatform::set_window_size(int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (window_) {
        // Within the display less its panels and the window's own frame.
        SDL_Rect usable{};
        int top = 0, left = 0, bottom = 0, right = 0;
        // The display index is negative on error, so the first display is used then. If the bounds
        // cannot be read, the size goes through unfitted.
        if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) == 0) {
            SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
            // With 1040 usable rows and a 30-pixel title bar, the content may be at most 1010
            // high.
            fit_window_size(w, h, usable.w - left - right, usable.h - top - bottom);
        }
    }
    window_w_ = w;
    window_h_ = h;
    if (window_) SDL_SetWindowSize(window_, w, h);
}

int SdlPlatform::window_width() const {
    if (!window_) return window_w_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlPlatform::window_height() const {
    if (!window_) return window_h_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void SdlPlatform::set_fullscreen(bool on) {
    // Kept for the case without a window; otherwise fullscreen() reads the window's flags, so a
    // refused change is not reported as made.
    fullscreen_ = on;
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log_error(std::string("cannot change full screen: ") + SDL_GetError());
}

bool SdlPlatform::fullscreen() const {
    if (!window_) return fullscreen_;
    // The desktop full-screen flag contains this bit too, so one test covers both kinds.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::center_window() {
    if (!window_ || fullscreen()) return;
    // Centres on the display the window is on now, not on the primary one.
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlPlatform::show_system_cursor(bool show) {
    cursor_shown_ = show;
    // Without video running the choice is only remembered.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
