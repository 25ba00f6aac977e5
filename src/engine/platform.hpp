#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/achievements.hpp"

namespace engine {

enum class OsType { Windows, MacOS, Linux, Android, IOS };

// A window of w x h kept within max_w x max_h in its own proportions; unchanged when it fits or
// when no limit is known (a limit of 0 or less).
void fit_window_size(int& w, int& h, int max_w, int max_h);

// Facts about the system the game runs on and the few services it asks of it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual OsType os_type() const = 0;
    bool touch() const { return os_type() == OsType::Android || os_type() == OsType::IOS; }
    // The values the save file's device binding is built from.
    virtual std::string device_code() const = 0;
    virtual std::string os_language() const = 0;  // "en", "ru", ...
    virtual std::string os_region() const = 0;    // "GB", "RU", ... (may be empty)
    virtual std::string os_version() const = 0;
    virtual int display_width() const = 0;
    virtual int display_height() const = 0;
    virtual bool network_connected() const = 0;

    // Opens a web page in the system's browser. False when it could not.
    virtual bool open_url(const std::string& url) = 0;
    // The same in a browser window of its own, shaped as far as the browser lets a page ask.
    struct PageWindow {
        int height = 0;  // 0: the browser's choice
        bool resizable = true;
        bool scrollbars = true;
    };
    virtual bool open_url(const std::string& url, const PageWindow& window) {
        (void)window;
        return open_url(url);
    }

    // ---- window ----
    // A size larger than the display's usable area is fitted into it (fit_window_size).
    virtual void set_window_size(int w, int h) = 0;
    virtual int window_width() const = 0;
    virtual int window_height() const = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    virtual void center_window() = 0;
    virtual void show_system_cursor(bool show) = 0;

    // Folder for saves and settings (ends with a separator).
    virtual std::string user_data_dir() const = 0;

    // The achievement services (the local stand-in records to the user's data folder).
    virtual Achievements& achievements() = 0;
};

int os_type_code(OsType t);
const char* os_type_name(OsType t);

}  // namespace engine
